// The "Check Installed Card" window on the fake trees of the card check: the
// lamps read from the window's pixels, the verdicts under each pull choice,
// what a screen reader hears of each port, and the setup sheet's line.

#include "SupportFixture.h"
#include "common/CaseNames.h"
#include "common/LineTrees.h"
#include "common/MainFormFixture.h"

#include "card/TavlenCard.h"

#include "vcl/core/Guard.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <linux/capability.h>
#include <memory>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace linetrees;

class LinesWindow : public MainFormTest, public testing::WithParamInterface<LinesCase> {
protected:
    // The pull list's choice, made as the popup's list makes it.
    void Choose(int row) {
        form->PullCombo->SetItemIndex(row);
        form->PullComboChange(form->PullCombo);
    }
};

// The lamp's colour ($00BBGGRR) as the window's pixel shows it.
QRgb LampColour(int value, int bit) {
    const TColor c = value < 0            ? TLampRow::UnreadColor
                     : (value >> bit) & 1 ? TLampRow::HighColor
                                          : TLampRow::LowColor;
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Root reads any file whatever its mode, by two powers of its effective
// set; this thread gives them up for a while, so that a row about
// permissions binds root as it binds a user, and takes them back after.
// The reads of the check happen on this thread.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        if (geteuid() != 0 || syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        lowered_ = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutFileOverride() {
        if (lowered_)
            syscall(SYS_capset, &header, saved);
    }
    bool Lowered() const { return lowered_; }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool lowered_ = false;
};

TEST_P(LinesWindow, LampsVerdictsAndSheet) {
    const LinesCase& row = GetParam();
    if (row.MadeByRoot)
        GTEST_SKIP() << "root makes this tree for another user; the command line's test runs it";
    Tree tree;
    // Declared after the tree: the powers come back before it is removed.
    std::optional<WithoutFileOverride> asUser;
    if (row.NonRoot && geteuid() == 0 && !asUser.emplace().Lowered())
        GTEST_SKIP() << "root could not give up reading every file; the command line's test "
                        "runs this row as another user";
    row.Make(tree);
    fakepci::Env env(tree.Root());
    form->SetSup->Rescan(nullptr);
    ASSERT_EQ(form->SetSup->Cards().Entries.size(), row.Cards.size());

    form->CheckCard1Click(nullptr);
    TLinesForm* lines = form->LinesForm();
    ASSERT_NE(lines, nullptr);
    Settle();
    EXPECT_TRUE(lines->Showing());
    EXPECT_EQ(lines->CardCombo->Enabled(), row.Cards.size() > 1);
    ASSERT_EQ(lines->Lamps.size(), 8u);
    for (std::size_t c = 0; c < row.Cards.size(); ++c) {
        SCOPED_TRACE("card " + std::to_string(c));
        lines->CardCombo->SetItemIndex(int(c));
        lines->CardComboChange(lines->CardCombo);
        Choose(0);

        QImage image(lines->ClientWidth(), lines->ClientHeight(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        lines->PaintTo(image);
        const auto values = RowsOf(row.Cards[c]);
        for (int r = 0; r < 8; ++r) {
            TLampRow* lamps = lines->Lamps[r];
            const RowValue& v = values[r];
            // A half has lamps for its own lines only.
            for (int bit = 0; bit < 8; ++bit) {
                if (!(v.Mask & (1 << bit)))
                    continue;
                const TPoint at = TLampRow::LampCentre(bit);
                const QRgb px = image.pixel(lamps->Left() + at.X, lamps->Top() + at.Y);
                EXPECT_EQ(px | 0xFF000000, LampColour(v.Byte, bit))
                    << "row " << r << " bit " << bit;
            }
            const String heard = lamps->AccessibleName();
            EXPECT_TRUE(v.Value < 0 ? heard.endsWith(": not read")
                                    : heard.contains(": " + IntToHex(v.Value, v.Lines / 4) + ", "))
                << heard.toStdString();
        }

        const Verdicts& says = row.Says[c];
        // Nothing read: no time of reading, and the one reason is said once,
        // in the card's verdict, not beside every port.
        const bool unread = row.Cards[c] == None;
        EXPECT_EQ(lines->ReadLabel->Caption().startsWith("Read "), !unread)
            << lines->ReadLabel->Caption().toStdString();
        if (unread)
            for (int p = 0; p < 6; ++p)
                EXPECT_FALSE(lines->RowVerdictLabels[p]->Caption().contains(says.PullDown))
                    << lines->RowVerdictLabels[p]->Caption().toStdString();
        const char* expected[] = {says.PullUp, says.PullDown, says.Floating};
        for (int choice = 0; choice < 3; ++choice) {
            Choose(choice);
            const String verdict = lines->CardVerdictLabel->Caption();
            EXPECT_TRUE(verdict.contains(expected[choice]))
                << "choice " << choice << ": " << verdict.toStdString();
            // The whole verdict is in view: its label is as tall as the
            // text wrapped at its width.
            TCanvas measure;
            measure.Font.Assign(*lines->CardVerdictLabel->Font());
            EXPECT_GE(lines->CardVerdictLabel->Height(),
                      measure.WrappedTextHeight(lines->CardVerdictLabel->Width(), verdict));
            for (int r = 0; r < 8; ++r)
                EXPECT_EQ(lines->RowVerdictLabels[r]->Caption().startsWith("Not read"),
                          values[r].Value < 0)
                    << lines->RowVerdictLabels[r]->Caption().toStdString();
        }

        // The sheet names the reading under the card, with the verdict of
        // the choice made now.
        Choose(0);
        const std::vector<TSheetCard> sheet = form->SheetCards();
        const String entry = form->SetSup->Cards().Entries[c];
        const auto card = std::find_if(sheet.begin(), sheet.end(),
                                       [&](const TSheetCard& s) { return s.Line == entry; });
        ASSERT_NE(card, sheet.end());
        const String note = card->Note;
        EXPECT_TRUE(note.startsWith("The card in slot " +
                                    String(c == 0   ? Slot
                                           : c == 1 ? SecondSlot
                                                    : ThirdSlot) +
                                    ", lines read "))
            << note.toStdString();
        EXPECT_TRUE(note.contains((row.Judged ? "Pull Up: " : "") + String(says.PullUp)))
            << note.toStdString();
        const char* const names[] = {"A1", "B1", "CHi1", "CLo1", "A2", "B2", "CHi2", "CLo2"};
        for (int r = 0; r < 8; ++r) {
            const RowValue& v = values[r];
            const String shown = String(names[r]) + "=" +
                                 (v.Value < 0 ? String("--") : IntToHex(v.Value, v.Lines / 4));
            EXPECT_TRUE(note.contains(shown))
                << shown.toStdString() << " in " << note.toStdString();
        }
    }
    lines->CloseButton->Click();
    EXPECT_FALSE(lines->Showing());
}

INSTANTIATE_TEST_SUITE_P(Trees, LinesWindow, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LinesCase>& info) {
                             return std::string(info.param.name);
                         });

// The command line's reports take the card's name, device ID and pull
// settings from the card core and read no layout: the stored layout must
// say the same, or the windows and the reports would disagree.
TEST_F(MainFormTest, TheLayoutSaysOfTheCardWhatTheCardCoreSays) {
    EXPECT_EQ(form->SetSup->CardName(), TavlenCardName);
    EXPECT_EQ(uint32_t(form->SetSup->DeviceId()), TavlenDeviceId);
    const std::vector<TLineSetting> settings = TavlenPullSettings();
    ASSERT_EQ(form->PullCombo->Items()->Count(), int(settings.size()));
    for (int i = 0; i < int(settings.size()); ++i)
        EXPECT_EQ(form->PullCombo->Items()->Strings(i), settings[i].Name);
}

class LinesWindowAlone : public MainFormTest {
protected:
    // The window opened on the tree as it stands: the list made again first,
    // as at start.
    TLinesForm* Open() {
        env = std::make_unique<fakepci::Env>(tree.Root());
        form->SetSup->Rescan(nullptr);
        form->CheckCard1Click(nullptr);
        return form->LinesForm();
    }

    Tree tree;
    std::unique_ptr<fakepci::Env> env;
};

// No card listed: no lamp lit, the chooser says so, and the window points
// to the checklist.
TEST_F(LinesWindowAlone, NoCardListedSaysWhereToLook) {
    TLinesForm* lines = Open();
    EXPECT_TRUE(
        lines->CardVerdictLabel->Caption().contains("Help > \"Why is my card not listed?\""))
        << lines->CardVerdictLabel->Caption().toStdString();
    EXPECT_EQ(lines->CardCombo->Text(), "No Card Found");
    EXPECT_FALSE(lines->CardCombo->Enabled());
    for (TLampRow* lamps : lines->Lamps)
        EXPECT_EQ(lamps->Value(), std::nullopt);
    for (const TSheetCard& card : form->SheetCards())
        EXPECT_TRUE(card.Note.isEmpty()) << card.Line.toStdString();
}

// A port that stops answering shows unread at the next reading, not its
// old value; a card that answers again shows its new value.
TEST_F(LinesWindowAlone, AFailedReadNeverShowsTheLastValue) {
    Card(tree, Slot, 0x300, Bytes(High));
    TLinesForm* lines = Open();
    ASSERT_EQ(lines->Lamps[5]->Value(), std::optional<Byte>(0xFF));

    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(High).substr(0, 5));
    lines->ReadNow();
    EXPECT_EQ(lines->Lamps[4]->Value(), std::optional<Byte>(0xFF));
    EXPECT_EQ(lines->Lamps[5]->Value(), std::nullopt);
    EXPECT_TRUE(lines->RowVerdictLabels[5]->Caption().contains("ends before offset 5"));

    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(OneLow));
    lines->ReadNow();
    EXPECT_EQ(lines->Lamps[5]->Value(), std::optional<Byte>(0x00));
}

// The window reads again on its own while shown, reads nothing while
// minimised and again once shown, and stops when hidden.
TEST_F(LinesWindowAlone, ReadsAgainWhileShownAndNotMinimised) {
    Card(tree, Slot, 0x300, Bytes(High));
    TLinesForm* lines = Open();
    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(OneLow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines->Lamps[5]->Value() == Byte(0x00); }, 5000));

    lines->Handle()->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines->Minimized(); }, 5000));
    // A reading begun before the window went down has ended by now.
    QTest::qWait(2 * TLinesForm::RefreshPeriod);
    const TDateTime minimised = lines->Reading().When;
    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(High));
    QTest::qWait(3 * TLinesForm::RefreshPeriod);
    EXPECT_EQ(lines->Reading().When, minimised);
    EXPECT_EQ(lines->Lamps[5]->Value(), std::optional<Byte>(0x00));
    lines->Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines->Lamps[5]->Value() == Byte(0xFF); }, 5000));

    lines->CloseButton->Click();
    const TDateTime last = lines->Reading().When;
    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(OneLow));
    // Several periods pass with the window hidden: nothing more is read.
    QTest::qWait(3 * TLinesForm::RefreshPeriod);
    EXPECT_EQ(lines->Reading().When, last);
    EXPECT_EQ(lines->Lamps[5]->Value(), std::optional<Byte>(0xFF));
}

// Anything the 100 ms refresh throws, a standard exception included, is
// reported once and stops the reading; it never reaches the toolkit, where
// it would end the program.
TEST_F(LinesWindowAlone, AnExceptionInTheRefreshIsReportedOnceAndStopsIt) {
    Card(tree, Slot, 0x300, Bytes(High));
    env = std::make_unique<fakepci::Env>(tree.Root());
    form->SetSup->Rescan(nullptr);
    int settings = 0;
    TLinesForm* lines = TLinesForm::Build(
        form, "Tavlen", TavlenPortRows(), form->Readings(),
        [&settings]() -> TLineSetting {
            // The opening reading is judged; the refresh's lookup fails.
            if (settings++ > 0)
                return std::vector<TLineSetting>().at(0);
            return {"Pull Up", llHigh};
        },
        TNotifyEvent());
    std::vector<std::string> reports;
    SetExceptionReport(
        [&reports](TObject*, const std::exception& e) { reports.push_back(e.what()); });
    lines->SetCards(form->SetSup->Cards());
    lines->ShowAndRead();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 5000));
    QTest::qWait(5 * TLinesForm::RefreshPeriod);
    SetExceptionReport(nullptr);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(lines->Refreshing());
    EXPECT_TRUE(lines->ReadLabel->Caption().startsWith("Reading stopped"));
    delete lines;
}

// Readings stay with the card they were taken from: a Rescan that drops a
// card drops its reading and keeps the others under their own cards, and
// the open window's chooser follows the list, keeping the card chosen.
TEST_F(LinesWindowAlone, ReadingsFollowTheirCardsThroughARescan) {
    Card(tree, Slot, 0x300, Bytes(High));
    Card(tree, SecondSlot, 0x320, Bytes(OneLow));
    TLinesForm* lines = Open();
    ASSERT_EQ(lines->CardCombo->Items()->Count(), 2);
    lines->CardCombo->SetItemIndex(1);
    lines->CardComboChange(lines->CardCombo);
    ASSERT_EQ(form->CardReadings().size(), 2u);

    std::filesystem::remove_all(tree.Device(Slot));
    form->SetSup->Rescan(nullptr);
    ASSERT_EQ(form->SetSup->Cards().Entries.size(), 1u);
    EXPECT_EQ(lines->CardCombo->Items()->Count(), 1);
    EXPECT_EQ(lines->CardCombo->Text(), "Tavlen, Base Address: 0320");
    ASSERT_EQ(form->CardReadings().size(), 1u);
    EXPECT_EQ(form->CardReadings()[0].Identity.Slot, SecondSlot);
    const std::vector<TSheetCard> sheet = form->SheetCards();
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].Line, "Tavlen\r\nBase Address: 0320");
    EXPECT_TRUE(sheet[0].Note.contains(SecondSlot)) << sheet[0].Note.toStdString();
    EXPECT_TRUE(sheet[0].Note.contains("B2=00")) << sheet[0].Note.toStdString();

    // No card left: nothing stands under "No Card Found".
    std::filesystem::remove_all(tree.Device(SecondSlot));
    form->SetSup->Rescan(nullptr);
    EXPECT_TRUE(form->CardReadings().empty());
    for (const TSheetCard& card : form->SheetCards())
        EXPECT_TRUE(card.Note.isEmpty()) << card.Note.toStdString();
    EXPECT_EQ(lines->CardCombo->Text(), "No Card Found");
}

// The driver library's card indexes follow its latest count of the tree,
// which the checklist makes at any time. A listed index that names another
// card by now is not read as the card listed.
TEST_F(LinesWindowAlone, ASwappedCardIsNeverReadAsTheOneListed) {
    Card(tree, Slot, 0x300, Bytes(High));
    Card(tree, SecondSlot, 0x320, Bytes(OneLow));
    TLinesForm* lines = Open();
    ASSERT_EQ(lines->Lamps[5]->Value(), std::optional<Byte>(0xFF));

    std::filesystem::remove_all(tree.Device(Slot));
    form->SetSup->CardCheckFacts(); // counts the tree again: index 0 is now 0000:00:06.0
    lines->ReadNow();
    for (TLampRow* lamps : lines->Lamps)
        EXPECT_EQ(lamps->Value(), std::nullopt);
    EXPECT_TRUE(lines->CardVerdictLabel->Caption().contains(
        "this is no longer the card that was listed (slot 0000:00:05.0, device 0C40)"))
        << lines->CardVerdictLabel->Caption().toStdString();
}

// The check window opens clear of the pull popup, so that the verdict is
// in view while the pull setting is chosen; the popup opened afterwards
// stands where it was expected. Runs here, and again at other scales below.
TEST_F(LinesWindowAlone, OpensClearOfThePullPopup) {
    Card(tree, Slot, 0x300, Bytes(High));
    ShowForm();
    TLinesForm* lines = Open();
    Settle();
    const TRect expected = form->PullPopupBounds();
    form->PullHighlight2->ShowPopup();
    ASSERT_NE(PullPopup(), nullptr);
    Settle();
    const TPoint at = Placed(PullPopup());
    const TRect popup = Rect(at.X, at.Y, at.X + PullPopup()->Width(), at.Y + PullPopup()->Height());
    EXPECT_EQ(popup.Left, expected.Left);
    EXPECT_EQ(popup.Top, expected.Top);
    lines->WindowGeometryChanged();
    const TRect window = Rect(lines->Left(), lines->Top(), lines->Left() + lines->Width(),
                              lines->Top() + lines->Height());
    EXPECT_TRUE(IntersectRect(window, popup).IsEmpty())
        << "check window " << window.Left << "," << window.Top << " " << window.Width() << "x"
        << window.Height() << "; popup " << popup.Left << "," << popup.Top << " " << popup.Width()
        << "x" << popup.Height();
    std::cout << "placed at scale " << lines->Handle()->devicePixelRatio() << ": window "
              << window.Width() << "x" << window.Height() << " on a screen of " << Screen->Width()
              << "x" << Screen->Height() << std::endl;
}

// The same at every scale: a run of this program per scale, each on a
// screen of 800 x 800 at that scale, as the tests here run on.
TEST(CheckWindowAtEveryScale, OpensClearOfThePullPopup) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const ChildRun run =
            RunOnScreens({QRect(0, 0, 800 * scale, 800 * scale)},
                         "LinesWindowAlone.OpensClearOfThePullPopup", QString::number(scale));
        EXPECT_EQ(run.status, 0) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString("placed at scale %1:").arg(scale)))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("[  PASSED  ] 1 test.")) << run.out.toStdString();
    }
}

} // namespace
