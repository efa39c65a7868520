#include "Application.h"

#include "Forms.h"
#include "LayoutReader.h"
#include "ToolkitStart.h"
#include "WindowFrames.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QWidget>

// The application's life (start, message loop, end) and its idle moments.
// Its other jobs are in files of their own: message boxes and modal
// windows in ApplicationDialogs.cpp, the widget registry and the tracking
// of mouse and focus in ApplicationTracking.cpp, the toolkit's start-up in
// ToolkitStart.cpp.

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

} // namespace

TApplication::TApplication() : TComponent(nullptr), FTitle(ToolkitStart::ProgramFileName()) {
    ToolkitStart::ProgramName = FTitle.toLocal8Bit();
    FFramePoll.setInterval(30);
    QObject::connect(&FFramePoll, &QTimer::timeout, this, [this] { CheckMouseControl(); });
    FIdleHold.setSingleShot(true);
    FIdleHold.setInterval(300);
    QObject::connect(&FIdleHold, &QTimer::timeout, this, [this] { FIdleHeld = false; });
    SetExceptionReport(
        [this](TObject* sender, const std::exception& error) { HandleException(sender, error); });
}

TApplication::~TApplication() {
    Finalize();
}

void TApplication::SetTitle(const String& value) {
    FTitle = value;
    ToolkitStart::ProgramName = value.toLocal8Bit();
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(value);
}

void TApplication::SetNoDisplayAdvice(const String& value) {
    ToolkitStart::NoDisplayAdvice = value;
}

void TApplication::Finalize() {
    ToolkitStart::ToolkitRunning = false;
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
                ToolkitStart::SayOnStandardError(text);
        });
    }
    Initialize();
}

void TApplication::Initialize() {
    if (!QApplication::instance())
        ToolkitStart::StartToolkit(FQtApplication);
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

// The window manager is asked for the form's frame as the layout sets its
// size, and answers while the rest is read: waiting for it there held up
// the first frame at start-up by a few milliseconds.
void TApplication::LoadForm(TCustomForm* form) {
    WaitForFrameAnswers(false);
    try {
        ReadFormLayout(form);
    } catch (...) {
        WaitForFrameAnswers(true);
        throw;
    }
    WaitForFrameAnswers(true);
    form->TakeAnsweredFrame();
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

void TApplication::HoldIdleUntilPainted(TWinControl* form) {
    FIdleHeldFor = form;
    FIdleHeld = true;
    FIdleHold.start();
}

// The window's buffer goes to the display after its paint returns. The idle
// work after the first frame (the start windows, some 5 ms of work) waits
// until the display server has drawn that frame: begun at once, it competed
// with the server for the processor while the photograph was going onto
// the screen. The wait is one round trip.
void TApplication::WindowPainted(TWinControl* control) {
    if (!FIdleHeld || control != FIdleHeldFor)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!FIdleHeld)
                return;
            WaitForDisplayServer();
            FIdleHeld = false;
            FIdleHold.stop();
        },
        Qt::QueuedConnection);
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
