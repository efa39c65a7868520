#pragma once

// The last reading of each listed card in this run, kept with the card it
// is of: the check window reads through it, the setup sheet shows what it
// keeps under each card, and the command line reads each card once.

#include "CardList.h"
#include "LineVerdicts.h"

#include <vector>

class TCardReadings {
public:
    // Reads the ports of the list's entry `listed` once and keeps the
    // reading, with the entry on one line, in place of the card's last one.
    TCardReading Read(const TCardListing& cards, int listed, const std::vector<TPortRow>& rows);
    // The list was made again: readings of cards no longer listed go.
    void KeepListed(const TCardListing& cards);
    // The last reading of the card, or none.
    const TCardReading* Of(const TCardIdentity& card) const;
    const std::vector<TCardReading>& All() const { return FReadings; }

private:
    std::vector<TCardReading> FReadings;
};
