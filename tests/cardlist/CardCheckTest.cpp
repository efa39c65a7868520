// "Why is my card not listed?": the checklist the program makes from what
// the driver library says of each fake tree, the window the Help menu opens,
// and the checklist with a library that lacks the diagnostics.

#include "CardListFixture.h"
#include "common/CaseNames.h"

#include "SetupCtrls/support/CardCheck.h"
#include "SetupCtrls/support/CheckForm.h"

#include <filesystem>

// gtest finds this beside the type, for readable failures.
void PrintTo(const TCheckLine& line, std::ostream* os) {
    *os << "\n  " << CheckMarkText(line.Mark).toStdString() << " " << line.Level << " "
        << line.Statement.toStdString();
}

namespace {

using cases::PrintTo;

using namespace cardlist;
namespace fs = std::filesystem;

// A line as the table writes it: %TREE% stands for the PCI folder in use,
// %LIB% for the driver library's file.
struct Expected {
    TCheckMark Mark;
    int Level;
    const char* Statement;
};

constexpr TCheckMark P = cmPassed, F = cmFailed, NA = cmNotAvailable;

struct CheckCase {
    const char* name;
    std::function<void(CardList&)> Setup;
    std::vector<Expected> Lines;
    // Stand in for a library that the loader could not find.
    bool LibraryMissing = false;
};

// What the binding gives when the library cannot be loaded: no file, the
// loader's reason, no entry point, so no list either.
TCheckFacts MissingLibraryFacts() {
    TCheckFacts facts;
    facts.LibraryName = KOBRIX_SONAME;
    facts.LoadError = "libkobrix.so.1: cannot open shared object file: No such file or directory";
    facts.ListAvailable = true;
    return facts;
}

const char* const kLibraryLoaded = "The driver library %LIB% is loaded, with all 33 entry points.";
const char* const kTreeReadable = "The PCI tree %TREE% can be read.";
const char* const kNoneFound = "The installed-card list shows No Card Found.";
const char* const kNoMakerCard = "No card with vendor ID 1F0E is on the bus.";
const char* const kOneCard = "1 card with vendor ID 1F0E on the bus.";
const char* const kSlot5Tavlen = "Slot 0000:00:05.0: device 0C40, a Tavlen.";
const char* const kEnabled = "Is enabled by the kernel.";
const char* const kNoDriver = "No kernel driver is bound to it; none is needed.";

const CheckCase kCases[] = {
    {"ExamplesTree",
     [](CardList& t) {
         t.root = EXAMPLES_PCI_PATH;
         t.vendor = nullptr;
     },
     {{P, 0, kLibraryLoaded},
      {P, 0, kTreeReadable},
      {P, 0, "2 cards with vendor ID FFFF on the bus."},
      {F, 1, "Slot 0000:00:03.0: device 0C41, another model."},
      {P, 1, kSlot5Tavlen},
      {P, 1, "Has an I/O range at 0300."},
      {P, 1, kEnabled},
      {P, 1, kNoDriver},
      {P, 0, "The installed-card list shows 1 card: Tavlen, Base Address: 0300."}}},
    {"EmptyTree",
     [](CardList&) {},
     {{P, 0, kLibraryLoaded}, {P, 0, kTreeReadable}, {F, 0, kNoMakerCard}, {F, 0, kNoneFound}}},
    {"TreeMissing",
     [](CardList& t) { t.root = t.tree.Root() / "absent"; },
     {{P, 0, kLibraryLoaded},
      {F, 0, "The PCI tree %TREE% has no devices folder."},
      {F, 0, kNoMakerCard},
      {F, 0, kNoneFound}}},
    {"DevicesIsAFile",
     [](CardList& t) {
         t.root = t.tree.Root() / "odd";
         fs::create_directories(*t.root);
         fakepci::WriteFile(*t.root / "devices", "x");
     },
     {{P, 0, kLibraryLoaded},
      {F, 0, "The PCI tree %TREE% has no devices folder."},
      {F, 0, kNoMakerCard},
      {F, 0, kNoneFound}}},
    // Listed by its memory BAR, as the list does, but the checklist says
    // what the card lacks.
    {"CardWithoutIoRange",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, {Bar{0xFEBF0000, 0xFEBF0FFF, kMem32}});
     },
     {{P, 0, kLibraryLoaded},
      {P, 0, kTreeReadable},
      {P, 0, kOneCard},
      {P, 1, kSlot5Tavlen},
      {F, 1, "Has no I/O range assigned."},
      {P, 1, kEnabled},
      {P, 1, kNoDriver},
      {P, 0, "The installed-card list shows 1 card: Tavlen, Base Address: FEBF0000."}}},
    {"DisabledCardWithDriver",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         t.tree.SetEnable("0000:00:05.0", "0\n");
         t.tree.BindDriver("0000:00:05.0", "uio_pci_generic");
     },
     {{P, 0, kLibraryLoaded},
      {P, 0, kTreeReadable},
      {P, 0, kOneCard},
      {P, 1, kSlot5Tavlen},
      {P, 1, "Has an I/O range at 0300."},
      {F, 1, "Is not enabled by the kernel."},
      {P, 1, "Kernel driver uio_pci_generic is bound to it."},
      {P, 0, "The installed-card list shows 1 card: Tavlen, Base Address: 0300."}}},
    {"OtherModelOnly",
     [](CardList& t) { t.tree.Add("0000:00:03.0", kMaker, kOtherModel, IoAt(0x200)); },
     {{P, 0, kLibraryLoaded},
      {P, 0, kTreeReadable},
      {P, 0, kOneCard},
      {F, 1, "Slot 0000:00:03.0: device 0C41, another model."},
      {F, 0, kNoneFound}}},
    {"UnreadableDeviceFile",
     [](CardList& t) {
         t.tree.AddRaw("0000:00:04.0", "0x1f0e\n", "0xzz40\n", fakepci::ResourceText(IoAt(0x300)));
     },
     {{P, 0, kLibraryLoaded},
      {P, 0, kTreeReadable},
      {P, 0, kOneCard},
      {F, 1, "Slot 0000:00:04.0: the device ID cannot be read."},
      {F, 0, kNoneFound}}},
    {"VendorSettingMalformed",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         t.vendor = "zz";
     },
     {{P, 0, kLibraryLoaded},
      {P, 0, kTreeReadable},
      {F, 0, "KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted."},
      {F, 0, kNoneFound}}},
    {"MissingLibrary",
     [](CardList&) {},
     {{F, 0,
       "The driver library libkobrix.so.1 could not be loaded: libkobrix.so.1: cannot open shared "
       "object file: No such file or directory."},
      {NA, 0, "The PCI tree: not available from this driver library."},
      {NA, 0, "The maker's cards on the bus: not available from this driver library."},
      {F, 0, kNoneFound}},
     true},
};

class CardCheck : public CardList {
protected:
    std::vector<TCheckLine> Expand(const std::vector<Expected>& lines) const {
        const String tree = QString::fromStdString((root ? *root : this->tree.Root()).string());
        std::vector<TCheckLine> result;
        for (const Expected& e : lines) {
            String text = String(e.Statement).replace("%TREE%", tree);
            text.replace("%LIB%", LLKOBRIX::DriverLibraryFile);
            result.push_back({e.Mark, e.Level, text, String()});
        }
        return result;
    }

    // The advice is there exactly for the failed checks; the rest compares
    // whole.
    static std::vector<TCheckLine> WithoutAdvice(std::vector<TCheckLine> lines) {
        for (TCheckLine& line : lines) {
            EXPECT_EQ(line.Advice.isEmpty(), line.Mark != cmFailed) << line.Statement.toStdString();
            line.Advice.clear();
        }
        return lines;
    }
};

class CardCheckCases : public CardCheck, public testing::WithParamInterface<CheckCase> {};

TEST_P(CardCheckCases, LinesOfTheChecklist) {
    const CheckCase& c = GetParam();
    c.Setup(*this);
    ASSERT_NO_FATAL_FAILURE(Start());
    const TCheckFacts facts =
        c.LibraryMissing ? MissingLibraryFacts() : form->SetSup->CardCheckFacts();
    EXPECT_EQ(WithoutAdvice(CardCheckList(facts)), Expand(c.Lines));
}

INSTANTIATE_TEST_SUITE_P(Trees, CardCheckCases, testing::ValuesIn(kCases), RowName());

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
    TMenuItem* help = form->Help1;
    ASSERT_EQ(help->Count(), 3);
    EXPECT_EQ(help->Items(0), form->Howtousethisprogram1);
    EXPECT_EQ(help->Items(1), form->TechnicalSupport1);
    EXPECT_EQ(help->Items(2)->Caption(), "&Why is my card not listed?");
    EXPECT_EQ(form->SetSup->CheckForm(), nullptr) << "made before it was asked for";

    help->Items(2)->Click();
    Settle();
    TCheckForm* check = form->SetSup->CheckForm();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Caption(), "Why is my card not listed?");
    EXPECT_EQ(check->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(check->Showing());
    EXPECT_TRUE(check->CloseButton->Default());
    EXPECT_TRUE(check->CloseButton->Cancel());
    const String shown = check->CheckRich->PlainText();
    EXPECT_TRUE(shown.contains("\u2714 passed  Has an I/O range at 0300.")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("\u2718 FAILED")) << shown.toStdString();

    check->CloseButton->Click();
    Settle();
    EXPECT_FALSE(check->Showing());
    fs::remove_all(tree.Device("0000:00:05.0"));
    help->Items(2)->Click();
    Settle();
    EXPECT_EQ(form->SetSup->CheckForm(), check);
    EXPECT_TRUE(check->Showing());
    EXPECT_TRUE(check->CheckRich->PlainText().contains(
        "\u2718 FAILED  No card with vendor ID 1F0E is on the bus."))
        << check->CheckRich->PlainText().toStdString();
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
