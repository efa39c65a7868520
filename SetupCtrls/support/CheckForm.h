#pragma once

// TCheckForm: the "Why is my card not listed?" window.

#include "card/CardCheck.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/HiddenWindow.h"

#include <vector>

// The checklist, one paragraph per check with its mark in words and colour,
// a Close button that Enter and Esc press, a Copy button that puts the
// checklist on the clipboard as plain text, and a Rescan button that lists
// the cards again.
class TCheckForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TRichEdit* CheckRich MEMBER CheckRich)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)
    Q_PROPERTY(TButton* CopyButton MEMBER CopyButton)
    Q_PROPERTY(TButton* RescanButton MEMBER RescanButton)

public:
    Q_INVOKABLE explicit TCheckForm(TComponent* AOwner);
    ~TCheckForm() override;
    // The window with no checklist yet, fitted around its controls and
    // scaled for the screen's fonts, hidden.
    static TCheckForm* Build(TComponent* owner, const TNotifyEvent& onClose,
                             const TNotifyEvent& onRescan);

    TRichEdit* CheckRich = nullptr;
    TButton* CloseButton = nullptr;
    TButton* CopyButton = nullptr;
    TButton* RescanButton = nullptr;

    void ShowLines(const std::vector<TCheckLine>& lines);
    // The lines shown, as CheckListText gives them.
    String Text() const { return FText; }
    void CopyButtonClick(TObject* Sender);

    // How long Copy reads "Copied" after a click, in milliseconds.
    static constexpr unsigned CopiedShownFor = 1500;

private:
    static constexpr UINT_PTR CopiedTimerId = 1;
    void CopiedTimerProc(TMessage& Message);

    String FText;
    HWND FCopiedTimer;
};

// The checklist as the RTF document the window shows.
String CheckListDocument(const std::vector<TCheckLine>& lines);
