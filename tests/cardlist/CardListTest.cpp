// The installed-card list as the program builds it at its first idle moment:
// the real main form, its card-string handler and the driver library, on PCI
// trees that each test makes for itself.

#include "CardListFixture.h"

#include "card/CardCheck.h"
#include "common/CaseNames.h"

namespace {

using namespace cardlist;
using cases::PrintTo;

struct Case {
    const char* name;
    std::function<void(Tree&)> cards;
    std::function<void(TMainForm*)> before;
    // What the memo shows; nullopt: no window at all.
    std::optional<QStringList> shown;
    // How many entries the list got (a card string is one entry).
    int entries;
    const char* header;
    bool menuItem;
};

void NoChange(TMainForm*) {}

// "No Card Found" points to the checklist that says why.
const QStringList kNotFound{"No Card Found", "Help > Why is my card not listed? says why."};

std::string Resource(const std::vector<Bar>& bars) {
    return fakepci::ResourceText(bars);
}

const Case kCases[] = {
    {"NoCardOfTheMaker", [](Tree& t) { t.Add("0000:00:01.0", 0x8086, kTavlen, IoAt(0x300)); },
     NoChange, kNotFound, 2, "No Tavlen Series Card Found", true},
    {"OneTavlenAt300", [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300)); },
     NoChange, QStringList{"Tavlen", "Base Address: 0300"}, 1, "Tavlen Series Settings Program",
     true},
    {"TwoTavlensInSlotOrder",
     [](Tree& t) {
         t.Add("0000:00:09.0", kMaker, kTavlen, IoAt(0x310));
         t.Add("0000:00:04.0", kMaker, kTavlen, IoAt(0x300));
     },
     NoChange, QStringList{"Tavlen", "Base Address: 0300", "Tavlen", "Base Address: 0310"}, 2,
     "Tavlen Series Settings Program", true},
    {"OtherModelFirstThenTavlen",
     [](Tree& t) {
         t.Add("0000:00:03.0", kMaker, kOtherModel, IoAt(0x200));
         t.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
     },
     NoChange, QStringList{"Tavlen", "Base Address: 0300"}, 1, "Tavlen Series Settings Program",
     true},
    // Seventy of the maker's cards with the Tavlen last by slot: a machine
    // full of the maker's other cards still lists the one it has.
    {"TavlenBehindSeventyOtherCards",
     [](Tree& t) {
         for (int i = 0; i < 69; ++i)
             t.Add(QString::asprintf("0000:%02x:00.0", i).toStdString(), kMaker, kOtherModel,
                   IoAt(0x1000 + 0x20 * uint32_t(i)));
         t.Add("0000:7f:00.0", kMaker, kTavlen, IoAt(0x300));
     },
     NoChange, QStringList{"Tavlen", "Base Address: 0300"}, 1, "Tavlen Series Settings Program",
     true},
    {"OnlyAnotherModel", [](Tree& t) { t.Add("0000:00:03.0", kMaker, kOtherModel, IoAt(0x200)); },
     NoChange, kNotFound, 2, "No Tavlen Series Card Found", true},
    // A malformed resource, an unreadable one (a folder where the file
    // belongs) and a malformed device code between two good cards.
    {"FailedQueriesSkipped",
     [](Tree& t) {
         t.Add("0000:00:01.0", kMaker, kTavlen, IoAt(0x300));
         t.AddRaw("0000:00:02.0", "0x1f0e\n", "0x0c40\n", "not a resource file\n");
         t.AddRaw("0000:00:03.0", "0x1f0e\n", "0x0c40\n", std::nullopt);
         std::filesystem::create_directory(t.Device("0000:00:03.0") / "resource");
         t.AddRaw("0000:00:04.0", "0x1f0e\n", "0xzz40\n", Resource(IoAt(0x280)));
         t.Add("0000:00:06.0", kMaker, kTavlen, IoAt(0x2A0));
     },
     NoChange, QStringList{"Tavlen", "Base Address: 0300", "Tavlen", "Base Address: 02A0"}, 2,
     "Tavlen Series Settings Program", true},
    {"EveryQueryFails",
     [](Tree& t) { t.AddRaw("0000:00:02.0", "0x1f0e\n", "0x0c40\n", "garbage"); }, NoChange,
     kNotFound, 2, "No Tavlen Series Card Found", true},
    {"BaseAboveFFFFKeepsAllDigits",
     [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x1E000)); }, NoChange,
     QStringList{"Tavlen", "Base Address: 1E000"}, 1, "Tavlen Series Settings Program", true},
    {"SmallBaseIsPadded", [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x10)); },
     NoChange, QStringList{"Tavlen", "Base Address: 0010"}, 1, "Tavlen Series Settings Program",
     true},
    {"MemoryBarOnly",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {Bar{0xFEBF0000, 0xFEBF0FFF, kMem32}});
     },
     NoChange, QStringList{"Tavlen", "Base Address: FEBF0000"}, 1, "Tavlen Series Settings Program",
     true},
    // A base beyond 32 bits is never shown cut down to a wrong address.
    {"MemoryBarAbove4GiBIsNotListed",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {Bar{0x800000000, 0x800003FFF, kMem64}});
     },
     NoChange, kNotFound, 2, "No Tavlen Series Card Found", true},
    {"NotSeriesFound", [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300)); },
     [](TMainForm* f) { f->SetSup->SetbSeries(false); },
     QStringList{"Tavlen", "Base Address: 0300"}, 1, "Tavlen Settings Program", true},
    {"NotSeriesNotFound", [](Tree&) {}, [](TMainForm* f) { f->SetSup->SetbSeries(false); },
     kNotFound, 2, "No Tavlen Found", true},
    {"FileMenuWithoutAmpersand",
     [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300)); },
     [](TMainForm* f) { f->File1->SetCaption("File"); },
     QStringList{"Tavlen", "Base Address: 0300"}, 1, "Tavlen Series Settings Program", false},
    // Nothing describes the cards, so none is looked for and none is missed.
    {"CardStringNotAssigned", [](Tree&) {},
     [](TMainForm* f) { f->SetSup->SetOnGetCardString(TPCIEvent()); }, std::nullopt, 0,
     "Tavlen Series Settings Program", false},
};

class CardListCases : public CardList, public testing::WithParamInterface<Case> {};

TEST_P(CardListCases, MemoHeaderAndMenu) {
    const Case& c = GetParam();
    c.cards(tree);
    ASSERT_NO_FATAL_FAILURE(Start(c.before));

    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), c.header);
    EXPECT_EQ(DisplayItem() != nullptr, c.menuItem);
    EXPECT_EQ(form->File1->Count(), c.menuItem ? 5 : 4);
    if (!c.shown) {
        EXPECT_EQ(List(), nullptr);
        EXPECT_EQ(form->FindComponent(QStringLiteral("PCIForm")), nullptr);
        return;
    }
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(List()->Visible());
    EXPECT_TRUE(List()->Showing());
    EXPECT_EQ(Shown(List()->PCIMemo), *c.shown);
    EXPECT_EQ(List()->PCIMemo->Lines()->Count(), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Trees, CardListCases, testing::ValuesIn(kCases), RowName());

// The window's own properties are in the support tests' table.
TEST_F(CardList, MenuItemComesFirstInTheFileMenu) {
    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    ASSERT_NO_FATAL_FAILURE(Start());

    TMenuItem* file = form->File1;
    // At the top, above the setup sheet (saved and printed), the card check
    // and Exit of the stored menu.
    ASSERT_EQ(file->Count(), 5);
    EXPECT_EQ(file->Items(0)->Name(), "DisplayPCI");
    EXPECT_EQ(file->Items(0)->Caption(), "Display Tavlen Cards Installed");
    EXPECT_EQ(file->Items(1), form->SaveSetupSheet1);
    EXPECT_EQ(file->Items(2), form->PrintSetupSheet1);
    EXPECT_EQ(file->Items(3), form->CheckCard1);
    EXPECT_EQ(file->Items(4), form->Exit2);
    EXPECT_EQ(file->Items(4)->Caption(), "&Exit");
}

// The list is made once: a card that goes away later is still listed when
// the window comes back.
TEST_F(CardList, MenuItemShowsTheClosedWindowAgainUnchanged) {
    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    ASSERT_NO_FATAL_FAILURE(Start());
    TPCIForm* list = List();
    ASSERT_NE(list, nullptr);
    const QStringList before = Shown(list->PCIMemo);
    ASSERT_EQ(before, (QStringList{"Tavlen", "Base Address: 0300"}));

    list->CloseButton->Click();
    Settle();
    EXPECT_FALSE(list->Visible());
    EXPECT_FALSE(list->Showing());

    std::filesystem::remove_all(tree.Device("0000:00:05.0"));
    ASSERT_NE(DisplayItem(), nullptr);
    DisplayItem()->Click();
    Settle();
    EXPECT_EQ(List(), list);
    EXPECT_TRUE(list->Visible());
    EXPECT_TRUE(list->Showing());
    EXPECT_EQ(Shown(list->PCIMemo), before);
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Tavlen Series Settings Program");
}

// Run in their own processes, with LD_LIBRARY_PATH naming a driver library
// that lacks one entry point (see CMakeLists.txt); filtered out of the main
// run.
TEST_F(CardList, LibraryWithoutCountListsNoCard) {
    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    ASSERT_NO_FATAL_FAILURE(Start());
    // The library in use really is the one without the count.
    ASSERT_FALSE(LLKOBRIX::DriverLibraryLoaded);
    ASSERT_EQ(LLKOBRIX::GetNumCards, nullptr);
    ASSERT_NE(LLKOBRIX::QueryCardInfo, nullptr);

    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Shown(List()->PCIMemo), kNotFound);
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "No Tavlen Series Card Found");
}

// Run in its own process with LD_LIBRARY_PATH naming a library that counts
// 2^31 - 1 cards, every one a Tavlen (HugeCount.cpp): the list asks about
// the first MaxListedCards and says how many it left out, and the program
// goes on.
TEST_F(CardList, HugeCountIsCappedWithALineForTheRest) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(LLKOBRIX::GetNumCards, nullptr);
    ASSERT_EQ(LLKOBRIX::GetNumCards(), INT32_MAX) << "the library in use is not the huge one";
    const QStringList shown = Shown(List()->PCIMemo);
    ASSERT_EQ(shown.size(), 2 * MaxListedCards + 1);
    EXPECT_EQ(shown[0], "Tavlen");
    EXPECT_EQ(shown[1], "Base Address: 1000");
    EXPECT_EQ(shown[2 * MaxListedCards - 1],
              "Base Address: " + IntToHex(0x1000 + 0x20 * (MaxListedCards - 1), 4));
    EXPECT_EQ(shown.last(), NotExaminedLine(INT32_MAX - MaxListedCards));
    const QStringList listed = form->SetSup->CardListLines();
    ASSERT_EQ(listed.size(), MaxListedCards + 1);
    EXPECT_EQ(listed.last(), shown.last());
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Tavlen Series Settings Program");
    const TCheckFacts facts = form->SetSup->CardCheckFacts();
    EXPECT_EQ(facts.Cards.size(), std::size_t(MaxListedCards));
    EXPECT_FALSE(facts.ListStale);
}

// The count is used as the library gave it, whether or not the other names
// were all there.
TEST_F(CardList, LibraryLackingALaterNameStillListsTheCard) {
    tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_FALSE(LLKOBRIX::DriverLibraryLoaded);
    ASSERT_NE(LLKOBRIX::GetNumCards, nullptr);

    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Shown(List()->PCIMemo), (QStringList{"Tavlen", "Base Address: 0300"}));
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Tavlen Series Settings Program");
}

} // namespace
