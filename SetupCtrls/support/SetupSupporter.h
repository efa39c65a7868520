#pragma once

// TSetupSupporter: the non-visual support component of a board's settings program.

#include "card/CardList.h"

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"
#include "vcl/core/HiddenWindow.h"

#include <cstdint>
#include <vector>

class TButton;
class TControl;
class TLabel;
class TListBox;
class THelpForm;
class TTechForm;
class TPCIForm;
class TCheckForm;
struct TCheckFacts;

// Describes one installed card for the installed-card list; empty lists
// nothing for that index.
using TPCIEvent = TMethod<String(TObject* Sender, int CardIndex)>;
// Reads one calibration channel; clearing ItsAllBad says the card answered.
using TCalibEvent = TMethod<String(TObject* Sender, Byte Channel, bool& ItsAllBad)>;

// One group of calibration controls. Each member points at the variable
// that holds the control (a field of the form, say), not at the control, so
// a form may put another control there between passes. The variables are
// references that empty themselves when their control is freed: a control
// freed while the cycle runs (by a handler, or while a box is open) is
// skipped, never used.
struct TCalibControls {
    TComponentRef<TListBox>* ChannelList = nullptr;    // gets one line per channel
    TComponentRef<TButton>* StartStopButton = nullptr; // "Start" again when the cycle stops
    TComponentRef<TControl>* CalibHidden = nullptr;    // hidden at the start of every pass
    int32_t Tag = 0;                                   // the form's own; the cycle never reads it
};

// At the first idle moment it builds the header caption, the help window, the
// technical-support window and, when the form describes cards, the
// installed-card window; its 100 ms timer shows the help window once and
// then drives the calibration cycle, when a form starts one.
//
// Calibration, for a form that uses it: fill the groups with AddCalibGroup
// (the form's job, once its controls exist), switch buttons to "Stop"
// yourself, and start and stop the cycle through Calibrating. The cycle
// lives in Calibration.cpp.
class TSetupSupporter : public TComponent {
    Q_OBJECT
    Q_PROPERTY(String CompanyName MEMBER FCompanyName)
    Q_PROPERTY(String CardNameA MEMBER FCardNameA)
    Q_PROPERTY(String CardNameB MEMBER FCardNameB)
    Q_PROPERTY(bool UseCardNameB MEMBER FUseCardNameB)
    Q_PROPERTY(int DeviceId READ DeviceId WRITE SetDeviceId)
    Q_PROPERTY(String CallHow MEMBER FCallHow)
    Q_PROPERTY(bool MultiPort MEMBER FMultiPort)
    Q_PROPERTY(int Channels READ Channels WRITE SetChannels)
    Q_PROPERTY(bool ChangeButtons MEMBER FChangeButtons)
    Q_PROPERTY(bool bSeries MEMBER FbSeries)
    Q_PROPERTY(bool Calibrating READ Calibrating WRITE SetCalibrating)
    Q_PROPERTY(TNotifyEvent OnBeginCalib READ OnBeginCalib WRITE SetOnBeginCalib)
    Q_PROPERTY(TPCIEvent OnGetCardString MEMBER FOnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString MEMBER FOnGetCalibString)
    Q_PROPERTY(TNotifyEvent OnStopButtonClick MEMBER FOnStopButtonClick)
    Q_PROPERTY(TNotifyEvent OnStartButtonClick MEMBER FOnStartButtonClick)

public:
    Q_INVOKABLE explicit TSetupSupporter(TComponent* AOwner);
    ~TSetupSupporter() override;

    String CompanyName() const { return FCompanyName; }
    void SetCompanyName(const String& value) { FCompanyName = value; }
    String CardNameA() const { return FCardNameA; }
    void SetCardNameA(const String& value) { FCardNameA = value; }
    String CardNameB() const { return FCardNameB; }
    void SetCardNameB(const String& value) { FCardNameB = value; }
    bool UseCardNameB() const { return FUseCardNameB; }
    void SetUseCardNameB(bool value) { FUseCardNameB = value; }
    // The PCI device ID of the card model: the card-string handler lists
    // cards of this model, and the checklist tells them from the others.
    int DeviceId() const { return int(FDeviceId); }
    void SetDeviceId(int value);
    String CallHow() const { return FCallHow; }
    void SetCallHow(const String& value) { FCallHow = value; }
    bool MultiPort() const { return FMultiPort; }
    void SetMultiPort(bool value) { FMultiPort = value; }
    int Channels() const { return FChannels; }
    void SetChannels(int value);
    bool ChangeButtons() const { return FChangeButtons; }
    void SetChangeButtons(bool value) { FChangeButtons = value; }
    bool bSeries() const { return FbSeries; }
    void SetbSeries(bool value) { FbSeries = value; }
    const TNotifyEvent& OnBeginCalib() const { return FOnBeginCalib; }
    void SetOnBeginCalib(const TNotifyEvent& value);
    const TPCIEvent& OnGetCardString() const { return FOnGetCardString; }
    void SetOnGetCardString(const TPCIEvent& value) { FOnGetCardString = value; }
    const TCalibEvent& OnGetCalibString() const { return FOnGetCalibString; }
    void SetOnGetCalibString(const TCalibEvent& value) { FOnGetCalibString = value; }
    const TNotifyEvent& OnStopButtonClick() const { return FOnStopButtonClick; }
    void SetOnStopButtonClick(const TNotifyEvent& value) { FOnStopButtonClick = value; }
    const TNotifyEvent& OnStartButtonClick() const { return FOnStartButtonClick; }
    void SetOnStartButtonClick(const TNotifyEvent& value) { FOnStartButtonClick = value; }

    // The card name of every text: CardNameB or CardNameA.
    String CardName() const;
    // The help window's RTF document and the technical-support text.
    String HelpDocument() const;
    // The File menu's entry that shows the installed-card list.
    String CardListMenuCaption() const;
    String SupportText() const;
    // "Tavlen Series Settings Program" or "No Tavlen Series Card Found".
    String HeaderCaption(bool found) const;
    // "Tavlen Series Settings": the card as the settings program names it.
    String SettingsTitle() const;
    // The installed-card list as its window lists it: what the form says of
    // each card of this model, or "No Card Found". It is the list made at
    // start or by the last Rescan; nothing here reads the tree again.
    TList<String> CardListLines() const { return FCards.Lines(); }
    const TCardListing& Cards() const { return FCards; }
    // Lists the cards again and shows the new list in the installed-card
    // window, the header and the checklist (the setup sheet reads it).
    void Rescan(TObject* Sender);
    // Told whenever the list was made again, after the windows above show
    // it: the form keeps things of its own by listed card.
    TNotifyEvent OnCardsListed;

    // Hooked to the application's idle event by the form: unhooks itself
    // and builds the windows, once.
    void ApplicationIdle(TObject* Sender, bool& Done);
    void BuildSupportWindows();
    void CloseButtonClick(TObject* Sender);
    void ShowCardList(TObject* Sender);
    // "Why is my card not listed?": what the driver library and the
    // installed-card list say now, in a window of its own, made on first use.
    void ShowCardCheck(TObject* Sender);
    TCheckFacts CardCheckFacts();
    // A listing made now with the form's card describer, kept nowhere.
    TCardListing ListCardsNow();

    // The timer: one timer on the hidden window, running while the help
    // window is pending or the cycle runs.
    void UpdateTimer();
    void TimerWndProc(TMessage& Message);
    void TimerTick();
    HWND TimerWindow() const { return FTimerWindow; }

    // The calibration cycle (Calibration.cpp).
    bool Calibrating() const { return FCalibrating; }
    void SetCalibrating(bool value);
    void StopCalibration();
    void WriteChannelLine(Byte Channel, const String& Text);
    // The groups of calibration controls, at most 256 of them.
    void AddCalibGroup(TComponentRef<TListBox>* channelList,
                       TComponentRef<TButton>* startStopButton,
                       TComponentRef<TControl>* calibHidden, int32_t tag = 0);
    void ClearCalibGroups() { FCalibControls.clear(); }
    int CalibGroupCount() const { return int(FCalibControls.size()); }

    bool ShowHelpPending() const { return FShowHelpPending; }
    TLabel* HeaderLabel() const { return FHeaderLabel; }
    TPCIForm* PCIForm() const { return FPCIForm; }
    THelpForm* HelpForm() const { return FHelpForm; }
    TTechForm* TechForm() const { return FTechForm; }
    TCheckForm* CheckForm() const { return FCheckForm; }

private:
    void BuildHeaderLabel();
    // The File-menu item, the installed-card window and the list; answers
    // Found.
    void BuildCardList();
    void ShowHeaderCaption();
    void AddCardListMenuItem();
    void BuildCardListWindow();
    // Shows FCards in the window, the header and the checklist if it is open.
    void ShowCards();
    void CalibrationPass();

    String FCompanyName;
    String FCardNameA;
    String FCardNameB;
    bool FUseCardNameB = false;
    uint16_t FDeviceId = 0;
    String FCallHow;
    bool FMultiPort = false;
    Byte FChannels = 8;
    bool FChangeButtons = true;
    bool FbSeries = true;
    TPCIEvent FOnGetCardString;
    TCalibEvent FOnGetCalibString;
    TNotifyEvent FOnStopButtonClick;
    TNotifyEvent FOnStartButtonClick;
    bool FShowHelpPending = false;
    bool FCalibrating = false;
    HWND FTimerWindow = nullptr;
    TNotifyEvent FOnBeginCalib;
    TLabel* FHeaderLabel = nullptr;
    TPCIForm* FPCIForm = nullptr;
    THelpForm* FHelpForm = nullptr;
    TTechForm* FTechForm = nullptr;
    TCheckForm* FCheckForm = nullptr;
    TCardListing FCards;
    std::vector<TCalibControls> FCalibControls;
};

Q_DECLARE_METATYPE(TPCIEvent)
Q_DECLARE_METATYPE(TCalibEvent)
