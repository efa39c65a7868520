#include "ToolkitStart.h"

#include "vcl/core/Translate.h"

#include <QList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace ToolkitStart {

// The handlers below run where no application object can be asked: the
// program's name and advice are kept here, in the form they print in.
QByteArray ProgramName;
QString NoDisplayAdvice;

// While the toolkit runs, the forms are freed by Finalize, never by the
// process's exit: the toolkit ends the process itself when its display goes
// away (the server dies, the user logs out, a forwarded connection drops),
// and the forms' teardown would then run after the toolkit's own globals are
// gone. That exit is cut short here, before any of them is destroyed.
bool ToolkitRunning = false;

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

} // namespace ToolkitStart

namespace {

using ToolkitStart::NoDisplayAdvice;
using ToolkitStart::SayOnStandardError;

// While the toolkit starts, its messages are held back: if it cannot reach a
// display it ends the process with several lines about plugins, and the user
// is better served by one line that says what is wrong and what to do.
bool StartingToolkit = false;
QList<std::pair<QtMsgType, QString>> HeldMessages;
QtMessageHandler ToolkitHandler = nullptr;

QString NoDisplayMessage() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return QString::fromUtf8(Tr("Display", "cannot start the window system \"%1\""))
            .arg(QString::fromLocal8Bit(platform));
    const QByteArray display = qgetenv("DISPLAY");
    const QString what = display.isEmpty()
                             ? QString::fromUtf8(Tr("Display", "no X display (DISPLAY is not set)"))
                             : QString::fromUtf8(Tr("Display", "cannot open the X display \"%1\""))
                                   .arg(QString::fromLocal8Bit(display));
    // The program's advice says how to reach a display and what works
    // without one. CMake leaves its cache at the top of the build tree, the
    // folder above the program's bin/, and only there is ./run at hand, so
    // only there is it named as well.
    QString advice = NoDisplayAdvice;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error &&
        std::filesystem::exists(program.parent_path().parent_path() / "CMakeCache.txt", error))
        advice += QString::fromUtf8(Tr("Display", "%1in the source folder, ./run starts a virtual "
                                                  "display when there is none"))
                      .arg(advice.isEmpty() ? QString() : QStringLiteral("; "));
    return advice.isEmpty() ? what : what + QStringLiteral("; ") + advice;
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

void EndWithTheToolkit() {
    if (!ToolkitStart::ToolkitRunning)
        return;
    SayOnStandardError(QString::fromUtf8(Tr("Display", "the connection to the display was lost")));
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

void ToolkitStart::StartToolkit(std::unique_ptr<QApplication>& application) {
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
    InstallTranslationsInToolkit();
    // Registered after the toolkit's start, so it runs before the static
    // objects made until then are destroyed.
    static const bool registered = std::atexit(EndWithTheToolkit) == 0;
    ToolkitRunning = registered;
    const QMessageLogContext context;
    for (const auto& [type, message] : std::as_const(HeldMessages))
        ToolkitHandler(type, context, message);
    HeldMessages.clear();
}
