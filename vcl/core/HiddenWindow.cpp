/*
 * Gives a window procedure a target that can be messaged directly or by timers. SendMessage and
 * the Qt timer event both end in Send, which calls the procedure synchronously and returns the
 * Result it left in the message. Send counts its nesting, and DeallocateHWnd reads that count to
 * choose between deleting the window at once and leaving it to the outermost Send.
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

    // The method may free the window's owner, and the window with it: then
    // the window goes once the outermost message is handled, and takes no
    // message after that.
    LRESULT Send(Cardinal msg, WPARAM wParam, LPARAM lParam) {
        if (FDeallocated)
            return 0;
        TMessage message{msg, wParam, lParam, 0};
        ++FDepth;
        // The procedure may call Send again: with two calls nested, a Deallocate in the inner one
        // sees FDepth 2, the inner return lowers it to 1, and only the outer return reaches 0 and
        // deletes.
        FMethod(message);
        --FDepth;
        if (FDeallocated && FDepth == 0)
            delete this;
        return message.Result;
    }

    void Deallocate() {
        if (FDepth == 0) {
            delete this;
            return;
        }
        FDeallocated = true;
        // Destroying the QBasicTimer objects stops them, so no further WM_TIMER arrives while the
        // window waits for its deletion.
        FTimers.clear();
    }

    void StartTimer(UINT_PTR id, unsigned elapse) {
        auto& timer = FTimers[id];
        if (!timer)
            timer = std::make_unique<QBasicTimer>();
        // An elapse of 0 is raised to 1 ms. Starting a running timer again replaces its interval.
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
    bool Deallocated() const { return FDeallocated; }

protected:
    void timerEvent(QTimerEvent* event) override {
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it) {
            if (it->second->timerId() == event->timerId()) {
                // The procedure may kill this timer or free the window, so neither the iterator
                // nor a member may be touched after Send.
                Send(WM_TIMER, WPARAM(it->first), 0);
                return;
            }
        }
    }

private:
    TWndMethod FMethod;
    std::map<UINT_PTR, std::unique_ptr<QBasicTimer>> FTimers;
    int FDepth = 0;
    bool FDeallocated = false;
};

HWND AllocateHWnd(TWndMethod method) {
    return new THiddenWindow(std::move(method));
}

void DeallocateHWnd(HWND window) {
    if (window)
        window->Deallocate();
}

LRESULT DefWindowProc(HWND, Cardinal, WPARAM, LPARAM) {
    return 0;
}

LRESULT SendMessage(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    return window ? window->Send(msg, wParam, lParam) : 0;
}

bool SetTimer(HWND window, UINT_PTR id, unsigned elapse) {
    if (!window || TimersUnavailable || window->Deallocated())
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
