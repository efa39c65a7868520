#pragma once

// Hidden utility windows that receive messages through a window procedure,
// and the timers that post WM_TIMER to them from the message loop.

#include "Types.h"

#include <functional>

class THiddenWindow;
using HWND = THiddenWindow*;
using UINT_PTR = uintptr_t;
using TWndMethod = std::function<void(TMessage&)>;

// A window that is never shown; its procedure gets every message sent to it.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND window);
// What a window does with a message it has no use for: nothing, result 0.
LRESULT DefWindowProc(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam);

// Starts (or restarts) timer `id` of the window: every `elapse` ms the
// message loop sends it WM_TIMER with the id in WParam. Answers false when
// no timer could be made.
bool SetTimer(HWND window, UINT_PTR id, unsigned elapse);
bool KillTimer(HWND window, UINT_PTR id);
// Whether the window has timer `id` running.
bool TimerRunning(HWND window, UINT_PTR id);

// Tests make timer creation fail through this, as a system out of timers does.
void SetTimersUnavailable(bool unavailable);
