#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* XDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The child of the root window that holds the window: the window manager's
// frame around it, or the window itself where it has none. 0 when the
// server does not know the window.
Window TopLevelOf(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    for (int depth = 0; window && depth < 16; ++depth) {
        Window rootOut = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootOut, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

// The place of each window in the X server's stacking order, bottom first:
// the order the root's children are in. (The window managers' own list,
// _NET_CLIENT_LIST_STACKING, is not kept in that order by every one of
// them.) Windows the server does not show get -1.
} // namespace

QList<int> StackingPlaces(const QList<QWidget*>& windows) {
    QList<int> places(windows.size(), -1);
    Display* display = XDisplay();
    if (!display)
        return places;
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootOut, &parent, &children, &count))
        return places;
    const QList<Window> order(children, children + count);
    if (children)
        XFree(children);
    for (qsizetype i = 0; i < windows.size(); ++i)
        places[i] = int(order.indexOf(TopLevelOf(display, Window(windows[i]->winId()))));
    return places;
}

namespace {

void AddNetWmStates(Display* display, Window window, const QList<Atom>& wanted) {
    const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QList<Atom> states;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32)
        states = QList<Atom>(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data)
        XFree(data);
    const qsizetype before = states.size();
    for (const Atom atom : wanted)
        if (!states.contains(atom))
            states.append(atom);
    if (states.size() == before)
        return;
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.constData()), int(states.size()));
    // The toolkit maps the window through a connection of its own making:
    // the hints must reach the server first.
    XFlush(display);
}

} // namespace

void LeaveOutOfTaskbar(QWidget* window) {
    Display* display = XDisplay();
    if (!display || !window->testAttribute(Qt::WA_WState_Created))
        return;
    AddNetWmStates(display, Window(window->winId()),
                   {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                    XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)});
}
