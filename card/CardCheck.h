#pragma once

// The "Why is my card not listed?" checklist and the driver facts it is made from.

#include "CardList.h"

#include "vcl/core/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

// The facts are what the driver library gives about the PCI tree and the
// maker's cards. The checklist is a pure function of them, so every way a
// card can go missing is a table row in the tests; only ReadDriverFacts
// asks the library.

// A note is information that explains the list, not a fault to fix.
enum TCheckMark { cmPassed, cmFailed, cmNotAvailable, cmNote };

// How a mark reads, the one table of it: its word in the text, its key in
// JSON, and the symbol shown before the word where symbols can be shown.
struct TMarkLook {
    const char* Word;
    const char* Key;
    char16_t Symbol;
};
const TMarkLook& MarkLook(TCheckMark mark);

// Who reads the checklist, which decides how its advice says to list the
// cards again: the windows have Rescan, the command line is run again.
enum TCheckReader { crWindow, crCommandLine };

struct TCheckLine {
    TCheckMark Mark = cmNotAvailable;
    // 0: a check of its own; 1: a detail of the card line above it.
    int Level = 0;
    String Statement;
    // One sentence of what to do; empty unless the check failed.
    String Advice;
    bool operator==(const TCheckLine&) const = default;
};

// An entry point's result code (KOBRIX_OK or a KOBRIX_E_ error) with the
// value it gave. Code is empty when the library lacks the entry point, so
// there is nothing to say about the fact.
template <typename T> struct TFact {
    std::optional<int32_t> Code;
    T Value{};
};

struct TCardFacts {
    TFact<String> Slot;
    TFact<uint32_t> DeviceId;
    // The card's base as the card query takes it, and the KOBRIX_RANGE_
    // kind of range it comes from (known also when it is unassigned or
    // too high).
    TFact<uint32_t> Base;
    int32_t BaseRange = 0;
    TFact<int32_t> Enabled;
    TFact<String> Driver;
};

struct TCheckFacts {
    // The card model the list is of, from the form's properties.
    String CardName;
    uint32_t DeviceId = 0;
    String LibraryName;
    // Empty when the library could not be loaded; LoadError says why.
    String LibraryFile;
    String LoadError;
    int EntryPointCount = 0;
    std::vector<String> MissingEntryPoints;
    TFact<String> PciFolder;
    // Value is a KOBRIX_TREE_ state.
    TFact<int32_t> TreeState;
    TFact<uint32_t> VendorId;
    // Device folders whose vendor could not be read (permission, I/O).
    TFact<uint32_t> UnreadableDevices;
    // Device folders that could be read but hold no vendor ID, and the
    // slot of the first of them.
    TFact<uint32_t> MalformedDevices;
    String FirstMalformed;
    // GetNumCards, when the library has it.
    bool CountAvailable = false;
    int32_t CardCount = 0;
    // One per counted card, in card-index order, at most MaxListedCards.
    std::vector<TCardFacts> Cards;
    // The installed-card list's entries; ListAvailable is false when the
    // form describes no cards, so there is no list.
    bool ListAvailable = false;
    std::vector<String> ListEntries;
    // The entries a listing made now gives, when they are not the list's:
    // the tree has changed since the list was made.
    bool ListStale = false;
    std::vector<String> CurrentEntries;
    TCheckReader Reader = crWindow;
};

// What the driver library that LLKOBRIX loaded says now (it loads it if that
// has not happened yet). The card model and the installed-card list are the
// caller's to fill.
TCheckFacts ReadDriverFacts();

// The driver's facts with the card model's name and device ID and the
// installed-card list as it was made (`listed`), against a listing made now
// with `describe`, which only tells whether the tree has moved on since.
// Without a describer there is no list to speak of.
TCheckFacts CheckFactsFor(const String& cardName, uint32_t deviceId, const TCardListing& listed,
                          const TCardDescriber& describe);

std::vector<TCheckLine> CardCheckList(const TCheckFacts& facts);

// A mark a reader tells without colour: its word.
String CheckMarkText(TCheckMark mark);

// The checklist as plain text, one check to a line, its advice on the next,
// each mark in words and, with `symbols`, its symbol before the word: what
// the checklist window's Copy puts on the clipboard (without symbols) and
// what tavlen-settings --check prints (with them on a UTF-8 terminal).
// Control characters in the lines (from names in the PCI tree) are shown
// escaped, so every check stays on its line.
String CheckListText(const std::vector<TCheckLine>& lines, bool symbols = false);
