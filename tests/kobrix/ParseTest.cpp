// The text of the vendor, device and resource files, read strictly.

#include "kobrix/PciSysfs.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace std::string_view_literals;
using namespace std::string_literals;

namespace {

// Each expectation is an optional, which keeps a valid zero apart from a refusal: "0x0\n" must
// give 0, while "0x" must give no value. The digits are counted, not just the value: "0x08086" is
// refused for its five digits although 0x8086 would fit in 16 bits. One final newline is
// tolerated, but a second one is not.
TEST(ParseId, AcceptsOneToFourHexDigitsWithOptionalPrefixAndNewline) {
    const struct {
        // A view carries its own length, so the row ending in a NUL really passes seven
        // characters. As a plain C string it would end at the NUL and be accepted as 0x8086.
        std::string_view Text;
        std::optional<uint16_t> Id;
    } cases[] = {
        {"0x8086\n", 0x8086},         {"0x0c40", 0x0c40},
        {"0X0C40\n", 0x0c40},         {"c40", 0x0c40},
        {"0xffff\n", 0xffff},         {"0x0\n", 0},
        {"", std::nullopt},           {"\n", std::nullopt},
        {"0x", std::nullopt},         {"0x\n", std::nullopt},
        {"0x10000", std::nullopt},    {"0x08086", std::nullopt},
        {"0x8086\n\n", std::nullopt}, {"0x8086 ", std::nullopt},
        {" 0x8086", std::nullopt},    {"0x80 86", std::nullopt},
        {"0xg086", std::nullopt},     {"-0x1", std::nullopt},
        {"0x0x1", std::nullopt},      {"0x8086\0"sv, std::nullopt},
        {"0x8086\r\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseId(c.Text), c.Id) << '"' << c.Text << '"';
}

// Builds one well-formed line, with single spaces and a final newline, so the rows that break the
// layout spell out their text by hand.
std::string Line(const char* start, const char* end, const char* flags) {
    return std::string(start) + " " + end + " " + flags + "\n";
}

TEST(ParseResource, ReadsTheKernelsLinesAndRejectsAnythingElse) {
    // The end is inclusive: 0x300 to 0x31f is 32 ports.
    const std::string io = Line("0x0000000000000300", "0x000000000000031f", "0x0000000000040101");
    // An unused range must stay in the result as an all-zero entry. Dropping it would shift the
    // later lines, and ChooseBase goes by their position.
    const std::string zero = Line("0x0000000000000000", "0x0000000000000000", "0x0000000000000000");
    // The start lies above 4 GiB, so a parser that kept 32 bits would return 0 for it.
    const std::string big = Line("0x0000004000000000", "0x000000400007ffff", "0x0000000000140204");
    using R = std::vector<Resource>;
    const struct {
        const char* Name;
        std::string Text;
        // One bad line refuses the whole text: a valid line followed by "x" gives no value, not a
        // list of one. The row with seventeen digits is 2 to the power 64, one more than 64 bits
        // can hold.
        std::optional<R> Lines;
    } cases[] = {
        {"kernel lines", io + zero + big,
         R{{0x300, 0x31f, 0x40101}, {}, {0x4000000000, 0x400007ffff, 0x140204}}},
        {"short numbers", Line("0x300", "0x31f", "0x101"), R{{0x300, 0x31f, 0x101}}},
        {"empty", "", std::nullopt},
        {"no final newline", io.substr(0, io.size() - 1), std::nullopt},
        {"two fields", "0x300 0x31f\n", std::nullopt},
        {"four fields", "0x300 0x31f 0x101 0x0\n", std::nullopt},
        {"no prefix", "300 31f 101\n", std::nullopt},
        {"double space", "0x300  0x31f 0x101\n", std::nullopt},
        {"tab", "0x300\t0x31f 0x101\n", std::nullopt},
        {"CR LF", "0x300 0x31f 0x101\r\n", std::nullopt},
        {"seventeen digits", Line("0x10000000000000000", "0x0", "0x0"), std::nullopt},
        {"end before start", Line("0x320", "0x31f", "0x101"), std::nullopt},
        {"blank line", io + "\n", std::nullopt},
        {"garbage after lines", io + "x", std::nullopt},
        {"NUL inside", "0x300 0x31f\0 0x101\n"s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseResource(c.Text), c.Lines) << c.Name;

    // The limit is tested from both sides: exactly kMaxResourceLines lines pass, and one more is
    // refused.
    std::string lines;
    for (std::size_t i = 0; i < kMaxResourceLines; ++i)
        lines += Line("0x0", "0x0", "0x0");
    EXPECT_TRUE(ParseResource(lines)) << "the most lines allowed";
    EXPECT_FALSE(ParseResource(lines + Line("0x0", "0x0", "0x0"))) << "one line too many";
}

// The one rule for the card's base, which both the card query and the
// diagnostics take: one row per kind of resource file.
TEST(ChooseBase, FirstIoBarElseBarZeroAndOnlyIfAssignedAndWithin32Bits) {
    const Resource none{};
    const Resource io300{0x300, 0x31f, 0x40101};
    const Resource io500{0x500, 0x51f, 0x40101};
    const Resource ioAtZero{0, 0x1f, 0x40101};
    const Resource ioUnset{0x300, 0x31f, 0x40101 | kResourceUnset};
    const Resource ioDisabled{0x300, 0x31f, 0x40101 | kResourceDisabled};
    // The start is 2 to the power 32, the first value too large for 32 bits; memTop below covers
    // the other side of that boundary.
    const Resource ioHigh{0x100000000, 0x10000001f, 0x40101};
    const Resource mem{0xFEBF0000, 0xFEBF0FFF, 0x40200};
    const Resource memAtZero{0, 0xFFF, 0x40200};
    const Resource mem64{0x4000000000, 0x400007ffff, 0x140204};
    const Resource memTop{0xFFFFF000, 0xFFFFFFFF, 0x40200};
    const Resource rom{0xC0000, 0xDFFFF, 0x200}; // line 6: the expansion ROM
    using R = std::vector<Resource>;
    using enum BaseState;
    const struct {
        const char* Name;
        R Lines;
        // The start is reported even for a base that cannot be used, as with 0x300 for the range
        // marked unset.
        CardBase Base;
    } cases[] = {
        {"I/O BAR0", {io300}, {Io, true, 0x300}},
        {"memory BAR0 only", {mem, none}, {Memory, false, 0xFEBF0000}},
        {"first I/O BAR after memory", {mem, none, io300, io500}, {Io, true, 0x300}},
        {"I/O in the last BAR", {mem, none, none, none, none, io500}, {Io, true, 0x500}},
        {"I/O past the six BARs does not count",
         {mem, none, none, none, none, none, io300},
         {Memory, false, 0xFEBF0000}},
        {"the ROM line is not BAR0's stand-in", {none, none, none, none, none, none, rom}, {}},
        {"top of 32 bits fits", {memTop}, {Memory, false, 0xFFFFF000}},
        {"64-bit above 4 GiB", {mem64, none}, {Above32Bits, false, 0x4000000000}},
        {"64-bit above 4 GiB, I/O later", {mem64, none, io500}, {Io, true, 0x500}},
        {"I/O above 32 bits", {ioHigh}, {Above32Bits, true, 0x100000000}},
        // The kernel shows an I/O range it could not place at 0, or marks it.
        {"I/O at zero", {mem, ioAtZero}, {Unassigned, true, 0}},
        {"I/O marked unset", {ioUnset}, {Unassigned, true, 0x300}},
        {"I/O marked disabled", {ioDisabled}, {Unassigned, true, 0x300}},
        // The card answers at none of its ports: a later range is no base.
        {"unassigned I/O then I/O", {ioAtZero, io300}, {Unassigned, true, 0}},
        {"memory BAR0 at zero", {memAtZero}, {Unassigned, false, 0}},
        {"nothing in use", {none, none, none}, {}},
        {"no lines", {}, {}},
    };
    for (const auto& c : cases) {
        const CardBase got = ChooseBase(c.Lines);
        EXPECT_EQ(got, c.Base) << c.Name << ": state " << int(got.State) << ", start " << std::hex
                               << got.Start;
        // Usable is checked against the expected state, so Unassigned, Above32Bits and the default
        // state must all answer false.
        EXPECT_EQ(got.Usable(), c.Base.State == Io || c.Base.State == Memory) << c.Name;
    }
}

} // namespace

namespace {

TEST(ParseDecimal, TheEnableCountAndNothingElse) {
    // The largest 32-bit value, 4294967295, is accepted and the next one is refused instead of
    // wrapping to 0. The row with eleven digits is refused although its value is just 1, so
    // leading zeros count towards the length. Unlike ParseId, no "0x" prefix is taken.
    const struct {
        std::string_view Text;
        std::optional<uint32_t> Value;
    } cases[] = {
        {"0\n", 0u},
        {"1\n", 1u},
        {"2", 2u},
        {"4294967295\n", UINT32_MAX},
        {"4294967296\n", std::nullopt},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"-1\n", std::nullopt},
        {"1 \n", std::nullopt},
        {"0x1\n", std::nullopt},
        {"1\n\n", std::nullopt},
        {"00000000001", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.Text), c.Value) << '"' << c.Text << '"';
}

} // namespace
