// The diagnostic entry points on fake PCI trees: what they say of each card,
// that they number cards as GetNumCards and QueryCardInfo do, and that they
// keep to the caller's buffers.

#include "FakePci.h"
#include "common/CaseNames.h"
#include "kobrix/kobrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace fakepci;

namespace {

using cases::PrintTo;

constexpr uint16_t kMaker = KOBRIX_DEFAULT_VENDOR_ID;
constexpr uint16_t kTavlen = 0x0C40;
const Bar kIo300{0x300, 0x31f, kIo};
const Bar kMemory{0xFEBF0000, 0xFEBF0FFF, kMem32};

// One answer: the result code and, on KOBRIX_OK, the value.
template <typename T> struct Answer {
    int32_t Code;
    T Value{};
    bool operator==(const Answer&) const = default;
};

template <typename T> std::ostream& operator<<(std::ostream& os, const Answer<T>& a) {
    return os << "{code " << a.Code << ", " << a.Value << "}";
}

// The base answer: its code, the base on KOBRIX_OK and the kind of range
// wherever the answer gives one.
struct BaseAnswer {
    int32_t Code;
    uint32_t Base = 0;
    int32_t Range = 0;
    bool operator==(const BaseAnswer&) const = default;
};

std::ostream& operator<<(std::ostream& os, const BaseAnswer& a) {
    return os << "{code " << a.Code << ", " << std::hex << a.Base << std::dec << ", range "
              << a.Range << "}";
}

struct CardFacts {
    Answer<std::string> Slot;
    Answer<uint32_t> DeviceId;
    BaseAnswer Base;
    Answer<int32_t> Enabled;
    Answer<std::string> Driver;
    bool operator==(const CardFacts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CardFacts& c) {
    return os << "slot " << c.Slot << " device " << c.DeviceId << " base " << c.Base << " enabled "
              << c.Enabled << " driver " << c.Driver;
}

Answer<std::string> Text(int32_t (*entry)(int32_t, char*, uint32_t), int32_t index) {
    char buffer[PATH_MAX];
    const int32_t code = entry(index, buffer, sizeof buffer);
    return {code, code == KOBRIX_OK ? std::string(buffer) : std::string()};
}

template <typename T> Answer<T> Number(int32_t (*entry)(int32_t, T*), int32_t index) {
    T value = T(0x5A5A5A5A);
    const int32_t code = entry(index, &value);
    // A failed answer leaves the out-value alone.
    if (code != KOBRIX_OK) {
        EXPECT_EQ(value, T(0x5A5A5A5A)) << "index " << index;
    }
    return {code, code == KOBRIX_OK ? value : T{}};
}

BaseAnswer Base(int32_t index) {
    uint32_t base = 0x5A5A5A5A;
    int32_t range = 0;
    const int32_t code = KobrixCardBase(index, &base, &range);
    if (code != KOBRIX_OK) {
        EXPECT_EQ(base, 0x5A5A5A5Au) << "index " << index;
    }
    return {code, code == KOBRIX_OK ? base : 0, range};
}

CardFacts Facts(int32_t index) {
    return {Text(KobrixCardSlot, index), Number(KobrixCardDeviceId, index), Base(index),
            Number(KobrixCardEnabled, index), Text(KobrixCardDriver, index)};
}

constexpr int32_t OK = KOBRIX_OK;
const Answer<std::string> NoDriver{KOBRIX_E_NONE, ""};
const Answer<int32_t> On{OK, 1};
constexpr int32_t IoRange = KOBRIX_RANGE_IO, MemoryRange = KOBRIX_RANGE_MEMORY;
const BaseAnswer Io300{OK, 0x300, IoRange};

struct TreeCase {
    const char* name;
    void (*Build)(Tree&);
    std::vector<CardFacts> Cards;
};

const TreeCase kCases[] = {
    {"Empty", [](Tree&) {}, {}},
    {"OtherVendorsOnly", [](Tree& t) { t.Add("0000:00:01.0", 0x8086, kTavlen, {kIo300}); }, {}},
    {"TavlenAndOtherModelInSlotOrder",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {kIo300});
         t.Add("0000:00:03.0", kMaker, 0x0C41, {{0x200, 0x21f, kIo}});
     },
     {{{OK, "0000:00:03.0"}, {OK, 0x0C41}, {OK, 0x200, IoRange}, On, NoDriver},
      {{OK, "0000:00:05.0"}, {OK, kTavlen}, Io300, On, NoDriver}}},
    // The base the card query gives: BAR0 when there is no I/O range.
    {"NoIoRangeOnlyMemory",
     [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, {kMemory}); },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, {OK, 0xFEBF0000, MemoryRange}, On, NoDriver}}},
    // The kernel shows an I/O BAR it could not place with a zero start: the
    // card's base is that range, so there is none, and the memory BAR0 does
    // not stand in for it.
    {"IoBarNotAssigned",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {kMemory, {0, 0x1f, kIo}});
     },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, {KOBRIX_E_UNASSIGNED, 0, IoRange}, On, NoDriver}}},
    // The same with the kernel's unset flag on a range that kept its start.
    {"IoBarMarkedUnset",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {{0x300, 0x31f, kIo | 0x20000000}});
     },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, {KOBRIX_E_UNASSIGNED, 0, IoRange}, On, NoDriver}}},
    {"MemoryAbove4GiB",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {{0x4000000000, 0x400007ffff, kMem64}});
     },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, {KOBRIX_E_RANGE, 0, MemoryRange}, On, NoDriver}}},
    {"NoRangeInUse",
     [](Tree& t) { t.Add("0000:00:05.0", kMaker, kTavlen, {}); },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, {KOBRIX_E_NONE}, On, NoDriver}}},
    {"IoBarBehindMemory",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {kMemory, {}, {0xE000, 0xE01F, kIo}});
     },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, {OK, 0xE000, IoRange}, On, NoDriver}}},
    {"DisabledWithDriver",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {kIo300});
         t.SetEnable("0000:00:05.0", "0\n");
         t.BindDriver("0000:00:05.0", "uio_pci_generic");
     },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, Io300, {OK, 0}, {OK, "uio_pci_generic"}}}},
    // The enable file holds a count; more than one user keeps it enabled.
    {"EnabledTwice",
     [](Tree& t) {
         t.Add("0000:00:05.0", kMaker, kTavlen, {kIo300});
         t.SetEnable("0000:00:05.0", "2\n");
     },
     {{{OK, "0000:00:05.0"}, {OK, kTavlen}, Io300, On, NoDriver}}},
    // Each broken file spoils its own answer only, and says how it is broken.
    // A driver link must lead to a driver's folder: one to nowhere, or to
    // itself, names no driver.
    {"BrokenFiles",
     [](Tree& t) {
         t.AddRaw("0000:00:01.0", IdText(kMaker), "0xzz40\n", "garbage");
         t.SetEnable("0000:00:01.0", "yes\n");
         t.AddRaw("0000:00:02.0", IdText(kMaker), std::nullopt, std::nullopt);
         std::filesystem::create_symlink("/nonexistent/drivers/x",
                                         t.Device("0000:00:02.0") / "driver");
         t.AddRaw("0000:00:03.0", IdText(kMaker), IdText(kTavlen), std::nullopt);
         std::filesystem::create_directory(t.Device("0000:00:03.0") / "resource");
         t.SetEnable("0000:00:03.0", "1\n");
         std::filesystem::create_symlink("driver", t.Device("0000:00:03.0") / "driver");
     },
     {{{OK, "0000:00:01.0"},
       {KOBRIX_E_MALFORMED},
       {KOBRIX_E_MALFORMED},
       {KOBRIX_E_MALFORMED},
       NoDriver},
      {{OK, "0000:00:02.0"},
       {KOBRIX_E_MISSING},
       {KOBRIX_E_MISSING},
       {KOBRIX_E_MISSING},
       {KOBRIX_E_UNREADABLE}},
      {{OK, "0000:00:03.0"}, {OK, kTavlen}, {KOBRIX_E_NOT_A_FILE}, On, {KOBRIX_E_UNREADABLE}}}},
};

class DiagnosticTrees : public testing::TestWithParam<TreeCase> {};

TEST_P(DiagnosticTrees, EachCardAsTheCountNumbersIt) {
    Tree tree;
    GetParam().Build(tree);
    Env env(tree.Root());
    ASSERT_EQ(GetNumCards(), static_cast<int32_t>(GetParam().Cards.size()));
    for (std::size_t i = 0; i < GetParam().Cards.size(); ++i) {
        EXPECT_EQ(Facts(int32_t(i)), GetParam().Cards[i]) << "card " << i;
        // The same card as QueryCardInfo's, where that one can tell.
        uint32_t device = 0, base = 0;
        if (QueryCardInfo(int32_t(i), &device, &base, nullptr, nullptr)) {
            EXPECT_EQ(device, GetParam().Cards[i].DeviceId.Value) << "card " << i;
        }
    }
    EXPECT_EQ(KobrixPciTreeState(), KOBRIX_TREE_READABLE);
}

TEST_P(DiagnosticTrees, IndexesOutsideTheListAreRefused) {
    Tree tree;
    GetParam().Build(tree);
    Env env(tree.Root());
    const int32_t n = GetNumCards();
    for (int32_t index : {n, n + 1, INT32_MAX})
        EXPECT_EQ(Facts(index), (CardFacts{{KOBRIX_E_NO_CARD},
                                           {KOBRIX_E_NO_CARD},
                                           {KOBRIX_E_NO_CARD},
                                           {KOBRIX_E_NO_CARD},
                                           {KOBRIX_E_NO_CARD}}))
            << "index " << index;
    for (int32_t index : {-1, INT32_MIN})
        EXPECT_EQ(Facts(index), (CardFacts{{KOBRIX_E_ARGUMENT},
                                           {KOBRIX_E_ARGUMENT},
                                           {KOBRIX_E_ARGUMENT},
                                           {KOBRIX_E_ARGUMENT},
                                           {KOBRIX_E_ARGUMENT}}))
            << "index " << index;
}

INSTANTIATE_TEST_SUITE_P(FakeTrees, DiagnosticTrees, testing::ValuesIn(kCases), RowName());

std::string Folder() {
    char buffer[PATH_MAX];
    return KobrixPciFolder(buffer, sizeof buffer) == OK ? buffer : "(failed)";
}

TEST(PciTree, FolderAndStateFollowTheEnvironment) {
    Tree tree;
    WriteFile(tree.Root() / "plainfile", "x");
    std::filesystem::create_directories(tree.Root() / "odd");
    WriteFile(tree.Root() / "odd" / "devices", "x");
    const struct {
        std::filesystem::path Root;
        int32_t State;
    } cases[] = {
        {tree.Root(), KOBRIX_TREE_READABLE},
        {tree.Root() / "nothing-here", KOBRIX_TREE_NO_FOLDER},
        {tree.Root() / "plainfile", KOBRIX_TREE_NOT_A_FOLDER},
        // A folder whose devices folder is a file.
        {tree.Root() / "odd", KOBRIX_TREE_MISSING},
    };
    for (const auto& c : cases) {
        Env env(c.Root);
        EXPECT_EQ(Folder(), c.Root.string());
        EXPECT_EQ(KobrixPciTreeState(), c.State) << c.Root;
    }
    // A relative folder is read from the working folder, and told in full.
    {
        Env env("relative/pci");
        EXPECT_EQ(Folder(), (std::filesystem::current_path() / "relative/pci").string());
        EXPECT_EQ(KobrixPciTreeState(), KOBRIX_TREE_NO_FOLDER);
    }
    unsetenv("KOBRIX_PCI_SYSFS");
    EXPECT_EQ(Folder(), "/sys/bus/pci");
    setenv("KOBRIX_PCI_SYSFS", "", 1);
    EXPECT_EQ(Folder(), "/sys/bus/pci");
    unsetenv("KOBRIX_PCI_SYSFS");
}

TEST(PciTree, UnreadableDevicesFolderIsDenied) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    Tree tree;
    std::filesystem::permissions(tree.Root() / "devices", std::filesystem::perms::none);
    Env env(tree.Root());
    EXPECT_EQ(KobrixPciTreeState(), KOBRIX_TREE_DENIED);
    std::filesystem::permissions(tree.Root() / "devices", std::filesystem::perms::owner_all);
}

// Device folders whose vendor is not told: one the user may not read is
// counted apart from those that could be read but hold no vendor ID, of
// which the first is named. A FIFO, a folder and a loop are no vendor file.
TEST(UncountedDevices, UnreadableAndMalformedAreToldApart) {
    Tree tree;
    const std::string good = ResourceText({{0x300, 0x31f, kIo}});
    tree.AddRaw("0000:00:01.0", "0xzzzz\n", IdText(kTavlen), good);
    tree.AddRaw("0000:00:02.0", std::nullopt, IdText(kTavlen), good);
    mkfifo((tree.Device("0000:00:02.0") / "vendor").c_str(), 0600);
    tree.AddRaw("0000:00:03.0", std::nullopt, IdText(kTavlen), good);
    std::filesystem::create_directory(tree.Device("0000:00:03.0") / "vendor");
    tree.AddRaw("0000:00:04.0", std::nullopt, IdText(kTavlen), good);
    std::filesystem::create_symlink("vendor", tree.Device("0000:00:04.0") / "vendor");
    tree.Add("0000:00:05.0", kMaker, kTavlen, {{0x300, 0x31f, kIo}});
    const bool asUser = geteuid() != 0;
    if (asUser) {
        tree.Add("0000:00:06.0", kMaker, kTavlen, {{0x300, 0x31f, kIo}});
        std::filesystem::permissions(tree.Device("0000:00:06.0") / "vendor",
                                     std::filesystem::perms::none);
    }
    Env env(tree.Root());
    EXPECT_EQ(GetNumCards(), 1);
    uint32_t unreadable = 99, malformed = 99;
    EXPECT_EQ(KobrixUnreadableDevices(&unreadable), OK);
    EXPECT_EQ(unreadable, asUser ? 1u : 0u);
    char first[32];
    EXPECT_EQ(KobrixMalformedDevices(&malformed, first, sizeof first), OK);
    EXPECT_EQ(malformed, 4u);
    EXPECT_STREQ(first, "0000:00:01.0");
    // A buffer too small for the slot is refused, and nothing is counted out.
    malformed = 99;
    EXPECT_EQ(KobrixMalformedDevices(&malformed, first, 5), KOBRIX_E_SPACE);
    EXPECT_EQ(malformed, 99u);
    EXPECT_STREQ(first, "");
    EXPECT_EQ(KobrixMalformedDevices(nullptr, first, sizeof first), KOBRIX_E_ARGUMENT);
}

TEST(VendorInUse, DefaultSetOrRefused) {
    Tree tree;
    const struct {
        const char* Value;
        Answer<uint32_t> Id;
    } cases[] = {
        {nullptr, {OK, KOBRIX_DEFAULT_VENDOR_ID}},
        {"0x1f0e", {OK, 0x1F0E}},
        {"1F0E", {OK, 0x1F0E}},
        {"1f0e0", {KOBRIX_E_SETTING}},
        {"zz", {KOBRIX_E_SETTING}},
    };
    for (const auto& c : cases) {
        Env env(tree.Root(), c.Value);
        uint32_t id = 0x5A5A5A5A;
        const int32_t code = KobrixVendorId(&id);
        EXPECT_EQ((Answer<uint32_t>{code, code == OK ? id : 0}), c.Id) << (c.Value ? c.Value : "");
        if (code != OK) {
            EXPECT_EQ(id, 0x5A5A5A5Au);
        }
    }
    EXPECT_EQ(KobrixVendorId(nullptr), KOBRIX_E_ARGUMENT);
}

// Texts fit whole or not at all, and no byte past the given size changes.
TEST(Buffers, NeverWrittenPastTheirSizeNorCutShort) {
    Tree tree;
    tree.Add("0000:00:05.0", kMaker, kTavlen, {kIo300});
    tree.BindDriver("0000:00:05.0", "tavlen");
    Env env(tree.Root());
    const std::string slot = "0000:00:05.0";
    using Entry = int32_t (*)(char*, uint32_t);
    const struct {
        const char* name;
        Entry Call;
        std::string Whole;
    } entries[] = {
        {"folder", KobrixPciFolder, tree.Root().string()},
        {"slot", [](char* b, uint32_t n) { return KobrixCardSlot(0, b, n); }, slot},
        {"driver", [](char* b, uint32_t n) { return KobrixCardDriver(0, b, n); }, "tavlen"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        const uint32_t fits = uint32_t(e.Whole.size() + 1);
        for (uint32_t size : {1u, fits - 1, fits, fits + 5}) {
            std::vector<char> buffer(size + 16, '#');
            const int32_t code = e.Call(buffer.data(), size);
            EXPECT_EQ(code, size >= fits ? OK : KOBRIX_E_SPACE) << "size " << size;
            EXPECT_EQ(std::string(buffer.data()), size >= fits ? e.Whole : "") << "size " << size;
            for (std::size_t i = size; i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], '#') << "byte " << i << " written, size " << size;
        }
        char untouched = '#';
        EXPECT_EQ(e.Call(&untouched, 0), KOBRIX_E_ARGUMENT);
        EXPECT_EQ(untouched, '#');
        EXPECT_EQ(e.Call(nullptr, 64), KOBRIX_E_ARGUMENT);
    }
    EXPECT_EQ(KobrixCardDeviceId(0, nullptr), KOBRIX_E_ARGUMENT);
    int32_t range = 0;
    uint32_t base = 0;
    EXPECT_EQ(KobrixCardBase(0, nullptr, &range), KOBRIX_E_ARGUMENT);
    EXPECT_EQ(KobrixCardBase(0, &base, nullptr), KOBRIX_E_ARGUMENT);
    EXPECT_EQ(KobrixCardEnabled(0, nullptr), KOBRIX_E_ARGUMENT);
}

} // namespace
