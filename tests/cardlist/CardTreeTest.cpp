// One table of fake PCI trees, and for each what the installed-card window,
// the header, the checklist and the setup sheet's card section say. All four
// come from the one list the program makes at start, so a tree on which any
// two of them disagree fails its row.

#include "CardListFixture.h"
#include "common/CaseNames.h"

#include "card/CardCheck.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// gtest finds this beside the type, for readable failures.
void PrintTo(const TCheckLine& line, std::ostream* os);

namespace {

using namespace cardlist;
using cases::PrintTo;
namespace fs = std::filesystem;

constexpr TCheckMark P = cmPassed, F = cmFailed, NA = cmNotAvailable, N = cmNote;

// A line as the table writes it: %TREE% stands for the PCI folder in use,
// %LIB% for the driver library's file.
struct Expected {
    TCheckMark Mark;
    int Level;
    const char* Statement;
};

const QStringList kOneAt300{"Tavlen", "Base Address: 0300"};
// The sheet gives each card on one line.
const QStringList kOneAt300Line{"Tavlen, Base Address: 0300"};
const QStringList kNotFound{"No Card Found"};
const QStringList kNotFoundShown{"No Card Found", "Help > Why is my card not listed? says why."};
const char* const kFound = "Tavlen Series Settings Program";
const char* const kNoneFoundHeader = "No Tavlen Series Card Found";

const Expected kLibrary{P, 0, "The driver library %LIB% is loaded, with all 33 entry points."};
const Expected kReadable{P, 0, "The PCI tree \"%TREE%\" can be read."};
const Expected kOneCard{P, 0, "1 card with vendor ID 1F0E on the bus."};
const Expected kTavlenIn5{P, 1, "Slot 0000:00:05.0: device 0C40, model Tavlen."};
const Expected kIo300{P, 1, "Has an I/O range at 0300."};
const Expected kEnabled{P, 1, "Is enabled by the kernel."};
const Expected kNoDriver{P, 1, "No kernel driver is bound to it; none is needed."};
const Expected kListsOne{P, 0, "The installed-card list shows 1 card: Tavlen, Base Address: 0300."};
// Why the list is empty is a failed check above it.
const Expected kListsNone{
    F, 0, "The installed-card list shows No Card Found, for the failed checks above."};
const Expected kNoCardOnBus{F, 0, "No card with vendor ID 1F0E is on the bus."};
const Expected kNotLookedFor{
    NA, 0, "The maker's cards on the bus: not available, as the PCI tree cannot be read."};

struct TreeRow {
    const char* name;
    std::function<void(CardList&)> Setup;
    QStringList Window;
    const char* Header;
    std::vector<Expected> Check;
    QStringList Sheet;
    // The row is about what a user other than root may read.
    bool NonRoot = false;
    // What the advice of a failed line says, with %TREE% as above.
    const char* AdviceSays = nullptr;
};

// A device at slot 0000:00:05.0 whose vendor file is written by `make`.
std::function<void(CardList&)> MalformedVendor(std::function<void(const fs::path&)> make) {
    return [make](CardList& t) {
        t.tree.AddRaw("0000:00:05.0", std::nullopt, "0x0c40\n", fakepci::ResourceText(IoAt(0x300)));
        make(t.tree.Device("0000:00:05.0") / "vendor");
    };
}

std::function<void(const fs::path&)> Holding(std::string text) {
    return [text](const fs::path& file) { fakepci::WriteFile(file, text); };
}

// A vendor file that can be read but holds no vendor ID: no rights would
// help, so it is told apart from one that could not be read, and named.
const std::vector<Expected> kMalformedVendorCheck{
    kLibrary,
    kReadable,
    kNoCardOnBus,
    {F, 0,
     "1 device folder of the PCI tree has no vendor ID that can be read, so a card there is not "
     "counted: \"%TREE%/devices/0000:00:05.0/vendor\" is missing, is not a file, or does not "
     "hold a vendor ID."},
    kListsNone};
const char* const kCheckVendorFile = "Check \"%TREE%/devices/0000:00:05.0/vendor\": the kernel";

void Unreadable(const fs::path& path) {
    fs::permissions(path, fs::perms::none);
}

const TreeRow kRows[] = {
    {"OneTavlen",
     [](CardList& t) { t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300)); },
     kOneAt300,
     kFound,
     {kLibrary, kReadable, kOneCard, kTavlenIn5, kIo300, kEnabled, kNoDriver, kListsOne},
     kOneAt300Line},
    // The firmware left the I/O range unplaced: the kernel shows it at 0.
    // The card has no address, so it is not listed, and the memory BAR0 does
    // not stand in for the range.
    {"UnassignedIoRange",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen,
                    {Bar{0xFEBF0000, 0xFEBF0FFF, kMem32}, Bar{0, 0x1f, kIo}});
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      {F, 1, "Its I/O range is not assigned, so it is not listed."},
      kEnabled,
      kNoDriver,
      kListsNone},
     kNotFound},
    {"BaseAbove32Bits",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, {Bar{0x800000000, 0x800003FFF, kMem64}});
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      {F, 1,
       "Its memory range starts above 32 bits, which the driver library cannot report, so it is "
       "not listed."},
      kEnabled,
      kNoDriver,
      kListsNone},
     kNotFound},
    // Listed by its memory BAR; the checklist fails the card, as no working
    // card of the model decodes only memory, and says what that means.
    {"MemoryRangeOnly",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, {Bar{0xFEBF0000, 0xFEBF0FFF, kMem32}});
     },
     {"Tavlen", "Base Address: FEBF0000"},
     kFound,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      {F, 1,
       "Has no I/O range, only a memory range at FEBF0000: a working Tavlen card decodes I/O "
       "ports, so this one is damaged or is another device with the same IDs."},
      kEnabled,
      kNoDriver,
      {P, 0, "The installed-card list shows 1 card: Tavlen, Base Address: FEBF0000."}},
     {"Tavlen, Base Address: FEBF0000"},
     false,
     "Reseat the card or try another slot; if it still shows no I/O range, ask the maker's "
     "technical support"},
    // Another model is information: the first failed line is the list's.
    {"OtherModelOnly",
     [](CardList& t) { t.tree.Add("0000:00:03.0", kMaker, kOtherModel, IoAt(0x200)); },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      {N, 1, "Slot 0000:00:03.0: device 0C41, another model; only Tavlen cards are listed."},
      {F, 0,
       "The installed-card list shows No Card Found: no Tavlen card is on the bus, only 1 card "
       "of another model."}},
     kNotFound,
     false,
     "Seat a Tavlen card firmly in a PCI slot, then press Rescan."},
    {"OtherModelBesideTavlen",
     [](CardList& t) {
         t.tree.Add("0000:00:03.0", kMaker, kOtherModel, IoAt(0x200));
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
     },
     kOneAt300,
     kFound,
     {kLibrary,
      kReadable,
      {P, 0, "2 cards with vendor ID 1F0E on the bus."},
      {N, 1, "Slot 0000:00:03.0: device 0C41, another model; only Tavlen cards are listed."},
      kTavlenIn5,
      kIo300,
      kEnabled,
      kNoDriver,
      kListsOne},
     kOneAt300Line},
    {"TwoTavlensInSlotOrder",
     [](CardList& t) {
         t.tree.Add("0000:00:09.0", kMaker, kTavlen, IoAt(0x310));
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
     },
     {"Tavlen", "Base Address: 0300", "Tavlen", "Base Address: 0310"},
     kFound,
     {kLibrary,
      kReadable,
      {P, 0, "2 cards with vendor ID 1F0E on the bus."},
      kTavlenIn5,
      kIo300,
      kEnabled,
      kNoDriver,
      {P, 1, "Slot 0000:00:09.0: device 0C40, model Tavlen."},
      {P, 1, "Has an I/O range at 0310."},
      kEnabled,
      kNoDriver,
      {P, 0,
       "The installed-card list shows 2 cards: Tavlen, Base Address: 0300; Tavlen, Base "
       "Address: 0310."}},
     {"Tavlen, Base Address: 0300", "Tavlen, Base Address: 0310"}},
    // The card's resource file is the user's, but the user may not read it.
    {"TavlenUnreadableToTheUser",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         Unreadable(t.tree.Device("0000:00:05.0") / "resource");
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      {F, 1, "Its resource file cannot be read: permission denied, so it is not listed."},
      kEnabled,
      kNoDriver,
      kListsNone},
     kNotFound,
     true},
    // A link where the card's file belongs is not followed, even to a file
    // that holds what it should; a device node there is not opened.
    {"ResourceFileIsALink",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         const fs::path file = t.tree.Device("0000:00:05.0") / "resource";
         fs::rename(file, t.tree.Root() / "resource-elsewhere");
         fs::create_symlink(t.tree.Root() / "resource-elsewhere", file);
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      {F, 1,
       "Its resource file cannot be read: it is not a regular file (a link or a device stands "
       "in its place), so it is not listed."},
      kEnabled,
      kNoDriver,
      kListsNone},
     kNotFound,
     false,
     "Check %TREE%/devices/0000:00:05.0/resource in the PCI tree"},
    {"EnableFileIsALinkToADevice",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         const fs::path file = t.tree.Device("0000:00:05.0") / "enable";
         fs::remove(file);
         fs::create_symlink("/dev/zero", file);
     },
     kOneAt300,
     kFound,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      kIo300,
      {F, 1,
       "Whether it is enabled cannot be read: it is not a regular file (a link or a device "
       "stands in its place)."},
      kNoDriver,
      kListsOne},
     kOneAt300Line},
    // A device folder whose vendor cannot be read may be the card.
    {"DeviceFolderUnreadableToTheUser",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         Unreadable(t.tree.Device("0000:00:05.0") / "vendor");
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kNoCardOnBus,
      {F, 0, "1 device folder of the PCI tree could not be read, so a card there is not counted."},
      kListsNone},
     kNotFound,
     true,
     "Run the program as a user who may read the folders under %TREE%/devices"},
    {"VendorFileOfGarbage", MalformedVendor(Holding("tavlen\n")), kNotFoundShown, kNoneFoundHeader,
     kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    {"VendorFileOfBinary", MalformedVendor(Holding(std::string("\0\xff\x1f\x0e", 4))),
     kNotFoundShown, kNoneFoundHeader, kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    {"VendorFileOfAnEmptyLine", MalformedVendor(Holding("\n")), kNotFoundShown, kNoneFoundHeader,
     kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    {"VendorFileOfOneMegabyteLine", MalformedVendor(Holding(std::string(1 << 20, '1') + "\n")),
     kNotFoundShown, kNoneFoundHeader, kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    // Opening a FIFO for reading would wait for a writer that never comes.
    {"VendorFileIsAFifo",
     MalformedVendor([](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }),
     kNotFoundShown, kNoneFoundHeader, kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    {"VendorFileIsAFolder",
     MalformedVendor([](const fs::path& file) { fs::create_directory(file); }), kNotFoundShown,
     kNoneFoundHeader, kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    {"VendorFileIsALinkLoop",
     MalformedVendor([](const fs::path& file) { fs::create_symlink("vendor", file); }),
     kNotFoundShown, kNoneFoundHeader, kMalformedVendorCheck, kNotFound, false, kCheckVendorFile},
    {"TreeDeniedToTheUser",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         Unreadable(t.tree.Root() / "devices");
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      {F, 0, "The PCI tree \"%TREE%\" cannot be read: permission denied."},
      kNotLookedFor,
      kListsNone},
     kNotFound,
     true},
    {"MalformedResource",
     [](CardList& t) {
         t.tree.AddRaw("0000:00:05.0", "0x1f0e\n", "0x0c40\n", "not a resource file\n");
         t.tree.SetEnable("0000:00:05.0", "1\n");
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      {F, 1,
       "Its resource file cannot be read: it does not hold what it should, so it is not listed."},
      kEnabled,
      kNoDriver,
      kListsNone},
     kNotFound},
    {"MalformedDeviceFile",
     [](CardList& t) {
         t.tree.AddRaw("0000:00:04.0", "0x1f0e\n", "0xzz40\n", fakepci::ResourceText(IoAt(0x300)));
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      kOneCard,
      {F, 1, "Slot 0000:00:04.0: the device ID cannot be read: it does not hold what it should."},
      kListsNone},
     kNotFound},
    {"DisabledCardWithDriver",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         t.tree.SetEnable("0000:00:05.0", "0\n");
         t.tree.BindDriver("0000:00:05.0", "uio_pci_generic");
     },
     kOneAt300,
     kFound,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      kIo300,
      {F, 1, "Is not enabled by the kernel."},
      {P, 1, "Kernel driver uio_pci_generic is bound to it."},
      kListsOne},
     kOneAt300Line},
    // A driver link to itself is not a driver named "driver".
    {"DriverLinkToItself",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         fs::create_symlink("driver", t.tree.Device("0000:00:05.0") / "driver");
     },
     kOneAt300,
     kFound,
     {kLibrary,
      kReadable,
      kOneCard,
      kTavlenIn5,
      kIo300,
      kEnabled,
      {F, 1, "Its kernel driver cannot be read: the driver link leads to no driver."},
      kListsOne},
     kOneAt300Line},
    // An empty folder and a missing one: no tree was looked at, so nothing
    // is said about cards on the bus.
    {"EmptyFolder",
     [](CardList& t) {
         t.root = t.tree.Root() / "empty";
         fs::create_directories(*t.root);
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      {F, 0, "The PCI tree \"%TREE%\" has no devices folder."},
      kNotLookedFor,
      kListsNone},
     kNotFound},
    {"NoFolder",
     [](CardList& t) { t.root = t.tree.Root() / "absent"; },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary, {F, 0, "The PCI tree \"%TREE%\" does not exist."}, kNotLookedFor, kListsNone},
     kNotFound},
    {"PlainFileForAFolder",
     [](CardList& t) {
         t.root = t.tree.Root() / "plain";
         fakepci::WriteFile(*t.root, "not a tree\n");
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary, {F, 0, "The PCI tree \"%TREE%\" is not a folder."}, kNotLookedFor, kListsNone},
     kNotFound},
    // A devices folder that leads back to itself is no tree at all.
    {"DevicesLoop",
     [](CardList& t) {
         t.root = t.tree.Root() / "loop";
         fs::create_directories(*t.root);
         fs::create_directory_symlink("devices", *t.root / "devices");
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      {F, 0, "The PCI tree \"%TREE%\" cannot be read as a PCI tree."},
      kNotLookedFor,
      kListsNone},
     kNotFound},
    {"VendorSettingMalformed",
     [](CardList& t) {
         t.tree.Add("0000:00:05.0", kMaker, kTavlen, IoAt(0x300));
         t.vendor = "zz";
     },
     kNotFoundShown,
     kNoneFoundHeader,
     {kLibrary,
      kReadable,
      {F, 0, "KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted."},
      kListsNone},
     kNotFound},
};

// The sheet's card section: the lines between its heading and the next.
QStringList SheetCards(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "pdftotext did not start; scripts/deps.sh installs poppler-utils";
        return {};
    }
    process.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    const qsizetype from = lines.indexOf("Installed cards");
    const qsizetype to = lines.indexOf("Where the settings are on the card");
    if (from < 0 || to < from)
        return {"<no card section>"};
    QStringList cards;
    for (qsizetype i = from + 1; i < to; ++i)
        if (!lines[i].trimmed().isEmpty())
            cards.append(lines[i].trimmed());
    return cards;
}

class CardTree : public CardList, public testing::WithParamInterface<TreeRow> {
protected:
    String Expand(const char* text) const {
        const String folder = QString::fromStdString((root ? *root : tree.Root()).string());
        return String(text).replace("%TREE%", folder).replace("%LIB%", LLKOBRIX::DriverLibraryFile);
    }
    std::vector<TCheckLine> Expand(const std::vector<Expected>& lines) const {
        std::vector<TCheckLine> result;
        for (const Expected& e : lines)
            result.push_back({e.Mark, e.Level, Expand(e.Statement), String()});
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

TEST_P(CardTree, WindowHeaderChecklistAndSheetSayTheSame) {
    const TreeRow& row = GetParam();
    if (row.NonRoot && geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root; the cardlist_as_user test runs this row "
                        "as a user of its own";
    row.Setup(*this);
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Shown(List()->PCIMemo), row.Window);
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), row.Header);
    const std::vector<TCheckLine> check = CardCheckList(form->SetSup->CardCheckFacts());
    EXPECT_EQ(WithoutAdvice(check), Expand(row.Check));
    if (row.AdviceSays) {
        const String says = Expand(row.AdviceSays);
        EXPECT_TRUE(std::any_of(check.begin(), check.end(),
                                [&](const TCheckLine& l) { return l.Advice.contains(says); }))
            << "no advice says: " << says.toStdString();
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("sheet.pdf");
    ASSERT_TRUE(form->SaveSetupSheet(pdf));
    EXPECT_EQ(SheetCards(pdf), row.Sheet);

    // So that the tree can be cleared away.
    std::error_code ec;
    fs::permissions(tree.Root() / "devices", fs::perms::owner_all, fs::perm_options::add, ec);
}

INSTANTIATE_TEST_SUITE_P(Trees, CardTree, testing::ValuesIn(kRows), RowName());

} // namespace
