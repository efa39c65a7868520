#pragma once

#include "Controls.h"
#include "Menus.h"

#include <QSize>

class TFormWindow;

class TSizeConstraints : public QObject {
    Q_OBJECT
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)

public:
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);

    std::function<void()> OnChange;

private:
    void Changed();

    int FMinWidth = 0;
    int FMinHeight = 0;
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

// A top-level window. Its bounds are the outer frame in screen coordinates;
// its children live in the client area under the menu bar.
class TCustomForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE SetOldCreateOrder)
    Q_PROPERTY(Vcl::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(Vcl::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(Vcl::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
    Q_PROPERTY(Vcl::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE SetAutoScroll)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints)
    Q_PROPERTY(TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)

public:
    // A form without a stored layout (CreateNew).
    Q_INVOKABLE explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    void SetCaption(const String& value) override;
    void SetColor(TColor value) override;
    // After the layout was read with no frame standing in for one the
    // window manager had not told yet (WaitForFrameAnswers): the window takes
    // the frame now known, and the client area it leaves is the one the
    // layout placed the controls in.
    void TakeAnsweredFrame();
    TMainMenu* Menu() const { return FMenu.data(); }
    void SetMenu(TMainMenu* value);
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value) { FAutoScroll = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    TSizeConstraints* Constraints() { return &FConstraints; }

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // Switching auto-size on fits the client area to the visible controls:
    // it becomes their bounding rectangle, and they move with it so that
    // it starts at the client area's top-left corner.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Enter and Esc: the default or cancel button of the form, if any,
    // is clicked. Answers whether one was.
    bool DialogKey(bool cancel);
    void SetBounds(int left, int top, int width, int height) override;
    bool Showing() const override;
    // Shown, but minimised by the user or the window manager.
    bool Minimized() const;
    TPoint ClientToScreen(TPoint point) const override;
    TPoint ClientToScreenOrigin() const;

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& value) { FOnCreate = value; }
    const TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(const TNotifyEvent& value) { FOnActivate = value; }
    const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& value) { FOnDeactivate = value; }
    TCloseEvent OnClose;

    void Show() override;
    // Asks OnClose what to do; the main form's close ends the program.
    void Close();
    bool Active() const { return FActive; }
    void FocusControl(TWinControl* control);
    // Brings the window forward and activates it; the focus returns to the
    // control that had it.
    void SetFocus() override;
    // Runs OnCreate; the layer calls it once the layout has been read.
    void DoCreate();
    // A layout made at another resolution than the screen's: the font
    // follows the resolution, and every control's bounds follow the new
    // text height.
    void ScaleToScreen(int screenPixelsPerInch);

    QWidget* ClientHandle() override;
    TFormWindow* Window();

    // Reports from the toolkit window.
    void WindowActivationChanged(bool active);
    void WindowGeometryChanged();
    // A tool window keeps its own size: it is not maximised (see Forms.cpp).
    void WindowMaximized();
    void WindowMinimized();
    // The window is back from being minimised.
    void WindowRestored();
    // A form that went away with the minimised main window, or was shown
    // while it was, comes to the screen.
    void ComeBack();

    void WndProc(TMessage& message) override;
    // Makes Tab follow the stored tab order of every control on the form.
    void ApplyTabOrder();
    void FocusFirstTabStop();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidgetGeometry() override;
    void UpdateWidgetVisibility() override;
    virtual void WMActivate(TMessage& message);
    void ApplyWindowFlags();
    void ClientSizeMayHaveChanged();
    void ApplyConstraints();
    // Places a window that is shown for the first time as Position asks.
    void PlaceForFirstShow();
    void PlaceByDefault();
    void FitToControls();
    bool IsToolWindow() const;
    void ShowRestored();
    void KeepClientSizeInNewFrame();
    // Outer frame and menu bar around the client area, in pixels.
    QSize FrameExtra() const;
    int MenuBarHeight() const;

    // References to other components are cleared when those go.
    QPointer<TMainMenu> FMenu;
    bool FOldCreateOrder = false;
    TWindowState FWindowState = wsNormal;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    bool FAutoScroll = true;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TSizeConstraints FConstraints;
    bool FActive = false;
    bool FSyncing = false;
    bool FAutoSize = false;
    // The window has been shown at least once: it has been placed.
    bool FShownOnce = false;
    bool FPlacedByDefault = false;
    // The frame that the hidden window's bounds were last worked out with;
    // invalid until they are.
    QSize FAssumedFrame;
    int FLastClientWidth = -1;
    int FLastClientHeight = -1;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
};

class TForm : public TCustomForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TForm(TComponent* AOwner);
};

class TScreen : public QObject {
    Q_OBJECT

public:
    int FormCount() const { return FForms.size(); }
    TCustomForm* Forms(int index) const { return FForms.at(index); }
    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
    // The part of the main window's monitor that windows may take, the
    // desktop's panels left out.
    TRect WorkAreaRect() const;
    TCustomForm* ActiveForm() const;

    void AddForm(TCustomForm* form) { FForms.append(form); }
    void RemoveForm(TCustomForm* form) { FForms.removeOne(form); }

private:
    QList<TCustomForm*> FForms;
};

extern TScreen* const Screen;

// The cursor position in screen coordinates.
TPoint GetCursorPos();
