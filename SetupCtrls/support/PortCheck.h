#pragma once

// The check of an installed card's input lines: each of the card's 8-bit
// input ports read once through the driver library, and what the levels say
// against the setting that decides where an unconnected line rests. Reading
// is read-only by construction: it goes through the library's relative
// reads only. The verdicts are pure functions of a reading, so every case
// is a table row in the tests; the card's own ports and settings are the
// form's to give.

#include "vcl/core/Strings.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

// One 8-bit port of the card: which chip and port, where it lies in the
// card's range, and the jumper that pulls its lines.
struct TPortRow {
    int Chip = 1;
    String Port; // "A", "B", "C"
    uint32_t Offset = 0;
    String Jumper; // "JP1"
};

// Where an input line rests with nothing connected.
enum TLineLevel { llHigh, llLow, llUndefined };

// A choice of the setting and the level it puts the lines at.
struct TLineSetting {
    String Name; // "Pull Up"
    TLineLevel Level = llUndefined;
};

struct TPortReading {
    std::optional<Byte> Value;
    // Why there is no value, in a sentence that names the port's file and
    // what to do about it.
    String Error;
    bool operator==(const TPortReading&) const = default;
};

// One reading of every port of one card.
struct TCardReading {
    int32_t CardIndex = -1;
    String Card; // the installed-card list's entry, on one line
    TDateTime When;
    std::vector<TPortReading> Ports;
    // Every port was read.
    bool Complete() const;
    // At least one port was read.
    bool AnyRead() const;
};

// The group the tavlen-settings package lets read a card's ports (its udev
// rule gives the group read access to the card's I/O range file).
extern const char* const CardReadersGroup;
// Why a user may not read the card's ports and what to do, in one
// sentence that names `file`, the group, the command that adds the user to
// it and the new login that takes, and the way without the package. Said
// once for a card, never once per port.
String PortsDeniedMessage(const String& file);
// The one reason every port of the reading failed for, if there is one:
// then it is said once, for the card, and the ports only show unread.
std::optional<String> CardWideError(const TCardReading& reading);

// Reads each row's port of card `index` (a driver library card index) once,
// in row order, through the library LLKOBRIX loaded.
TCardReading ReadCardPorts(int32_t index, const std::vector<TPortRow>& rows);

// "Port B of chip 2 (JP5)".
String PortName(const TPortRow& row);
// "high", "low" or "mixed": how a port's eight lines rest.
String LevelWord(Byte value);
// The settings, among `settings`, whose level the port's lines all show.
std::vector<String> AgreeingSettings(Byte value, const std::vector<TLineSetting>& settings);
// One port against the chosen setting.
String RowVerdict(const TPortRow& row, const TPortReading& reading, const TLineSetting& setting);
// The whole card against the chosen setting: "All 48 lines rest high, as
// Pull Up expects", the one port that disagrees, or which ones do.
String CardVerdict(const std::vector<TPortRow>& rows, const TCardReading& reading,
                   const TLineSetting& setting);
// Whether the card's lines all rest where the setting puts them (always
// true for a setting that leaves them undefined, once every port was read).
bool CardAgrees(const std::vector<TPortRow>& rows, const TCardReading& reading,
                const TLineSetting& setting);

// What no reading of an input can tell, said once wherever a verdict is.
String LinesCaveat();

// The readings as the command line prints them: per card its entry, the
// time, one line per port with its value, bits and level and the settings
// it agrees with, and the card's verdict against each setting that expects
// a level; or JSON for scripts.
String LinesReport(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                   const std::vector<TLineSetting>& settings);
String LinesJson(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                 const std::vector<TLineSetting>& settings, const String& model);
// The line the setup sheet puts under a card that was checked in this run.
String LinesSheetNote(const std::vector<TPortRow>& rows, const TCardReading& reading,
                      const TLineSetting& setting);
