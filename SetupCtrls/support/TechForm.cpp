/*
 * Assembles the technical-support window: the constructor only hands on the owner, and Build makes
 * the memo and button, fits the form and returns it.
 */
#include "TechForm.h"

#include "SupportWindows.h"

#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

TTechForm::TTechForm(TComponent* AOwner) : TForm(AOwner) {}

// The memo and, centred under it, the Close button.
TTechForm* TTechForm::Build(TComponent* owner, const String& text, const TNotifyEvent& onClose) {
    auto* tech = new TTechForm(owner);
    tech->SetName("TechForm");
    tech->SetCaption(Tr("TechForm", "Technical Support"));
    tech->SetFormStyle(fsStayOnTop);
    tech->SetPosition(poDefaultPosOnly);

    tech->TechMemo = new TMemo(tech);
    tech->TechMemo->SetName("TechMemo");
    tech->TechMemo->SetBounds(SupportWindow::Gap, SupportWindow::Gap, SupportWindow::TextWidth,
                              SupportWindow::MemoHeight);
    tech->TechMemo->SetReadOnly(true);
    tech->TechMemo->SetScrollBars(ssVertical);
    tech->TechMemo->Lines()->LoadFromStream(TStringStream(text));
    tech->TechMemo->SetParent(tech);

    // With a text width of 305 and a button width of 73, the left edge is 8 + 232 / 2 = 124.
    tech->CloseButton = AddCloseButton(
        tech, SupportWindow::Gap + (SupportWindow::TextWidth - SupportWindow::ButtonWidth) / 2,
        onClose);

    // Fitted before the anchors are set, so that this change of size neither stretches the memo
    // nor moves the button.
    FitOnceToControls(tech);
    tech->TechMemo->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    tech->CloseButton->SetAnchors(TAnchors(akBottom));
    return tech;
}
