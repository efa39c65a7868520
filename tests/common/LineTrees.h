#pragma once

// The fake PCI trees of the installed-card check and what each must give:
// the six ports' values of each listed card and the card's verdict under
// each pull setting. The command line's tests and the check window's tests
// read this one table, so the two cannot tell different stories.

#include "kobrix/FakePci.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace linetrees {

using fakepci::Tree;

constexpr uint16_t Vendor = 0xffff; // the library's default vendor ID
constexpr uint16_t Tavlen = 0x0c40;
constexpr const char* Slot = "0000:00:05.0";
constexpr const char* SecondSlot = "0000:00:06.0";
constexpr const char* ThirdSlot = "0000:00:07.0";

// The six ports of the card: chip 1 A, B, C, chip 2 A, B, C; -1 for a
// port that cannot be read. The check shows port C in halves.
using Ports = std::array<int, 6>;

// The check's eight rows of a reading, in its order (A1, B1, CHi1, CLo1,
// A2, B2, CHi2, CLo2): each row's lines as a number (a half as 0 to F),
// how many lines the row has, and its lamps' mask of the port's byte.
struct RowValue {
    int Value; // -1: not read
    int Lines;
    int Mask;
    int Byte; // the port's whole byte, -1: not read
};
inline std::array<RowValue, 8> RowsOf(Ports p) {
    std::array<RowValue, 8> rows{};
    const int port[] = {0, 1, 2, 2, 3, 4, 5, 5};
    const int mask[] = {0xFF, 0xFF, 0xF0, 0x0F, 0xFF, 0xFF, 0xF0, 0x0F};
    for (int r = 0; r < 8; ++r) {
        const int v = p[port[r]];
        const int shift = mask[r] == 0xF0 ? 4 : 0;
        rows[r] = {v < 0 ? -1 : (v & mask[r]) >> shift, mask[r] == 0xFF ? 8 : 4, mask[r], v};
    }
    return rows;
}

// A Tavlen at 0300 whose range reads these eight bytes (ports and control
// registers; the control registers are never read).
inline void Card(Tree& t, const char* slot, uint32_t base, const std::string& bytes) {
    t.Add(slot, Vendor, Tavlen, {{base, base + 0x1f, fakepci::kIo}});
    fakepci::WriteFile(t.Device(slot) / "resource0", bytes);
}

constexpr const char* AllSixJumpers =
    "check the pull jumpers of chip 1 ports A, B and C and chip 2 ports A, B and C (JP1, JP2, "
    "JP3, JP4, JP5 and JP6 on the photograph)";

// Eight bytes: chip 1 A, B, C, control, chip 2 A, B, C, control.
inline std::string Bytes(Ports p, int fill = 0xFF) {
    std::string b(32, char(fill));
    const int at[] = {0, 1, 2, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        b[at[i]] = char(p[i]);
    return b;
}

struct Verdicts {
    // A verdict contains its text: a row about a file names the file's
    // path, which is the test's own.
    const char* PullUp;
    const char* PullDown;
    const char* Floating;
};

struct LinesCase {
    const char* name;
    void (*Make)(Tree&);
    std::vector<Ports> Cards;
    std::vector<Verdicts> Says;
    int Status; // of --lines
    // Permissions bind only a user other than root: the row runs as one.
    bool NonRoot = false;
    // Each card's reading has a verdict per pull setting; without one the
    // check says once why there is none.
    bool Judged = true;
    // The tree gives the card's file to root and a group, so only root can
    // make it, for that other user: the command line's test runs the row.
    bool MadeByRoot = false;
    // That user runs with the card file's group (CardGroupId) among its
    // groups, as a member of the group the package makes does.
    bool InCardGroup = false;
    // Text that --lines prints exactly once for the whole tree.
    const char* Once = nullptr;
};

// The group a row gives the card's file, as the package's udev rule gives
// it its own group; any number will do, as long as the test's user is not
// in it unless the row says so.
constexpr unsigned CardGroupId = 4711;

// The card's file as the package's udev rule leaves it: root's, readable
// by the group too, by no one else.
inline void GroupReadable(Tree& t, const char* slot) {
    const std::filesystem::path file = t.Device(slot) / "resource0";
    if (chown(file.c_str(), 0, CardGroupId) != 0)
        throw std::runtime_error("cannot give " + file.string() + " its group (run as root)");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
}

// The message a user who may not read the card's file gets, as far as it
// is the same for every tree: the group, the command, the new login and the
// way without the package.
constexpr const char* DeniedAdvice =
    "/resource0 is denied. Members of the group tavlen may read it: add yourself with \"sudo "
    "adduser tavlen-check tavlen\", then log out and in again (a new group counts from the next "
    "login). Without the tavlen-settings package, read the lines as root: sudo tavlen-settings "
    "--lines";

constexpr Ports High{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr Ports Low{0, 0, 0, 0, 0, 0};
constexpr Ports OneLow{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF};
constexpr Ports Mixed{0xF6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Chip 1 port C high half low, low half high: the halves apart.
constexpr Ports HalvesApart{0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF};
constexpr Ports FirstChipOnly{0xFF, 0xFF, 0xFF, -1, -1, -1};
constexpr Ports None{-1, -1, -1, -1, -1, -1};

constexpr const char* Undefined = "Levels are undefined with Floating; nothing to check";

constexpr const char* NotDecoding = "No verdict: the kernel has not turned on the card's I/O "
                                    "decoding, so these readings mean nothing";

inline const std::vector<LinesCase>& Cases() {
    static const std::vector<LinesCase> cases = {
        // All high agrees with Pull Up only as far as a card that does not
        // answer would read the same.
        {"AllHigh",
         [](Tree& t) { Card(t, Slot, 0x300, Bytes(High)); },
         {High},
         {{"All 48 lines rest high, as Pull Up expects; a card that does not answer reads the same",
           "All 48 lines rest high; Pull Down expects low: check the pull jumpers of chip 1 ports "
           "A, B and C and chip 2 ports A, B and C (JP1, JP2, JP3, JP4, JP5 and JP6 on the "
           "photograph)",
           Undefined}},
         0},
        {"AllLow",
         [](Tree& t) { Card(t, Slot, 0x300, Bytes(Low, 0)); },
         {Low},
         {{"All 48 lines rest low; Pull Up expects high: check the pull jumpers of chip 1 ports A, "
           "B and C and chip 2 ports A, B and C",
           "All 48 lines rest low, as Pull Down expects", Undefined}},
         0},
        {"OnePortLow",
         [](Tree& t) { Card(t, Slot, 0x300, Bytes(OneLow)); },
         {OneLow},
         {{"Port B of chip 2 rests low; Pull Up expects high: check the pull jumper of chip 2 port "
           "B (JP5 on the photograph)",
           "40 of 48 lines rest high; Pull Down expects low: check the pull jumpers of chip 1 "
           "ports A, B and C and chip 2 ports A and C (JP1, JP2, JP3, JP4 and JP6 on the "
           "photograph)",
           Undefined}},
         0},
        {"MixedBits",
         [](Tree& t) { Card(t, Slot, 0x300, Bytes(Mixed)); },
         {Mixed},
         {{"Port A of chip 1 has lines 0 and 3 low; Pull Up expects all high: check what "
           "is connected to them",
           "46 of 48 lines rest high; Pull Down expects low: check the pull jumpers of chip 1 "
           "ports B and C and chip 2 ports A, B and C (JP2, JP3, JP4, JP5 and JP6 on the "
           "photograph), and check what is connected to port A of chip 1",
           Undefined}},
         0},
        // Port C's halves apart, and the advice of the row and of the card
        // from the one rule: JP3 pulls CLo up, so something drives CHi.
        {"PortCHalvesApart",
         [](Tree& t) { Card(t, Slot, 0x300, Bytes(HalvesApart)); },
         {HalvesApart},
         {{"Port CHi of chip 1 rests low; Pull Up expects high: check what is connected to it",
           "44 of 48 lines rest high; Pull Down expects low: check the pull jumpers of chip 1 "
           "ports A and B and chip 2 ports A, B and C (JP1, JP2, JP4, JP5 and JP6 on the "
           "photograph), and check what is connected to port CLo of chip 1",
           Undefined}},
         0},
        // The kernel has not turned the card's decoding on: its lines read
        // all high, as Pull Up puts them, and mean nothing.
        {"DecodingOff",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             fakepci::WriteFile(t.Device(Slot) / "enable", "0\n");
         },
         {High},
         {{NotDecoding, NotDecoding, NotDecoding}},
         1,
         false,
         false},
        // Listed by its memory range, which no read of its lines can use.
        {"MemoryRangeOnly",
         [](Tree& t) {
             t.Add(Slot, Vendor, Tavlen, {{0xfebf0000, 0xfebf0fff, fakepci::kMem32}});
         },
         {None},
         {{"The card could not be read: the card shows a memory range and no I/O range: a working "
           "card of this model decodes I/O ports, so this one is damaged or is another device "
           "with the same IDs",
           "Reseat it or try another slot", "ask the maker's technical support"}},
         1,
         false,
         false},
        {"MissingResourceFile",
         [](Tree& t) {
             t.Add(Slot, Vendor, Tavlen, {{0x300, 0x31f, fakepci::kIo}});
         },
         {None},
         {{"The card could not be read: ", "/resource0 is not there, so the ports cannot be read",
           "/resource0 is not there"}},
         1,
         false,
         false},
        {"ShortResourceFile",
         [](Tree& t) { Card(t, Slot, 0x300, Bytes(High).substr(0, 3)); },
         {FirstChipOnly},
         {{"Port A of chip 2 could not be read: ", "/resource0 ends before offset 4",
           "(and 3 more)"}},
         1,
         false,
         false},
        {"RootsResourceFileToTheUser",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             std::filesystem::permissions(t.Device(Slot) / "resource0",
                                          std::filesystem::perms::none);
         },
         {None},
         {{"The card could not be read: permission to read ",
           "/resource0 is denied. Members of the group tavlen may read it",
           "sudo tavlen-settings --lines"}},
         1,
         true,
         false,
         false,
         false,
         "sudo tavlen-settings --lines"},
        // The package's group: a member reads the card; anyone else is told
        // how to become one, once.
        {"GroupReadableToAMemberOfTheGroup",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             GroupReadable(t, Slot);
         },
         {High},
         {{"All 48 lines rest high, as Pull Up expects",
           "All 48 lines rest high; Pull Down expects low", Undefined}},
         0,
         true,
         true,
         true,
         true},
        {"GroupReadableOutsideTheGroup",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             GroupReadable(t, Slot);
         },
         {None},
         {{"The card could not be read: permission to read ", DeniedAdvice, DeniedAdvice}},
         1,
         true,
         false,
         true,
         false,
         DeniedAdvice},
        // A link where the card's file belongs is not followed: through it,
        // any file of the system would be printed as port values.
        {"ResourceFileIsALink",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             const std::filesystem::path file = t.Device(Slot) / "resource0";
             std::filesystem::rename(file, t.Root() / "elsewhere");
             std::filesystem::create_symlink(t.Root() / "elsewhere", file);
         },
         {None},
         {{"The card could not be read: ",
           "/resource0 is not a regular file (a link or a device stands in its place)",
           "so it was not opened"}},
         1,
         false,
         false},
        {"TwoCards",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             Card(t, SecondSlot, 0x320, Bytes(OneLow));
         },
         {High, OneLow},
         {{"All 48 lines rest high, as Pull Up expects", "All 48 lines rest high; Pull Down",
           Undefined},
          {"Port B of chip 2 rests low; Pull Up expects high: check the pull jumper of chip 2 "
           "port B (JP5 on the photograph)",
           "40 of 48 lines rest high; Pull Down expects low", Undefined}},
         0},
        // Three cards: on the sheet each card's reading stays with it.
        {"ThreeCards",
         [](Tree& t) {
             Card(t, Slot, 0x300, Bytes(High));
             Card(t, SecondSlot, 0x320, Bytes(OneLow));
             Card(t, ThirdSlot, 0x340, Bytes(Low, 0));
         },
         {High, OneLow, Low},
         {{"All 48 lines rest high, as Pull Up expects", "All 48 lines rest high; Pull Down",
           Undefined},
          {"Port B of chip 2 rests low; Pull Up expects high", "40 of 48 lines rest high",
           Undefined},
          {"All 48 lines rest low; Pull Up expects high", "All 48 lines rest low, as Pull Down",
           Undefined}},
         0},
    };
    return cases;
}

} // namespace linetrees
