#include "Forms.h"

#include "Application.h"
#include "ControlWidget.h"
#include "OwnedWindows.h"
#include "StdCtrls.h"
#include "WindowFrames.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

// ---------------------------------------------------------------- TSizeConstraints

void TSizeConstraints::SetMinWidth(int value) {
    if (value == FMinWidth)
        return;
    FMinWidth = value;
    Changed();
}

void TSizeConstraints::SetMinHeight(int value) {
    if (value == FMinHeight)
        return;
    FMinHeight = value;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int value) {
    if (value == FMaxWidth)
        return;
    FMaxWidth = value;
    Changed();
}

void TSizeConstraints::SetMaxHeight(int value) {
    if (value == FMaxHeight)
        return;
    FMaxHeight = value;
    Changed();
}

void TSizeConstraints::Changed() {
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    FVisible = false;
    FParentFont = false;
    IncludeStyle(csAcceptsControls);
    FWidth = 320;
    FHeight = 240;
    FConstraints.OnChange = [this] { ApplyConstraints(); };
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    BeginDestroy();
    // The menu is usually one of the form's own components, freed just
    // below: let go of it while it still exists.
    if (FMenu)
        FMenu->AttachTo(nullptr);
    FMenu = nullptr;
    DestroyComponents();
    Screen->RemoveForm(this);
}

namespace {

// The kind of window that the border and form styles ask for.
Qt::WindowFlags FormWindowFlags(TFormBorderStyle border, TFormStyle style) {
    Qt::WindowFlags flags = Qt::Window;
    // Tool windows and dialogs have a caption and a close button only: no
    // minimise or maximise, which window managers would otherwise offer.
    constexpr Qt::WindowFlags closeOnly =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // A tool window is an ordinary window to the window manager, with a
    // smaller set of buttons. Made a tool window of the toolkit, it would be
    // a transient (of the main window, or of the whole program) of the
    // utility type, and window managers treat those as part of their owner:
    // openbox minimises the owner with it, fluxbox keeps it in its owner's
    // layer instead of above, and openbox and xfwm4 keep a utility window
    // or a transient of the program above all of the program's windows,
    // so that no other window that stays on top can come in front of it.
    if (border == TFormBorderStyle::bsToolWindow || border == TFormBorderStyle::bsSizeToolWin)
        flags = Qt::Window | closeOnly;
    else if (border == TFormBorderStyle::bsDialog)
        flags = Qt::Dialog | closeOnly;
    if (style == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

} // namespace

QWidget* TCustomForm::CreateWidget(QWidget*) {
    // Other windows belong to the main window.
    TCustomForm* main = Application->MainForm();
    QWidget* owner = main && main != this ? main->Handle() : nullptr;
    auto* window = new TFormWindow(this, owner);
    // Styles set before the window existed take effect now.
    window->setWindowFlags(FormWindowFlags(FBorderStyle, FFormStyle));
    window->setWindowTitle(FCaption);
    if (FMenu)
        FMenu->AttachTo(window->menuBar());
    else
        window->menuBar()->hide();
    return window;
}

bool TCustomForm::IsToolWindow() const {
    return FBorderStyle == TFormBorderStyle::bsToolWindow ||
           FBorderStyle == TFormBorderStyle::bsSizeToolWin;
}

TFormWindow* TCustomForm::Window() {
    return static_cast<TFormWindow*>(Handle());
}

QWidget* TCustomForm::ClientHandle() {
    return Window()->Client();
}

void TCustomForm::SetCaption(const String& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    if (FWidget)
        FWidget->setWindowTitle(value);
}

void TCustomForm::SetColor(TColor value) {
    TWinControl::SetColor(value);
    for (TControl* c : FControls)
        c->ParentColorChanged();
}

void TCustomForm::SetMenu(TMainMenu* value) {
    if (value == FMenu)
        return;
    if (FMenu)
        FMenu->AttachTo(nullptr);
    FMenu = value;
    if (FWidget) {
        QMenuBar* bar = Window()->menuBar();
        bar->setVisible(FMenu != nullptr);
        if (FMenu)
            FMenu->AttachTo(bar);
    }
}

void TCustomForm::SetWindowState(TWindowState value) {
    if (value == FWindowState)
        return;
    FWindowState = value;
    if (FWidget && FWidget->isVisible())
        UpdateWidgetVisibility();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (value == FFormStyle)
        return;
    FFormStyle = value;
    ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags() {
    if (!FWidget)
        return;
    const bool wasVisible = FWidget->isVisible();
    FWidget->setWindowFlags(FormWindowFlags(FBorderStyle, FFormStyle));
    if (wasVisible)
        FWidget->show();
}

void TCustomForm::ApplyConstraints() {
    if (!FWidget)
        return;
    const QSize extra = FrameExtra();
    FWidget->setMinimumSize(std::max(0, FConstraints.MinWidth() - extra.width()),
                            std::max(0, FConstraints.MinHeight() - extra.height()));
}

// A shown window has the frame that the window manager gave it; before
// that, and in the moment before the window manager has framed a new window,
// the frame that windows of its kind get stands in.
QSize TCustomForm::FrameExtra() const {
    QMargins frame;
    if (FWidget && FWidget->isVisible())
        frame = CurrentFrameMargins(FWidget);
    if (frame.isNull())
        frame = ExpectedFrameMargins(FormWindowFlags(FBorderStyle, FFormStyle));
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

int TCustomForm::MenuBarHeight() const {
    if (!FWidget || !FMenu)
        return 0;
    auto* window = static_cast<TFormWindow*>(FWidget.data());
    const int h = window->menuBar()->isVisible() ? window->menuBar()->height() : 0;
    return h > 0 ? h : window->menuBar()->sizeHint().height();
}

// The client area is what the frame and the menu bar leave of the bounds;
// a hidden window has no frame yet.
int TCustomForm::ClientWidth() const {
    if (FWidget && FWidget->isVisible())
        return static_cast<TFormWindow*>(FWidget.data())->Client()->width();
    return std::max(0, FWidth - FrameExtra().width());
}

int TCustomForm::ClientHeight() const {
    if (FWidget && FWidget->isVisible())
        return static_cast<TFormWindow*>(FWidget.data())->Client()->height();
    return std::max(0, FHeight - FrameExtra().height() - MenuBarHeight());
}

void TCustomForm::SetFocus() {
    if (!FWidget || !FVisible)
        return;
    FWidget->raise();
    FWidget->activateWindow();
}

void TCustomForm::SetClientWidth(int value) {
    const int extra = FWidth - ClientWidth();
    SetBounds(FLeft, FTop, value + extra, FHeight);
}

void TCustomForm::SetClientHeight(int value) {
    const int extra = FHeight - ClientHeight();
    SetBounds(FLeft, FTop, FWidth, value + extra);
}

void TCustomForm::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    if (value)
        FitToControls();
}

void TCustomForm::FitToControls() {
    TRect bounds;
    bool any = false;
    for (TControl* c : FControls) {
        if (!c->Visible())
            continue;
        const TRect r = c->BoundsRect();
        bounds = any ? Rect(std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
                            std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom))
                     : r;
        any = true;
    }
    if (!any)
        return;
    for (TControl* c : QList<TControl*>(FControls)) {
        if (c->Visible() && (bounds.Left != 0 || bounds.Top != 0))
            c->SetBounds(c->Left() - bounds.Left, c->Top() - bounds.Top, c->Width(), c->Height());
    }
    SetClientWidth(bounds.Width());
    SetClientHeight(bounds.Height());
}

namespace {

TButton* FindDialogButton(TWinControl* parent, bool cancel) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || !c->Enabled())
            continue;
        if (auto* button = qobject_cast<TButton*>(c);
            button && (cancel ? button->Cancel() : button->Default()))
            return button;
        if (auto* win = qobject_cast<TWinControl*>(c))
            if (TButton* inner = FindDialogButton(win, cancel))
                return inner;
    }
    return nullptr;
}

} // namespace

bool TCustomForm::DialogKey(bool cancel) {
    TButton* button = FindDialogButton(this, cancel);
    if (!button)
        return false;
    button->Click();
    return true;
}

namespace {

// The work area of the monitor that shows the main window (the primary one
// while there is none): windows the program places itself open beside their
// main window, not on another monitor.
QRect MainWorkArea() {
    TCustomForm* main = Application->MainForm();
    QScreen* screen = nullptr;
    if (main && main->HandleAllocated()) {
        QWidget* window = main->Handle();
        screen = QGuiApplication::screenAt(OuterGeometry(window).center());
        if (!screen)
            screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void TCustomForm::PlaceForFirstShow() {
    TCustomForm* main = Application->MainForm();
    switch (FPosition) {
    case poMainFormCenter:
    case poOwnerFormCenter:
        if (main && main != this) {
            SetBounds(main->Left() + (main->Width() - FWidth) / 2,
                      main->Top() + (main->Height() - FHeight) / 2, FWidth, FHeight);
            break;
        }
        [[fallthrough]];
    case poScreenCenter:
    case poDesktopCenter: {
        const QRect area = MainWorkArea();
        SetBounds(area.left() + (area.width() - FWidth) / 2,
                  area.top() + (area.height() - FHeight) / 2, FWidth, FHeight);
        break;
    }
    case poDefault:
    case poDefaultPosOnly:
        PlaceByDefault();
        break;
    default:
        break;
    }
}

// Windows without a place of their own cascade from the top-left corner of
// the main window's client area, below the bars aligned to its top (a
// heading, say), so that they cover neither its menu bar nor those; they
// stay on the main window's monitor.
void TCustomForm::PlaceByDefault() {
    static int cascade = 0;
    TCustomForm* main = Application->MainForm();
    if (!main || main == this || !main->Showing())
        return;
    int barsBottom = 0;
    for (int i = 0; i < main->ControlCount(); ++i) {
        const TControl* c = main->Controls(i);
        if (c->Visible() && c->Align() == alTop)
            barsBottom = std::max(barsBottom, c->Top() + c->Height());
    }
    const TPoint origin = main->ClientToScreen(Point(0, barsBottom));
    const QRect area = MainWorkArea();
    const int step = 24 * (cascade++ % 8);
    const int left = std::clamp(origin.X + 8 + step, area.left(),
                                std::max(area.left(), area.right() + 1 - FWidth));
    const int top = std::clamp(origin.Y + 8 + step, area.top(),
                               std::max(area.top(), area.bottom() + 1 - FHeight));
    FPlacedByDefault = true;
    SetBounds(left, top, FWidth, FHeight);
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = std::max(0, width);
    FHeight = std::max(0, height);
    UpdateWidgetGeometry();
    ClientSizeMayHaveChanged();
}

// Children follow their anchors when the client area changes size, whether
// the program or the window manager changed it.
void TCustomForm::ClientSizeMayHaveChanged() {
    const int width = ClientWidth(), height = ClientHeight();
    const int oldWidth = FLastClientWidth, oldHeight = FLastClientHeight;
    FLastClientWidth = width;
    FLastClientHeight = height;
    if (oldWidth < 0 || oldWidth != width || oldHeight != height)
        AlignControls();
    if (oldWidth >= 0 && (oldWidth != width || oldHeight != height)) {
        ClientResized(oldWidth, oldHeight);
        // Windowed children that place themselves at paint time (the board
        // image centres itself) need that paint.
        for (TControl* c : FControls) {
            if (qobject_cast<TWinControl*>(c))
                c->Invalidate();
        }
    }
}

void TCustomForm::UpdateWidgetGeometry() {
    if (!FWidget || FSyncing)
        return;
    FSyncing = true;
    const QSize extra = FrameExtra();
    // A window of default position is placed by the window manager when it
    // is first shown; after that it stays where it is put.
    const bool placedBySystem = !FShownOnce && !FPlacedByDefault &&
                                (FPosition == poDefault || FPosition == poDefaultPosOnly);
    if (!placedBySystem)
        FWidget->move(FLeft, FTop);
    // The client area follows from the window; the window is sized so that
    // its frame ends where the form's bounds end.
    FWidget->resize(std::max(1, FWidth - extra.width()), std::max(1, FHeight - extra.height()));
    if (!FWidget->isVisible())
        FAssumedFrame = extra;
    FSyncing = false;
}

// The window manager and the user move and size the window; the form keeps
// the outer frame as its bounds.
void TCustomForm::WindowGeometryChanged() {
    if (!FWidget || FSyncing || !FWidget->isVisible())
        return;
    const QRect frame = OuterGeometry(FWidget);
    if (frame.x() == FLeft && frame.y() == FTop && frame.width() == FWidth &&
        frame.height() == FHeight && ClientWidth() == FLastClientWidth &&
        ClientHeight() == FLastClientHeight)
        return;
    // A new frame changes the outer rectangle, so it is learnt here, once
    // per change rather than at every idle moment.
    LearnFrameMargins(FWidget);
    FLeft = frame.x();
    FTop = frame.y();
    FWidth = frame.width();
    FHeight = frame.height();
    ClientSizeMayHaveChanged();
}

// The main window minimised takes the program's other windows with it
// (OwnedWindows.h). A tool window (a popup) that the user minimises on its
// own is put away: the program's ways back to it (its ring, its menu entry,
// Previous and Next) would find it still open, and its checked menu entry
// would close it instead of showing it. So minimising it closes it, as its
// close button does.
void TCustomForm::WindowMinimized() {
    TCustomForm* main = Application->MainForm();
    if (main == this) {
        PutAwayOwnedWindows(this);
        return;
    }
    if (!IsToolWindow() || !FVisible || OwnedWindowsPutAway())
        return;
    Close();
}

void TCustomForm::WindowRestored() {
    if (Application->MainForm() != this || !OwnedWindowsPutAway())
        return;
    BringBackOwnedWindows();
    // The windows came back without asking for the keyboard, but some
    // window managers (icewm) give it to them all the same: the main window,
    // which the user asked for, asks for it after them. (fluxbox gives it to
    // each window it maps, after this request too.)
    FWidget->activateWindow();
}

void TCustomForm::ComeBack() {
    if (!FVisible || !FWidget)
        return;
    // Shown while the main window was minimised: placed as any first show.
    if (!FShownOnce) {
        UpdateWidgetVisibility();
        return;
    }
    // Its bounds are the ones it had on the screen, frame and all: no frame
    // estimate or placement applies, and a window minimised on its own
    // stays so.
    FWidget->show();
}

// Some window managers (openbox) offer a maximise button on every window,
// whatever the window asks. A tool window maximised would fill the screen
// around a panel laid out for its own size, so it goes back to the size it
// had, once the window manager has finished the change; it can still be
// enlarged by its border.
void TCustomForm::WindowMaximized() {
    if (!IsToolWindow() || !FWidget)
        return;
    const QPointer<QWidget> window = FWidget;
    QMetaObject::invokeMethod(
        window,
        [window] {
            if (window && (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                window->setWindowState(window->windowState() &
                                       ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        },
        Qt::QueuedConnection);
}

bool TCustomForm::Showing() const {
    return FVisible && FWidget && FWidget->isVisible();
}

bool TCustomForm::Minimized() const {
    return FWidget && (FWidget->windowState() & Qt::WindowMinimized);
}

TPoint TCustomForm::ClientToScreen(TPoint point) const {
    const TPoint origin = ClientToScreenOrigin();
    return Point(origin.X + point.X, origin.Y + point.Y);
}

TPoint TCustomForm::ClientToScreenOrigin() const {
    if (FWidget) {
        const QPoint p =
            static_cast<TFormWindow*>(FWidget.data())->Client()->mapToGlobal(QPoint(0, 0));
        return Point(p.x(), p.y());
    }
    return Point(FLeft, FTop);
}

void TCustomForm::UpdateWidgetVisibility() {
    if (!FWidget)
        return;
    if (!FVisible) {
        FWidget->hide();
        return;
    }
    if (OwnedWindowsPutAway() && Application->MainForm() != this) {
        WaitForTheMainWindow(this);
        return;
    }
    const bool firstShow = !FShownOnce;
    if (!FWidget->isVisible())
        KeepClientSizeInNewFrame();
    if (firstShow)
        PlaceForFirstShow();
    ApplyConstraints();
    ApplyTabOrder();
    FShownOnce = true;
    if (FWindowState == wsMaximized)
        FWidget->showMaximized();
    else if (FWindowState == wsMinimized)
        FWidget->showMinimized();
    else
        ShowRestored();
    if (firstShow)
        FocusFirstTabStop();
}

// A window that the user minimised is mapped again in its normal state:
// otherwise it would come back minimised, hidden or not in between, and
// raising or activating an iconic window leaves it where it is under most
// window managers.
void TCustomForm::ShowRestored() {
    if (FWidget->windowState() & Qt::WindowMinimized)
        FWidget->setWindowState(FWidget->windowState() & ~Qt::WindowMinimized);
    FWidget->show();
}

// The bounds of a hidden window were worked out with the frame expected at
// the time. Some window managers (fluxbox) answer a frame request for a
// window they have not framed yet with no frame, so the estimate can have
// been corrected since by another window that was shown: the client area
// that the program set keeps its size, and the bounds take the new frame.
void TCustomForm::KeepClientSizeInNewFrame() {
    if (!FAssumedFrame.isValid())
        return;
    const QSize change = FrameExtra() - FAssumedFrame;
    if (change.isNull())
        return;
    SetBounds(FLeft, FTop, FWidth + change.width(), FHeight + change.height());
}

void TCustomForm::TakeAnsweredFrame() {
    if (!FWidget || FWidget->isVisible() || !FAssumedFrame.isValid())
        return;
    const QSize change = FrameExtra() - FAssumedFrame;
    if (change.isNull())
        return;
    UpdateWidgetGeometry();
    // As if the frame had been known while the layout was read: the client
    // area the controls were placed in is the one it leaves, so this is no
    // resize that they follow with their anchors.
    if (FLastClientWidth >= 0) {
        FLastClientWidth = std::max(0, FLastClientWidth - change.width());
        FLastClientHeight = std::max(0, FLastClientHeight - change.height());
    }
}

// A window opens with the keyboard on its first tab stop, as a dialog does:
// left to itself the toolkit would focus the control that was made first,
// whatever its tab order. A control focused before the first showing keeps
// the focus.
void TCustomForm::FocusFirstTabStop() {
    if (FWidget->focusWidget())
        return;
    QList<QWidget*> chain;
    CollectTabChain(chain);
    for (QWidget* w : chain) {
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TCustomForm::Show() {
    Handle();
    SetVisible(true);
    if (OwnedWindowsPutAway() && Application->MainForm() != this) {
        WaitForTheMainWindow(this);
        return;
    }
    // Shown already, but perhaps minimised by the user.
    if (FWindowState != wsMinimized)
        ShowRestored();
    FWidget->raise();
    FWidget->activateWindow();
}

void TCustomForm::Close() {
    TCloseAction action = Application->MainForm() == this ? caFree : caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide || action == caFree)
        Hide();
    else if (action == caMinimize && FWidget)
        FWidget->showMinimized();
}

void TCustomForm::ApplyTabOrder() {
    if (!FWidget || IsDestroying())
        return;
    QList<QWidget*> chain;
    CollectTabChain(chain);
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (control && control->CanFocus())
        control->SetFocus();
}

void TCustomForm::DoCreate() {
    if (FOnCreate)
        FOnCreate(this);
}

namespace {

int MulDiv(int value, int numerator, int denominator) {
    return int((int64_t(value) * numerator + (value < 0 ? -denominator : denominator) / 2) /
               denominator);
}

void ScaleChildren(TWinControl* parent, int numerator, int denominator) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        c->SetBounds(MulDiv(c->Left(), numerator, denominator),
                     MulDiv(c->Top(), numerator, denominator),
                     MulDiv(c->Width(), numerator, denominator),
                     MulDiv(c->Height(), numerator, denominator));
        if (auto* win = qobject_cast<TWinControl*>(c))
            ScaleChildren(win, numerator, denominator);
    }
}

} // namespace

void TCustomForm::ScaleToScreen(int screenPixelsPerInch) {
    if (FPixelsPerInch <= 0 || FTextHeight <= 0 || screenPixelsPerInch <= 0 ||
        screenPixelsPerInch == FPixelsPerInch)
        return;
    FFont.SetHeight(MulDiv(FFont.Height(), screenPixelsPerInch, FPixelsPerInch));
    TCanvas measure;
    measure.Font.Assign(FFont);
    const int textHeight = measure.TextHeight(QStringLiteral("0"));
    if (textHeight <= 0 || textHeight == FTextHeight)
        return;
    ScaleChildren(this, textHeight, FTextHeight);
    SetClientWidth(MulDiv(ClientWidth(), textHeight, FTextHeight));
    SetClientHeight(MulDiv(ClientHeight(), textHeight, FTextHeight));
    FTextHeight = textHeight;
    FPixelsPerInch = screenPixelsPerInch;
}

void TCustomForm::WindowActivationChanged(bool active) {
    Perform(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
    if (active)
        Application->FormActivated(this);
    // OnActivate and OnDeactivate come from the layer's own notice of the
    // change, whatever a form does with the window message.
    if (active == FActive)
        return;
    FActive = active;
    if (active && FOnActivate)
        FOnActivate(this);
    else if (!active && FOnDeactivate)
        FOnDeactivate(this);
}

void TCustomForm::WndProc(TMessage& message) {
    if (message.Msg == WM_ACTIVATE)
        WMActivate(message);
    else
        TWinControl::WndProc(message);
}

void TCustomForm::WMActivate(TMessage& message) {
    message.Result = 0;
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

// ---------------------------------------------------------------- TScreen

int TScreen::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

TRect TScreen::WorkAreaRect() const {
    const QRect area = MainWorkArea();
    return Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

int TScreen::PixelsPerInch() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

TCustomForm* TScreen::ActiveForm() const {
    for (TCustomForm* f : FForms) {
        if (f->Active())
            return f;
    }
    return nullptr;
}

// The screen object lives as long as the process: forms still being freed at
// exit unregister themselves from it.
static TScreen* TheScreen() {
    static TScreen* const screen = new TScreen;
    return screen;
}

TScreen* const Screen = TheScreen();

TPoint GetCursorPos() {
    const QPoint p = QCursor::pos();
    return Point(p.x(), p.y());
}
