#pragma once

// TPCIForm: the installed-card window.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// One entry per card of this model that the driver library found, or
// "No Card Found".
class TPCIForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMemo* PCIMemo MEMBER PCIMemo)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)

public:
    Q_INVOKABLE explicit TPCIForm(TComponent* AOwner);

    TMemo* PCIMemo = nullptr;
    TButton* CloseButton = nullptr;
};
