#pragma once

// TTechForm: the technical-support window, which says how to reach the maker.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TTechForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMemo* TechMemo MEMBER TechMemo)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)

public:
    Q_INVOKABLE explicit TTechForm(TComponent* AOwner);

    TMemo* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};
