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
    // The window with the text shown, fitted around its controls, hidden.
    static TTechForm* Build(TComponent* owner, const String& text, const TNotifyEvent& onClose);

    TMemo* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};
