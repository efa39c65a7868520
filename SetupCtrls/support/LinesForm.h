#pragma once

// TLinesForm: the "Check Installed Card" window.

#include "LampRow.h"
#include "PortCheck.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/HiddenWindow.h"

#include <functional>
#include <vector>

// Reads a listed card's ports: the installed-card list's entry `listed`.
using TCardReader = std::function<TCardReading(int listed)>;
// The setting chosen now, against which the lines are judged.
using TSettingSource = std::function<TLineSetting()>;

// The listed card's input ports as rows of lamps, read again every 100 ms
// while the window is shown, with a verdict for each port and for the card
// against the setting chosen now, and a note on what a reading cannot tell.
// With several cards listed a list chooses which one is read.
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
    // The window for these ports, hidden; `read` and `setting` are asked
    // on every refresh.
    static TLinesForm* Build(TComponent* owner, const String& cardName,
                             const std::vector<TPortRow>& rows, const TCardReader& read,
                             const TSettingSource& setting, const TNotifyEvent& onClose);

    TComboBox* CardCombo = nullptr;
    std::vector<TLampRow*> Lamps;
    std::vector<TLabel*> RowVerdictLabels;
    TLabel* CardVerdictLabel = nullptr;
    TLabel* ReadLabel = nullptr;
    TLabel* NoteLabel = nullptr;
    TButton* CloseButton = nullptr;

    // The installed-card list's entries; none means no card is listed.
    void SetCards(const std::vector<String>& entries);
    // Shows the window, reads the chosen card at once and every 100 ms
    // while the window stays shown.
    void ShowAndRead();
    // Reads the chosen card now and shows the reading.
    void ReadNow();
    // The verdicts of the reading shown, against the setting chosen now.
    void ShowVerdicts();
    const TCardReading& Reading() const { return FReading; }
    void CardComboChange(TObject* Sender);

private:
    void TimerWndProc(TMessage& message);
    void ShowNoCard();

    std::vector<TPortRow> FRows;
    TCardReader FRead;
    TSettingSource FSetting;
    int FCardCount = 0;
    TCardReading FReading;
    HWND FTimerWindow = nullptr;
};
