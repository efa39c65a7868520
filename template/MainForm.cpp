#include "MainForm.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "SetupCtrls/board/SetupSheet.h"
#include "SetupCtrls/support/HelpForm.h"
#include "SetupCtrls/support/TechForm.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/LayoutReader.h"
#include "vcl/core/Strings.h"

TMainForm* MainForm = nullptr;

namespace {

// One row per selection: the list's item and the jumper state it stands for.
constexpr TJumperState PullStates[] = {jsRight, jsLeft, jsOpen};

} // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    RegisterSetupCtrls();
    RegisterLayout(String("TMainForm"), String("template/MainForm.layout"));
}

void TMainForm::Exit2Click(TObject*) {
    Close();
}

// The support component builds its windows at the first idle moment.
void TMainForm::FormCreate(TObject*) {
    Application->OnIdle = TIdleEvent(SetSup, &TSetupSupporter::ApplicationIdle);
    // A screen reader says the pull jumper's state in the list's words.
    const TStrings* words = PullCombo->Items();
    for (int i = 0; i < int(std::size(PullStates)) && i < words->Count(); ++i)
        PullJumper->SetStateName(PullStates[i], words->Strings(i));
}

void TMainForm::SaveSetupSheet1Click(TObject*) {
    TSaveDialog dialog(nullptr);
    dialog.Title = "Save Setup Sheet";
    dialog.Filter = "PDF files (*.pdf)";
    dialog.DefaultExt = "pdf";
    dialog.FileName = DocumentsFolder() + "/tavlen-setup.pdf";
    if (dialog.Execute())
        SaveSetupSheet(dialog.FileName);
}

// The lists are first set to the rows that their jumpers stand for, as a
// popup does when it opens; a list whose popup was never open shows none.
// Either way the user is told where the sheet went or why it did not: the
// window has no status bar, and a sheet saved into a folder the user does
// not look at is as good as lost.
bool TMainForm::SaveSetupSheet(const String& fileName) {
    PullPanelEnter(this);
    HighPanelEnter(this);
    TSetupSheet sheet(BoardImage1);
    sheet.Title = SetSup->SettingsTitle();
    sheet.Cards = SetSup->CardListLines();
    sheet.When = Now();
    const bool replacing = FileExists(fileName);
    if (sheet.SaveToFile(fileName)) {
        Application->MessageBox("The setup sheet was saved to \"" + fileName + "\".",
                                "Save Setup Sheet", MB_OK | MB_ICONINFORMATION);
        return true;
    }
    Application->MessageBox(
        "The setup sheet could not be saved to \"" + fileName + "\": " + sheet.Error() +
            ".\r\n\r\n" +
            (replacing ? "The file already there was left as it was." : "Nothing was written."),
        "Save Setup Sheet", MB_OK | MB_ICONERROR);
    return false;
}

// Both windows stay on top, as others of the program do: the one the user
// asks for is shown and brought in front of the rest.
void TMainForm::Howtousethisprogram1Click(TObject*) {
    if (SetSup->HelpForm())
        SetSup->HelpForm()->Show();
}

void TMainForm::TechnicalSupport1Click(TObject*) {
    if (SetSup->TechForm())
        SetSup->TechForm()->Show();
}

void TMainForm::WhyNotListed1Click(TObject* Sender) {
    SetSup->ShowCardCheck(Sender);
}

// One installed card of this model, described for the installed-card list;
// a failed query or a card of another model lists nothing. The model's
// device ID is the support component's, so the checklist tells the cards
// apart by the same value.
String TMainForm::SetSupGetCardString(TObject*, int CardIndex) {
    uint32_t device = 0, base = 0;
    if (::QueryCardInfo(CardIndex, &device, &base, nullptr, nullptr) == 0)
        return String();
    if (device != uint32_t(SetSup->DeviceId()))
        return String();
    return String("Tavlen\r\nBase Address: ") + IntToHex(base, 4);
}

// The logic-high rows in list order: row i closes the i-th jumper.
std::array<TTwoJumper*, 4> TMainForm::HighRows() const {
    return {High50Jumper, High33Jumper, High25Jumper, High18Jumper};
}

int TMainForm::PullRowOfJumper() const {
    for (int i = 0; i < int(std::size(PullStates)); ++i) {
        if (PullStates[i] == PullJumper->JumperState())
            return i;
    }
    return -1;
}

int TMainForm::HighRowOfJumpers() const {
    const auto rows = HighRows();
    for (int row = 0; row < int(rows.size()); ++row) {
        if (rows[row]->Closed())
            return row;
    }
    return -1;
}

// Entering a panel shows the row that its jumpers stand for. On the first
// entry that is row 0, as the stored jumpers agree with it; later entries
// must not make the list contradict jumpers the user has set since.
void TMainForm::PullPanelEnter(TObject*) {
    const int row = PullRowOfJumper();
    PullCombo->SetItemIndex(row >= 0 ? row : 0);
}

void TMainForm::PullComboChange(TObject*) {
    const int index = PullCombo->ItemIndex();
    if (index >= 0 && index < int(std::size(PullStates)))
        PullJumper->SetJumperState(PullStates[index]);
}

void TMainForm::PullJumperClick(TObject*) {
    const int row = PullRowOfJumper();
    if (row >= 0)
        PullCombo->SetItemIndex(row);
}

void TMainForm::HighPanelEnter(TObject*) {
    const int row = HighRowOfJumpers();
    HighCombo->SetItemIndex(row >= 0 ? row : 0);
}

// The index is read afresh for each jumper, in row order.
void TMainForm::HighComboChange(TObject*) {
    const auto rows = HighRows();
    for (int row = 0; row < int(rows.size()); ++row)
        rows[row]->SetClosed(HighCombo->ItemIndex() == row);
}

// One logic-high jumper is always closed: a click that opens the closed one
// is taken back, and closing another one selects its row.
void TMainForm::HighJumperClick(TObject* Sender) {
    TTwoJumper* clicked = As<TTwoJumper>(Sender);
    if (!clicked->Closed()) {
        clicked->SetClosed(true);
        return;
    }
    const auto rows = HighRows();
    for (int row = 0; row < int(rows.size()); ++row) {
        if (rows[row] == clicked)
            HighCombo->SetItemIndex(row);
        else
            rows[row]->SetClosed(false);
    }
}
