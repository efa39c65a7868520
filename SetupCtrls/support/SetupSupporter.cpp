/*
 * Builds the windows around a settings program's main form and keeps the list of installed cards
 * that they show. The first idle event builds everything once; the help window then waits for the
 * first timer tick, and later ticks drive calibration. FCards is the one shared listing: it is
 * replaced at start and by Rescan, and ShowCards carries it to the list window, the header and an
 * open checklist. The texts are put together from the card and company names when they are asked
 * for. One timer on a hidden window serves both the help window and calibration, and UpdateTimer
 * alone starts or stops it.
 */
#include "SetupSupporter.h"

#include "CheckForm.h"
#include "HelpForm.h"
#include "PCIForm.h"
#include "TechForm.h"

#include "vcl/Application.h"
#include "vcl/Menus.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>

namespace {

constexpr UINT_PTR TimerId = 1;
constexpr unsigned TimerPeriod = 100;
// Only layout in the help document's source, where \par makes the visible breaks, but a real line
// break in the support text.
const String CRLF("\r\n");

} // namespace

TSetupSupporter::TSetupSupporter(TComponent* AOwner) : TComponent(AOwner) {
    // The handler captures this, so the window must not outlive the object; the destructor frees
    // it.
    FTimerWindow = AllocateHWnd([this](TMessage& message) { TimerWndProc(message); });
}

// The windows belong to the main form; only the hidden window is ours.
TSetupSupporter::~TSetupSupporter() {
    FCalibrating = false;
    // UpdateTimer throws when it can't get a timer, which it may still ask for while the help
    // window is pending. An exception that left the destructor would end the program.
    try {
        UpdateTimer();
    } catch (const Exception&) {
        // The window goes next, and its timers with it.
    }
    DeallocateHWnd(FTimerWindow);
}

void TSetupSupporter::SetChannels(int value) {
    // Checked before the narrowing, which would turn 256 into 0. A refused value leaves the old
    // one in place.
    if (value < 0 || value > 255)
        throw EComponentError(String("Channels must be 0 to 255, not ") + IntToStr(value));
    FChannels = Byte(value);
}

void TSetupSupporter::SetDeviceId(int value) {
    // The same check for 16 bits: $10000 would otherwise be stored as 0.
    if (value < 0 || value > 0xFFFF)
        throw EComponentError(String("DeviceId must be 0 to $FFFF, not ") + IntToStr(value));
    FDeviceId = uint16_t(value);
}

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent& value) {
    FOnBeginCalib = value;
    UpdateTimer();
}

// Looked up on each call, so the header follows a later change of name the next time it is set,
// while the menu item keeps the caption it was built with.
String TSetupSupporter::CardName() const {
    return FUseCardNameB ? FCardNameB : FCardNameA;
}

// The two forms are whole sentences to translate, so a translation can put the name where its
// grammar wants it.
String TSetupSupporter::SettingsTitle() const {
    return String(FbSeries ? Tr("SetupSupporter", "%1 Series Settings")
                           : Tr("SetupSupporter", "%1 Settings"))
        .arg(CardName());
}

String TSetupSupporter::HeaderCaption(bool found) const {
    if (found)
        return String(FbSeries ? Tr("SetupSupporter", "%1 Series Settings Program")
                               : Tr("SetupSupporter", "%1 Settings Program"))
            .arg(CardName());
    return String(FbSeries ? Tr("SetupSupporter", "No %1 Series Card Found")
                           : Tr("SetupSupporter", "No %1 Found"))
        .arg(CardName());
}

String TSetupSupporter::CardListMenuCaption() const {
    return String(Tr("SetupSupporter", "Display %1 Cards Installed")).arg(CardName());
}

// Builds one RTF group, opened by the first brace and closed by the last. The translated
// paragraphs carry RTF control words of their own, so a translation must keep the backslashes and
// balanced braces.
String TSetupSupporter::HelpDocument() const {
    const String card = CardName();
    // The colour table counts from 0: dark grey for the text, then yellow, blue and red, which the
    // paragraphs below pick with \cf1, \cf2 and \cf3. Font sizes are in half points, so \fs32 is
    // 16 point and \fs24 is 12.
    String doc =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
        "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\cf0" +
        CRLF + "\\fs32 {\\b ";
    doc += String(FbSeries ? Tr("SetupSupporter", "%1 %2 Series Settings Program")
                           : Tr("SetupSupporter", "%1 %2 Settings Program"))
               .arg(FCompanyName, card);
    doc += "}\\fs24";
    doc += CRLF + "\\par\\par " +
           Tr("SetupSupporter",
              "This program will help you configure the option jumpers and "
              "settings associated with this product. You should have the product in-hand "
              "when first using this program.");
    doc += CRLF + "\\par\\par " +
           Tr("SetupSupporter", "{\\cf1\\fs24\\b Yellow circles} provide information on "
                                "configuring jumpers and switches.");
    doc += CRLF + "\\par\\par " +
           Tr("SetupSupporter",
              "{\\cf2\\fs24\\b Blue circles} are informational only. They provide "
              "information on standard and optional features of the product family.");
    doc += CRLF + "\\par\\par " +
           Tr("SetupSupporter",
              "{\\cf3\\fs24\\b Red circles} handle calibration and types of "
              "configuration that require actually controlling the hardware device. Run this "
              "settings program again once the card is installed. Repeat the {\\cf1 setup "
              "circles} (using the same settings) to configure this program, then perform the "
              "{\\cf3 calibration circles}.");
    doc += CRLF + "\\par\\par " +
           Tr("SetupSupporter",
              "Mouse over the highlight circles to see configuration or "
              "information popups for {\\cf1 setup}, {\\cf2 features}, and {\\cf3 "
              "calibration}. Click a highlight circle to make its popup remain on-screen. You "
              "can have all or as many of these popups onscreen at the same time as you desire.");
    if (FMultiPort) {
        doc += CRLF + "\\par\\par " +
               Tr("SetupSupporter",
                  "{\\fs32\\b Note:} Make sure to set the jumpers for each option "
                  "group \\emdash  the configuration options for each port are handled "
                  "identically; this program only shows the setup once, but you need to perform "
                  "this setup for each group of options on your device.");
    }
    // The same condition under which BuildSupportWindows makes the card list, so the help doesn't
    // mention a list the program lacks.
    if (FOnGetCardString) {
        doc += CRLF + "\\par\\par " +
               String(Tr("SetupSupporter", "To see a list of %1 cards installed, click \"%2\" "
                                           "under the File menu."))
                   .arg(card, CardListMenuCaption().remove('&'));
    }
    return doc + "}";
}

String TSetupSupporter::SupportText() const {
    return String(Tr("SetupSupporter",
                     "There are several ways to get technical support. First and fastest is to "
                     "skim the relevant sections of the manual. However, some questions require "
                     "personal assistance, and %1 stands ready to provide that help. You can call "
                     "us %2 for any of your product questions."))
               .arg(FCompanyName, FCallHow) +
           CRLF + CRLF +
           String(Tr("SetupSupporter",
                     "In order to provide the best and fastest support possible, we ask that you "
                     "be at your computer when you call, and have the %1 product manual and "
                     "Software Master CD at hand."))
               .arg(FCompanyName);
}

// Unhooks first, so that neither another idle event during the build nor an exception from it
// leads to a second set of windows. Sender must be the application.
void TSetupSupporter::ApplicationIdle(TObject* Sender, bool&) {
    As<TApplication>(Sender)->OnIdle = TIdleEvent();
    BuildSupportWindows();
}

void TSetupSupporter::BuildSupportWindows() {
    if (IsDesigning())
        return;
    if (!Application->MainForm())
        throw EComponentError("The support windows need a main form");
    BuildHeaderLabel();
    TCustomForm* main = Application->MainForm();
    FHelpForm = THelpForm::Build(main, HelpDocument());
    FTechForm = TTechForm::Build(main, SupportText(),
                                 TNotifyEvent(this, &TSetupSupporter::CloseButtonClick));
    // Ends in ShowCards, so the form's OnCardsListed handler already runs here, after the help and
    // support windows exist but before the help window is pending.
    if (FOnGetCardString)
        BuildCardList();
    // Needed for a form that describes no cards, where BuildCardList and its own header update are
    // skipped.
    ShowHeaderCaption();
    // The help window isn't shown here: the flag makes UpdateTimer start the timer, and the first
    // tick shows it.
    FShowHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel() {
    TCustomForm* main = Application->MainForm();
    FHeaderLabel = new TLabel(main);
    FHeaderLabel->SetName("HeaderLabel");
    FHeaderLabel->SetAlign(alTop);
    FHeaderLabel->SetAlignment(taCenter);
    FHeaderLabel->Font()->SetSize(18);
    FHeaderLabel->Font()->SetName("Tahoma");
    FHeaderLabel->Font()->SetStyle(TFontStyles(fsBold));
    FHeaderLabel->Font()->SetColor(clBlack);
    FHeaderLabel->SetParent(main);
}

// The installed-card list: the File-menu item, the window, and what the
// driver library and the form say of each card.
void TSetupSupporter::BuildCardList() {
    // The window comes before the listing because ShowCards fills it only if it exists.
    AddCardListMenuItem();
    BuildCardListWindow();
    FCards = ListCardsNow();
    ShowCards();
}

// A form that lists no cards has nothing to miss: its header names the
// program as if a card was found.
void TSetupSupporter::ShowHeaderCaption() {
    if (FHeaderLabel)
        FHeaderLabel->SetCaption(HeaderCaption(!FOnGetCardString || FCards.Found()));
}

// Above "&Exit" in the first top-level menu captioned "&File", if any.
void TSetupSupporter::AddCardListMenuItem() {
    TMainMenu* menu = Application->MainForm()->Menu();
    if (!menu)
        return;
    TMenuItem* bar = menu->Items();
    const int count = bar->Count();
    for (int i = 0; i < count; ++i) {
        TMenuItem* file = bar->Items(i);
        // The menu's caption is the layout's, in the user's language.
        if (file->Caption() != Tr("TMainForm", "&File"))
            continue;
        auto* item = new TMenuItem(file);
        item->SetName("DisplayPCI");
        item->SetCaption(CardListMenuCaption());
        item->SetOnClick(TNotifyEvent(this, &TSetupSupporter::ShowCardList));
        // Position 0 puts the item at the top of the menu. The return leaves any later menu with
        // the same caption alone.
        file->Insert(0, item);
        return;
    }
}

void TSetupSupporter::BuildCardListWindow() {
    FPCIForm = TPCIForm::Build(Application->MainForm(), CardName(),
                               TNotifyEvent(this, &TSetupSupporter::CloseButtonClick),
                               TNotifyEvent(this, &TSetupSupporter::Rescan));
    // On screen from start-up; made visible once it is complete, so that it
    // is first shown at its fitted size.
    FPCIForm->SetVisible(true);
}

// Leaves FCards as it is; the caller decides whether to keep the result. Without a handler the
// describer is empty.
TCardListing TSetupSupporter::ListCardsNow() {
    if (!FOnGetCardString)
        return MakeCardListing(TCardDescriber());
    return MakeCardListing([this](int32_t i) { return FOnGetCardString(this, i); });
}

// "No Card Found" alone does not say why: the window points to the
// checklist that does.
void TSetupSupporter::ShowCards() {
    if (FPCIForm) {
        // A local copy, so the hint added below appears in the window but not in CardListLines or
        // in FCards.
        TList<String> lines = FCards.Lines();
        if (!FCards.Found())
            lines.append(Tr("SetupSupporter", "Help > Why is my card not listed? says why."));
        FPCIForm->PCIMemo->Lines()->SetText(lines);
    }
    ShowHeaderCaption();
    // A hidden checklist is left stale, since ShowCardCheck fills it again before showing it.
    if (FCheckForm && FCheckForm->Visible())
        FCheckForm->ShowLines(CardCheckList(CardCheckFacts()));
    if (OnCardsListed)
        OnCardsListed(this);
}

// Serves the buttons of both the list window and the checklist. Without a card handler FCards
// stays unchanged, but the views are still refreshed.
void TSetupSupporter::Rescan(TObject*) {
    if (FOnGetCardString)
        FCards = ListCardsNow();
    ShowCards();
}

void TSetupSupporter::CloseButtonClick(TObject* Sender) {
    // Hides the sender's direct parent, so one handler serves several windows, provided the button
    // sits on the window itself and not on a panel. The window is only hidden, so the pointers
    // kept here can show it again.
    As<TControl>(Sender)->Parent()->Hide();
}

void TSetupSupporter::ShowCardList(TObject*) {
    if (FPCIForm)
        FPCIForm->Show();
}

// The list is the one made at start or by Rescan; a listing made now only
// tells whether the tree has moved on since.
TCheckFacts TSetupSupporter::CardCheckFacts() {
    // Stays empty when the form describes no cards. FCards goes along with it, so the old listing
    // can be compared with a new one.
    TCardDescriber describe;
    if (FOnGetCardString)
        describe = [this](int32_t i) { return FOnGetCardString(this, i); };
    return CheckFactsFor(CardName(), FDeviceId, FCards, describe);
}

// Each showing looks again: the user may have fixed something meanwhile.
void TSetupSupporter::ShowCardCheck(TObject*) {
    if (IsDesigning() || !Application->MainForm())
        return;
    // Built on first use and kept; later calls only fill it with new lines and show it.
    if (!FCheckForm)
        FCheckForm = TCheckForm::Build(Application->MainForm(),
                                       TNotifyEvent(this, &TSetupSupporter::CloseButtonClick),
                                       TNotifyEvent(this, &TSetupSupporter::Rescan));
    FCheckForm->ShowLines(CardCheckList(CardCheckFacts()));
    FCheckForm->Show();
}

// Call this after each change of FCalibrating or FShowHelpPending. It stops the timer and starts
// it again only if one of them is set, so a call while it runs also begins a new 100 ms wait.
void TSetupSupporter::UpdateTimer() {
    KillTimer(FTimerWindow, TimerId);
    if ((FCalibrating || FShowHelpPending) && !SetTimer(FTimerWindow, TimerId, TimerPeriod))
        throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::TimerWndProc(TMessage& Message) {
    if (Message.Msg == WM_TIMER) {
        Application->Guard(this, [this] { TimerTick(); });
        return;
    }
    // Whatever isn't a timer message gets the default handling, and its result goes back to the
    // sender.
    Message.Result = DefWindowProc(FTimerWindow, Message.Msg, Message.WParam, Message.LParam);
}

// The help window has the first tick to itself. Clearing the flag before UpdateTimer lets the
// timer stop unless calibration is on; if it is, its first pass comes one period later.
void TSetupSupporter::TimerTick() {
    if (FShowHelpPending) {
        if (FHelpForm)
            FHelpForm->Show();
        FShowHelpPending = false;
        UpdateTimer();
        return;
    }
    CalibrationPass();
}
