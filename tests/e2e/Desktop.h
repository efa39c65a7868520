#pragma once

// What a user has on an X desktop, reached through the usual X tools:
// xdotool for windows, the pointer and the keyboard, xwininfo and xprop for
// window geometry and state, and ImageMagick's import for screenshots.
// Every call runs the tool and waits for it; nothing here keeps state.

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

using WindowId = qulonglong;

struct CommandResult {
    int exitCode = -1;
    QByteArray output;
};

// Runs a tool to its end (or kills it after the timeout, exit code -1).
CommandResult RunCommand(const QString& program, const QStringList& args, int timeoutMs = 10000);

// Windows by exact title (an anchored regular expression is built from it).
// Visible means mapped and viewable; the other form finds hidden ones too.
QList<WindowId> VisibleWindowsTitled(const QString& title);
QList<WindowId> WindowsTitled(const QString& title);
// The mapped windows that carry the process's id (menus and list drop-downs
// included).
QList<WindowId> VisibleWindowsOfProcess(qint64 pid);

// The window's own area in screen coordinates, without the frame that the
// window manager adds around it.
QRect ClientRect(WindowId window);
// The frame that the window manager put around the window (zero for menus).
QMargins FrameExtents(WindowId window);
// The outer rectangle, frame and title bar included.
QRect FrameRect(WindowId window);
QStringList NetWmState(WindowId window);
// The ICCCM state the window manager gives the window: "Normal", "Iconic",
// or empty while it has none (withdrawn).
QString WmState(WindowId window);
// Asks the window manager to minimise the window, as its minimise button
// does (an ICCCM WM_CHANGE_STATE request).
void MinimiseWindow(WindowId window);
// Asks the window manager to maximise the window, as its maximise button
// does (a _NET_WM_STATE request to the root window).
void MaximiseWindow(WindowId window);
QSize ScreenSize();

QPoint MousePosition();
void MoveMouse(QPoint screen);
void ClickAt(QPoint screen);
// Key names as xdotool spells them ("alt+F4", "Down", "Return").
void PressKeys(const QString& keys);
void ActivateWindow(WindowId window);
// The window that has the focus, or 0.
WindowId ActiveWindow();

// The window manager of the session, as the X session script names it.
QString WindowManagerName();

QImage Screenshot();
// Keeps a picture next to the test program for people to look at.
void SaveShot(const QImage& shot, const QString& name);

// Polls a condition until it holds or the time is up; answers whether it
// held. Every wait in these tests goes through here instead of a sleep.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

// The opposite question: whether the condition keeps holding for the whole
// period. A program that reacts to a leaving mouse does so within a few
// event-loop turns; half a second covers that with a wide margin.
inline bool KeepsHolding(const std::function<bool()>& condition, int periodMs = 600) {
    return !WaitUntil([&] { return !condition(); }, periodMs);
}

} // namespace e2e
