/*
 * Turns the driver library's card count into a listing of parallel vectors: a described card adds
 * its text, its card index and its identity in the same pass, so one position means one card in
 * all three. The identity is taken from the library at that moment, and SameCard later decides
 * whether another one is still that card. Entry points are tested before they are called, so a
 * library lacking some still gives a listing.
 */
#include "CardList.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>

namespace {

// 4936 -> "4,936": a count that may run to ten digits.
String Grouped(long long n) {
    String digits = IntToStr(n);
    // Works from the right so that an insertion never shifts a place still to come: "1234567" gets
    // a comma at 4, then at 1.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return digits;
}

} // namespace

String CardOnOneLine(const String& entry) {
    String text = entry;
    text.replace("\r\n", "\n");
    text.replace(u'\r', u'\n');
    String line;
    for (const String& part : text.split(u'\n')) {
        if (!part.isEmpty())
            line += (line.isEmpty() ? "" : ", ") + part;
    }
    return line;
}

String NotExaminedLine(long long count) {
    return String(count == 1 ? Tr("CardList", "and %1 more card not examined")
                             : Tr("CardList", "and %1 more cards not examined"))
        .arg(Grouped(count));
}

bool SameCard(const TCardIdentity& a, const TCardIdentity& b) {
    if (a.DeviceId != b.DeviceId)
        return false;
    // A known slot never matches an unknown one, and the default index of -1 matches nothing.
    if (a.Slot.isEmpty() || b.Slot.isEmpty())
        return a.Slot.isEmpty() && b.Slot.isEmpty() && a.Index >= 0 && a.Index == b.Index;
    return a.Slot == b.Slot;
}

TCardIdentity CardIdentityNow(int32_t index) {
    TCardIdentity identity;
    identity.Index = index;
    char slot[256] = {};
    if (LLKOBRIX::KobrixCardSlot && LLKOBRIX::KobrixCardSlot(index, slot, sizeof slot) == KOBRIX_OK)
        identity.Slot = String::fromLocal8Bit(slot);
    uint32_t device = 0, base = 0;
    // The fallback serves only a library without this entry point, not a failed call; its success
    // is a nonzero result.
    if (LLKOBRIX::KobrixCardDeviceId) {
        if (LLKOBRIX::KobrixCardDeviceId(index, &device) == KOBRIX_OK)
            identity.DeviceId = device;
    } else if (LLKOBRIX::QueryCardInfo &&
               LLKOBRIX::QueryCardInfo(index, &device, &base, nullptr, nullptr) != 0) {
        identity.DeviceId = device;
    }
    return identity;
}

TList<String> TCardListing::Lines() const {
    TList<String> lines;
    for (const String& entry : Entries)
        lines.append(entry);
    if (lines.isEmpty())
        lines.append(NoCardFound());
    if (NotExamined > 0)
        lines.append(NotExaminedLine(NotExamined));
    return lines;
}

TCardListing MakeCardListing(const TCardDescriber& describe) {
    TCardListing listing;
    listing.Made = true;
    LLKOBRIX::LoadDriverLibrary();
    // A library without the count entry point has no cards to offer.
    listing.Count = LLKOBRIX::GetNumCards && describe ? LLKOBRIX::GetNumCards() : 0;
    // A count of 70000 gives 65536 examined and 4464 left out; a negative count gives 0 for both.
    const int32_t examined = std::clamp(listing.Count, 0, MaxListedCards);
    listing.NotExamined = std::max(listing.Count, 0) - examined;
    for (int32_t i = 0; i < examined; ++i) {
        const String s = describe(i);
        // A card left out here still uses up its index, so a position in the list may differ from
        // the card index.
        if (!s.isEmpty()) {
            listing.Entries.push_back(s);
            listing.Indexes.push_back(i);
            listing.Identities.push_back(CardIdentityNow(i));
        }
    }
    return listing;
}
