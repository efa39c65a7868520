#include "MainForm.h"

#include "vcl/LayoutReader.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    RegisterSetupCtrls();
    RegisterLayout(QStringLiteral("TMainForm"), QStringLiteral("template/MainForm.layout"));
}

void TMainForm::Exit2Click(TObject*) {
    Close();
}

namespace {

// One row per selection: the list's item and the jumper state it stands for.
constexpr TJumperState PullStates[] = {jsRight, jsLeft, jsOpen};

} // namespace

void TMainForm::PullPanelEnter(TObject*) {
    PullCombo->SetItemIndex(0);
}

void TMainForm::PullComboChange(TObject*) {
    const int index = PullCombo->ItemIndex();
    if (index >= 0 && index < int(std::size(PullStates)))
        PullJumper->SetJumperState(PullStates[index]);
}

void TMainForm::PullJumperClick(TObject*) {
    for (int i = 0; i < int(std::size(PullStates)); ++i) {
        if (PullStates[i] == PullJumper->JumperState()) {
            PullCombo->SetItemIndex(i);
            return;
        }
    }
}

void TMainForm::HighPanelEnter(TObject*) {
    HighCombo->SetItemIndex(0);
}

void TMainForm::HighComboChange(TObject*) {
    High50Jumper->SetClosed(HighCombo->ItemIndex() == 0);
    High33Jumper->SetClosed(HighCombo->ItemIndex() == 1);
    High25Jumper->SetClosed(HighCombo->ItemIndex() == 2);
    High18Jumper->SetClosed(HighCombo->ItemIndex() == 3);
}

// One logic-high jumper is always closed: a click that opens the closed one
// is taken back, and closing another one selects its row.
void TMainForm::HighJumperClick(TObject* Sender) {
    TTwoJumper* clicked = As<TTwoJumper>(Sender);
    if (!clicked->Closed()) {
        clicked->SetClosed(true);
        return;
    }
    TTwoJumper* rows[] = {High50Jumper, High33Jumper, High25Jumper, High18Jumper};
    for (int row = 0; row < 4; ++row) {
        if (rows[row] == clicked)
            HighCombo->SetItemIndex(row);
        else
            rows[row]->SetClosed(false);
    }
}
