#pragma once

// TCheckForm: the "Why is my card not listed?" window.

#include "CardCheck.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <vector>

// The checklist, one paragraph per check with its mark in words and colour,
// and a Close button that Enter and Esc press.
class TCheckForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TRichEdit* CheckRich MEMBER CheckRich)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)

public:
    Q_INVOKABLE explicit TCheckForm(TComponent* AOwner);

    TRichEdit* CheckRich = nullptr;
    TButton* CloseButton = nullptr;

    void ShowLines(const std::vector<TCheckLine>& lines);
};

// The checklist as the RTF document the window shows.
String CheckListDocument(const std::vector<TCheckLine>& lines);
