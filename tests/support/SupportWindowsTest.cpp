// The windows the support component builds at the first idle moment, the
// timer that shows the help window once, the Start button's tour, and the
// two Help menu commands.

#include "SupportFixture.h"

#include "SetupCtrls/board/BoardImage.h"
#include "SetupCtrls/support/PCIForm.h"

#include <QApplication>
#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QWidget>

namespace {

using cases::PrintTo;

// Counts by exact class name, so an object of a descendant class with a name of its own is left
// out. Each comparison adds 0 or 1. The tests use it to show that a repeated idle moment or menu
// command has not made a second window, which a check of the component's own pointer alone would
// miss.
int CountOwned(TComponent* owner, const char* className) {
    int n = 0;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        n += owner->Components(i)->ClassName() == QLatin1String(className);
    return n;
}

} // namespace

// ------------------------------------------------------- idle hook and timer

TEST_F(SupportTest, TheFirstIdleMomentBuildsTheWindowsOnceAndUnhooksItself) {
    ASSERT_TRUE(Application->OnIdle) << "the form's creation hooks the idle event";
    EXPECT_EQ(setSup->HelpForm(), nullptr);
    EXPECT_FALSE(TimerRunning(setSup->TimerWindow(), 1)) << "no timer before the build";

    // Through the real loop, this time.
    ASSERT_TRUE(WaitFor([] { return !Application->OnIdle; }, 2000)) << "no idle moment came";
    // These pointers are kept for the comparison after the later idle moments. An unchanged
    // pointer rules out a replaced window, and a count of one rules out an extra one that the
    // component no longer points to.
    THelpForm* help = setSup->HelpForm();
    TTechForm* tech = setSup->TechForm();
    ASSERT_TRUE(help);
    ASSERT_TRUE(tech);
    EXPECT_EQ(help->Owner(), form);
    EXPECT_EQ(tech->Owner(), form);
    EXPECT_EQ(setSup->HeaderLabel()->Owner(), form);
    EXPECT_EQ(setSup->HeaderLabel()->Parent(), form);

    // More idle moments build nothing more.
    RunLoop(50);
    // Called directly as well, so that at least one more idle moment is certain, whatever the 50
    // ms of looping brought.
    Application->Idle();
    EXPECT_EQ(setSup->HelpForm(), help);
    EXPECT_EQ(setSup->TechForm(), tech);
    EXPECT_EQ(CountOwned(form, "THelpForm"), 1);
    EXPECT_EQ(CountOwned(form, "TTechForm"), 1);
    EXPECT_EQ(CountOwned(form, "TPCIForm"), 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(SupportTest, TheFirstTickShowsTheHelpWindowAndStopsTheTimer) {
    // FirstIdle calls the idle handler without running the message loop, so no tick can come
    // before the three checks below it. They see the state the build leaves: help pending, timer
    // running, window hidden.
    FirstIdle();
    EXPECT_TRUE(setSup->ShowHelpPending());
    EXPECT_TRUE(TimerRunning(setSup->TimerWindow(), 1));
    EXPECT_FALSE(setSup->HelpForm()->Visible()) << "the build itself shows nothing";

    ASSERT_TRUE(WaitFor([this] { return setSup->HelpForm()->Visible(); }, 2000));
    EXPECT_TRUE(setSup->HelpForm()->Showing());
    EXPECT_FALSE(setSup->ShowHelpPending());
    EXPECT_FALSE(TimerRunning(setSup->TimerWindow(), 1));

    // Hidden again, it stays hidden: the help window shows once on its own.
    setSup->HelpForm()->Hide();
    // Gives a timer left running by mistake the time to tick and show the window again.
    RunLoop(350);
    EXPECT_FALSE(setSup->HelpForm()->Visible());
    EXPECT_FALSE(setSup->TechForm()->Visible());
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(SupportTest, WithoutTimersTheBuildReportsItAndTheHelpStaysPending) {
    // Must come before FirstIdle, because the build itself starts the timer. The fixture's SetUp
    // and TearDown both switch timers back on, so the setting does not leak into the next test.
    SetTimersUnavailable(true);
    bool loopWentOn = false;
    FirstIdle();
    // Queued after the failed build and due at 10 ms, well inside the 350 ms loop below, so the
    // flag is set only if the loop still delivers events, and while the local it writes to is
    // still alive.
    QTimer::singleShot(10, [&] { loopWentOn = true; });
    RunLoop(350);

    EXPECT_EQ(reports, QStringList{"Not enough timers available"});
    EXPECT_TRUE(loopWentOn);
    ASSERT_TRUE(setSup->HelpForm()) << "the windows are built before the timer";
    EXPECT_TRUE(setSup->ShowHelpPending());
    EXPECT_FALSE(TimerRunning(setSup->TimerWindow(), 1));
    EXPECT_FALSE(setSup->HelpForm()->Visible()) << "no tick comes";
    // Called straight from the test, the failure reaches the caller as an exception. Inside the
    // idle moment above, the same failure ended as one report, and FirstIdle returned normally.
    EXPECT_THROW(setSup->UpdateTimer(), EOutOfResources);
}

// The tick's own call to restart the timer fails: a calibration runs while
// the help is still pending, and then the system runs out of timers.
TEST_F(SupportTest, ATimerFailingInATickIsReportedAndTheLoopGoesOn) {
    // The order matters: the build starts the timer while timers can still be had, and only then
    // are they taken away. With the switch set first, the build would fail as in the test above
    // and no tick would come.
    FirstIdle();
    setSup->SetCalibrating(true);
    SetTimersUnavailable(true);
    ASSERT_TRUE(WaitFor([this] { return !reports.isEmpty(); }, 2000));
    bool loopWentOn = false;
    QTimer::singleShot(10, [&] { loopWentOn = true; });
    RunLoop(300);

    // The list is compared whole after another 300 ms of looping, so a failure repeated on further
    // ticks would show up as a second entry.
    EXPECT_EQ(reports, QStringList{"Not enough timers available"});
    EXPECT_TRUE(loopWentOn);
    EXPECT_TRUE(setSup->HelpForm()->Visible()) << "the tick showed the help before failing";
    EXPECT_FALSE(TimerRunning(setSup->TimerWindow(), 1));
    setSup->SetCalibrating(false);
}

// ------------------------------------------------------------ the help window

// On this screen the scale factor is 1 (the scaled sizes on other screens
// are the business of HelpWindowOnThisScreen): the fitted layout shows as is.
TEST_F(SupportTest, TheHelpWindowIsFittedAroundItsControls) {
    // Compares the screen's shape with 800:450 by cross-multiplying, which avoids rounding in a
    // division. An 800 x 600 screen gives 600 * 800 = 480000 against 800 * 450 = 360000 and
    // passes.
    ASSERT_GE(Screen->Height() * 800, Screen->Width() * 450) << "wider screens have their own";
    ASSERT_LE(Screen->Width(), 800) << "this test wants a screen that does not scale";
    FirstIdle();
    THelpForm* help = setSup->HelpForm();
    TButton* start = help->StartButton;
    // Read from the label instead of written as a number, and the heights below are built on it.
    // The text box is 96 - 24 = 72 high, so with a label 24 high the button's top is 24 + 72 + 16
    // = 112 and the client height is 112 + 24 + 8 = 144.
    const int labelHeight = help->HelpLabel->Height();
    EXPECT_EQ(help->HelpRich->BoundsRect(), Rect(0, 24, 305, 96));
    EXPECT_EQ(start->Top(), labelHeight + 72 + 16);
    EXPECT_EQ(start->Width(), 172);
    EXPECT_EQ(start->Height(), 24);
    // Centred with integer division: (305 - 172) / 2 is 66, which leaves the odd pixel on the
    // right, 67.
    EXPECT_EQ(start->Left(), (305 - 172) / 2);
    EXPECT_EQ(help->ClientWidth(), 305);
    EXPECT_EQ(help->ClientHeight(), start->Top() + 24 + 8);
    EXPECT_EQ(help->HelpLabel->Width(), 305);
}

TEST_F(SupportTest, TheHelpTextIsFormatted) {
    FirstIdle();
    const QTextDocument* doc = setSup->HelpForm()->HelpRich->Document();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->toPlainText().startsWith("Morvik Tavlen Series Settings Program"));
    // The character is the em dash that \emdash stands for in the RTF. The source has two spaces
    // after that word: the first ends the control word and the second is text, so one space is
    // left here.
    EXPECT_TRUE(doc->toPlainText().contains(QString("each option group ") + QChar(0x2014) +
                                            " the configuration"));
    EXPECT_TRUE(doc->toPlainText().contains(
        "click \"Display Tavlen Cards Installed\" under the File menu."));

    // The format of each run of text, by the text it begins with.
    struct Run {
        const char* text;
        bool bold;
        // RTF gives font sizes in half points, so the \fs32 before "Note:" is 16 here.
        double points;
        QColor colour;
    };
    const QColor grey(64, 64, 64), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    const Run runs[] = {
        {"Morvik Tavlen Series Settings Program", true, 16, grey},
        {"This program will help you", false, 12, grey},
        {"Yellow circles", true, 12, yellow},
        {"Blue circles", true, 12, blue},
        {"Red circles", true, 12, red},
        {"setup circles", false, 12, yellow},
        {"calibration circles", false, 12, red},
        {"features", false, 12, blue},
        {"Note:", true, 16, grey},
    };
    for (const Run& run : runs) {
        bool seen = false;
        for (QTextBlock b = doc->begin(); b != doc->end() && !seen; b = b.next()) {
            // A fragment is a stretch of text in one character format. Matching on its beginning
            // therefore also checks that the format changes exactly at that word: had "features"
            // kept the format of the words before it, no fragment would begin with it and the run
            // would count as not seen. Only the first match is checked.
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.text().startsWith(QLatin1String(run.text)))
                    continue;
                seen = true;
                const QTextCharFormat cf = f.charFormat();
                EXPECT_EQ(cf.fontWeight() >= QFont::Bold, run.bold) << run.text;
                EXPECT_DOUBLE_EQ(cf.fontPointSize(), run.points) << run.text;
                EXPECT_EQ(cf.foreground().color(), run.colour) << run.text;
                break;
            }
        }
        EXPECT_TRUE(seen) << "no run begins with " << run.text;
    }
}

// ------------------------------------------------ the technical-support window

// Its measures are in the table of WindowPropertiesTest.
TEST_F(SupportTest, TheTechnicalSupportWindowShowsTheSupportText) {
    FirstIdle();
    // Lines()->Text() ends every line with a line break, the last one too, so the text read back
    // is longer than SupportText() by one "\r\n".
    EXPECT_EQ(setSup->TechForm()->TechMemo->Lines()->Text(), setSup->SupportText() + "\r\n");
}

TEST_F(SupportTest, TechnicalSupportShowsOneWindowThatCloseAndEscHide) {
    FirstIdle();
    TTechForm* tech = setSup->TechForm();
    TMenuItem* command = Entry("TechnicalSupport1");
    ASSERT_TRUE(command);
    command->Click();
    Settle();
    EXPECT_TRUE(tech->Showing());
    // Kept to show that choosing the command while the window is up neither moves nor resizes it.
    const TRect placed = tech->BoundsRect();
    command->Click();
    Settle();
    EXPECT_TRUE(tech->Showing());
    EXPECT_EQ(tech->BoundsRect(), placed);
    EXPECT_EQ(setSup->TechForm(), tech);
    EXPECT_EQ(CountOwned(form, "TTechForm"), 1);

    // The same pointer is read after the click and shown again by the command further down, so
    // closing must hide the form and not destroy it.
    tech->CloseButton->Click();
    Settle();
    EXPECT_FALSE(tech->Visible());

    command->Click();
    Settle();
    ASSERT_TRUE(tech->Showing());
    QWidget* window = tech->Handle()->window();
    // Keys go to the widget that has the focus within the window, as they do when typed. If none
    // has it, the window itself gets the key.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(tech->Visible());
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

// Each window the program shows takes the keyboard on its first tab stop,
// its button, and not on the text made before it: Space then presses the
// button, as on any dialog, and Tab goes on to the text.
TEST_F(SupportTest, EachWindowOpensWithTheFocusOnItsButton) {
    FirstIdle();
    // The cast gives null both when no component has this name and when it is of another class, so
    // the assertion below covers either.
    auto* cards = qobject_cast<TPCIForm*>(form->FindComponent(QStringLiteral("PCIForm")));
    ASSERT_TRUE(cards && cards->CloseButton);
    EXPECT_TRUE(WaitFor([&] { return cards->CloseButton->ContainsFocus(); }, 2000))
        << "the installed-card window";

    // Each window is checked before the next one opens, since a newly opened window takes the
    // focus away from the one before it: first the card list from the idle moment, then the help
    // from the tick, then technical support from the menu.
    THelpForm* help = setSup->HelpForm();
    ASSERT_TRUE(WaitFor([&] { return help->Visible(); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return help->StartButton->ContainsFocus(); }, 2000))
        << "the help window";

    Entry("TechnicalSupport1")->Click();
    TTechForm* tech = setSup->TechForm();
    EXPECT_TRUE(WaitFor([&] { return tech->CloseButton->ContainsFocus(); }, 2000))
        << "the technical-support window";
}

// ------------------------------------------------------- Start and the tour

TEST_F(SupportTest, StartHidesTheHelpAndOpensThePullDownUpPopupPinned) {
    HelpShownOnItsOwn();
    // Nothing is open beforehand, so the popup found after the click is the one that Start opened.
    ASSERT_EQ(PullPopup(), nullptr);
    setSup->HelpForm()->StartButton->Click();
    Settle();
    EXPECT_FALSE(setSup->HelpForm()->Visible());
    ASSERT_TRUE(PullPopup());
    EXPECT_TRUE(PullPopup()->Visible());
    EXPECT_TRUE(PullOwner()->Pinned());
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    EXPECT_FALSE(Entry("HighLevel1")->Checked());
}

// Enter and Esc, through the form and as keys typed into the window.
struct KeyCase {
    const char* name;
    // Either calls the form's key handler directly or sends a real key event. Both routes must end
    // in the same state as a click on Start.
    std::function<void(THelpForm*)> press;
};

// SupportTest already brings in the test base class, so the parameter comes through
// WithParamInterface. TestWithParam would add that base a second time.
class HelpWindowKey : public SupportTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(HelpWindowKey, ActsAsStart) {
    HelpShownOnItsOwn();
    THelpForm* help = setSup->HelpForm();
    ASSERT_TRUE(help->Showing());
    GetParam().press(help);
    Settle();
    EXPECT_FALSE(help->Visible());
    ASSERT_TRUE(PullPopup());
    EXPECT_TRUE(PullPopup()->Visible());
    EXPECT_TRUE(PullOwner()->Pinned());
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

namespace {

// Captures only the key and looks the widget up when called, because the table of cases is built
// before any form exists.
std::function<void(THelpForm*)> Typed(Qt::Key key) {
    return [key](THelpForm* help) {
        QWidget* window = help->Handle()->window();
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key);
    };
}

} // namespace

// DialogKey takes false for Enter and true for Esc, and its true result says the key was used.
// Return and Enter have separate rows because Qt has separate codes for the main key and the one
// on the keypad.
INSTANTIATE_TEST_SUITE_P(
    EnterAndEsc, HelpWindowKey,
    testing::Values(
        KeyCase{"DialogKeyEnter", [](THelpForm* help) { EXPECT_TRUE(help->DialogKey(false)); }},
        KeyCase{"DialogKeyEsc", [](THelpForm* help) { EXPECT_TRUE(help->DialogKey(true)); }},
        KeyCase{"ReturnKey", Typed(Qt::Key_Return)}, KeyCase{"EnterKey", Typed(Qt::Key_Enter)},
        KeyCase{"EscKey", Typed(Qt::Key_Escape)}),
    RowName());

TEST_F(SupportTest, WithoutABoardImageStartOnlyHidesTheHelp) {
    HelpShownOnItsOwn();
    // Still a component of the form, but no longer one of its controls.
    form->BoardImage1->SetParent(nullptr);
    // Start looks for its board among the form's controls, so the image without a parent is not
    // found, although the form still owns it. The help must hide all the same, with no error
    // reported.
    setSup->HelpForm()->StartButton->Click();
    Settle();
    EXPECT_FALSE(setSup->HelpForm()->Visible());
    EXPECT_EQ(PullPopup(), nullptr);
    EXPECT_FALSE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

namespace {

// A board image of a form's own kind, a class of its own name, that only
// notes the tours it is sent.
class TRecordingBoard : public TBoardImage {
    Q_OBJECT

public:
    using TBoardImage::TBoardImage;
    QList<TMessage> tours;
    // Keeps the tour message to itself, so the inherited handling never opens a popup for it.
    // Everything else goes on to the base class, which the control needs to work as usual.
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_STARTTOUR)
            tours.append(message);
        else
            TBoardImage::WndProc(message);
    }
};

} // namespace

TEST_F(SupportTest, TheTourGoesToTheFirstBoardImageOnlyOfAnyDescendantClass) {
    HelpShownOnItsOwn();
    // SendToBack puts a control at the start of the form's control list, so the last one sent
    // there comes first. That is why "second" is made before "first". The form owns both, and the
    // test does not delete them.
    auto* second = new TRecordingBoard(form);
    second->SetParent(form);
    second->SendToBack();
    auto* first = new TRecordingBoard(form);
    first->SetParent(form);
    first->SendToBack();
    ASSERT_EQ(first->ClassName(), "TRecordingBoard");
    ASSERT_EQ(form->Controls(0), first);
    ASSERT_EQ(form->Controls(1), second);

    setSup->HelpForm()->StartButton->Click();
    Settle();
    ASSERT_EQ(first->tours.size(), 1);
    // Written as a number and not as WM_STARTTOUR, so that a change to the constant's value fails
    // here.
    EXPECT_EQ(first->tours[0].Msg, Cardinal(1186));
    EXPECT_EQ(first->tours[0].WParam, WPARAM(0));
    EXPECT_EQ(first->tours[0].LParam, LPARAM(0));
    EXPECT_TRUE(second->tours.isEmpty());
    EXPECT_EQ(PullPopup(), nullptr) << "BoardImage1 comes later and gets nothing";
}

// ------------------------------------------------------------- Help commands

TEST_F(SupportTest, HowToUseShowsTheSameHelpWindowAgainWithItsText) {
    HelpShownOnItsOwn();
    THelpForm* help = setSup->HelpForm();
    const QString text = help->HelpRich->PlainText();
    // Without this, two empty texts would pass the comparison further down.
    ASSERT_FALSE(text.isEmpty());
    help->StartButton->Click();
    Settle();
    ASSERT_FALSE(help->Visible());

    Entry("Howtousethisprogram1")->Click();
    Settle();
    EXPECT_TRUE(help->Showing());
    EXPECT_EQ(setSup->HelpForm(), help);
    EXPECT_EQ(help->HelpRich->PlainText(), text);
    EXPECT_EQ(CountOwned(form, "THelpForm"), 1);
    // Chosen again while it is up, it changes nothing.
    const TRect placed = help->BoundsRect();
    Entry("Howtousethisprogram1")->Click();
    Settle();
    EXPECT_TRUE(help->Showing());
    EXPECT_EQ(help->BoundsRect(), placed);
}

// With no cards on the machine, only the "not found" wording is reached here. The HeaderCaption
// test in SupportTextTest.cpp covers the wording for a found card and the other choices of name
// and series.
TEST_F(SupportTest, TheHeaderNamesTheCardSeriesOrThatNoneWasFound) {
    FirstIdle();
    TLabel* header = setSup->HeaderLabel();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Name(), "HeaderLabel");
    EXPECT_EQ(header->Align(), alTop);
    EXPECT_EQ(header->Alignment(), taCenter);
    EXPECT_EQ(header->Font()->Size(), 18);
    EXPECT_EQ(header->Font()->Name(), "Tahoma");
    EXPECT_EQ(header->Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(header->Font()->Color(), clBlack);
    // The PCI tree of these tests is empty.
    EXPECT_EQ(header->Caption(), "No Tavlen Series Card Found");
}

#include "SupportWindowsTest.moc"
