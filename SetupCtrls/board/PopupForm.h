#pragma once

// TPopupForm: the small window that explains one highlight group's setting.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TBoardHighlight;

// Built in code around the group's radio panel; it stays on top, and is
// hidden, not freed, when closed.
class TPopupForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TStatusBar* PopupStatus MEMBER PopupStatus)

public:
    // A popup has no stored layout.
    Q_INVOKABLE explicit TPopupForm(TComponent* AOwner);

    TStatusBar* PopupStatus = nullptr;
    // The highlight that created the popup; set once, never changed.
    TBoardHighlight* FHighlight = nullptr;
    // Close as soon as the mouse leaves the popup.
    bool FCloseOnLeave = false;

    void CMMouseLeave(TMessage& message) override;

protected:
    void WMActivate(TMessage& message) override;
};

// Whether a screen point lies in a form's outer rectangle, frame and caption
// included; the right and bottom edges are outside.
bool PointInForm(const TCustomForm* form, TPoint point);
