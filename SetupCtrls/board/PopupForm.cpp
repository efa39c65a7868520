#include "PopupForm.h"

#include "BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) {}

bool PointInForm(const TCustomForm* form, TPoint point) {
    return PtInRect(form->BoundsRect(), point);
}

// Activation lights the whole group brightly and draws it over the other
// highlights; the message stops here.
void TPopupForm::WMActivate(TMessage& message) {
    if (FHighlight)
        FHighlight->SetPopupActive((message.WParam & 0xFFFF) != WA_INACTIVE, true);
    message.Result = 0;
}

void TPopupForm::CMMouseLeave(TMessage& message) {
    if (FCloseOnLeave && !PointInForm(this, GetCursorPos()))
        Close();
    else
        TForm::CMMouseLeave(message);
}
