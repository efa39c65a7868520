// The relative reads on fake PCI trees: a read goes to the resourceN file of
// the range the base rule picks, stays inside that range, says why it failed,
// and never writes; the absolute-port reads keep refusing.

#include "FakePci.h"
#include "common/CaseNames.h"
#include "kobrix/kobrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

using namespace fakepci;

namespace {

using cases::PrintTo;

constexpr uint16_t kMaker = KOBRIX_DEFAULT_VENDOR_ID;
constexpr const char* kSlot = "0000:00:05.0";
const Bar kIo300{0x300, 0x31f, kIo};
const Bar kMemory{0xFEBF0000, 0xFEBF0FFF, kMem32};

// 32 ports whose values are their offsets plus 0x10, so that a read that
// lands on the wrong port or the wrong file shows it.
std::string Counting(std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes += char(0x10 + i);
    return bytes;
}

void CardWithPorts(Tree& t, const std::vector<Bar>& bars, const char* file,
                   const std::string& bytes) {
    t.Add(kSlot, kMaker, 0x0C40, bars);
    WriteFile(t.Device(kSlot) / file, bytes);
}

struct PortCase {
    const char* name;
    void (*Build)(Tree&);
    uint32_t Offset;
    uint32_t Width;
    int32_t Code;
    uint32_t Value = 0;
    // Permissions bind only a user other than root: the row runs in the
    // test that runs as such a user.
    bool NonRoot = false;
    // Making the tree takes root (a device node).
    bool RootOnly = false;
};

void Plain(Tree& t) {
    CardWithPorts(t, {kIo300}, "resource0", Counting(32));
}

const PortCase kCases[] = {
    {"FirstByte", Plain, 0, 1, KOBRIX_OK, 0x10},
    {"SecondChipPortB", Plain, 5, 1, KOBRIX_OK, 0x15},
    {"LastByteOfTheRange", Plain, 31, 1, KOBRIX_OK, 0x2F},
    {"WordIsLittleEndian", Plain, 4, 2, KOBRIX_OK, 0x1514},
    {"LongIsLittleEndian", Plain, 4, 4, KOBRIX_OK, 0x17161514},
    {"LastLongOfTheRange", Plain, 28, 4, KOBRIX_OK, 0x2F2E2D2C},
    {"ByteJustPastTheRange", Plain, 32, 1, KOBRIX_E_OFFSET},
    {"WordStraddlingTheEnd", Plain, 31, 2, KOBRIX_E_OFFSET},
    {"LongStraddlingTheEnd", Plain, 29, 4, KOBRIX_E_OFFSET},
    {"HighestOffset", Plain, UINT32_MAX, 1, KOBRIX_E_OFFSET},
    // A file longer than the range still does not make room beyond it.
    {"LongFileButOutsideTheRange",
     [](Tree& t) { CardWithPorts(t, {kIo300}, "resource0", Counting(64)); }, 40, 1,
     KOBRIX_E_OFFSET},
    {"OtherWidthRefused", Plain, 0, 3, KOBRIX_E_ARGUMENT},
    {"FirstIoRangeAfterMemory",
     [](Tree& t) {
         CardWithPorts(t, {kMemory, {}, kIo300}, "resource2", Counting(32));
         WriteFile(t.Device(kSlot) / "resource0", std::string(32, '\x99'));
     },
     3, 1, KOBRIX_OK, 0x13},
    {"MemoryRangeIsNotReadThisWay",
     [](Tree& t) { CardWithPorts(t, {kMemory}, "resource0", Counting(32)); }, 0, 1,
     KOBRIX_E_NOT_IO},
    {"UnassignedRange",
     [](Tree& t) {
         CardWithPorts(t, {{0, 0x1f, kIo}}, "resource0", Counting(32));
     },
     0, 1, KOBRIX_E_NONE},
    {"MissingFile", [](Tree& t) { t.Add(kSlot, kMaker, 0x0C40, {kIo300}); }, 0, 1,
     KOBRIX_E_MISSING},
    {"ShortFileBeforeItsEnd", [](Tree& t) { CardWithPorts(t, {kIo300}, "resource0", Counting(4)); },
     3, 1, KOBRIX_OK, 0x13},
    {"ShortFilePastItsEnd", [](Tree& t) { CardWithPorts(t, {kIo300}, "resource0", Counting(4)); },
     4, 1, KOBRIX_E_SHORT},
    {"WordHalfInAShortFile", [](Tree& t) { CardWithPorts(t, {kIo300}, "resource0", Counting(4)); },
     3, 2, KOBRIX_E_SHORT},
    {"FileIsAFolder",
     [](Tree& t) {
         t.Add(kSlot, kMaker, 0x0C40, {kIo300});
         std::filesystem::create_directory(t.Device(kSlot) / "resource0");
     },
     0, 1, KOBRIX_E_NOT_A_FILE},
    // A link where the range's file belongs is not followed, wherever it
    // leads: to a secret of the system, its first bytes would be printed as
    // port values.
    {"FileIsALinkToAnotherFile",
     [](Tree& t) {
         t.Add(kSlot, kMaker, 0x0C40, {kIo300});
         WriteFile(t.Root() / "secret", Counting(32));
         std::filesystem::create_symlink(t.Root() / "secret", t.Device(kSlot) / "resource0");
     },
     0, 1, KOBRIX_E_NOT_A_FILE},
    {"FileIsALinkToADevice",
     [](Tree& t) {
         t.Add(kSlot, kMaker, 0x0C40, {kIo300});
         std::filesystem::create_symlink("/dev/zero", t.Device(kSlot) / "resource0");
     },
     0, 1, KOBRIX_E_NOT_A_FILE},
    // A device node made in the tree is never opened: opening a device can
    // act on it. This one is /dev/zero's, which would read as port value 0.
    {"FileIsADeviceNode",
     [](Tree& t) {
         t.Add(kSlot, kMaker, 0x0C40, {kIo300});
         ASSERT_EQ(mknod((t.Device(kSlot) / "resource0").c_str(), S_IFCHR | 0644, makedev(1, 5)),
                   0);
     },
     0, 1, KOBRIX_E_NOT_A_FILE, 0, false, true},
    {"FileIsAFifo",
     [](Tree& t) {
         t.Add(kSlot, kMaker, 0x0C40, {kIo300});
         ASSERT_EQ(mkfifo((t.Device(kSlot) / "resource0").c_str(), 0644), 0);
     },
     0, 1, KOBRIX_E_NOT_A_FILE},
    // The resource file itself, read before any port, follows the same rule.
    {"ResourceListIsALink",
     [](Tree& t) {
         CardWithPorts(t, {kIo300}, "resource0", Counting(32));
         std::filesystem::rename(t.Device(kSlot) / "resource", t.Root() / "listing");
         std::filesystem::create_symlink(t.Root() / "listing", t.Device(kSlot) / "resource");
     },
     0, 1, KOBRIX_E_NOT_A_FILE},
    {"MalformedResourceList",
     [](Tree& t) {
         t.AddRaw(kSlot, IdText(kMaker), IdText(0x0C40), "0x300 0x31f\n");
         WriteFile(t.Device(kSlot) / "resource0", Counting(32));
     },
     0, 1, KOBRIX_E_UNREADABLE},
    // A read-only file is all a read needs: the library never asks to write.
    {"ReadOnlyFileToTheUser",
     [](Tree& t) {
         Plain(t);
         std::filesystem::permissions(t.Device(kSlot) / "resource0",
                                      std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
     },
     2, 1, KOBRIX_OK, 0x12, true},
    {"RootsFileToTheUser",
     [](Tree& t) {
         Plain(t);
         std::filesystem::permissions(t.Device(kSlot) / "resource0", std::filesystem::perms::none);
     },
     0, 1, KOBRIX_E_DENIED, 0, true},
};

class PortReads : public testing::TestWithParam<PortCase> {};

// RelInPortB, RelInPort and RelInPortL/DWord for a width, as one call.
int32_t RelIn(int32_t index, uint32_t offset, uint32_t width, uint32_t* value) {
    switch (width) {
    case 1: {
        uint8_t b = uint8_t(*value);
        const int32_t ok = RelInPortB(index, offset, &b);
        *value = (*value & ~0xFFu) | b;
        return ok;
    }
    case 2: {
        uint16_t w = uint16_t(*value);
        const int32_t ok = RelInPort(index, offset, &w);
        *value = (*value & ~0xFFFFu) | w;
        return ok;
    }
    case 4: {
        uint32_t d = *value;
        const int32_t ok = RelInPortL(index, offset, value);
        EXPECT_EQ(RelInPortDWord(index, offset, &d), ok);
        EXPECT_EQ(d, *value) << "RelInPortL and RelInPortDWord read the same";
        return ok;
    }
    }
    return 0;
}

TEST_P(PortReads, ReadTheChosenRangeOrSayWhyNot) {
    const PortCase& row = GetParam();
    if (row.NonRoot && geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root; the kobrix_as_user test runs this row";
    if (row.RootOnly && geteuid() != 0)
        GTEST_SKIP() << "only root may make a device node";
    Tree tree;
    ASSERT_NO_FATAL_FAILURE(row.Build(tree));
    Env env(tree.Root());
    GetNumCards();

    constexpr uint32_t kUntouched = 0x5A5A5A5A;
    uint32_t value = kUntouched;
    EXPECT_EQ(KobrixCardInPort(0, row.Offset, row.Width, &value), row.Code);
    EXPECT_EQ(value, row.Code == KOBRIX_OK ? row.Value : kUntouched);

    // The entry points agree and, when they fail, write nothing.
    if (row.Width == 1 || row.Width == 2 || row.Width == 4) {
        uint32_t rel = kUntouched;
        EXPECT_EQ(RelIn(0, row.Offset, row.Width, &rel) != 0, row.Code == KOBRIX_OK);
        const uint32_t mask = row.Width == 4 ? ~0u : (1u << (8 * row.Width)) - 1;
        EXPECT_EQ(rel & mask, (row.Code == KOBRIX_OK ? row.Value : kUntouched) & mask);
    }
}

INSTANTIATE_TEST_SUITE_P(FakeTrees, PortReads, testing::ValuesIn(kCases), RowName());

TEST(PortReads, FileNamedForTheMessages) {
    Tree tree;
    CardWithPorts(tree, {kMemory, {}, kIo300}, "resource2", Counting(32));
    tree.Add("0000:00:06.0", kMaker, 0x0C40, {kMemory});
    Env env(tree.Root());
    ASSERT_EQ(GetNumCards(), 2);
    char buffer[PATH_MAX];
    ASSERT_EQ(KobrixCardPortFile(0, buffer, sizeof buffer), KOBRIX_OK);
    EXPECT_EQ(std::string(buffer), (tree.Device(kSlot) / "resource2").string());
    EXPECT_EQ(KobrixCardPortFile(1, buffer, sizeof buffer), KOBRIX_E_NOT_IO);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(KobrixCardPortFile(2, buffer, sizeof buffer), KOBRIX_E_NO_CARD);
}

TEST(PortReads, BadIndexesAndPointersAreRefused) {
    Tree tree;
    Plain(tree);
    Env env(tree.Root());
    ASSERT_EQ(GetNumCards(), 1);
    uint32_t value = 7;
    uint8_t b = 7;
    EXPECT_EQ(KobrixCardInPort(-1, 0, 1, &value), KOBRIX_E_ARGUMENT);
    EXPECT_EQ(KobrixCardInPort(1, 0, 1, &value), KOBRIX_E_NO_CARD);
    EXPECT_EQ(KobrixCardInPort(0, 0, 1, nullptr), KOBRIX_E_ARGUMENT);
    EXPECT_EQ(RelInPortB(1, 0, &b), 0);
    EXPECT_EQ(RelInPortB(0, 0, nullptr), 0);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(b, 7);
}

// A port outside the card's own range belongs to another device: with a
// card present and its ports readable, the absolute reads still refuse, and
// every write refuses and leaves the card's file as it was.
TEST(PortReads, AbsolutePortsAndWritesStayRefused) {
    Tree tree;
    Plain(tree);
    Env env(tree.Root());
    ASSERT_EQ(GetNumCards(), 1);
    uint8_t b = 0xA5;
    uint16_t w = 0xA5A5;
    uint32_t d = 0xA5A5A5A5;
    EXPECT_EQ(InPortB(0x300, &b), 0);
    EXPECT_EQ(InPort(0x300, &w), 0);
    EXPECT_EQ(InPortL(0x300, &d), 0);
    EXPECT_EQ(InPortDWord(0x300, &d), 0);
    EXPECT_EQ(b, 0xA5);
    EXPECT_EQ(w, 0xA5A5);
    EXPECT_EQ(d, 0xA5A5A5A5u);
    EXPECT_EQ(RelOutPortB(0, 3, 0x9B), 0);
    EXPECT_EQ(RelOutPort(0, 0, 0), 0);
    EXPECT_EQ(RelOutPortL(0, 0, 0), 0);
    EXPECT_EQ(RelOutPortDWord(0, 0, 0), 0);
    EXPECT_EQ(OutPortB(0x303, 0x9B), 0);
    std::ifstream in(tree.Device(kSlot) / "resource0", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, Counting(32));
}

} // namespace
