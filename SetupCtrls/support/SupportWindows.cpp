/*
 * Builds the buttons the support windows share and fits a form to its controls; AddCloseButton
 * goes through AddButton, then adds what only a closing button needs.
 */
#include "SupportWindows.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Translate.h"

// The form is the button's owner as well as its parent, so it frees the button.
TButton* AddButton(TCustomForm* form, const char* name, const String& caption, int left, int top,
                   const TNotifyEvent& onClick) {
    auto* button = new TButton(form);
    button->SetName(name);
    button->SetBounds(left, top, SupportWindow::ButtonWidth, SupportWindow::ButtonHeight);
    button->SetCaption(caption);
    button->SetOnClick(onClick);
    button->SetParent(form);
    return button;
}

TButton* AddCloseButton(TCustomForm* form, int left, const TNotifyEvent& onClose) {
    TButton* button = AddButton(form, "CloseButton", Tr("SupportWindows", "Close"), left,
                                SupportWindow::ButtonRowTop, onClose);
    button->SetCancel(true);
    button->SetTabOrder(0);
    return button;
}

void FitOnceToControls(TCustomForm* form) {
    form->SetAutoSize(true);
    form->SetAutoSize(false);
}
