/*
 * Drives and inspects the desktop by running command-line X tools and parsing the text or picture
 * they print. The tool calls go through RunCommand, and the xdotool ones through Xdotool, which
 * keeps only the output. Failures are not raised: a tool that cannot start, times out or prints
 * something unexpected shows up as an empty list, a default value or -1. MaximiseWindow is the
 * exception to the pattern, talking to the X server directly through Xlib. Since a request to the
 * window manager may take effect after the call returns, callers poll for the result.
 */
#include "Desktop.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <X11/Xlib.h>

namespace e2e {

namespace {

// xdotool matches titles with POSIX extended expressions.
QString AnchoredTitle(const QString& title) {
    // The backslash is in the set too, so a title's own backslashes stay literal. "Why is my card
    // not listed?" becomes "^Why is my card not listed\?$"; unescaped, the question mark would
    // make the "d" optional and the real title would not match.
    static const QString special = QStringLiteral(".[]()*+?{}|^$\\");
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (special.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

QList<WindowId> WindowIds(const QByteArray& output) {
    QList<WindowId> ids;
    // Output ending in a newline yields an empty last piece, which fails the number conversion and
    // is dropped like any other non-numeric line.
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const WindowId id = line.trimmed().toULongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QByteArray Xdotool(const QStringList& args) {
    return RunCommand(QStringLiteral("xdotool"), args).output;
}

// The number after "label:" in xwininfo's report, or -1.
int XwininfoField(const QByteArray& report, const char* label) {
    // The match is case-sensitive, which keeps "Width" from matching xwininfo's "Border width"
    // line.
    const QRegularExpression field(QRegularExpression::escape(QLatin1String(label)) +
                                   QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = field.match(QString::fromLatin1(report));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

CommandResult RunCommand(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess process;
    // Error text stays out of the output, where it would corrupt the PNG bytes that Screenshot
    // decodes.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args);
    CommandResult result;
    // Starting and finishing each get the full timeout, so a call can last longer than timeoutMs.
    // Both early returns leave exit code -1 and empty output.
    if (!process.waitForStarted(timeoutMs))
        return result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    return result;
}

QList<WindowId> VisibleWindowsTitled(const QString& title) {
    return WindowIds(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), AnchoredTitle(title)}));
}

QList<WindowId> WindowsTitled(const QString& title) {
    return WindowIds(
        Xdotool({QStringLiteral("search"), QStringLiteral("--name"), AnchoredTitle(title)}));
}

QList<WindowId> VisibleWindowsOfProcess(qint64 pid) {
    return WindowIds(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--pid"), QString::number(pid)}));
}

QRect ClientRect(WindowId window) {
    const QByteArray report =
        RunCommand(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
            .output;
    // If the report cannot be read, every field is -1, which gives an invalid rectangle rather
    // than a default QRect.
    return QRect(XwininfoField(report, "Absolute upper-left X"),
                 XwininfoField(report, "Absolute upper-left Y"), XwininfoField(report, "Width"),
                 XwininfoField(report, "Height"));
}

QMargins FrameExtents(WindowId window) {
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString report = QString::fromLatin1(
        RunCommand(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                             QStringLiteral("_NET_FRAME_EXTENTS")})
            .output);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"))
            .match(report);
    if (!match.hasMatch())
        return {};
    // The property lists right before top, while QMargins takes left, top, right, bottom, hence
    // captures 3 and 2 trade places: "1, 1, 20, 5" becomes QMargins(1, 20, 1, 5).
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
}

QRect FrameRect(WindowId window) {
    // With margins 1, 20, 1, 5, a 217x214 client area at (100, 120) gives a 219x239 frame at (99,
    // 100).
    return ClientRect(window).marginsAdded(FrameExtents(window));
}

QStringList NetWmState(WindowId window) {
    const QString report = QString::fromLatin1(
        RunCommand(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                             QStringLiteral("_NET_WM_STATE")})
            .output);
    const qsizetype equals = report.indexOf(QLatin1Char('='));
    // Without the property xprop prints no equals sign, and the list is empty.
    if (equals < 0)
        return {};
    QStringList atoms;
    for (const QString& atom : report.mid(equals + 1).split(QLatin1Char(',')))
        atoms.append(atom.trimmed());
    return atoms;
}

QString WmState(WindowId window) {
    // "WM_STATE(WM_STATE):\n\t\twindow state: Iconic\n..."
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window state: (\\w+)"))
            .match(QString::fromLatin1(
                RunCommand(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                     QStringLiteral("WM_STATE")})
                    .output));
    return match.hasMatch() ? match.captured(1) : QString();
}

void MinimiseWindow(WindowId window) {
    Xdotool({QStringLiteral("windowminimize"), QString::number(window)});
}

void MaximiseWindow(WindowId window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    // Format 32 makes Xlib read the data as longs, the l array filled below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1; // from an application (a user's pager or button)
    // The event goes to the root window with the substructure masks because that is where a window
    // manager listens; the window field tells it which window is meant.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // XSendEvent only queues the event; closing the connection flushes it to the server.
    XCloseDisplay(display);
}

QSize ScreenSize() {
    const QList<QByteArray> parts =
        Xdotool({QStringLiteral("getdisplaygeometry")}).trimmed().split(' ');
    // Empty output still splits into one empty part, so a failed call returns the invalid default
    // QSize.
    if (parts.size() != 2)
        return {};
    return QSize(parts[0].toInt(), parts[1].toInt());
}

QPoint MousePosition() {
    // "x:656 y:399 screen:0 window:4194310"
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("x:(-?\\d+) y:(-?\\d+)"))
            .match(QString::fromLatin1(Xdotool({QStringLiteral("getmouselocation")})));
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt())
                            : QPoint(-1, -1);
}

// --sync waits until the pointer has moved, which makes the next step see
// the move; asked to stay where it is, it waits for its timeout instead.
void MoveMouse(QPoint screen) {
    if (MousePosition() == screen)
        return;
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
             QString::number(screen.y())});
}

void ClickAt(QPoint screen) {
    MoveMouse(screen);
    // The click lands wherever the pointer is, so the move has to come first.
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void PressKeys(const QString& keys) {
    // No window is named, so the keys go to whichever one has the focus; call ActivateWindow first
    // when that matters.
    Xdotool({QStringLiteral("key"), keys});
}

void ActivateWindow(WindowId window) {
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

WindowId ActiveWindow() {
    const QList<WindowId> ids = WindowIds(Xdotool({QStringLiteral("getactivewindow")}));
    return ids.isEmpty() ? 0 : ids.first();
}

QString WindowManagerName() {
    const QString wm = qEnvironmentVariable("XSESSION_WM");
    return wm.isEmpty() ? QStringLiteral("openbox") : wm;
}

QImage Screenshot() {
    const CommandResult shot =
        RunCommand(QStringLiteral("import"),
                   {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    QImage image;
    // Callers get a null image on failure.
    if (shot.exitCode != 0 || !image.loadFromData(shot.output, "PNG"))
        return {};
    // One fixed format lets crops from different screenshots be compared with == by colour alone.
    return image.convertToFormat(QImage::Format_RGB32);
}

void SaveShot(const QImage& shot, const QString& name) {
    QDir().mkpath(QStringLiteral(E2E_SHOT_DIR));
    // Only E2E_SHOT_DIR itself is created, so a slash in the name would point into a folder that
    // may not exist; the fixture's TearDown replaces slashes in test names.
    shot.save(QStringLiteral(E2E_SHOT_DIR "/") + name + QStringLiteral(".png"));
}

} // namespace e2e
