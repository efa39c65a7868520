#pragma once

// What a reading of the card's input lines says against the pull setting:
// the rules alone, as pure functions of a reading and the setting chosen,
// with no window and no driver library. The check window, the command
// line and the setup sheet all print what these return, so they cannot
// tell different stories, and every case is a row of one table in the
// tests.

#include "CardCheck.h"
#include "CardList.h"

#include "vcl/core/Strings.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

// One row of the check: an 8-bit port of the card, or one half of it where
// each half can be an input on its own (port C: CHi is bits 7 to 4, CLo
// bits 3 to 0), with the jumper that pulls its lines. The jumper is named
// as the photograph's printing numbers it: no document of the card maps
// ports to jumpers.
struct TPortRow {
    int Chip = 1;
    String Port; // "A", "B", "C"
    uint32_t Offset = 0;
    String Jumper; // "JP1"
    // The port's lines this row is about.
    Byte Mask = 0xFF;
};

// Where an input line rests with nothing connected.
enum TLineLevel { llHigh, llLow, llUndefined };

// A choice of the setting and the level it puts the lines at.
struct TLineSetting {
    String Name; // "Pull Up"
    TLineLevel Level = llUndefined;
};

struct TPortReading {
    // The whole byte read at the row's offset; the row's mask picks its lines.
    std::optional<Byte> Value;
    // Why there is no value, in a sentence that names the port's file and
    // what to do about it.
    String Error;
    bool operator==(const TPortReading&) const = default;
};

// Whether the card decodes its I/O range, as the kernel's enable state
// says. A card that does not decode answers no read: on most PCs every
// line then reads high, just as Pull Up puts an unconnected line.
enum TDecoding { dcUnknown, dcOn, dcOff };

// One reading of every row of one card.
struct TCardReading {
    int32_t CardIndex = -1;
    TCardIdentity Identity;
    String Card; // the installed-card list's entry, on one line
    TDateTime When;
    std::vector<TPortReading> Ports; // one per row
    TDecoding Decoding = dcUnknown;
    // Why the decoding state is not known.
    String DecodingUnknown;
    // Every row was read.
    bool Complete() const;
    // At least one row was read.
    bool AnyRead() const;
};

// "CHi": the row's port with its half.
String RowPort(const TPortRow& row);
// "Port CHi of chip 1".
String PortName(const TPortRow& row);
// "high", "low" or "mixed": how the row's lines rest in a byte read.
String LevelWord(const TPortRow& row, Byte value);
// The row's lines in a byte read, in hexadecimal: two digits for a whole
// port, one for a half.
String RowHex(const TPortRow& row, Byte value);
// Its lines as bits, highest first: "11110110", or "1111" for a half.
String RowBits(const TPortRow& row, Byte value);
// The settings, among `settings`, whose level the row's lines all show.
std::vector<String> AgreeingSettings(const TPortRow& row, Byte value,
                                     const std::vector<TLineSetting>& settings);

// What a reading says against one setting.
struct TLinesVerdict {
    // False when nothing can be said of the levels: a row was not read, or
    // the card's decoding is off or not known.
    bool Judged = false;
    // Judged, and every line rests where the setting puts it (always, for a
    // setting that leaves them undefined).
    bool Agrees = false;
    // One verdict per row, empty for a row there is nothing to say of.
    std::vector<String> Rows;
    // The whole card, in one sentence.
    String Card;
};

// The one rule. A jumper is to be checked only when every line it pulls
// rests at the other level; where some of its lines rest where it puts them,
// something connected drives the others, and that is what to check. Where
// the card's decoding is off or not known no verdict is given, as the lines
// would read the same from a card that does not answer; `reader` says where
// the user finds the checklist's line about it.
TLinesVerdict JudgeLines(const std::vector<TPortRow>& rows, const TCardReading& reading,
                         const TLineSetting& setting, TCheckReader reader = crWindow);

// What no reading of an input can tell, said once wherever a verdict is.
String LinesCaveat();

// "A", "A and B", "A, B and C": the parts as a sentence lists them, the one
// way every text of the check does.
String JoinAnd(const std::vector<String>& parts);
