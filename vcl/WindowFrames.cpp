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

// A question to the window manager about the frame of one kind of window:
// a probe window of the kind, made but never shown, and when it was asked.
// A window manager that does not answer within a short while (or none at
// all) means no frame.
struct Question {
    QWidget* probe = nullptr;
    std::chrono::steady_clock::time_point asked;
};

QHash<int, Question>& OpenQuestions() {
    static QHash<int, Question> questions;
    return questions;
}

bool Waiting = true;

// Asks about the kind. Platforms that draw frames themselves know them at
// once, and so does a display without a window manager that answers such
// questions: then the frame is known on return.
void Ask(int kind, Qt::WindowFlags flags) {
    auto* probe = new QWidget(nullptr, flags);
    probe->resize(100, 100);
    const WId id = probe->winId();
    QMargins known;
    Display* display = XDisplay();
    if (QWindow* window = probe->windowHandle(); window && !window->frameMargins().isNull())
        known = window->frameMargins();
    else if (display && WindowManagerSupports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = Window(id);
        request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XFlush(display);
        OpenQuestions().insert(kind, {probe, std::chrono::steady_clock::now()});
        return;
    }
    delete probe;
    KnownFrames().insert(kind, known);
}

// The answer to an open question, waited for.
void Await(int kind) {
    const Question question = OpenQuestions().take(kind);
    Display* display = XDisplay();
    QMargins margins;
    const auto deadline = question.asked + std::chrono::milliseconds(200);
    while (display && !ReadFrameExtents(display, Window(question.probe->winId()), margins)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            margins = {};
            break;
        }
        // Window managers answer within a millisecond or two.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    delete question.probe;
    KnownFrames().insert(kind, margins);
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
    const int kind = KindOf(flags);
    if (!KnownFrames().contains(kind) && !OpenQuestions().contains(kind))
        Ask(kind, flags);
    if (OpenQuestions().contains(kind)) {
        if (!Waiting)
            return {};
        Await(kind);
    }
    return KnownFrames().value(kind);
}

void WaitForFrameAnswers(bool wait) {
    Waiting = wait;
    if (!wait)
        return;
    const QList<int> open = OpenQuestions().keys();
    for (int kind : open)
        Await(kind);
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
