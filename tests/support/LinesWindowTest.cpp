// The "Check Installed Card" window on the fake trees of the card check: the
// lamps read from the window's pixels, the verdicts under each pull choice,
// what a screen reader hears of each port, and the setup sheet's line.

#include "common/CaseNames.h"
#include "common/LineTrees.h"
#include "common/MainFormFixture.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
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

TEST_P(LinesWindow, LampsVerdictsAndSheet) {
    const LinesCase& row = GetParam();
    if (row.NonRoot && geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root; the command line's test runs this row "
                        "as another user";
    if (row.MadeByRoot)
        GTEST_SKIP() << "root makes this tree for another user; the command line's test runs it";
    Tree tree;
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
    for (std::size_t c = 0; c < row.Cards.size(); ++c) {
        SCOPED_TRACE("card " + std::to_string(c));
        lines->CardCombo->SetItemIndex(int(c));
        lines->CardComboChange(lines->CardCombo);
        Choose(0);

        QImage image(lines->ClientWidth(), lines->ClientHeight(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        lines->PaintTo(image);
        for (int p = 0; p < 6; ++p) {
            TLampRow* lamps = lines->Lamps[p];
            const int value = row.Cards[c][p];
            for (int bit = 0; bit < 8; ++bit) {
                const TPoint at = TLampRow::LampCentre(bit);
                const QRgb px = image.pixel(lamps->Left() + at.X, lamps->Top() + at.Y);
                EXPECT_EQ(px | 0xFF000000, LampColour(value, bit))
                    << "port " << p << " bit " << bit;
            }
            const String heard = lamps->AccessibleName();
            EXPECT_TRUE(value < 0 ? heard.endsWith(": not read")
                                  : heard.contains(": " + IntToHex(value, 2) + ", "))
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
            for (int p = 0; p < 6; ++p)
                EXPECT_EQ(lines->RowVerdictLabels[p]->Caption().contains("could not be read"),
                          row.Cards[c][p] < 0)
                    << lines->RowVerdictLabels[p]->Caption().toStdString();
        }

        // The sheet names the reading under the card, with the verdict of
        // the choice made now.
        Choose(0);
        const TList<String> sheet = form->SheetCardLines();
        const int at = sheet.indexOf(form->SetSup->Cards().Entries[c]);
        ASSERT_GE(at, 0);
        ASSERT_GT(sheet.size(), at + 1);
        const String note = sheet[at + 1];
        EXPECT_TRUE(note.startsWith("Lines read ")) << note.toStdString();
        EXPECT_TRUE(note.contains("Pull Up: " + String(says.PullUp))) << note.toStdString();
        for (int p = 0; p < 6; ++p) {
            const int value = row.Cards[c][p];
            EXPECT_TRUE(note.contains((value < 0 ? String("--") : IntToHex(value, 2))))
                << note.toStdString();
        }
    }
    lines->CloseButton->Click();
    EXPECT_FALSE(lines->Showing());
}

INSTANTIATE_TEST_SUITE_P(Trees, LinesWindow, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LinesCase>& info) {
                             return std::string(info.param.name);
                         });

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

// No card listed: no lamp lit, and the window points to the checklist.
TEST_F(LinesWindowAlone, NoCardListedSaysWhereToLook) {
    TLinesForm* lines = Open();
    EXPECT_TRUE(
        lines->CardVerdictLabel->Caption().contains("Help > \"Why is my card not listed?\""))
        << lines->CardVerdictLabel->Caption().toStdString();
    for (TLampRow* lamps : lines->Lamps)
        EXPECT_EQ(lamps->Value(), std::nullopt);
    EXPECT_TRUE(form->SheetCardLines() == form->SetSup->CardListLines());
}

// A port that stops answering shows unread at the next reading, not its
// old value; a card that answers again shows its new value.
TEST_F(LinesWindowAlone, AFailedReadNeverShowsTheLastValue) {
    Card(tree, Slot, 0x300, Bytes(High));
    TLinesForm* lines = Open();
    ASSERT_EQ(lines->Lamps[4]->Value(), std::optional<Byte>(0xFF));

    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(High).substr(0, 5));
    lines->ReadNow();
    EXPECT_EQ(lines->Lamps[3]->Value(), std::optional<Byte>(0xFF));
    EXPECT_EQ(lines->Lamps[4]->Value(), std::nullopt);
    EXPECT_TRUE(lines->RowVerdictLabels[4]->Caption().contains("ends before offset 5"));

    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(OneLow));
    lines->ReadNow();
    EXPECT_EQ(lines->Lamps[4]->Value(), std::optional<Byte>(0x00));
}

// The window reads again on its own while shown, and stops when hidden.
TEST_F(LinesWindowAlone, ReadsAgainWhileShown) {
    Card(tree, Slot, 0x300, Bytes(High));
    TLinesForm* lines = Open();
    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(OneLow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines->Lamps[4]->Value() == Byte(0x00); }, 5000));

    lines->CloseButton->Click();
    const TDateTime last = lines->Reading().When;
    fakepci::WriteFile(tree.Device(Slot) / "resource0", Bytes(High));
    // Several periods pass with the window hidden: nothing more is read.
    QTest::qWait(3 * TLinesForm::RefreshPeriod);
    EXPECT_EQ(lines->Reading().When, last);
    EXPECT_EQ(lines->Lamps[4]->Value(), std::optional<Byte>(0x00));
}

} // namespace
