#pragma once

#include "SetupCtrls/board/BoardHighlight.h"
#include "SetupCtrls/board/BoardImage.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "SetupCtrls/jumpers/ThreeJumper.h"
#include "SetupCtrls/jumpers/TwoJumper.h"
#include "SetupCtrls/support/LinesForm.h"
#include "SetupCtrls/support/SetupSupporter.h"
#include "card/CardReadings.h"
#include "card/PortCheck.h"
#include "sheet/SetupSheet.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <array>
#include <vector>

// The main window for the Tavlen card: the photograph with its highlights,
// the two radio panels that the popups show, and the menu. Everything
// board-specific is in its stored layout; the handlers keep the selection
// lists and the jumpers in step.
class TMainForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMainMenu* MainMenu1 MEMBER MainMenu1)
    Q_PROPERTY(TMenuItem* File1 MEMBER File1)
    Q_PROPERTY(TMenuItem* Help1 MEMBER Help1)
    Q_PROPERTY(TMenuItem* Howtousethisprogram1 MEMBER Howtousethisprogram1)
    Q_PROPERTY(TMenuItem* Exit2 MEMBER Exit2)
    Q_PROPERTY(TMenuItem* SaveSetupSheet1 MEMBER SaveSetupSheet1)
    Q_PROPERTY(TMenuItem* PrintSetupSheet1 MEMBER PrintSetupSheet1)
    Q_PROPERTY(TMenuItem* CheckCard1 MEMBER CheckCard1)
    Q_PROPERTY(TMenuItem* TechnicalSupport1 MEMBER TechnicalSupport1)
    Q_PROPERTY(TMenuItem* WhyNotListed1 MEMBER WhyNotListed1)
    Q_PROPERTY(TBoardImage* BoardImage1 MEMBER BoardImage1)
    Q_PROPERTY(TSetupSupporter* SetSup MEMBER SetSup)
    Q_PROPERTY(TRadioPanel* HighPanel MEMBER HighPanel)
    Q_PROPERTY(TComboBox* HighCombo MEMBER HighCombo)
    Q_PROPERTY(TBoardHighlight* PullHighlight0 MEMBER PullHighlight0)
    Q_PROPERTY(TRadioPanel* PullPanel MEMBER PullPanel)
    Q_PROPERTY(TComboBox* PullCombo MEMBER PullCombo)
    Q_PROPERTY(TBoardHighlight* PullHighlight1 MEMBER PullHighlight1)
    Q_PROPERTY(TBoardHighlight* PullHighlight2 MEMBER PullHighlight2)
    Q_PROPERTY(TBoardHighlight* PullHighlight3 MEMBER PullHighlight3)
    Q_PROPERTY(TBoardHighlight* PullHighlight4 MEMBER PullHighlight4)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TTwoJumper* High18Jumper MEMBER High18Jumper)
    Q_PROPERTY(TTwoJumper* High25Jumper MEMBER High25Jumper)
    Q_PROPERTY(TTwoJumper* High33Jumper MEMBER High33Jumper)
    Q_PROPERTY(TTwoJumper* High50Jumper MEMBER High50Jumper)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(TLabel* Label5 MEMBER Label5)
    Q_PROPERTY(TThreeJumper* PullJumper MEMBER PullJumper)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TBoardHighlight* HighHighlight MEMBER HighHighlight)
    Q_PROPERTY(TBoardHighlight* PullHighlight5 MEMBER PullHighlight5)

public:
    Q_INVOKABLE explicit TMainForm(TComponent* AOwner);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* SaveSetupSheet1 = nullptr;
    TMenuItem* PrintSetupSheet1 = nullptr;
    TMenuItem* CheckCard1 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TMenuItem* WhyNotListed1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TRadioPanel* HighPanel = nullptr;
    TComboBox* HighCombo = nullptr;
    TBoardHighlight* PullHighlight0 = nullptr;
    TRadioPanel* PullPanel = nullptr;
    TComboBox* PullCombo = nullptr;
    TBoardHighlight* PullHighlight1 = nullptr;
    TBoardHighlight* PullHighlight2 = nullptr;
    TBoardHighlight* PullHighlight3 = nullptr;
    TBoardHighlight* PullHighlight4 = nullptr;
    TLabel* Label1 = nullptr;
    TTwoJumper* High18Jumper = nullptr;
    TTwoJumper* High25Jumper = nullptr;
    TTwoJumper* High33Jumper = nullptr;
    TTwoJumper* High50Jumper = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TThreeJumper* PullJumper = nullptr;
    TLabel* Label2 = nullptr;
    TBoardHighlight* HighHighlight = nullptr;
    TBoardHighlight* PullHighlight5 = nullptr;

    Q_INVOKABLE void Howtousethisprogram1Click(TObject* Sender);
    Q_INVOKABLE void Exit2Click(TObject* Sender);
    Q_INVOKABLE void TechnicalSupport1Click(TObject* Sender);
    Q_INVOKABLE void WhyNotListed1Click(TObject* Sender);
    Q_INVOKABLE void HighComboChange(TObject* Sender);
    Q_INVOKABLE void HighPanelEnter(TObject* Sender);
    Q_INVOKABLE void PullComboChange(TObject* Sender);
    Q_INVOKABLE void PullJumperClick(TObject* Sender);
    Q_INVOKABLE void PullPanelEnter(TObject* Sender);
    Q_INVOKABLE String SetSupGetCardString(TObject* Sender, int CardIndex);
    Q_INVOKABLE void FormCreate(TObject* Sender);
    Q_INVOKABLE void HighJumperClick(TObject* Sender);
    Q_INVOKABLE void SaveSetupSheet1Click(TObject* Sender);
    // "Print Setup Sheet...": the print dialog, then the sheet on its paper.
    Q_INVOKABLE void PrintSetupSheet1Click(TObject* Sender);
    // "Check Installed Card...": the listed card's lines, read while shown.
    Q_INVOKABLE void CheckCard1Click(TObject* Sender);
    TLinesForm* LinesForm() const { return FLinesForm; }

    // Writes the setup sheet to the file, or tells the user why it could
    // not; the menu item asks for the file first.
    bool SaveSetupSheet(const String& fileName);
    // Prints the setup sheet on the run's printer as the print dialog left
    // it, or tells the user why it could not.
    bool PrintSetupSheet();

    // The pull setting the jumper shows now, as the check of the installed
    // card judges the lines against it.
    TLineSetting PullSetting() const;
    // Reads the ports of the installed-card list's entry `listed` once and
    // keeps the reading, with the card it is of, for the setup sheet.
    TCardReading ReadListedCard(int listed);
    // The last reading of each card read in this run that is still listed.
    const std::vector<TCardReading>& CardReadings() const { return FReadings.All(); }
    TCardReadings& Readings() { return FReadings; }
    // The installed-card list as the setup sheet shows it, each card with
    // its reading.
    std::vector<TSheetCard> SheetCards() const;
    // The list was made again: readings of cards no longer listed go, and
    // the check window chooses among the cards listed now.
    void CardsListed(TObject* Sender);
    TRect PullPopupBounds() const;

private:
    TSetupSheet MakeSetupSheet();
    std::array<TTwoJumper*, 4> HighRows() const;
    // The list row that the jumpers show now, or -1.
    int PullRowOfJumper() const;
    int HighRowOfJumpers() const;

    TCardReadings FReadings;
    TComponentRef<TLinesForm> FLinesForm;
};

extern TMainForm* MainForm;
