#pragma once

// What the support windows (help, technical support, installed cards and the
// checklist) share: their measures, their plain buttons and the way each is
// fitted around its controls.

#include "vcl/core/Events.h"
#include "vcl/core/Types.h"

class TButton;
class TCustomForm;

// Measures in pixels at 96 pixels per inch.
namespace SupportWindow {

// Close, Copy and Rescan.
constexpr int ButtonWidth = 73;
constexpr int ButtonHeight = 25;
// Between a window's text and its buttons, and from the window's edges.
constexpr int Gap = 8;
// The text of the help, technical-support and installed-card windows.
constexpr int TextWidth = 305;
// The memo of the technical-support and installed-card windows, and the
// row of buttons under it.
constexpr int MemoHeight = 89;
constexpr int ButtonRowTop = Gap + MemoHeight + Gap;

} // namespace SupportWindow

// A ButtonWidth x ButtonHeight button of a support window, after the others
// in tab order.
TButton* AddButton(TCustomForm* form, const char* name, const String& caption, int left, int top,
                   const TNotifyEvent& onClick);
// The Close button of the button row: Esc clicks it too, and it comes first
// in tab order, so a window opens with the keyboard on it.
TButton* AddCloseButton(TCustomForm* form, int left, const TNotifyEvent& onClose);
// The client area fitted around the visible controls once (switching
// AutoSize on does that) and AutoSize off again at once, so that afterwards
// the window's size is its own: the anchors, a later scaling and the user
// may change it without the controls pulling it back.
void FitOnceToControls(TCustomForm* form);
