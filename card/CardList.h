#pragma once

// The installed-card list: what the driver library counts and the form says
// of each card. It is made once at start and again only when the user asks
// (Rescan); the installed-card window, the header, the checklist and the
// setup sheet all show this one list, so they cannot disagree.

#include "vcl/core/Translate.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The most card indexes a listing asks about: as many functions as one PCI
// segment can hold, so no real machine reaches it. A library may count any
// number (a broken one says 2^31 - 1); past this many the list says how
// many it left out instead of asking about each, so a listing stays a
// fraction of a second however much the library claims.
constexpr int32_t MaxListedCards = 65536;

// What the list says when it lists no card.
inline const char* NoCardFound() {
    return Tr("CardList", "No Card Found");
}

// Describes card `index` for the list; empty lists nothing for it.
using TCardDescriber = std::function<String(int32_t index)>;

// Which card a reading is of: its slot and device ID, as the driver
// library gives them, and the library's card index where the slot is not
// known (a library without its diagnostics).
struct TCardIdentity {
    String Slot;
    std::optional<uint32_t> DeviceId;
    int32_t Index = -1;
    bool operator==(const TCardIdentity&) const = default;
};
// Whether two identities name the same card: the same slot holding the
// same device; without slots, the same index and device.
bool SameCard(const TCardIdentity& a, const TCardIdentity& b);

struct TCardListing {
    // False until the list is made; a form without a card describer never
    // makes one.
    bool Made = false;
    // What the driver library counted, and how many of those were not
    // asked about.
    int32_t Count = 0;
    int32_t NotExamined = 0;
    // One entry per card the form described, in card-index order.
    std::vector<String> Entries;
    // The driver library's card index of each entry, for reading that card,
    // and which card it was when listed.
    std::vector<int32_t> Indexes;
    std::vector<TCardIdentity> Identities;

    bool Found() const { return !Entries.empty(); }
    // The list's lines as the installed-card window and the setup sheet
    // show them: the entries, or "No Card Found", and a line for the cards
    // left out.
    TList<String> Lines() const;
    bool operator==(const TCardListing&) const = default;
};

// Loads the driver library if need be, counts the cards and describes each
// of the first MaxListedCards.
TCardListing MakeCardListing(const TCardDescriber& describe);

// Which card the driver library's card index `index` names now.
TCardIdentity CardIdentityNow(int32_t index);

// A card's entry on one line, as the reports, the checklist and the setup
// sheet give it: its own line breaks (CR LF, LF or CR) become ", ", empty
// lines dropped.
String CardOnOneLine(const String& entry);

// "and 4,936 more cards not examined", for a count of cards left out.
String NotExaminedLine(long long count);
