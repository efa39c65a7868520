#pragma once

// The check of an installed card's input lines: each of the card's ports
// read once through the driver library, and the reports of what the levels
// say (LineVerdicts.h holds the rules). Reading is read-only by
// construction: it goes through the library's relative reads only. The
// card's own ports and settings are the form's to give.

#include "LineVerdicts.h"

#include <optional>
#include <vector>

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
// in row order, through the library LLKOBRIX loaded, with whether the card
// decodes its range. Nothing is read unless the index still names the card
// `listed` (slot, vendor and device): a card put in its place since is
// never read as the one listed.
TCardReading ReadCardPorts(int32_t index, const TCardIdentity& listed,
                           const std::vector<TPortRow>& rows);

// The readings as the command line prints them: per card its entry, the
// time, one line per row with its value, bits and level and the settings
// it agrees with, and the card's verdict against each setting that expects
// a level; or JSON for scripts.
String LinesReport(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                   const std::vector<TLineSetting>& settings);
String LinesJson(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                 const std::vector<TLineSetting>& settings, const String& model);
// Whether every listed card was read in full and judged: what the command
// line's status says.
bool AllJudged(const std::vector<TCardReading>& readings);
// The line the setup sheet puts under a card that was checked in this run:
// which card, when, the values read and the verdict.
String LinesSheetNote(const std::vector<TPortRow>& rows, const TCardReading& reading,
                      const TLineSetting& setting);
