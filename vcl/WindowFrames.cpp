#include "WindowFrames.h"

#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

QHash<int, QMargins>& KnownFrames() {
    static QHash<int, QMargins> frames;
    return frames;
}

int KindOf(Qt::WindowFlags flags) {
    return int(flags & Qt::WindowType_Mask);
}

Display* XDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Reads _NET_FRAME_EXTENTS (left, right, top, bottom) of a window, if set.
bool ReadFrameExtents(Display* display, Window window, QMargins& margins) {
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type,
                                          &format, &count, &after, &data);
    const bool ok = status == Success && type == XA_CARDINAL && format == 32 && count == 4;
    if (ok) {
        const auto* v = reinterpret_cast<const long*>(data);
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    if (data)
        XFree(data);
    return ok;
}

// Whether the window manager lists the hint among those it supports.
bool WindowManagerSupports(Display* display, const char* hint) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom request = XInternAtom(display, hint, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096,
                                          False, XA_ATOM, &type, &format, &count, &after, &data);
    bool found = false;
    if (status == Success && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == request;
    }
    if (data)
        XFree(data);
    return found;
}

// Asks the window manager which frame an unmapped window of this kind would
// get. A window manager that does not answer within a short while (or none
// at all) means no frame.
QMargins AskWindowManager(Display* display, Window window) {
    if (!WindowManagerSupports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        return {};
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    QMargins margins;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!ReadFrameExtents(display, window, margins)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        // Window managers answer within a millisecond or two; the first
        // window's size waits for the answer at start-up.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return margins;
}

// A probe window of the kind, made but never shown: platforms that draw
// frames themselves know them at once, and on X the window manager is asked.
QMargins ProbeFrame(Qt::WindowFlags flags) {
    QWidget probe(nullptr, flags);
    probe.resize(100, 100);
    const WId id = probe.winId();
    if (QWindow* window = probe.windowHandle(); window && !window->frameMargins().isNull())
        return window->frameMargins();
    if (Display* display = XDisplay())
        return AskWindowManager(display, Window(id));
    return {};
}

bool IsRestored(const QWidget* window) {
    return !(window->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// On X the toolkit takes the window that the window manager put the window
// into for its frame. A window manager that publishes its frames'
// extents draws the frame there; one that does not (the X bridge of a
// Wayland compositor, say) may pad that parent with invisible shadows,
// which would shift everything placed by the outer size. Its frames count
// as none. Other platforms report their frames themselves.
bool FramesKnown() {
    static const bool known = [] {
        Display* display = XDisplay();
        return !display || WindowManagerSupports(display, "_NET_FRAME_EXTENTS");
    }();
    return known;
}

} // namespace

QMargins CurrentFrameMargins(const QWidget* window) {
    if (!FramesKnown())
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

QMargins ExpectedFrameMargins(Qt::WindowFlags flags) {
    QHash<int, QMargins>& known = KnownFrames();
    const int kind = KindOf(flags);
    auto it = known.constFind(kind);
    if (it != known.constEnd())
        return *it;
    const QMargins margins = ProbeFrame(flags);
    known.insert(kind, margins);
    return margins;
}

void WaitForDisplayServer() {
    if (Display* display = XDisplay())
        XSync(display, False);
}

void LearnFrameMargins(const QWidget* window) {
    if (!window->isVisible() || !IsRestored(window))
        return;
    const QMargins margins = CurrentFrameMargins(window);
    if (!margins.isNull())
        KnownFrames().insert(KindOf(window->windowFlags()), margins);
}

QRect OuterGeometry(const QWidget* window) {
    return window->geometry().marginsAdded(CurrentFrameMargins(window));
}
