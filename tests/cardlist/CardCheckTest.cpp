// "Why is my card not listed?": the checklist the program makes from what
// the driver library says of each fake tree, the window the Help menu opens,
// and the checklist with a library that lacks the diagnostics.

#include "CardListFixture.h"
#include "common/CaseNames.h"

#include "SetupCtrls/support/CheckForm.h"
#include "card/CardCheck.h"
#include "vcl/core/Clipbrd.h"

#include <QApplication>
#include <QtTest/QTest>

#include <filesystem>
#include <tuple>

// gtest finds this beside the type, for readable failures.
void PrintTo(const TCheckLine& line, std::ostream* os) {
    *os << "\n  " << CheckMarkText(line.Mark).toStdString() << " " << line.Level << " "
        << line.Statement.toStdString();
}

namespace {

using cases::PrintTo;

using namespace cardlist;
namespace fs = std::filesystem;

constexpr TCheckMark P = cmPassed, F = cmFailed, NA = cmNotAvailable;

// What the binding gives when the library cannot be loaded: no file, the
// loader's reason, no entry point, so no list either.
TCheckFacts MissingLibraryFacts() {
    TCheckFacts facts;
    facts.CardName = "Tavlen";
    facts.DeviceId = kTavlen;
    facts.LibraryName = KOBRIX_SONAME;
    facts.LoadError = "libkobrix.so.1: cannot open shared object file: No such file or directory";
    facts.ListAvailable = true;
    return facts;
}

// The advice is there exactly for the failed checks; the rest compares
// whole.
std::vector<TCheckLine> WithoutAdvice(std::vector<TCheckLine> lines) {
    for (TCheckLine& line : lines) {
        EXPECT_EQ(line.Advice.isEmpty(), line.Mark != cmFailed) << line.Statement.toStdString();
        line.Advice.clear();
    }
    return lines;
}

const char* const kNoneFound =
    "The installed-card list shows No Card Found, for the failed checks above.";

TEST(CardCheckList, MissingLibrary) {
    EXPECT_EQ(
        WithoutAdvice(CardCheckList(MissingLibraryFacts())),
        (std::vector<TCheckLine>{
            {F, 0,
             "The driver library libkobrix.so.1 could not be loaded: libkobrix.so.1: cannot open "
             "shared object file: No such file or directory.",
             ""},
            {NA, 0, "The PCI tree: not available from this driver library.", ""},
            {NA, 0, "The maker's cards on the bus: not available from this driver library.", ""},
            {F, 0, kNoneFound, ""}}));
}

// The plain text the Copy button gives: every line with its mark in words,
// its level as an indent and its advice under it.
TEST(CardCheckList, PlainText) {
    const std::vector<TCheckLine> lines{
        {cmPassed, 0, "The tree can be read.", ""},
        {cmFailed, 1, "Is not enabled by the kernel.", "Write 1 to its enable file."},
        {cmNote, 1, "Another model.", ""},
        {cmNotAvailable, 0, "The list: not available.", ""}};
    EXPECT_EQ(CheckListText(lines), "Why is my card not listed?\n"
                                    "[passed] The tree can be read.\n"
                                    "  [FAILED] Is not enabled by the kernel.\n"
                                    "      What to do: Write 1 to its enable file.\n"
                                    "  [note] Another model.\n"
                                    "[not available] The list: not available.\n");
}

class CardCheck : public CardList {
protected:
    std::vector<TCheckLine>
    Expand(const std::vector<std::tuple<TCheckMark, int, const char*>>& lines) const {
        const String tree = QString::fromStdString((root ? *root : this->tree.Root()).string());
        std::vector<TCheckLine> result;
        for (const auto& [mark, level, statement] : lines) {
            String text = String(statement).replace("%TREE%", tree);
            text.replace("%LIB%", LLKOBRIX::DriverLibraryFile);
            result.push_back({mark, level, text, String()});
        }
        return result;
    }
};

const char* const kLibraryLoaded = "The driver library %LIB% is loaded, with all 33 entry points.";

// The library line names the file that was really loaded: the one built
// here, which this program links.
TEST_F(CardCheck, NamesTheLoadedLibraryFile) {
    ASSERT_NO_FATAL_FAILURE(Start());
    form->SetSup->CardCheckFacts();
    ASSERT_FALSE(LLKOBRIX::DriverLibraryFile.isEmpty());
    EXPECT_EQ(fs::canonical(LLKOBRIX::DriverLibraryFile.toStdString()),
              fs::canonical(KOBRIX_LIBRARY_FILE));
    EXPECT_TRUE(LLKOBRIX::DriverLibraryError.isEmpty());
}

TEST_F(CardCheck, HelpItemOpensTheWindowAndEachShowingLooksAgain) {
    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    ASSERT_NO_FATAL_FAILURE(Start());
    // Where the item sits in the Help menu is the main form test's matter.
    TMenuItem* item = form->WhyNotListed1;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(form->SetSup->CheckForm(), nullptr) << "made before it was asked for";

    item->Click();
    Settle();
    TCheckForm* check = form->SetSup->CheckForm();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->Showing());
    const String shown = check->CheckRich->PlainText();
    EXPECT_TRUE(shown.contains("\u2714 passed  Has an I/O range at 0300.")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("\u2718 FAILED")) << shown.toStdString();

    check->CloseButton->Click();
    Settle();
    EXPECT_FALSE(check->Showing());
    fs::remove_all(tree.Device("0000:00:05.0"));
    item->Click();
    Settle();
    EXPECT_EQ(form->SetSup->CheckForm(), check);
    EXPECT_TRUE(check->Showing());
    // The checklist looks again, but the list is the one made at start: it
    // says that the tree has moved on, and what Rescan would list.
    const String again = check->CheckRich->PlainText();
    EXPECT_TRUE(again.contains("\u2718 FAILED  No card with vendor ID 1F0E is on the bus."))
        << again.toStdString();
    EXPECT_TRUE(again.contains("\u2718 FAILED  The installed-card list shows 1 card: Tavlen, Base "
                               "Address: 0300. The PCI tree has changed since: listed now, it "
                               "would show No Card Found."))
        << again.toStdString();
    EXPECT_EQ(Shown(List()->PCIMemo), (QStringList{"Tavlen", "Base Address: 0300"}));
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Tavlen Series Settings Program");
}

// Rescan in the checklist lists the cards again: the card window, the
// header, the checklist and the sheet's list all change together.
TEST_F(CardCheck, RescanUpdatesEveryPlaceTheListShows) {
    ASSERT_NO_FATAL_FAILURE(Start());
    form->SetSup->ShowCardCheck(form);
    Settle();
    TCheckForm* check = form->SetSup->CheckForm();
    ASSERT_NE(check, nullptr);
    ASSERT_NE(check->RescanButton, nullptr);
    EXPECT_EQ(check->RescanButton->Caption(), "Rescan");
    EXPECT_EQ(List()->RescanButton->Caption(), "Rescan");
    EXPECT_EQ(form->SetSup->CardListLines(), QStringList{"No Card Found"});

    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    // Nothing changes before Rescan.
    EXPECT_EQ(form->SetSup->CardListLines(), QStringList{"No Card Found"});
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "No Tavlen Series Card Found");

    check->RescanButton->Click();
    Settle();
    const QStringList one{"Tavlen", "Base Address: 0300"};
    EXPECT_EQ(Shown(List()->PCIMemo), one);
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Tavlen Series Settings Program");
    EXPECT_EQ(form->SetSup->CardListLines(), QStringList{"Tavlen\r\nBase Address: 0300"});
    const String shown = check->CheckRich->PlainText();
    EXPECT_TRUE(shown.contains(
        "\u2714 passed  The installed-card list shows 1 card: Tavlen, Base Address: 0300."))
        << shown.toStdString();

    // And back, from the card window's own button.
    fs::remove_all(tree.Device("0000:00:05.0"));
    List()->RescanButton->Click();
    Settle();
    EXPECT_EQ(Shown(List()->PCIMemo),
              (QStringList{"No Card Found", "Help > Why is my card not listed? says why."}));
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "No Tavlen Series Card Found");
    EXPECT_TRUE(check->CheckRich->PlainText().contains(
        "\u2718 FAILED  The installed-card list shows No Card Found, for the failed checks "
        "above."));
}

// Copy puts the checklist on the clipboard as the plain text of its lines,
// the words of the window's marks without their symbols. With only a card
// of another model on the bus, nothing above the list fails: its failed
// line says why itself, and what to do.
TEST_F(CardCheck, CopyPutsThePlainChecklistOnTheClipboard) {
    tree.Add("0000:00:03.0", kMaker, kOtherModel, IoAt(0x200));
    ASSERT_NO_FATAL_FAILURE(Start());
    form->SetSup->ShowCardCheck(form);
    Settle();
    TCheckForm* check = form->SetSup->CheckForm();
    ASSERT_NE(check, nullptr);
    Clipboard()->SetAsText("before");
    check->CopyButton->Click();
    const String expected =
        Expand({{P, 0,
                 "Why is my card not listed?\n"
                 "[passed] The driver library %LIB% is loaded, with all 33 entry points.\n"
                 "[passed] The PCI tree \"%TREE%\" can be read.\n"
                 "[passed] 1 card with vendor ID 1F0E on the bus.\n"
                 "  [note] Slot 0000:00:03.0: device 0C41, another model; only Tavlen cards are "
                 "listed.\n"
                 "[FAILED] The installed-card list shows No Card Found: no Tavlen card is on the "
                 "bus, only 1 card of another model.\n"
                 "    What to do: Seat a Tavlen card firmly in a PCI slot, then press Rescan. "
                 "Cards of other models are not listed.\n"}})[0]
            .Statement;
    EXPECT_EQ(Clipboard()->AsText(), expected);
}

// Copy says that it worked: the button reads "Copied" for a moment, then
// "Copy" again, ready to say it the next time.
TEST_F(CardCheck, CopySaysForAMomentThatItWorked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    form->SetSup->ShowCardCheck(form);
    Settle();
    TCheckForm* check = form->SetSup->CheckForm();
    ASSERT_NE(check, nullptr);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        check->CopyButton->Click();
        EXPECT_EQ(check->CopyButton->Caption(), "Copied");
        EXPECT_TRUE(QTest::qWaitFor([&] { return check->CopyButton->Caption() == "Copy"; },
                                    int(TCheckForm::CopiedShownFor) + 3000))
            << "the button still reads " << check->CopyButton->Caption().toStdString();
    }
}

// Tab goes through the checklist window in reading order: the text, then
// the buttons from left to right, and round again.
TEST_F(CardCheck, TabFollowsTheChecklistsReadingOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    form->SetSup->ShowCardCheck(form);
    Settle();
    TCheckForm* check = form->SetSup->CheckForm();
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->CheckRich->ContainsFocus(); }, 2000))
        << "the window does not open with the keyboard on its text";
    const std::pair<TWinControl*, const char*> order[] = {{check->CopyButton, "Copy"},
                                                          {check->CloseButton, "Close"},
                                                          {check->RescanButton, "Rescan"},
                                                          {check->CheckRich, "the text"}};
    for (const auto& [control, name] : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(control->ContainsFocus()) << "Tab did not go on to " << name;
    }
}

// Run in its own process with LD_LIBRARY_PATH naming a library built
// without the diagnostics (see CMakeLists.txt); filtered out of the main run.
TEST_F(CardCheck, LibraryWithoutDiagnosticsSaysNotAvailable) {
    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    ASSERT_NO_FATAL_FAILURE(Start());
    const TCheckFacts facts = form->SetSup->CardCheckFacts();
    ASSERT_TRUE(LLKOBRIX::DriverLibraryLoaded);
    ASSERT_EQ(LLKOBRIX::KobrixCardSlot, nullptr) << "the library in use has the diagnostics";
    EXPECT_EQ(
        WithoutAdvice(CardCheckList(facts)),
        Expand({{P, 0, kLibraryLoaded},
                {NA, 0, "The PCI tree: not available from this driver library."},
                {P, 0, "1 card with the maker's vendor ID on the bus."},
                {NA, 1, "Card 1, its device ID: not available from this driver library."},
                {P, 0, "The installed-card list shows 1 card: Tavlen, Base Address: 0300."}}));
}

} // namespace
