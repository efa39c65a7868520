/*
 * Runs a panel of two-pin jumpers as a radio group and looks after its focus and anchors.
 * SelectJumper closes one jumper, opens the others and reports through OnRadioChange; Choice reads
 * the text of the panel's list.
 */
#include "RadioPanel.h"

#include "TwoJumper.h"

#include "vcl/StdCtrls.h"

TRadioPanel::TRadioPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetAnchors(TAnchors(akLeft) | akTop);
    FFinalAnchors = TAnchors(akLeft) | akTop;
    // The panel never shows a caption, not even its name.
    ExcludeStyle(csSetCaption);
    SetBevelOuter(bvNone);
    SetHeight(100);
    SetWidth(194);
    SetVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

void TRadioPanel::SetFinalAnchors(TAnchors value) {
    // Until a popup has taken the panel over, the value is only stored and the present anchors
    // stay.
    if (FInPopup)
        SetAnchors(value);
    FFinalAnchors = value;
}

void TRadioPanel::SetFocus() {
    if (TWinControl* first = FirstTabStop())
        first->SetFocus();
    else
        TCustomPanel::SetFocus();
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper) {
    bool changed = false;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!IsExactly<TTwoJumper>(c))
            continue;
        auto* two = static_cast<TTwoJumper*>(c);
        const bool closed = two == jumper;
        if (two->Closed() != closed)
            changed = true;
        // SetClosed takes no radio step itself, so this loop cannot re-enter SelectJumper. A null
        // jumper matches none and opens them all.
        two->SetClosed(closed);
    }
    if (changed && OnRadioChange)
        OnRadioChange(jumper);
}

// The list is the panel's own first one; the drawn jumpers are no lists.
String TRadioPanel::Choice() const {
    for (int i = 0; i < ControlCount(); ++i) {
        if (IsExactly<TComboBox>(Controls(i)))
            return static_cast<TComboBox*>(Controls(i))->Text();
    }
    return String();
}
