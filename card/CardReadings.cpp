/*
 * Keeps at most one reading per card, found by SameCard and not by list position, so a reading
 * outlives a new listing as long as its card is still in it.
 */
#include "CardReadings.h"

#include "PortCheck.h"

#include "vcl/core/Strings.h"

#include <algorithm>

TCardReading TCardReadings::Read(const TCardListing& cards, int listed,
                                 const std::vector<TPortRow>& rows) {
    // `listed` is a position in the listing, not the library's card index.
    if (listed < 0 || listed >= int(cards.Indexes.size()) || listed >= int(cards.Identities.size()))
        throw EComponentError("No listed card " + IntToStr(listed));
    TCardReading reading = ReadCardPorts(cards.Indexes[listed], cards.Identities[listed], rows);
    reading.Card = CardOnOneLine(cards.Entries[listed]);
    // A failed reading also replaces the card's earlier good one.
    std::erase_if(FReadings,
                  [&](const TCardReading& r) { return SameCard(r.Identity, reading.Identity); });
    FReadings.push_back(reading);
    return reading;
}

void TCardReadings::KeepListed(const TCardListing& cards) {
    std::erase_if(FReadings, [&](const TCardReading& reading) {
        return std::none_of(
            cards.Identities.begin(), cards.Identities.end(),
            [&](const TCardIdentity& id) { return SameCard(id, reading.Identity); });
    });
}

// The pointer leads into FReadings, so a later Read or KeepListed can make it invalid.
const TCardReading* TCardReadings::Of(const TCardIdentity& card) const {
    for (const TCardReading& reading : FReadings)
        if (SameCard(reading.Identity, card))
            return &reading;
    return nullptr;
}
