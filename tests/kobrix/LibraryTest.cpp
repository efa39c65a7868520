// The driver library's two working entry points on fake PCI trees, checked
// against lspci where the tree is well-formed, and on this machine's own tree.

#include "FakePci.h"
#include "common/CaseNames.h"
#include "kobrix/PciSysfs.h"
#include "kobrix/kobrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace fakepci;

namespace {

using cases::PrintTo;

constexpr uint16_t kMaker = KOBRIX_DEFAULT_VENDOR_ID;
constexpr uint16_t kTavlen = 0x0C40;

struct Card {
    uint32_t DeviceId;
    uint32_t Base;
    bool operator==(const Card&) const = default;
};

std::ostream& operator<<(std::ostream& os, const std::optional<Card>& c) {
    if (!c)
        return os << "(query fails)";
    return os << std::hex << "{device 0x" << c->DeviceId << ", base 0x" << c->Base << "}";
}

constexpr uint32_t kUntouched = 0xDEADBEEF;

// A failing query must leave both out-values as they were.
std::optional<Card> Query(int32_t index) {
    uint32_t device = kUntouched, base = kUntouched;
    if (QueryCardInfo(index, &device, &base, nullptr, nullptr) != 0)
        return Card{device, base};
    EXPECT_EQ(device, kUntouched) << "index " << index;
    EXPECT_EQ(base, kUntouched) << "index " << index;
    return std::nullopt;
}

std::vector<std::optional<Card>> QueryAll() {
    std::vector<std::optional<Card>> cards;
    const int32_t n = GetNumCards();
    for (int32_t i = 0; i < n; ++i)
        cards.push_back(Query(i));
    return cards;
}

// ---- the table ------------------------------------------------------------

struct TreeCase {
    const char* name;
    void (*Build)(Tree&);
    std::vector<std::optional<Card>> Expected;
};

const Bar kIo300{0x300, 0x31f, kIo};

const TreeCase kTreeCases[] = {
    {"NoDevicesAtAll", [](Tree&) {}, {}},
    {
        "OnlyOtherVendors",
        [](Tree& t) {
            t.Add("0000:00:00.0", 0x8086, 0x0d57, {});
            t.Add("0000:00:05.0", 0x1234, kTavlen, {kIo300});
        },
        {},
    },
    {
        "OneTavlenAtIo300",
        [](Tree& t) {
            t.Add("0000:00:00.0", 0x8086, 0x0d57, {});
            t.Add("0000:00:05.0", kMaker, kTavlen, {kIo300});
        },
        {Card{kTavlen, 0x300}},
    },
    // Made in reverse order: the index follows the slot, not the folder order.
    {
        "TwoCardsInSlotOrder",
        [](Tree& t) {
            t.Add("0000:03:00.0", kMaker, kTavlen, {kIo300});
            t.Add("0000:01:00.0", kMaker, kTavlen, {{0x280, 0x29f, kIo}});
        },
        {Card{kTavlen, 0x280}, Card{kTavlen, 0x300}},
    },
    {
        "AnotherModelFirst",
        [](Tree& t) {
            t.Add("0000:00:06.0", kMaker, kTavlen, {kIo300});
            t.Add("0000:00:04.0", kMaker, 0x0C41, {{0x200, 0x21f, kIo}});
        },
        {Card{0x0C41, 0x200}, Card{kTavlen, 0x300}},
    },
    {
        "MemoryBarOnlyAboveFFFF",
        [](Tree& t) {
            t.Add("0000:00:05.0", kMaker, kTavlen, {{0xFEBF0000, 0xFEBF0FFF, kMem32}});
        },
        {Card{kTavlen, 0xFEBF0000}},
    },
    {
        "IoBarBehindMemoryBarWins",
        [](Tree& t) {
            t.Add("0000:00:05.0", kMaker, kTavlen,
                  {{0xFEBF0000, 0xFEBF0FFF, kMem32}, {}, {0xE000, 0xE01F, kIo}});
        },
        {Card{kTavlen, 0xE000}},
    },
    {
        "IoBaseAboveFFFF",
        [](Tree& t) {
            t.Add("0000:00:05.0", kMaker, kTavlen, {{0x1E000, 0x1E01F, kIo}});
        },
        {Card{kTavlen, 0x1E000}},
    },
    // Listed, but its base cannot be told in 32 bits: the query fails rather
    // than report the low half.
    {
        "Bar64AboveFourGiB",
        [](Tree& t) {
            t.Add("0000:00:01.0", kMaker, kTavlen, {{0x4000000000, 0x400007ffff, kMem64}});
            t.Add("0000:00:02.0", kMaker, kTavlen, {kIo300});
        },
        {std::nullopt, Card{kTavlen, 0x300}},
    },
    {
        "Bar64AboveFourGiBButAnIoBar",
        [](Tree& t) {
            t.Add("0000:00:01.0", kMaker, kTavlen,
                  {{0x4000000000, 0x400007ffff, kMem64}, {}, kIo300});
        },
        {Card{kTavlen, 0x300}},
    },
    {
        "NoBarInUse",
        [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, {}); },
        {std::nullopt},
    },
};

// Broken files: lspci has nothing to say about these.
const TreeCase kBrokenTreeCases[] = {
    // Each broken card fails on its own; the good ones around it stay.
    {
        "BrokenCardsAmongGoodOnes",
        [](Tree& t) {
            const std::string good = ResourceText({kIo300});
            const std::string maker = IdText(kMaker);
            t.AddRaw("0000:00:01.0", maker, "0xzz40\n", good);
            t.AddRaw("0000:00:02.0", maker, std::nullopt, good);
            t.AddRaw("0000:00:03.0", maker, IdText(kTavlen), std::nullopt);
            t.AddRaw("0000:00:04.0", maker, IdText(kTavlen), "0x300 0x31f\n");
            t.AddRaw("0000:00:05.0", maker, IdText(kTavlen), good);
            t.AddRaw("0000:00:06.0", maker, IdText(kTavlen), good.substr(0, good.size() - 1));
            t.AddRaw("0000:00:07.0", maker, "0x10c40\n", good);
            t.AddRaw("0000:00:08.0", maker, IdText(kTavlen), "");
            // A folder where a file belongs: open works, read must not be tried.
            t.AddRaw("0000:00:09.0", maker, IdText(kTavlen), std::nullopt);
            std::filesystem::create_directory(t.Device("0000:00:09.0") / "resource");
            t.AddRaw("0000:00:0a.0", maker, IdText(kTavlen), good);
        },
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Card{kTavlen, 0x300}, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, Card{kTavlen, 0x300}},
    },
    // An I/O range the firmware did not assign: the kernel shows it at 0 or
    // marks it unset. The card answers at no port, so it has no base, and
    // its memory BAR0 does not stand in.
    {
        "UnassignedIoRangesAreNoBase",
        [](Tree& t) {
            t.Add("0000:00:01.0", kMaker, kTavlen,
                  {{0xFEBF0000, 0xFEBF0FFF, kMem32}, {0, 0x1f, kIo}});
            t.Add("0000:00:02.0", kMaker, kTavlen, {{0x300, 0x31f, kIo | 0x20000000}});
            t.Add("0000:00:03.0", kMaker, kTavlen, {kIo300});
        },
        {std::nullopt, std::nullopt, Card{kTavlen, 0x300}},
    },
    // A link where a file of a device folder belongs is not followed, even
    // to a file that holds just what the file should; a device node there
    // is not opened. The card at 0000:00:01.0 is not counted at all.
    {
        "LinksAndDevicesWhereFilesBelong",
        [](Tree& t) {
            const std::string good = ResourceText({kIo300});
            WriteFile(t.Root() / "maker", IdText(kMaker));
            WriteFile(t.Root() / "tavlen", IdText(kTavlen));
            WriteFile(t.Root() / "resource", good);
            t.AddRaw("0000:00:01.0", std::nullopt, IdText(kTavlen), good);
            std::filesystem::create_symlink(t.Root() / "maker",
                                            t.Device("0000:00:01.0") / "vendor");
            t.AddRaw("0000:00:02.0", IdText(kMaker), std::nullopt, good);
            std::filesystem::create_symlink("../../tavlen", t.Device("0000:00:02.0") / "device");
            t.AddRaw("0000:00:03.0", IdText(kMaker), IdText(kTavlen), std::nullopt);
            std::filesystem::create_symlink(t.Root() / "resource",
                                            t.Device("0000:00:03.0") / "resource");
            t.AddRaw("0000:00:04.0", IdText(kMaker), std::nullopt, good);
            std::filesystem::create_symlink("/dev/zero", t.Device("0000:00:04.0") / "device");
            t.AddRaw("0000:00:05.0", IdText(kMaker), IdText(kTavlen), good);
        },
        {std::nullopt, std::nullopt, std::nullopt, Card{kTavlen, 0x300}},
    },
    // A card is a card only if its vendor can be read as the maker's.
    {
        "UnreadableVendorsAreNotCards",
        [](Tree& t) {
            const std::string good = ResourceText({kIo300});
            t.AddRaw("0000:00:01.0", std::nullopt, IdText(kTavlen), good);
            t.AddRaw("0000:00:02.0", "0xfffff\n", IdText(kTavlen), good);
            t.AddRaw("0000:00:03.0", "ffff ", IdText(kTavlen), good);
            t.AddRaw("0000:00:04.0", IdText(kMaker), IdText(kTavlen), good);
        },
        {Card{kTavlen, 0x300}},
    },
};

class TreeTable : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeTable, CountAndCardsInSlotOrder) {
    Tree tree;
    GetParam().Build(tree);
    Env env(tree.Root());
    EXPECT_EQ(GetNumCards(), static_cast<int32_t>(GetParam().Expected.size()));
    EXPECT_EQ(QueryAll(), GetParam().Expected);
}

TEST_P(TreeTable, IndexesOutsideTheListWriteNothing) {
    Tree tree;
    GetParam().Build(tree);
    Env env(tree.Root());
    const int32_t n = GetNumCards();
    for (int32_t index : {-1, INT32_MIN, n, n + 1, INT32_MAX})
        EXPECT_EQ(Query(index), std::nullopt) << "index " << index;
    // Out pointers the caller forgot: no crash, no success.
    uint32_t value = kUntouched;
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_EQ(QueryCardInfo(i, nullptr, &value, nullptr, nullptr), 0);
        EXPECT_EQ(QueryCardInfo(i, &value, nullptr, nullptr, nullptr), 0);
    }
    EXPECT_EQ(value, kUntouched);
}

// ---- lspci as the independent reader -------------------------------------------

std::optional<std::string> Run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe.get()))
        out.append(buf, n);
    return out;
}

bool HaveLspci() {
    return access("/usr/bin/lspci", X_OK) == 0 || access("/bin/lspci", X_OK) == 0;
}

struct LspciDevice {
    std::string Slot;
    uint16_t Vendor = 0;
    uint16_t Device = 0;
    std::map<int, std::pair<bool, uint64_t>> Regions; // BAR -> (is I/O, address)
};

// The devices lspci sees under `root`, in its own (numeric slot) order.
std::vector<LspciDevice> Lspci(const std::string& root) {
    const auto out = Run("lspci -A linux-sysfs -O sysfs.path='" + root + "' -D -n -vv 2>/dev/null");
    std::vector<LspciDevice> devices;
    if (!out)
        return devices;
    static const std::regex head(
        R"(^([0-9a-f]{4,}:[0-9a-f]{2}:[0-9a-f]{2}\.[0-7]) [0-9a-f]{4}: ([0-9a-f]{4}):([0-9a-f]{4}))");
    static const std::regex region(R"(^\s+Region (\d): (I/O ports|Memory) at ([0-9a-f]+))");
    std::istringstream lines(*out);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, m, head)) {
            devices.push_back({m[1],
                               static_cast<uint16_t>(std::stoul(m[2], nullptr, 16)),
                               static_cast<uint16_t>(std::stoul(m[3], nullptr, 16)),
                               {}});
        } else if (!devices.empty() && std::regex_search(line, m, region)) {
            devices.back().Regions[std::stoi(m[1])] = {m[2] == "I/O ports",
                                                       std::stoull(m[3], nullptr, 16)};
        }
    }
    return devices;
}

// What the library should answer for one device, worked out from lspci's view.
std::optional<Card> ExpectedFromLspci(const LspciDevice& d) {
    const auto io = std::find_if(d.Regions.begin(), d.Regions.end(),
                                 [](const auto& r) { return r.second.first; });
    const auto chosen = io != d.Regions.end() ? io : d.Regions.find(0);
    if (chosen == d.Regions.end() || chosen->second.second > UINT32_MAX)
        return std::nullopt;
    return Card{d.Device, static_cast<uint32_t>(chosen->second.second)};
}

std::vector<std::optional<Card>> ExpectedFromLspci(const std::string& root, uint16_t vendor) {
    std::vector<std::optional<Card>> cards;
    for (const LspciDevice& d : Lspci(root))
        if (d.Vendor == vendor)
            cards.push_back(ExpectedFromLspci(d));
    return cards;
}

class WellFormedTree : public TreeTable {};

TEST_P(WellFormedTree, LspciReadsItTheSame) {
    if (!HaveLspci())
        GTEST_SKIP() << "lspci (pciutils) is not installed";
    Tree tree;
    GetParam().Build(tree);
    Env env(tree.Root());
    EXPECT_EQ(ExpectedFromLspci(tree.Root(), kMaker), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(FakeTrees, TreeTable, testing::ValuesIn(kTreeCases), RowName());
INSTANTIATE_TEST_SUITE_P(BrokenTrees, TreeTable, testing::ValuesIn(kBrokenTreeCases), RowName());
INSTANTIATE_TEST_SUITE_P(FakeTrees, WellFormedTree, testing::ValuesIn(kTreeCases), RowName());

// ---- the vendor ID from the environment -----------------------------------

TEST(VendorId, ReadAsHexWithOrWithoutPrefixAndNothingElse) {
    Tree tree;
    tree.Add("0000:00:01.0", 0x1d4c, kTavlen, {kIo300});
    tree.Add("0000:00:02.0", kMaker, kTavlen, {kIo300});
    tree.Add("0000:00:03.0", 0x1d4c, 0x0C41, {kIo300});
    const struct {
        const char* Value;
        int32_t Count;
    } cases[] = {
        {nullptr, 1},   {"", 1},      {"1d4c", 2}, {"0x1d4c", 2}, {"0X1D4C", 2}, {"ffff", 1},
        {"0x01d4c", 0}, {"1d4cx", 0}, {"0x", 0},   {" 1d4c", 0},  {"1d4c\n", 0}, {"-1", 0},
    };
    for (const auto& c : cases) {
        Env env(tree.Root(), c.Value);
        EXPECT_EQ(GetNumCards(), c.Count) << "KOBRIX_VENDOR_ID=" << (c.Value ? c.Value : "(unset)");
    }
}

TEST(PciRoot, MissingOrNotAFolderMeansNoCards) {
    Tree tree;
    tree.Add("0000:00:02.0", kMaker, kTavlen, {kIo300});
    WriteFile(tree.Root() / "plainfile", "x");
    for (const auto& root :
         {tree.Root() / "nothing-here", tree.Root() / "plainfile", tree.Root() / "devices"}) {
        Env env(root);
        EXPECT_EQ(GetNumCards(), 0) << root;
        EXPECT_EQ(Query(0), std::nullopt) << root;
    }
}

// An index names a card of the listing the last count made: a card that
// goes away after the count is not answered for by the card behind it, and
// one that comes after the count waits for the next count.
TEST(Listing, IndexesReferToTheLastCount) {
    Tree tree;
    tree.Add("0000:00:01.0", kMaker, kTavlen, {kIo300});
    tree.Add("0000:00:02.0", kMaker, kTavlen, {{0x280, 0x29f, kIo}});
    Env env(tree.Root());
    ASSERT_EQ(GetNumCards(), 2);
    std::filesystem::remove_all(tree.Device("0000:00:01.0"));
    tree.Add("0000:00:03.0", kMaker, kTavlen, {{0x2C0, 0x2DF, kIo}});
    EXPECT_EQ(Query(0), std::nullopt);
    EXPECT_EQ(Query(1), (Card{kTavlen, 0x280}));
    EXPECT_EQ(Query(2), std::nullopt);
    // A slot that another vendor's device has taken is no longer the card.
    WriteFile(tree.Device("0000:00:02.0") / "vendor", IdText(0x8086));
    EXPECT_EQ(Query(1), std::nullopt);
    ASSERT_EQ(GetNumCards(), 1);
    EXPECT_EQ(Query(0), (Card{kTavlen, 0x2C0}));
}

// ---- this machine ---------------------------------------------------------------

TEST(ThisMachine, AgreesWithSysfsAndLspciInSlotOrder) {
    const std::filesystem::path root = "/sys/bus/pci";
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "devices", ec))
        GTEST_SKIP() << "this machine has no PCI tree";
    if (!HaveLspci())
        GTEST_SKIP() << "lspci (pciutils) is not installed";

    // The vendor with the most functions here, so the list has some length.
    std::map<uint16_t, std::vector<std::string>> byVendor;
    for (const auto& entry : std::filesystem::directory_iterator(root / "devices", ec)) {
        std::ifstream in(entry.path() / "vendor");
        std::string text;
        if (in >> text)
            byVendor[static_cast<uint16_t>(std::stoul(text, nullptr, 16))].push_back(
                entry.path().filename());
    }
    if (byVendor.empty())
        GTEST_SKIP() << "no readable PCI devices";
    const auto most = std::max_element(byVendor.begin(), byVendor.end(), [](auto& a, auto& b) {
        return a.second.size() < b.second.size();
    });
    char vendor[8];
    std::snprintf(vendor, sizeof vendor, "%04x", most->first);
    Env env(root, vendor);

    const auto expected = ExpectedFromLspci(root, most->first);
    EXPECT_EQ(expected.size(), most->second.size()) << "lspci and sysfs disagree";
    EXPECT_EQ(GetNumCards(), static_cast<int32_t>(most->second.size()));
    EXPECT_EQ(QueryAll(), expected) << "vendor " << vendor;

    // The same functions in the same order as lspci lists them.
    std::vector<std::string> lspciSlots;
    for (const LspciDevice& d : Lspci(root))
        if (d.Vendor == most->first)
            lspciSlots.push_back(d.Slot);
    EXPECT_EQ(kobrix::ListDevices(root, most->first).Slots, lspciSlots);
}

// ---- hostile trees -----------------------------------------------------------------

TEST(HostileTree, OverlongFilesAreRejectedWithoutReadingThemWhole) {
    Tree tree;
    const std::string good = ResourceText({kIo300});
    // A valid start followed by a terabyte of holes: reading it whole would
    // never finish.
    tree.AddRaw("0000:00:01.0", IdText(kMaker), IdText(kTavlen), good);
    truncate((tree.Device("0000:00:01.0") / "resource").c_str(), 1LL << 40);
    tree.AddRaw("0000:00:02.0", IdText(kMaker), IdText(kTavlen) + std::string(1 << 20, ' '), good);
    tree.AddRaw("0000:00:03.0", IdText(kMaker), IdText(kTavlen), std::string(8 << 20, '0'));
    // Lines that are each fine but too many of them.
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += good;
    tree.AddRaw("0000:00:04.0", IdText(kMaker), IdText(kTavlen), many);
    tree.AddRaw("0000:00:05.0", IdText(kMaker) + std::string(1 << 20, '\n'), IdText(kTavlen), good);
    tree.AddRaw("0000:00:06.0", IdText(kMaker), IdText(kTavlen), good);
    Env env(tree.Root());
    EXPECT_EQ(QueryAll(),
              (std::vector<std::optional<Card>>{std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, Card{kTavlen, 0x300}}));
}

TEST(HostileTree, LoopsFifosAndDevicesNeverHang) {
    Tree tree;
    const std::string good = ResourceText({kIo300});
    namespace fs = std::filesystem;
    const fs::path devices = tree.Root() / "devices";
    fs::create_directory_symlink("0000:00:01.0", devices / "0000:00:01.0"); // itself
    fs::create_directory_symlink("0000:00:03.0", devices / "0000:00:02.0");
    fs::create_directory_symlink("0000:00:02.0", devices / "0000:00:03.0");
    tree.AddRaw("0000:00:04.0", std::nullopt, IdText(kTavlen), good);
    fs::create_symlink("vendor", tree.Device("0000:00:04.0") / "vendor");
    // Opening a FIFO for reading waits for a writer that never comes.
    tree.AddRaw("0000:00:05.0", std::nullopt, IdText(kTavlen), good);
    mkfifo((tree.Device("0000:00:05.0") / "vendor").c_str(), 0600);
    tree.AddRaw("0000:00:06.0", IdText(kMaker), IdText(kTavlen), std::nullopt);
    mkfifo((tree.Device("0000:00:06.0") / "resource").c_str(), 0600);
    // An endless device file.
    tree.AddRaw("0000:00:07.0", IdText(kMaker), std::nullopt, good);
    fs::create_symlink("/dev/zero", tree.Device("0000:00:07.0") / "device");
    WriteFile(devices / "0000:00:08.0", "not a folder");
    tree.AddRaw("0000:00:09.0", IdText(kMaker), IdText(kTavlen), good);
    // The tree's own folder symlinked inside itself.
    fs::create_directory_symlink("..", tree.Device("0000:00:09.0") / "up");
    Env env(tree.Root());
    EXPECT_EQ(QueryAll(),
              (std::vector<std::optional<Card>>{std::nullopt, std::nullopt, Card{kTavlen, 0x300}}));
}

TEST(HostileTree, ThousandsOfDevices) {
    Tree tree;
    const std::string good = ResourceText({kIo300});
    const std::string other = IdText(0x8086), maker = IdText(kMaker), tavlen = IdText(kTavlen);
    int makers = 0;
    for (int bus = 0; bus < 8; ++bus)
        for (int fn = 0; fn < 256; ++fn) {
            char slot[32];
            std::snprintf(slot, sizeof slot, "0000:%02x:%02x.%x", bus, fn >> 3, fn & 7);
            const bool ours = fn % 50 == 7;
            makers += ours;
            tree.AddRaw(slot, ours ? maker : other, tavlen, good);
        }
    // The last card gets its own base so the last index is seen to be right.
    WriteFile(tree.Device("0000:07:1f.7") / "vendor", maker);
    WriteFile(tree.Device("0000:07:1f.7") / "resource", ResourceText({{0x2C0, 0x2DF, kIo}}));
    ++makers;
    Env env(tree.Root());
    ASSERT_EQ(GetNumCards(), makers);
    EXPECT_EQ(Query(makers - 1), (Card{kTavlen, 0x2C0}));
    EXPECT_EQ(Query(0), (Card{kTavlen, 0x300}));
}

} // namespace
