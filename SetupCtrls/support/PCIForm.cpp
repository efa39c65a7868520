#include "PCIForm.h"

#include "SupportWindows.h"
#include "vcl/core/Translate.h"

TPCIForm::TPCIForm(TComponent* AOwner) : TForm(AOwner) {}

TPCIForm* TPCIForm::Build(TComponent* owner, const String& cardName, const TNotifyEvent& onClose,
                          const TNotifyEvent& onRescan) {
    auto* list = new TPCIForm(owner);
    list->SetName("PCIForm");
    list->SetCaption(String(Tr("PCIForm", "%1 Cards installed")).arg(cardName));
    list->SetFormStyle(fsStayOnTop);
    list->SetPosition(poDefaultPosOnly);

    list->PCIMemo = new TMemo(list);
    list->PCIMemo->SetName("PCIMemo");
    list->PCIMemo->SetBounds(SupportWindow::Gap, SupportWindow::Gap, SupportWindow::TextWidth,
                             SupportWindow::MemoHeight);
    list->PCIMemo->Font()->SetName("Tahoma");
    list->PCIMemo->Font()->SetSize(10);
    list->PCIMemo->Font()->SetStyle(TFontStyles(fsBold));
    list->PCIMemo->SetReadOnly(true);
    list->PCIMemo->SetScrollBars(ssVertical);
    list->PCIMemo->SetParent(list);

    // The button is placed by the window's width before any fitting, and
    // not centred again afterwards.
    list->CloseButton =
        AddCloseButton(list, (list->Width() - SupportWindow::ButtonWidth) / 2, onClose);
    // Rescan sits in Close's row, as far in from the window's right edge as
    // the row is below the memo: inside what the fitting keeps, and not on
    // the edge.
    list->RescanButton = AddButton(list, "RescanButton", Tr("PCIForm", "Rescan"),
                                   list->PCIMemo->Left() + list->PCIMemo->Width() -
                                       SupportWindow::Gap - SupportWindow::ButtonWidth,
                                   SupportWindow::ButtonRowTop, onRescan);

    FitOnceToControls(list);
    list->PCIMemo->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    list->CloseButton->SetAnchors(TAnchors(akBottom));
    list->RescanButton->SetAnchors(TAnchors(akRight) | akBottom);
    return list;
}
