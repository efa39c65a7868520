#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"
#include "vcl/graphics/Graphics.h"

class TWinControl;

// What a control is to a screen reader. The layer maps these onto the
// toolkit's roles; nothing above it needs to know the toolkit's names.
enum TAccessibleRole { arStaticText, arButton, arCheckBox, arPanel, arGraphic };

// A visual component with a parent, bounds and messages. Windowless
// controls (TGraphicControl) are painted by their parent; windowed ones
// (TWinControl) own a toolkit window.
class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* value);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Visible, and every parent up to a shown window visible too.
    virtual bool Showing() const;
    // A form also brings its window forward and activates it.
    virtual void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    virtual void SetAnchors(TAnchors value) { FAnchors = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }

    // Colour and font are kept here for every control; classes that show
    // them publish them.
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() { return &FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    String Caption() const { return FCaption; }
    virtual void SetCaption(const String& value);

    unsigned ControlStyle() const { return FControlStyle; }
    void IncludeStyle(unsigned flag) { FControlStyle |= flag; }
    void ExcludeStyle(unsigned flag) { FControlStyle &= ~flag; }

    // Schedules a repaint of the control; the toolkit paints soon after.
    virtual void Invalidate();
    // Paints what is invalid now, without waiting for the queue.
    virtual void Update();
    void Repaint();
    void BringToFront();
    void SendToBack();

    LRESULT Perform(Cardinal msg, WPARAM wParam, LPARAM lParam);
    virtual void WndProc(TMessage& message);

    virtual void Click();
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }

    virtual TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;
    // The form that holds the control, if any.
    class TCustomForm* ParentForm() const;

    // What assistive technology (a screen reader) is told about the
    // control. The defaults fit a label: its caption as static text.
    virtual String AccessibleName() const;
    virtual String AccessibleDescription() const { return String(); }
    virtual String AccessibleValue() const { return String(); }
    virtual TAccessibleRole AccessibleRole() const { return arStaticText; }
    virtual bool AccessibleCheckable() const { return false; }
    virtual bool AccessibleChecked() const { return false; }
    // Whether the control offers a Press action, and that action: a press
    // and a release in its middle, then a click, as from the mouse.
    virtual bool AccessiblePressable() const;
    void AccessiblePress();

    // Mouse input from the parent window, in client coordinates.
    virtual void MouseDown(int x, int y);
    virtual void MouseUp(int x, int y);

    // The platform sends these when the control under the mouse changes; a
    // control that does not handle them passes them to its parent.
    virtual void CMMouseEnter(TMessage& message);
    virtual void CMMouseLeave(TMessage& message);

    // Notices from the parent that its font or colour changed.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();

protected:
    friend class TWinControl;
    virtual void BoundsChanged(const TRect& oldBounds);
    virtual void VisibleChanged();
    virtual void FontChanged();

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors = TAnchors(akLeft) | akTop;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;
    String FCaption;
    unsigned FControlStyle = csCaptureMouse | csClickEvents | csSetCaption;
    TNotifyEvent FOnClick;
};

// A caption as spoken: access-key ampersands dropped ("&&" keeps one) and
// line breaks and runs of blanks made single spaces.
String AccessibleText(const String& caption);
