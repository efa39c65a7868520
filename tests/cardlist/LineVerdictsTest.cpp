// The rules of the installed-card check as one table: a reading of the
// card's six ports (in the program's own rows, port C in halves) and the
// decoding state, against a pull setting, and what the check says of the
// card and of its rows. The window, the command line and the setup sheet
// print what these return.

#include "common/CaseNames.h"

#include "card/LineVerdicts.h"
#include "card/TavlenCard.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using cases::PrintTo;

const TLineSetting Up{"Pull Up", llHigh};
const TLineSetting Down{"Pull Down", llLow};
const TLineSetting Floating{"Floating", llUndefined};

// Chip 1 A, B, C, chip 2 A, B, C; -1 for a port that could not be read.
using Ports = std::array<int, 6>;
constexpr Ports High{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr Ports Low{0, 0, 0, 0, 0, 0};

struct VerdictCase {
    const char* name;
    Ports ports;
    TDecoding decoding;
    TLineSetting setting;
    bool judged;
    bool agrees;
    // The card's verdict, whole, or for a "contains" row, a part of it.
    const char* card;
    // Rows (0 to 7: A1, B1, CHi1, CLo1, A2, B2, CHi2, CLo2) and their
    // verdicts, whole; the others are not looked at.
    std::map<int, const char*> rows;
    TCheckReader reader = crWindow;
    bool cardContains = false;
};

const std::vector<VerdictCase>& Cases() {
    static const std::vector<VerdictCase> cases = {
        // All high agrees with Pull Up, but only as far as a card that
        // does not answer would read the same.
        {"AllHighUnderPullUp",
         High,
         dcOn,
         Up,
         true,
         true,
         "All 48 lines rest high, as Pull Up expects; a card that does not answer reads the same",
         {{0, "Port A of chip 1 rests high, as Pull Up expects"},
          {7, "Port CLo of chip 2 rests high, as Pull Up expects"}}},
        {"AllLowUnderPullDown", Low, dcOn, Down, true, true,
         "All 48 lines rest low, as Pull Down expects"},
        {"AllLowUnderPullUp",
         Low,
         dcOn,
         Up,
         true,
         false,
         "All 48 lines rest low; Pull Up expects high: check the pull jumpers of chip 1 ports A, "
         "B and C and chip 2 ports A, B and C (JP1, JP2, JP3, JP4, JP5 and JP6 on the "
         "photograph)",
         {{2, "Port CHi of chip 1 rests low; Pull Up expects high: check the pull jumper of "
              "chip 1 port C (JP3 on the photograph)"}}},
        // Decoding off: the all-high lines of a card that answers nothing
        // pass no verdict, under any setting; the rows say nothing.
        {"DecodingOffAllHigh",
         High,
         dcOff,
         Up,
         false,
         false,
         "No verdict: the kernel has not turned on the card's I/O decoding, so these readings "
         "mean nothing: a card that does not decode reads all lines high on most PCs. Help > "
         "\"Why is my card not listed?\" shows it on the card's \"enabled\" line.",
         {{0, ""}, {3, ""}, {7, ""}}},
        {"DecodingOffUnderFloating",
         High,
         dcOff,
         Floating,
         false,
         false,
         "No verdict: ",
         {},
         crWindow,
         true},
        {"DecodingOffOnTheCommandLine",
         High,
         dcOff,
         Up,
         false,
         false,
         "tavlen-settings --check shows it on the card's \"enabled\" line.",
         {},
         crCommandLine,
         true},
        {"DecodingUnknown",
         High,
         dcUnknown,
         Up,
         false,
         false,
         "No verdict: whether the kernel has turned on the card's I/O decoding is not known (the "
         "driver library cannot say), so these readings mean nothing",
         {},
         crWindow,
         true},
        // Port C in halves: CHi low while CLo, pulled by the same jumper,
        // rests high, so the jumper pulls up and something drives CHi. Row
        // and card say the same.
        {"PortCHiLowCLoHigh",
         {0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF},
         dcOn,
         Up,
         true,
         false,
         "Port CHi of chip 1 rests low; Pull Up expects high: check what is connected to it",
         {{2, "Port CHi of chip 1 rests low; Pull Up expects high: check what is connected to "
              "it"},
          {3, "Port CLo of chip 1 rests high, as Pull Up expects"}}},
        // The same with a whole port low elsewhere: the jumper of that port
        // and what drives CHi, in the row and in the card's sentence alike.
        {"PortCHiLowAndPortBLow",
         {0xFF, 0xFF, 0x0F, 0xFF, 0x00, 0xFF},
         dcOn,
         Up,
         true,
         false,
         "12 of 48 lines rest low; Pull Up expects high: check the pull jumper of chip 2 port B "
         "(JP5 on the photograph), and check what is connected to port CHi of chip 1",
         {{2, "Port CHi of chip 1 rests low; Pull Up expects high: check what is connected to "
              "it"},
          {5, "Port B of chip 2 rests low; Pull Up expects high: check the pull jumper of chip "
              "2 port B (JP5 on the photograph)"}}},
        // Both halves low: every line of JP3 at the other level.
        {"PortCLow",
         {0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF},
         dcOn,
         Up,
         true,
         false,
         "8 of 48 lines rest low; Pull Up expects high: check the pull jumper of chip 1 port C "
         "(JP3 on the photograph)",
         {{3, "Port CLo of chip 1 rests low; Pull Up expects high: check the pull jumper of chip "
              "1 port C (JP3 on the photograph)"}}},
        {"OneLineOfCLoLow",
         {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF},
         dcOn,
         Up,
         true,
         false,
         "Port CLo of chip 1 has line 0 low; Pull Up expects all high: check what is connected to "
         "it"},
        {"MixedBitsOfPortA",
         {0xF6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         dcOn,
         Up,
         true,
         false,
         "Port A of chip 1 has lines 0 and 3 low; Pull Up expects all high: check what is "
         "connected to them"},
        {"Floating",
         {0xF6, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF},
         dcOn,
         Floating,
         true,
         true,
         "Levels are undefined with Floating; nothing to check",
         {{2, "Port CHi of chip 1 reads 7; levels are undefined with Floating"},
          {0, "Port A of chip 1 reads F6; levels are undefined with Floating"}}},
        // One cause for every row is said once, for the card.
        {"NothingRead",
         {-1, -1, -1, -1, -1, -1},
         dcOn,
         Up,
         false,
         false,
         "The card could not be read: E",
         {{0, "Not read"}, {7, "Not read"}}},
        {"SecondChipUnread",
         {0xFF, 0xFF, 0xFF, -1, -1, -1},
         dcOn,
         Up,
         false,
         false,
         "Port A of chip 2 could not be read: E (and 3 more)",
         {{0, "Port A of chip 1 rests high, as Pull Up expects"}, {4, "Not read: E"}}},
    };
    return cases;
}

class LineVerdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(LineVerdicts, CardAndRows) {
    const VerdictCase& c = GetParam();
    const std::vector<TPortRow> rows = TavlenPortRows();
    ASSERT_EQ(rows.size(), 8u);
    TCardReading reading;
    reading.Decoding = c.decoding;
    reading.DecodingUnknown = "the driver library cannot say";
    // Each row reads its port's whole byte.
    const int portOf[] = {0, 1, 2, 2, 3, 4, 5, 5};
    for (int r = 0; r < 8; ++r) {
        const int value = c.ports[portOf[r]];
        reading.Ports.push_back(value < 0 ? TPortReading{std::nullopt, "E"}
                                          : TPortReading{Byte(value), String()});
    }
    const TLinesVerdict verdict = JudgeLines(rows, reading, c.setting, c.reader);
    EXPECT_EQ(verdict.Judged, c.judged);
    EXPECT_EQ(verdict.Agrees, c.agrees);
    if (c.cardContains)
        EXPECT_TRUE(verdict.Card.contains(c.card)) << verdict.Card.toStdString();
    else
        EXPECT_EQ(verdict.Card, c.card);
    ASSERT_EQ(verdict.Rows.size(), 8u);
    for (const auto& [row, says] : c.rows)
        EXPECT_EQ(verdict.Rows[row], says) << "row " << row;
    // The card's one sentence is a row's where only that row disagrees.
    int wrong = 0;
    for (const String& row : verdict.Rows)
        wrong += row.contains(": check");
    if (wrong == 1 && verdict.Judged)
        EXPECT_TRUE(std::find(verdict.Rows.begin(), verdict.Rows.end(), verdict.Card) !=
                    verdict.Rows.end());
}

INSTANTIATE_TEST_SUITE_P(Readings, LineVerdicts, testing::ValuesIn(Cases()), RowName());

// A half is shown as the half it is: its own lines, one hexadecimal digit,
// its level and the settings it agrees with.
TEST(LineVerdicts, HalvesOfPortC) {
    const std::vector<TPortRow> rows = TavlenPortRows();
    const TPortRow& high = rows[2];
    const TPortRow& low = rows[3];
    EXPECT_EQ(RowPort(high), "CHi");
    EXPECT_EQ(RowPort(low), "CLo");
    const std::vector<TLineSetting> settings{Up, Down, Floating};
    const struct {
        Byte value;
        const char *highHex, *highBits, *highLevel, *lowHex, *lowBits, *lowLevel;
    } cases[] = {{0x0F, "0", "0000", "low", "F", "1111", "high"},
                 {0x7E, "7", "0111", "mixed", "E", "1110", "mixed"},
                 {0xF0, "F", "1111", "high", "0", "0000", "low"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.value));
        EXPECT_EQ(RowHex(high, c.value), c.highHex);
        EXPECT_EQ(RowBits(high, c.value), c.highBits);
        EXPECT_EQ(LevelWord(high, c.value), c.highLevel);
        EXPECT_EQ(RowHex(low, c.value), c.lowHex);
        EXPECT_EQ(RowBits(low, c.value), c.lowBits);
        EXPECT_EQ(LevelWord(low, c.value), c.lowLevel);
    }
    EXPECT_EQ(AgreeingSettings(high, 0x0F, settings), std::vector<String>{"Pull Down"});
    EXPECT_EQ(AgreeingSettings(low, 0x0F, settings), std::vector<String>{"Pull Up"});
    EXPECT_TRUE(AgreeingSettings(rows[0], 0x0F, settings).empty());
}

// Lists in the check's sentences and a card's entry on one line are each
// made in one place; these are their rules.
TEST(LineVerdicts, ListsJoinedAsASentence) {
    const struct {
        std::vector<String> parts;
        const char* joined;
    } cases[] = {{{}, ""},
                 {{"A"}, "A"},
                 {{"A", "B"}, "A and B"},
                 {{"A", "B", "C"}, "A, B and C"},
                 {{"0", "1", "2", "3"}, "0, 1, 2 and 3"}};
    for (const auto& c : cases)
        EXPECT_EQ(JoinAnd(c.parts), c.joined);
}

TEST(LineVerdicts, CardEntryOnOneLine) {
    const struct {
        const char* entry;
        const char* line;
    } cases[] = {{"Tavlen\r\nBase Address: 0300", "Tavlen, Base Address: 0300"},
                 {"Tavlen\nBase Address: 0300", "Tavlen, Base Address: 0300"},
                 {"Tavlen\rBase Address: 0300", "Tavlen, Base Address: 0300"},
                 {"Tavlen\r\n\r\nBase Address: 0300\r\n", "Tavlen, Base Address: 0300"},
                 {"Tavlen", "Tavlen"}};
    for (const auto& c : cases)
        EXPECT_EQ(CardOnOneLine(c.entry), c.line) << c.entry;
}

} // namespace
