#pragma once

#include "Component.h"
#include "Graphics.h"

#include <QList>
#include <QPointer>

#include <memory>

class QWidget;
class QImage;
class TWinControl;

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
    void SetControlStyle(unsigned value) { FControlStyle = value; }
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

// A control without a window of its own. Its parent paints it: during Paint
// its Canvas is the parent's off-screen buffer, offset to the control and
// clipped to it, so it holds what the parent has just drawn underneath.
class TGraphicControl : public TControl {
    Q_OBJECT

public:
    explicit TGraphicControl(TComponent* AOwner);
    TCanvas* Canvas() { return &FCanvas; }
    virtual void Paint() {}
    void Invalidate() override;

private:
    TCanvas FCanvas;
};

// A control with a window. It keeps its child controls in order; windowless
// children are painted in that order over its own painting.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(TNotifyEvent OnEnter READ OnEnter WRITE SetOnEnter)
    Q_PROPERTY(TNotifyEvent OnExit READ OnExit WRITE SetOnExit)

public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return FControls.size(); }
    TControl* Controls(int index) const { return FControls.at(index); }
    int IndexOfControl(const TControl* control) const {
        return FControls.indexOf(const_cast<TControl*>(control));
    }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Moves a child to the end (front) or the start (back) of the list.
    void MoveControl(TControl* control, bool toFront);
    // The last visible windowless child (or, with windowed, any child) at a
    // point in client coordinates.
    TControl* ControlAtPos(TPoint point, bool allowDisabled, bool windowed = false) const;

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& value) { FOnEnter = value; }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& value) { FOnExit = value; }

    // The toolkit window, made on first need.
    QWidget* Handle();
    bool HandleAllocated() const { return !FWidget.isNull(); }
    void HandleNeeded() { Handle(); }
    // The window that child controls live in (below a form's menu bar).
    virtual QWidget* ClientHandle() { return Handle(); }

    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    // Whether the control or one of its children has the keyboard focus.
    bool ContainsFocus() const;

    void Invalidate() override;
    void InvalidateRect(const TRect& rect);
    void Update() override;
    // Paints the control and its windowless children into an image of the
    // control's client size, exactly as the window shows them.
    void PaintTo(QImage& image);

    // Called by the layer when the focus enters or leaves the control.
    virtual void DoEnter();
    virtual void DoExit();
    // Called by the toolkit window.
    void HandlePaint(class QPainter& painter, const class QRect& rect);
    // Paints the control into its off-screen buffer.
    void PaintBuffer();
    void HandleMousePress(int x, int y);
    void HandleMouseRelease(int x, int y);
    virtual void ClientResized(int oldWidth, int oldHeight);

protected:
    virtual QWidget* CreateWidget(QWidget* parentWidget);
    // Paints the control's own area on the canvas; by default the background.
    virtual void PaintWindow(TCanvas* canvas);
    void BoundsChanged(const TRect& oldBounds) override;
    void VisibleChanged() override;
    void FontChanged() override;

public:
    void ParentFontChanged() override;
    void ParentColorChanged() override;

protected:
    // Whether the window lies wholly outside its shown parent, where the
    // toolkit never paints it.
    bool OutsideParentView() const;
    // Applies the control's own geometry and visibility to its window.
    virtual void UpdateWidgetGeometry();
    virtual void UpdateWidgetVisibility();
    void ReparentWidget();
    void StackWidgets();
    // Applies anchors to the children after the client area changed size.
    void AnchorChildren(int oldWidth, int oldHeight);
    // Lays out the aligned children: top and bottom ones span the client
    // width in child-list order, a client-aligned one fills what is left.
    void AlignControls();
    // Numbers the windowed children by their place in the tab list and has
    // the form chain its focus order anew.
    void TabListChanged();
    // The windows of the windowed descendants in tab order, depth first.
    void CollectTabChain(QList<QWidget*>& chain) const;

    QList<TControl*> FControls;
    QList<TWinControl*> FTabList;
    bool FAligning = false;
    QPointer<QWidget> FWidget;
    TCanvas FCanvas;
    std::unique_ptr<QImage> FBuffer;
    bool FOutOfViewPaintPending = false;
    bool FInPaint = false;
    bool FGeometryPending = false;
    int FTabOrder = -1;
    bool FTabStop = false;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    QPointer<TControl> FMouseTarget;

    friend class TControl;
};

// A windowed control that paints itself through Paint and its Canvas.
class TCustomControl : public TWinControl {
    Q_OBJECT

public:
    explicit TCustomControl(TComponent* AOwner);
    TCanvas* Canvas();
    virtual void Paint();

protected:
    void PaintWindow(TCanvas* canvas) override;
};

// A panel: background, bevels and a centred caption.
class TCustomPanel : public TCustomControl {
    Q_OBJECT

public:
    explicit TCustomPanel(TComponent* AOwner);
    void Paint() override;

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);

protected:
    // Answers whether the panel may take the size proposed in the arguments.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);
    void AdjustSize();

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    bool FFullRepaint = true;
    bool FAutoSize = false;
};
