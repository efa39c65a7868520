#include "LinesForm.h"

#include "SupportWindows.h"

#include "vcl/core/Guard.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>

namespace {

constexpr UINT_PTR RefreshTimer = 1;
constexpr int VerdictWidth = 420;
constexpr int RowGap = 2;
constexpr int ComboHeight = 21;
// Three lines: a reason that stops every port (a permission the user lacks,
// with what to do about it) is said there whole.

TLabel* AddLabel(TCustomForm* form, const char* name) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetLayout(tlCenter);
    label->SetParent(form);
    return label;
}

// The height a label needs for its caption wrapped at its width.
int TextHeightAt(TLabel* label, int width) {
    TCanvas measure;
    measure.Font.Assign(*label->Font());
    return measure.WrappedTextHeight(width, label->Caption());
}

// How much of `a` lies on `b`.
long long Overlap(const TRect& a, const TRect& b) {
    const TRect c = IntersectRect(a, b);
    return c.IsEmpty() ? 0 : (long long)c.Width() * c.Height();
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
                              const std::vector<TPortRow>& rows, TCardReadings& readings,
                              const TSettingSource& setting, const TNotifyEvent& onClose) {
    auto* form = new TLinesForm(owner);
    form->SetName("LinesForm");
    form->SetCaption(String(Tr("LinesForm", "Check Installed %1 Card")).arg(cardName));
    form->SetFormStyle(fsStayOnTop);
    form->SetPosition(poDesigned);
    form->FRows = rows;
    form->FReadings = &readings;
    form->FSetting = setting;

    const int gap = SupportWindow::Gap;
    form->CardCombo = new TComboBox(form);
    form->CardCombo->SetName("CardCombo");
    form->CardCombo->SetStyle(csDropDownList);
    form->CardCombo->SetBounds(gap, gap, TLampRow::RowWidth, ComboHeight);
    form->CardCombo->SetOnChange(TNotifyEvent(form, &TLinesForm::CardComboChange));
    form->CardCombo->SetParent(form);
    form->ReadLabel = AddLabel(form, "ReadLabel");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* lamps = new TLampRow(form);
        lamps->SetName(String("Lamps") + IntToStr(long(i) + 1));
        lamps->SetTitle(String(Tr("LinesForm", "Chip %1 port %2 (%3)"))
                            .arg(IntToStr(rows[i].Chip), RowPort(rows[i]), rows[i].Jumper));
        lamps->SetMask(rows[i].Mask);
        lamps->SetParent(form);
        form->Lamps.push_back(lamps);
        form->RowVerdictLabels.push_back(
            AddLabel(form, ("RowVerdict" + std::to_string(i + 1)).c_str()));
    }
    form->CardVerdictLabel = AddLabel(form, "CardVerdictLabel");
    form->CardVerdictLabel->Font()->SetStyle(TFontStyles(fsBold));
    form->CardVerdictLabel->SetLayout(tlTop);
    form->NoteLabel = AddLabel(form, "NoteLabel");
    form->NoteLabel->SetLayout(tlTop);
    form->NoteLabel->SetCaption(LinesCaveat());
    form->CloseButton = AddCloseButton(form, gap, onClose);
    form->CloseButton->SetDefault(true);
    form->SetClientWidth(gap + TLampRow::RowWidth + gap + VerdictWidth + gap);
    form->SetClientHeight(gap);
    form->ShowNoCard();
    form->Arrange();
    // Narrower than at first the rows and their verdicts would not fit.
    form->Constraints()->SetMinWidth(form->Width());
    return form;
}

void TLinesForm::ClientResized(int oldWidth, int oldHeight) {
    TForm::ClientResized(oldWidth, oldHeight);
    Arrange();
}

// The rows' verdicts and the texts under them wrap at the width there is;
// a row is as tall as its lamps or its verdict, whichever is taller.
void TLinesForm::Arrange() {
    if (FArranging || !CloseButton)
        return;
    FArranging = true;
    const int gap = SupportWindow::Gap;
    const int textLeft = gap + TLampRow::RowWidth + gap;
    const int textWidth = std::max(VerdictWidth / 2, ClientWidth() - textLeft - gap);
    const int fullWidth = ClientWidth() - 2 * gap;
    ReadLabel->SetBounds(textLeft, gap, textWidth,
                         std::max(ComboHeight, TextHeightAt(ReadLabel, textWidth)));
    int top = std::max(gap + ComboHeight, ReadLabel->Top() + ReadLabel->Height()) + gap;
    for (std::size_t i = 0; i < Lamps.size(); ++i) {
        TLabel* verdict = RowVerdictLabels[i];
        const int textHeight = TextHeightAt(verdict, textWidth);
        const int height = std::max(TLampRow::RowHeight, TLampRow::NumberHeight + textHeight);
        Lamps[i]->SetBounds(gap, top, TLampRow::RowWidth, TLampRow::RowHeight);
        // Level with the lamps, below the bit numbers.
        verdict->SetBounds(textLeft, top + TLampRow::NumberHeight - 2, textWidth,
                           std::max(TLampRow::LampSize + 4, textHeight));
        top += height + RowGap;
    }
    top += gap;
    CardVerdictLabel->SetBounds(gap, top, fullWidth, TextHeightAt(CardVerdictLabel, fullWidth));
    top += CardVerdictLabel->Height() + gap;
    NoteLabel->SetBounds(gap, top, fullWidth, TextHeightAt(NoteLabel, fullWidth));
    top += NoteLabel->Height() + gap;
    CloseButton->SetBounds(gap + (fullWidth - CloseButton->Width()) / 2, top, CloseButton->Width(),
                           CloseButton->Height());
    const int needed = top + CloseButton->Height() + gap;
    // Taller where the texts need it, never shorter under the user's hand.
    if (needed > ClientHeight())
        SetClientHeight(needed);
    Constraints()->SetMinHeight(
        std::max(Constraints()->MinHeight(), Height() - ClientHeight() + needed));
    FArranging = false;
}

void TLinesForm::SetCards(const TCardListing& cards) {
    const int chosen = CardCombo->ItemIndex();
    const TCardIdentity was =
        chosen >= 0 && chosen < int(FCards.size()) ? FCards[chosen] : TCardIdentity();
    FListing = cards;
    FCards = cards.Identities;
    CardCombo->Items()->Clear();
    for (const String& entry : cards.Entries)
        CardCombo->Items()->Add(CardOnOneLine(entry));
    int index = FCards.empty() ? -1 : 0;
    for (int i = 0; i < int(FCards.size()); ++i)
        if (SameCard(FCards[i], was))
            index = i;
    if (FCards.empty())
        CardCombo->Items()->Add(NoCardFound());
    CardCombo->SetItemIndex(FCards.empty() ? 0 : index);
    // One card needs no choosing; the list then only names it.
    CardCombo->SetEnabled(FCards.size() > 1);
    // A reading shown is of the card chosen, or of none.
    if (FCards.empty() || !SameCard(FCards[index], FReading.Identity)) {
        ShowNoCard();
        if (!FCards.empty() && Showing())
            ReadNow();
    }
}

void TLinesForm::ShowAndRead() {
    if (!FPlaced)
        PlaceForFirstShow();
    Show();
    ReadNow();
    SetTimer(FTimerWindow, RefreshTimer, RefreshPeriod);
}

bool TLinesForm::Refreshing() const {
    return TimerRunning(FTimerWindow, RefreshTimer);
}

// Where the user can watch the verdict while choosing the pull setting:
// beside the window to keep clear of (its popup), on the work area. Of the
// places around it the first that is wholly on the work area and clear of
// it; where none is, the one that covers least of it.
void TLinesForm::PlaceForFirstShow() {
    FPlaced = true;
    const TRect area = Screen->WorkAreaRect();
    if (area.IsEmpty())
        return;
    const int w = Width(), h = Height(), gap = SupportWindow::Gap;
    const TRect clear = FKeepClear ? FKeepClear() : TRect();
    auto fit = [&](int left, int top) {
        left = std::clamp(left, area.Left, std::max(area.Left, area.Right - w));
        top = std::clamp(top, area.Top, std::max(area.Top, area.Bottom - h));
        return Rect(left, top, left + w, top + h);
    };
    const TRect places[] = {
        fit(clear.Left, clear.Bottom + gap),       fit(clear.Right + gap, clear.Top),
        fit(clear.Left - gap - w, clear.Top),      fit(clear.Left, clear.Top - gap - h),
        fit(area.Right - w, area.Bottom - h),      fit(area.Left, area.Bottom - h),
        fit(clear.Right + gap, clear.Bottom + gap)};
    TRect best = places[0];
    for (const TRect& place : places)
        if (Overlap(place, clear) < Overlap(best, clear))
            best = place;
    SetBounds(best.Left, best.Top, w, h);
}

void TLinesForm::CardComboChange(TObject*) {
    ReadNow();
}

// Every refresh replaces the whole reading: a port that fails now shows as
// unread, never with the value of an earlier reading.
void TLinesForm::ReadNow() {
    const int listed = CardCombo->ItemIndex();
    if (FCards.empty() || listed < 0 || listed >= int(FCards.size())) {
        ShowNoCard();
        return;
    }
    try {
        FReading = FReadings->Read(FListing, listed, FRows);
    } catch (const std::exception& e) {
        FReading = TCardReading();
        FReading.Identity = FCards[listed];
        FReading.When = Now();
        FReading.Ports.assign(FRows.size(), {std::nullopt, String::fromUtf8(e.what())});
    }
    for (std::size_t i = 0; i < Lamps.size(); ++i)
        Lamps[i]->SetValue(i < FReading.Ports.size() ? FReading.Ports[i].Value : std::nullopt);
    // A time of reading only for a reading that gave something.
    ReadLabel->SetCaption(
        FReading.AnyRead()
            ? String(Tr("LinesForm", "Read %1, every %2 ms while this window is open"))
                  .arg(FReading.When.toString("HH:mm:ss.z"), IntToStr(RefreshPeriod))
            : String(
                  Tr("LinesForm",
                     "Nothing could be read; trying again every %1 ms while this window is open"))
                  .arg(IntToStr(RefreshPeriod)));
    ShowVerdicts();
}

void TLinesForm::ShowVerdicts() {
    if (FCards.empty()) {
        ShowNoCard();
        return;
    }
    const TLinesVerdict verdict = JudgeLines(FRows, FReading, FSetting());
    for (std::size_t i = 0; i < RowVerdictLabels.size(); ++i)
        RowVerdictLabels[i]->SetCaption(i < verdict.Rows.size() ? verdict.Rows[i] : String());
    CardVerdictLabel->SetCaption(verdict.Card);
    Arrange();
}

void TLinesForm::ShowNoCard() {
    FReading = TCardReading();
    for (TLampRow* lamps : Lamps)
        lamps->SetValue(std::nullopt);
    for (TLabel* label : RowVerdictLabels)
        label->SetCaption(String());
    ReadLabel->SetCaption(Tr("LinesForm", "Nothing read"));
    CardVerdictLabel->SetCaption(
        String(Tr("LinesForm", "%1: no card is listed, so there are no lines to read. Help > "
                               "\"Why is my card not listed?\" says why."))
            .arg(NoCardFound()));
    Arrange();
}

// Reads only while the window is shown: a closed window stops its timer,
// and one minimised, or put away with the minimised main window, reads
// nothing until it is shown again. Anything a
// reading throws is reported once and stops the reading; it never reaches
// the toolkit, which would end the program.
void TLinesForm::TimerWndProc(TMessage& message) {
    if (message.Msg != WM_TIMER || message.WParam != RefreshTimer)
        return;
    if (!Visible()) {
        KillTimer(FTimerWindow, RefreshTimer);
        return;
    }
    if (!Showing() || Minimized())
        return;
    Guard(this, [this] {
        try {
            ReadNow();
        } catch (...) {
            KillTimer(FTimerWindow, RefreshTimer);
            ReadLabel->SetCaption(Tr("LinesForm", "Reading stopped after an error; close the "
                                                  "window and open it again to read again"));
            throw;
        }
    });
}
