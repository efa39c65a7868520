#pragma once

// THelpForm: the help window "Instructions for Settings utility".

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The formatted help text and a Start button that begins the tour of the
// settings.
class THelpForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TRichEdit* HelpRich MEMBER HelpRich)
    Q_PROPERTY(TLabel* HelpLabel MEMBER HelpLabel)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)
    Q_PROPERTY(TButton* StartButton MEMBER StartButton)

public:
    Q_INVOKABLE explicit THelpForm(TComponent* AOwner);
    // The window with the RTF document shown, fitted around its controls
    // and scaled for the screen, hidden.
    static THelpForm* Build(TComponent* owner, const String& document);

    TRichEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    // The help window has no Close button; the field stays empty.
    TButton* CloseButton = nullptr;
    TButton* StartButton = nullptr;

    // Hides the window and opens the first highlight's popup through the
    // main form's first board image.
    Q_INVOKABLE void StartButtonClick(TObject* Sender);
};
