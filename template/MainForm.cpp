#include "MainForm.h"

#include "SetupCtrls/support/HelpForm.h"
#include "SetupCtrls/support/TechForm.h"
#include "card/TavlenCard.h"
#include "sheet/SetupSheet.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/LayoutReader.h"
#include "vcl/Printer.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>

TMainForm* MainForm = nullptr;

namespace {

// One row per selection: the jumper state that the list's item (and the
// card's pull setting of the same row) stands for.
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
    SetSup->OnCardsListed = TNotifyEvent(this, &TMainForm::CardsListed);
}

void TMainForm::SaveSetupSheet1Click(TObject*) {
    TSaveDialog dialog(nullptr);
    dialog.Title = Tr("TMainForm", "Save Setup Sheet");
    dialog.Filter = Tr("TMainForm", "PDF files (*.pdf)");
    dialog.DefaultExt = "pdf";
    dialog.FileName = DocumentsFolder() + "/tavlen-setup.pdf";
    if (dialog.Execute())
        SaveSetupSheet(dialog.FileName);
}

void TMainForm::PrintSetupSheet1Click(TObject*) {
    TPrintDialog dialog(nullptr);
    dialog.Title = Tr("TMainForm", "Print Setup Sheet");
    if (dialog.Execute())
        PrintSetupSheet();
}

// The lists are first set to the rows that their jumpers stand for, as a
// popup does when it opens; a list whose popup was never open shows none.
TSetupSheet TMainForm::MakeSetupSheet() {
    PullPanelEnter(this);
    HighPanelEnter(this);
    TSetupSheet sheet(BoardImage1);
    sheet.Title = SetSup->SettingsTitle();
    sheet.Cards = SheetCards();
    sheet.When = Now();
    return sheet;
}

// The sheet is laid out for the paper of the user's locale. Either way the
// user is told where the sheet went, on which paper, or why it did not:
// the window has no status bar, and a sheet saved into a folder the user
// does not look at is as good as lost.
bool TMainForm::SaveSetupSheet(const String& fileName) {
    TSetupSheet sheet = MakeSetupSheet();
    const TPaper paper = LocalePaper();
    const bool replacing = FileExists(fileName);
    if (sheet.SaveToFile(fileName, paper)) {
        Application->MessageBox(
            String(Tr("TMainForm", "The setup sheet was saved to \"%1\", on %2 paper."))
                .arg(fileName, paper.Name),
            Tr("TMainForm", "Save Setup Sheet"), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    Application->MessageBox(
        String(Tr("TMainForm", "The setup sheet could not be saved to \"%1\": %2."))
                .arg(fileName, sheet.Error()) +
            "\r\n\r\n" +
            (replacing ? Tr("TMainForm", "The file already there was left as it was.")
                       : Tr("TMainForm", "Nothing was written.")),
        Tr("TMainForm", "Save Setup Sheet"), MB_OK | MB_ICONERROR);
    return false;
}

// A printed sheet comes out of the printer, which says enough; one that
// does not is named with the printer and the reason.
bool TMainForm::PrintSetupSheet() {
    TSetupSheet sheet = MakeSetupSheet();
    TPrinter* printer = Printer();
    if (sheet.Print(*printer))
        return true;
    const String where = printer->PrinterName().isEmpty()
                             ? String(Tr("TMainForm", "The setup sheet could not be printed to "
                                                      "the file \"%1\": %2."))
                                   .arg(printer->OutputFileName(), sheet.Error())
                             : String(Tr("TMainForm", "The setup sheet could not be printed on "
                                                      "\"%1\": %2."))
                                   .arg(printer->PrinterName(), sheet.Error());
    Application->MessageBox(where + "\r\n\r\n" +
                                Tr("TMainForm", "Nothing of it was left to print."),
                            Tr("TMainForm", "Print Setup Sheet"), MB_OK | MB_ICONERROR);
    return false;
}

// Made on first use; the list may have been made again (Rescan) since.
void TMainForm::CheckCard1Click(TObject*) {
    if (!FLinesForm)
        FLinesForm = TLinesForm::Build(
            this, SetSup->CardName(), TavlenPortRows(), FReadings, [this] { return PullSetting(); },
            TNotifyEvent(SetSup, &TSetupSupporter::CloseButtonClick));
    FLinesForm->SetKeepClear([this] { return PullPopupBounds(); });
    FLinesForm->SetCards(SetSup->Cards());
    FLinesForm->ShowAndRead();
}

// A reading belongs to the card it was taken from: one no longer listed
// has nothing to stand under, and the open check window chooses among the
// cards listed now.
void TMainForm::CardsListed(TObject*) {
    const TCardListing& cards = SetSup->Cards();
    FReadings.KeepListed(cards);
    if (FLinesForm)
        FLinesForm->SetCards(cards);
}

// Each listed card with the last reading of it in this run, if any, which
// the sheet keeps together with the card.
std::vector<TSheetCard> TMainForm::SheetCards() const {
    const TCardListing& cards = SetSup->Cards();
    std::vector<TSheetCard> sheet;
    const TList<String> lines = SetSup->CardListLines();
    for (int i = 0; i < lines.size(); ++i) {
        TSheetCard card{lines[i], String()};
        if (i < int(cards.Identities.size()))
            if (const TCardReading* reading = FReadings.Of(cards.Identities[i]))
                card.Note = LinesSheetNote(TavlenPortRows(), *reading, PullSetting());
        sheet.push_back(card);
    }
    return sheet;
}

// Where the pull popup stands, or where it will open before it is made:
// the check window keeps clear of it, so the verdict stays in view while
// the pull setting is chosen.
TRect TMainForm::PullPopupBounds() const {
    return PullHighlight0->PopupBounds();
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

// One installed card of this model, described for the installed-card list.
// The model's device ID is the support component's, so the checklist tells
// the cards apart by the same value.
String TMainForm::SetSupGetCardString(TObject*, int CardIndex) {
    return DescribeTavlenCard(CardIndex, uint32_t(SetSup->DeviceId()));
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

// The check window judges the lines against the choice: it follows at once.
void TMainForm::PullComboChange(TObject*) {
    const int index = PullCombo->ItemIndex();
    if (index >= 0 && index < int(std::size(PullStates)))
        PullJumper->SetJumperState(PullStates[index]);
    if (FLinesForm)
        FLinesForm->ShowVerdicts();
}

void TMainForm::PullJumperClick(TObject*) {
    const int row = PullRowOfJumper();
    if (row >= 0)
        PullCombo->SetItemIndex(row);
    if (FLinesForm)
        FLinesForm->ShowVerdicts();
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

// The choice is what the jumper shows: the list follows it, and shows
// nothing until its popup was first open.
TLineSetting TMainForm::PullSetting() const {
    const std::vector<TLineSetting> settings = TavlenPullSettings();
    const int row = PullRowOfJumper();
    return settings[row >= 0 && row < int(settings.size()) ? row : 0];
}

TCardReading TMainForm::ReadListedCard(int listed) {
    return FReadings.Read(SetSup->Cards(), listed, TavlenPortRows());
}
