#include "Application.h"

#include "ControlWidget.h"
#include "Controls.h"
#include "Forms.h"
#include "LayoutReader.h"
#include "WindowFrames.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Watches every event: any activity means the next empty queue is a new
// idle moment, and mouse or window movement may change the control under
// the mouse.
class ActivityFilter : public QObject {
public:
    explicit ActivityFilter(TApplication* app) : FApp(app) {}
    bool Active = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != FApp)
            Active = true;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseButtonRelease:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            FApp->MouseMayHaveChanged();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TApplication* FApp;
};

ActivityFilter* Filter = nullptr;

// While the toolkit starts, its messages are held back: if it cannot reach a
// display it ends the process with several lines about plugins, and the user
// is better served by one line that says what is wrong and what to do.
bool StartingToolkit = false;
QList<std::pair<QtMsgType, QString>> HeldMessages;
QtMessageHandler ToolkitHandler = nullptr;
// The handlers below run where no application object can be asked: the
// program's name and advice are kept here, in the form they print in.
QByteArray ProgramName;
QString NoDisplayAdvice;

// The file name the program was started from, as a title until the
// program gives its own.
QString ProgramFileName() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.filename().empty())
        return QStringLiteral("program");
    return QString::fromStdString(program.filename().string());
}

void SayOnStandardError(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.constData(), qPrintable(text));
}

QString NoDisplayMessage() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return QStringLiteral("cannot start the window system \"%1\"")
            .arg(QString::fromLocal8Bit(platform));
    const QByteArray display = qgetenv("DISPLAY");
    const QString what = display.isEmpty() ? QStringLiteral("no X display (DISPLAY is not set)")
                                           : QStringLiteral("cannot open the X display \"%1\"")
                                                 .arg(QString::fromLocal8Bit(display));
    // CMake leaves its cache next to the program it builds, and only there is
    // ./run at hand; an installed program is started from the desktop's
    // menu, or over SSH through its command line.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && std::filesystem::exists(program.parent_path() / "CMakeCache.txt", error))
        return what + QStringLiteral("; run it on an X desktop, or use ./run in the source "
                                     "folder, which starts a virtual one when there is none");
    return NoDisplayAdvice.isEmpty() ? what : what + QStringLiteral("; ") + NoDisplayAdvice;
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (!StartingToolkit) {
        ToolkitHandler(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        SayOnStandardError(NoDisplayMessage());
        std::fflush(stderr);
        std::_Exit(1);
    }
    HeldMessages.append({type, message});
}

// While the toolkit runs, the forms are freed by Finalize, never by the
// process's exit: the toolkit ends the process itself when its display goes
// away (the server dies, the user logs out, a forwarded connection drops),
// and the forms' teardown would then run after the toolkit's own globals are
// gone. That exit is cut short here, before any of them is destroyed.
bool ToolkitRunning = false;

void EndWithTheToolkit() {
    if (!ToolkitRunning)
        return;
    SayOnStandardError(QStringLiteral("the connection to the display was lost"));
    std::fflush(nullptr);
    std::_Exit(1);
}

// Makes the toolkit, or ends the process with status 1 and one line on
// standard error when there is no display to show windows on.
void StartToolkit(std::unique_ptr<QApplication>& application) {
    // The program places windows at absolute positions and reads the global
    // pointer, which needs X: on a Wayland desktop it goes through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The toolkit takes the program's name from the command line's first
    // word and keeps the pointer, so the word has a place of its own.
    static QByteArray firstWord;
    firstWord = ProgramName;
    static int argc = 1;
    static char* argv[] = {nullptr, nullptr};
    argv[0] = firstWord.data();
    StartingToolkit = true;
    ToolkitHandler = qInstallMessageHandler(StartupMessageHandler);
    application = std::make_unique<QApplication>(argc, argv);
    StartingToolkit = false;
    // Registered after the toolkit's start, so it runs before the static
    // objects made until then are destroyed.
    static const bool registered = std::atexit(EndWithTheToolkit) == 0;
    ToolkitRunning = registered;
    const QMessageLogContext context;
    for (const auto& [type, message] : std::as_const(HeldMessages))
        ToolkitHandler(type, context, message);
    HeldMessages.clear();
}

} // namespace

TApplication::TApplication() : TComponent(nullptr), FTitle(ProgramFileName()) {
    ProgramName = FTitle.toLocal8Bit();
    FFramePoll.setInterval(30);
    QObject::connect(&FFramePoll, &QTimer::timeout, this, [this] { CheckMouseControl(); });
    FIdleHold.setSingleShot(true);
    FIdleHold.setInterval(300);
    QObject::connect(&FIdleHold, &QTimer::timeout, this, [this] { FIdleHeld = false; });
}

TApplication::~TApplication() {
    Finalize();
}

void TApplication::SetTitle(const String& value) {
    FTitle = value;
    ProgramName = value.toLocal8Bit();
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(value);
}

void TApplication::SetNoDisplayAdvice(const String& value) {
    NoDisplayAdvice = value;
}

void TApplication::Finalize() {
    ToolkitRunning = false;
    FMainForm = nullptr;
    DestroyComponents();
    FQtApplication.reset();
}

// For work that shows no window (the command line's reports): the toolkit
// runs on its offscreen platform, so no display is needed or contacted, and
// its notes about that platform stay off standard error.
void TApplication::InitializeWithoutDisplay() {
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                SayOnStandardError(text);
        });
    }
    Initialize();
}

void TApplication::Initialize() {
    if (!QApplication::instance())
        StartToolkit(FQtApplication);
    auto* qtApp = qobject_cast<QApplication*>(QApplication::instance());
    if (!Filter) {
        Filter = new ActivityFilter(this);
        Filter->setParent(this);
        qtApp->installEventFilter(Filter);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                             // Idle work runs as its own queued call: the dispatcher must not be
                             // re-entered from here, and a handler may open a modal box.
                             if (!Filter->Active || FInIdle || FIdleHeld)
                                 return;
                             Filter->Active = false;
                             QMetaObject::invokeMethod(
                                 this, [this] { Idle(); }, Qt::QueuedConnection);
                         });
        QObject::connect(qtApp, &QApplication::focusChanged, this,
                         [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    }
}

void TApplication::SetIconResource(const String& name) {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/") + name));
}

void TApplication::LoadForm(TCustomForm* form) {
    ReadFormLayout(form);
    form->ScaleToScreen(Screen->PixelsPerInch());
    form->DoCreate();
    if (!FMainForm) {
        FMainForm = form;
    }
}

void TApplication::Run() {
    if (FMainForm && !FTerminated) {
        HoldIdleUntilPainted(FMainForm);
        FMainForm->Show();
        if (!FTerminated)
            QApplication::exec();
    }
    Finalize();
}

// Ends the message loop, and any modal loop running inside it, without
// asking the windows: the toolkit's own quit asks each window to close and
// gives up when one refuses, and the forms' windows leave that question to
// their forms, which only hide.
void TApplication::Terminate() {
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QApplication::processEvents();
}

void TApplication::Idle() {
    if (FInIdle)
        return;
    FInIdle = true;
    // The window manager changes frames without telling the windows; the
    // forms take their outer bounds afresh here.
    for (int i = 0; i < Screen->FormCount(); ++i)
        Screen->Forms(i)->WindowGeometryChanged();
    if (FMouseDirty) {
        FMouseDirty = false;
        CheckMouseControl();
    }
    if (OnIdle) {
        bool done = true;
        Guard(this, [&] { OnIdle(this, done); });
        // A handler that wants more idle time gets it after the next batch.
        if (!done && Filter)
            Filter->Active = true;
    }
    FInIdle = false;
}

void TApplication::HandleException(TObject*, const std::exception& error) {
    // One report at a time: a box that causes the same error again (a paint,
    // say) must not stack boxes without end.
    if (FInExceptionReport)
        return;
    FInExceptionReport = true;
    const auto* e = dynamic_cast<const Exception*>(&error);
    const String message = e ? e->Message() : String::fromLocal8Bit(error.what());
    MessageBox(message, FTitle, MB_OK | MB_ICONERROR);
    FInExceptionReport = false;
}

void TApplication::Guard(TObject* sender, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        HandleException(sender, e);
    } catch (...) {
        HandleException(sender, Exception(QStringLiteral("Unknown error")));
    }
}

namespace {

// A word no wider than this many characters wraps as it is.
constexpr int LongestUnbrokenRun = 32;

// A box's text wraps only between words, and a path is one long word: a
// box that names a long file would run off the screen and cut the name
// at its right edge. An invisible break opportunity after each slash,
// and within any run still too long, lets it wrap where a reader expects.
QString WithBreaks(const QString& text) {
    constexpr QChar ZeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (c == u'/' || run >= LongestUnbrokenRun) {
            out += ZeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

} // namespace

int TApplication::MessageBox(const String& text, const String& caption, int flags) {
    if (MessageBoxHook)
        return MessageBoxHook(text, caption, flags);
    QMessageBox box(ModalOwner());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(WithBreaks(text));
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button);
    const int defaultIndex = (flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    box.setEscapeButton(choices.last().button);
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    StandOverAllWindows(&box);
    const int result = ExecModal(box);
    for (const Choice& c : choices) {
        if (c.button == result)
            return c.answer;
    }
    return IDCANCEL;
}

namespace {

bool AnyStayOnTopShowing() {
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TCustomForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsStayOnTop && form->Showing())
            return true;
    }
    return false;
}

} // namespace

// A modal window belongs to the window of the program the user is in (the
// main form's, if none is active), opens over it, and gives the focus back
// to it. While a window that stays on top is shown, it belongs to the whole
// program instead: window managers stack a window that belongs to one other
// window among that one's other windows, where a stay-on-top window can
// cover it, but keep a window of the whole program above all of its windows.
QWidget* TApplication::ModalOwner() const {
    if (AnyStayOnTopShowing())
        return nullptr;
    if (QWidget* active = QApplication::activeWindow(); active && FindControl(active))
        return active;
    return FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
}

// A modal window must not open under a window of the program that stays on
// top: the user could neither see it nor move that window away while it is
// up. While one such window is shown, the modal one stays on top as well.
void TApplication::StandOverAllWindows(QWidget* dialog) {
    if (AnyStayOnTopShowing())
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Qt gives the focus back to the parent of a modal window that has one; a
// modal window of the whole program (see ModalOwner) leaves the choice to
// the window manager, which may pick any other window. The form the user
// was in is remembered before, since the window that had the focus may not
// have it again yet when one modal window follows another.
int TApplication::ExecModal(QDialog& dialog) {
    const QPointer<TCustomForm> was = FLastActiveForm;
    const int result = dialog.exec();
    if (was && was->Showing())
        was->Handle()->activateWindow();
    return result;
}

void TApplication::HoldIdleUntilPainted(TWinControl* form) {
    FIdleHeldFor = form;
    FIdleHeld = true;
    FIdleHold.start();
}

void TApplication::WindowPainted(TWinControl* control) {
    if (FIdleHeld && control == FIdleHeldFor) {
        FIdleHeld = false;
        FIdleHold.stop();
    }
}

void TApplication::RegisterWidget(QWidget* widget, TWinControl* control) {
    FWidgets.insert(widget, control);
    QObject::connect(widget, &QObject::destroyed, this,
                     [this, widget] { FWidgets.remove(widget); });
}

TWinControl* TApplication::FindControl(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = FWidgets.constFind(w);
        if (it != FWidgets.constEnd() && *it)
            return *it;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

namespace {

// The form whose window (frame and caption included) is under a screen
// point, topmost first: windows that stay on top stand over the others,
// and the active one over the rest.
TCustomForm* FormAt(const QPoint& pos) {
    TCustomForm* best = nullptr;
    int bestRank = -1;
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TCustomForm* form = Screen->Forms(i);
        if (!form->Showing() || !OuterGeometry(form->Window()).contains(pos))
            continue;
        const int rank = (form->FormStyle() == fsStayOnTop ? 2 : 0) + (form->Active() ? 1 : 0);
        if (rank > bestRank) {
            best = form;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

// The frame and the caption of a window belong to its form, as its client
// area does: while the pointer is on them, the form is the control under
// the mouse.
TControl* TApplication::ControlAtCursor(bool& onFrame) const {
    onFrame = false;
    const QPoint pos = QCursor::pos();
    // A dropped-down menu or list is over every form: nothing of the
    // program's controls is under the mouse then.
    if (QWidget* top = QApplication::widgetAt(pos); top && !FindControl(top))
        return nullptr;
    TCustomForm* form = FormAt(pos);
    if (!form)
        return nullptr;
    QWidget* window = form->Window();
    if (!window->geometry().contains(pos)) {
        onFrame = true;
        return form;
    }
    QWidget* widget = window->childAt(window->mapFromGlobal(pos));
    TWinControl* win = FindControl(widget ? widget : window);
    if (!win)
        return form;
    const QPoint local = win->ClientHandle()->mapFromGlobal(pos);
    TControl* child = win->ControlAtPos(Point(local.x(), local.y()), true);
    return child ? child : win;
}

void TApplication::CheckMouseControl() {
    bool onFrame = false;
    TControl* target = ControlAtCursor(onFrame);
    // No event tells the program that the pointer left a frame for the
    // desktop, so while it is on one, the layer looks again shortly.
    if (onFrame)
        FFramePoll.start();
    else
        FFramePoll.stop();
    if (target == FMouseControl)
        return;
    QPointer<TControl> old = FMouseControl;
    QPointer<TControl> now = target;
    FMouseControl = target;
    if (old)
        Guard(old, [&] { old->Perform(CM_MOUSELEAVE, 0, 0); });
    if (now)
        Guard(now, [&] { now->Perform(CM_MOUSEENTER, 0, 0); });
}

namespace {

// The windowed controls from a widget out to its form, innermost first.
QList<QPointer<TWinControl>> ControlChain(const TApplication* app, QWidget* widget) {
    QList<QPointer<TWinControl>> chain;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        TWinControl* c = app->FindControl(w);
        if (c && qobject_cast<TCustomForm*>(c))
            break;
        if (c && (chain.isEmpty() || chain.last() != c))
            chain.append(c);
        if (w->isWindow())
            break;
    }
    return chain;
}

QHash<TCustomForm*, QPointer<QWidget>> LastFocus;

} // namespace

// Each form remembers where its focus was, so switching windows and coming
// back is not an enter; moving inside a form raises OnExit and OnEnter for
// the controls left and entered, outermost enter first.
void TApplication::FocusChanged(QWidget*, QWidget* now) {
    if (!now)
        return;
    TWinControl* owner = FindControl(now);
    TCustomForm* form = owner ? owner->ParentForm() : nullptr;
    if (!form)
        return;
    QPointer<QWidget>& last = LastFocus[form];
    if (last == now)
        return;
    const auto before = ControlChain(this, last);
    const auto after = ControlChain(this, now);
    last = now;
    for (const auto& c : before) {
        if (c && !after.contains(c))
            Guard(c, [&] { c->DoExit(); });
    }
    for (int i = after.size() - 1; i >= 0; --i) {
        const auto& c = after[i];
        if (c && !before.contains(c))
            Guard(c, [&] { c->DoEnter(); });
    }
}

static TApplication& TheApplication() {
    static TApplication application;
    return application;
}

TApplication* const Application = &TheApplication();

void PostMessage(TControl* control, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    QPointer<TControl> target = control;
    QMetaObject::invokeMethod(
        Application,
        [target, msg, wParam, lParam] {
            if (target)
                Application->Guard(target, [&] { target->Perform(msg, wParam, lParam); });
        },
        Qt::QueuedConnection);
}
