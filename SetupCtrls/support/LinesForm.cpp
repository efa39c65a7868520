#include "LinesForm.h"

#include "SupportWindows.h"

#include "vcl/core/Strings.h"

namespace {

constexpr UINT_PTR RefreshTimer = 1;
constexpr int VerdictWidth = 420;
constexpr int RowGap = 2;
constexpr int ComboHeight = 21;
// Three lines: a reason that stops every port (a permission the user lacks,
// with what to do about it) is said there whole.
constexpr int CardVerdictHeight = 52;

TLabel* AddLabel(TCustomForm* form, const char* name, int left, int top, int width, int height) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetBounds(left, top, width, height);
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetLayout(tlCenter);
    label->SetParent(form);
    return label;
}

} // namespace

TLinesForm::TLinesForm(TComponent* AOwner) : TForm(AOwner) {
    FTimerWindow = AllocateHWnd([this](TMessage& message) { TimerWndProc(message); });
}

TLinesForm::~TLinesForm() {
    KillTimer(FTimerWindow, RefreshTimer);
    DeallocateHWnd(FTimerWindow);
}

TLinesForm* TLinesForm::Build(TComponent* owner, const String& cardName,
                              const std::vector<TPortRow>& rows, const TCardReader& read,
                              const TSettingSource& setting, const TNotifyEvent& onClose) {
    auto* form = new TLinesForm(owner);
    form->SetName("LinesForm");
    form->SetCaption("Check Installed " + cardName + " Card");
    form->SetFormStyle(fsStayOnTop);
    form->SetPosition(poDefaultPosOnly);
    form->FRows = rows;
    form->FRead = read;
    form->FSetting = setting;

    const int gap = SupportWindow::Gap;
    const int width = TLampRow::RowWidth + gap + VerdictWidth;
    form->CardCombo = new TComboBox(form);
    form->CardCombo->SetName("CardCombo");
    form->CardCombo->SetStyle(csDropDownList);
    form->CardCombo->SetBounds(gap, gap, TLampRow::RowWidth, ComboHeight);
    form->CardCombo->SetOnChange(TNotifyEvent(form, &TLinesForm::CardComboChange));
    form->CardCombo->SetParent(form);
    form->ReadLabel =
        AddLabel(form, "ReadLabel", gap + TLampRow::RowWidth + gap, gap, VerdictWidth, ComboHeight);

    int top = gap + ComboHeight + gap;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* lamps = new TLampRow(form);
        lamps->SetName(String("Lamps") + IntToStr(long(i) + 1));
        lamps->SetTitle("Chip " + IntToStr(rows[i].Chip) + " port " + rows[i].Port + " (" +
                        rows[i].Jumper + ")");
        lamps->SetBounds(gap, top, TLampRow::RowWidth, TLampRow::RowHeight);
        lamps->SetParent(form);
        form->Lamps.push_back(lamps);
        form->RowVerdictLabels.push_back(AddLabel(
            form, ("RowVerdict" + std::to_string(i + 1)).c_str(), gap + TLampRow::RowWidth + gap,
            top + TLampRow::NumberHeight - 4, VerdictWidth, TLampRow::LampSize + 8));
        top += TLampRow::RowHeight + RowGap;
    }
    top += gap;
    form->CardVerdictLabel = AddLabel(form, "CardVerdictLabel", gap, top, width, CardVerdictHeight);
    form->CardVerdictLabel->Font()->SetStyle(TFontStyles(fsBold));
    top += CardVerdictHeight + gap;
    form->NoteLabel = AddLabel(form, "NoteLabel", gap, top, width, 30);
    form->NoteLabel->SetCaption(LinesCaveat());
    top += 30 + gap;
    form->CloseButton =
        AddCloseButton(form, gap + (width - SupportWindow::ButtonWidth) / 2, onClose);
    form->CloseButton->SetDefault(true);
    form->CloseButton->SetTop(top);
    FitOnceToControls(form);
    form->SetClientHeight(form->ClientHeight() + gap);
    form->SetClientWidth(form->ClientWidth() + gap);
    form->ShowNoCard();
    return form;
}

void TLinesForm::SetCards(const std::vector<String>& entries) {
    const int chosen = CardCombo->ItemIndex();
    CardCombo->Items()->Clear();
    for (const String& entry : entries) {
        String line = entry;
        line.replace("\r\n", ", ");
        CardCombo->Items()->Add(line);
    }
    FCardCount = int(entries.size());
    CardCombo->SetItemIndex(FCardCount == 0 ? -1 : chosen >= 0 && chosen < FCardCount ? chosen : 0);
    // One card needs no choosing; the list then only names it.
    CardCombo->SetEnabled(FCardCount > 1);
}

void TLinesForm::ShowAndRead() {
    Show();
    ReadNow();
    SetTimer(FTimerWindow, RefreshTimer, RefreshPeriod);
}

void TLinesForm::CardComboChange(TObject*) {
    ReadNow();
}

// Every refresh replaces the whole reading: a port that fails now shows as
// unread, never with the value of an earlier reading.
void TLinesForm::ReadNow() {
    const int listed = CardCombo->ItemIndex();
    if (FCardCount == 0 || listed < 0) {
        ShowNoCard();
        return;
    }
    try {
        FReading = FRead(listed);
    } catch (const Exception& e) {
        FReading = TCardReading();
        FReading.When = Now();
        for (std::size_t i = 0; i < FRows.size(); ++i)
            FReading.Ports.push_back({std::nullopt, e.Message()});
    }
    for (std::size_t i = 0; i < Lamps.size(); ++i)
        Lamps[i]->SetValue(i < FReading.Ports.size() ? FReading.Ports[i].Value : std::nullopt);
    // A time of reading only for a reading that gave something.
    ReadLabel->SetCaption((FReading.AnyRead()
                               ? "Read " + FReading.When.toString("HH:mm:ss.z") + ", every "
                               : String("Nothing could be read; trying again every ")) +
                          IntToStr(RefreshPeriod) + " ms while this window is open");
    ShowVerdicts();
}

void TLinesForm::ShowVerdicts() {
    if (FCardCount == 0) {
        ShowNoCard();
        return;
    }
    const TLineSetting setting = FSetting();
    // One reason for every port is said once, in the card's verdict.
    const bool oneCause = CardWideError(FReading).has_value();
    for (std::size_t i = 0; i < RowVerdictLabels.size(); ++i)
        RowVerdictLabels[i]->SetCaption(i >= FReading.Ports.size() ? String()
                                        : oneCause
                                            ? PortName(FRows[i]) + " could not be read (see below)"
                                            : RowVerdict(FRows[i], FReading.Ports[i], setting));
    CardVerdictLabel->SetCaption(CardVerdict(FRows, FReading, setting));
}

void TLinesForm::ShowNoCard() {
    FReading = TCardReading();
    for (TLampRow* lamps : Lamps)
        lamps->SetValue(std::nullopt);
    for (TLabel* label : RowVerdictLabels)
        label->SetCaption(String());
    ReadLabel->SetCaption("Nothing read");
    CardVerdictLabel->SetCaption("No card is listed, so there are no lines to read. Help > "
                                 "\"Why is my card not listed?\" says why.");
}

// Reads only while the window is shown; a hidden window stops its timer.
void TLinesForm::TimerWndProc(TMessage& message) {
    if (message.Msg != WM_TIMER || message.WParam != RefreshTimer)
        return;
    if (!Showing()) {
        KillTimer(FTimerWindow, RefreshTimer);
        return;
    }
    ReadNow();
}
