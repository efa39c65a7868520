#pragma once

// TPCIForm: the installed-card window.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// One entry per card of this model that the driver library found, or
// "No Card Found" with a pointer to the checklist that says why; Rescan
// lists the cards again.
class TPCIForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMemo* PCIMemo MEMBER PCIMemo)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)
    Q_PROPERTY(TButton* RescanButton MEMBER RescanButton)

public:
    Q_INVOKABLE explicit TPCIForm(TComponent* AOwner);
    // The window, captioned for the card, with an empty list, fitted around
    // its controls, hidden.
    static TPCIForm* Build(TComponent* owner, const String& cardName, const TNotifyEvent& onClose,
                           const TNotifyEvent& onRescan);

    TMemo* PCIMemo = nullptr;
    TButton* CloseButton = nullptr;
    TButton* RescanButton = nullptr;
};
