#pragma once

// TLinesForm: the "Check Installed Card" window.

#include "LampRow.h"
#include "card/CardList.h"
#include "card/CardReadings.h"
#include "card/PortCheck.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/HiddenWindow.h"

#include <functional>
#include <vector>

// The setting chosen now, against which the lines are judged.
using TSettingSource = std::function<TLineSetting()>;
// A window's place on the screen, frame included, that this one keeps
// clear of.
using TKeepClear = std::function<TRect()>;

// The listed card's input ports as rows of lamps, read again every 100 ms
// while the window is shown and not minimised, with a verdict for each row
// and for the card against the setting chosen now, and a note on what a
// reading cannot tell. With several cards listed a list chooses which one
// is read.
class TLinesForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TComboBox* CardCombo MEMBER CardCombo)
    Q_PROPERTY(TLabel* CardVerdictLabel MEMBER CardVerdictLabel)
    Q_PROPERTY(TLabel* ReadLabel MEMBER ReadLabel)
    Q_PROPERTY(TLabel* NoteLabel MEMBER NoteLabel)
    Q_PROPERTY(TButton* CloseButton MEMBER CloseButton)

public:
    static constexpr unsigned RefreshPeriod = 100;

    Q_INVOKABLE explicit TLinesForm(TComponent* AOwner);
    ~TLinesForm() override;
    // The window for these rows, hidden. Every refresh reads the chosen
    // card through `readings`, which keeps the reading with its card (it
    // outlives the window), and judges it against what `setting` says.
    static TLinesForm* Build(TComponent* owner, const String& cardName,
                             const std::vector<TPortRow>& rows, TCardReadings& readings,
                             const TSettingSource& setting, const TNotifyEvent& onClose);

    TComboBox* CardCombo = nullptr;
    std::vector<TLampRow*> Lamps;
    std::vector<TLabel*> RowVerdictLabels;
    TLabel* CardVerdictLabel = nullptr;
    TLabel* ReadLabel = nullptr;
    TLabel* NoteLabel = nullptr;
    TButton* CloseButton = nullptr;

    // The installed-card list as it is now; none means no card is listed.
    // The card chosen stays chosen while it is listed, wherever it moved in
    // the list; a chosen card no longer listed leaves nothing of its reading.
    void SetCards(const TCardListing& cards);
    // The window the first showing keeps clear of.
    void SetKeepClear(const TKeepClear& keepClear) { FKeepClear = keepClear; }
    // Shows the window, reads the chosen card at once and every 100 ms
    // while the window stays shown.
    void ShowAndRead();
    // Reads the chosen card now and shows the reading.
    void ReadNow();
    // The verdicts of the reading shown, against the setting chosen now.
    void ShowVerdicts();
    const TCardReading& Reading() const { return FReading; }
    void CardComboChange(TObject* Sender);
    // Whether the 100 ms refresh runs.
    bool Refreshing() const;
    // The labels follow the width the user gives the window.
    void ClientResized(int oldWidth, int oldHeight) override;

private:
    void TimerWndProc(TMessage& message);
    void ShowNoCard();
    // Places the labels for the client width, each as tall as its wrapped
    // text, and makes the window taller where they need it.
    void Arrange();
    void PlaceForFirstShow();

    std::vector<TPortRow> FRows;
    TCardReadings* FReadings = nullptr;
    TCardListing FListing;
    TSettingSource FSetting;
    TKeepClear FKeepClear;
    std::vector<TCardIdentity> FCards;
    TCardReading FReading;
    HWND FTimerWindow = nullptr;
    bool FPlaced = false;
    bool FArranging = false;
};
