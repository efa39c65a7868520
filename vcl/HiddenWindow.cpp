/*
 * Gives code that has no visible window a handle that receives messages and timers. Each handle is
 * a THiddenWindow wrapping one callback, and SendMessage calls that callback directly and returns
 * the Result it left. SetTimer keeps one toolkit timer per id, and a tick goes back through the
 * same Send path as WM_TIMER. The free functions do the null checks, so the class's own methods
 * can assume a live window.
 */
#include "HiddenWindow.h"

#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>
#include <map>

#include <memory>

namespace {

bool TimersUnavailable = false;

} // namespace

// The toolkit's timers drive the window's WM_TIMER messages; they fire from
// the event loop, like the messages of a real timer.
class THiddenWindow : public QObject {
public:
    explicit THiddenWindow(TWndMethod method) : FMethod(std::move(method)) {}

    LRESULT Send(Cardinal msg, WPARAM wParam, LPARAM lParam) {
        TMessage message{msg, wParam, lParam, 0};
        FMethod(message);
        return message.Result;
    }

    void StartTimer(UINT_PTR id, unsigned elapse) {
        auto& timer = FTimers[id];
        if (!timer)
            timer = std::make_unique<QBasicTimer>();
        // Starting a timer that already runs under this id restarts it with the new interval. An
        // elapse of 0 is raised to 1 ms.
        timer->start(std::max(1u, elapse), Qt::CoarseTimer, this);
    }

    bool StopTimer(UINT_PTR id) {
        auto it = FTimers.find(id);
        if (it == FTimers.end())
            return false;
        FTimers.erase(it);
        return true;
    }

    bool Running(UINT_PTR id) const { return FTimers.contains(id); }

protected:
    void timerEvent(QTimerEvent* event) override {
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it) {
            if (it->second->timerId() == event->timerId()) {
                Send(WM_TIMER, WPARAM(it->first), 0);
                // Leave at once: the callback may have called KillTimer for this id, which erases
                // the map entry and invalidates the iterator.
                return;
            }
        }
    }

private:
    TWndMethod FMethod;
    std::map<UINT_PTR, std::unique_ptr<QBasicTimer>> FTimers;
};

HWND AllocateHWnd(TWndMethod method) {
    return new THiddenWindow(std::move(method));
}

// Deleting the window destroys its timer map, which stops the timers still running.
void DeallocateHWnd(HWND window) {
    delete window;
}

LRESULT DefWindowProc(HWND, Cardinal, WPARAM, LPARAM) {
    return 0;
}

LRESULT SendMessage(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    return window ? window->Send(msg, wParam, lParam) : 0;
}

bool SetTimer(HWND window, UINT_PTR id, unsigned elapse) {
    if (!window || TimersUnavailable)
        return false;
    window->StartTimer(id, elapse);
    return true;
}

bool KillTimer(HWND window, UINT_PTR id) {
    return window && window->StopTimer(id);
}

bool TimerRunning(HWND window, UINT_PTR id) {
    return window && window->Running(id);
}

void SetTimersUnavailable(bool unavailable) {
    TimersUnavailable = unavailable;
}
