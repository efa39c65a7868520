/*
 * Finds out, check by check, why a card may be missing from the program's list. ReadDriverFacts
 * loads the driver library and puts its questions to the entry points, keeping most answers as a
 * fact: a result code with a value. CardCheckList then turns the facts into lines of mark,
 * statement and advice without calling the library, so the same facts give the same lines.
 * ReadDriverFacts does not set ListAvailable or Listed; they must be filled in between the two
 * calls for the last line to describe the list.
 */
#include "CardCheck.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/Strings.h"

#include <algorithm>
#include <array>

namespace {

// A library that counts absurdly many cards still gets a window of sane size.
constexpr int32_t MaxCheckedCards = 32;

// A text answer; the last byte is ours, so a library that forgets its NUL
// cannot make us read on.
template <typename Call> TFact<String> TextFact(bool available, Call call) {
    // A null entry point ends here with a default fact, before call runs, so the lambdas in
    // ReadCardFacts can use their pointers without a test of their own.
    if (!available)
        return {};
    std::array<char, 4096> buffer{};
    // The library is told of 4095 bytes, one less than the buffer holds. The buffer starts zeroed,
    // so an answer of KOBRIX_OK with nothing written reads as an empty text.
    const int32_t code = call(buffer.data(), uint32_t(buffer.size() - 1));
    buffer.back() = '\0';
    return {code, code == KOBRIX_OK ? String::fromLocal8Bit(buffer.data()) : String()};
}

template <typename T, typename Call> TFact<T> ValueFact(bool available, Call call) {
    if (!available)
        return {};
    T value{};
    const int32_t code = call(&value);
    // On failure, whatever the library left in value is dropped: KOBRIX_E_NONE comes back as that
    // code with a value of 0. Since 0 can also be a real answer, readers must look at Code before
    // Value.
    return {code, code == KOBRIX_OK ? value : T{}};
}

// Asks about the card at index i, counted from 0. Each question keeps its own code, so one that
// fails leaves the other answers usable.
TCardFacts ReadCardFacts(int32_t i) {
    TCardFacts card;
    card.Slot = TextFact(LLKOBRIX::KobrixCardSlot,
                         [i](char* b, uint32_t n) { return LLKOBRIX::KobrixCardSlot(i, b, n); });
    card.DeviceId = ValueFact<uint32_t>(LLKOBRIX::KobrixCardDeviceId, [i](uint32_t* v) {
        return LLKOBRIX::KobrixCardDeviceId(i, v);
    });
    card.IoBase = ValueFact<uint32_t>(LLKOBRIX::KobrixCardIoRange, [i](uint32_t* v) {
        return LLKOBRIX::KobrixCardIoRange(i, v);
    });
    card.Enabled = ValueFact<int32_t>(
        LLKOBRIX::KobrixCardEnabled, [i](int32_t* v) { return LLKOBRIX::KobrixCardEnabled(i, v); });
    card.Driver = TextFact(LLKOBRIX::KobrixCardDriver, [i](char* b, uint32_t n) {
        return LLKOBRIX::KobrixCardDriver(i, b, n);
    });
    return card;
}

} // namespace

TCheckFacts ReadDriverFacts() {
    // The load has to come first: all that follows reads the names, error text and entry points
    // held in LLKOBRIX.
    LLKOBRIX::LoadDriverLibrary();
    TCheckFacts facts;
    facts.LibraryName = LLKOBRIX::DriverLibraryName;
    facts.LibraryFile = LLKOBRIX::DriverLibraryFile;
    facts.LoadError = LLKOBRIX::DriverLibraryError;
    for (const char* name : LLKOBRIX::MissingEntryPoints)
        facts.MissingEntryPoints.push_back(name);
    facts.PciFolder = TextFact(LLKOBRIX::KobrixPciFolder, LLKOBRIX::KobrixPciFolder);
    // This entry point returns the state itself and no result code, so KOBRIX_OK is supplied here.
    // If it is null, TreeState keeps its default and TreeLine reports the tree as not available.
    if (LLKOBRIX::KobrixPciTreeState)
        facts.TreeState = {KOBRIX_OK, LLKOBRIX::KobrixPciTreeState()};
    facts.VendorId = ValueFact<uint32_t>(LLKOBRIX::KobrixVendorId, LLKOBRIX::KobrixVendorId);
    facts.CountAvailable = LLKOBRIX::GetNumCards != nullptr;
    facts.CardCount = LLKOBRIX::GetNumCards ? LLKOBRIX::GetNumCards() : 0;
    // With a count of 40, cards 0 to 31 are read and CardCount stays 40, which lets AddCardLines
    // mention the other 8. A count of zero or less reads no card.
    for (int32_t i = 0; i < std::min(facts.CardCount, MaxCheckedCards); ++i)
        facts.Cards.push_back(ReadCardFacts(i));
    return facts;
}

namespace {

TCheckLine Passed(const String& statement, int level = 0) {
    return {cmPassed, level, statement, String()};
}

// Of the three line makers this one alone takes advice; the others leave it empty, and the check
// window then prints no "What to do" paragraph.
TCheckLine Failed(const String& statement, const String& advice, int level = 0) {
    return {cmFailed, level, statement, advice};
}

TCheckLine NotAvailable(const String& what, int level = 0) {
    return {cmNotAvailable, level, what + ": not available from this driver library.", String()};
}

String CardCount(long long n) {
    return IntToStr(n) + (n == 1 ? " card" : " cards");
}

TCheckLine LibraryLine(const TCheckFacts& f) {
    // Tested before the missing entry points, so a library that did not load is reported with its
    // load error and not with a list of names.
    if (f.LibraryFile.isEmpty())
        return Failed("The driver library " + f.LibraryName +
                          " could not be loaded: " + f.LoadError + ".",
                      "Install " + f.LibraryName +
                          " where the program finds it (its lib folder or LD_LIBRARY_PATH).");
    if (!f.MissingEntryPoints.empty()) {
        String names;
        for (const String& name : f.MissingEntryPoints)
            names += (names.isEmpty() ? "" : ", ") + name;
        // The 33 is plain text here and in the passing line below, not counted from anything, so
        // both must change if the number of entry points does.
        return Failed("The driver library " + f.LibraryFile + " lacks " +
                          IntToStr(f.MissingEntryPoints.size()) +
                          " of its 33 entry points: " + names + ".",
                      "Install the " + f.LibraryName + " that came with this program.");
    }
    return Passed("The driver library " + f.LibraryFile + " is loaded, with all 33 entry points.");
}

TCheckLine TreeLine(const TCheckFacts& f) {
    // Both facts are needed, as the statements below name the folder along with its state. A call
    // that failed gets the same line as one that is absent.
    if (f.TreeState.Code != KOBRIX_OK || f.PciFolder.Code != KOBRIX_OK)
        return NotAvailable("The PCI tree");
    const String tree = "The PCI tree " + f.PciFolder.Value;
    const String reshape = "Mount sysfs, or set KOBRIX_PCI_SYSFS to a folder shaped like "
                           "/sys/bus/pci.";
    switch (f.TreeState.Value) {
    case KOBRIX_TREE_READABLE:
        return Passed(tree + " can be read.");
    case KOBRIX_TREE_MISSING:
        return Failed(tree + " has no devices folder.", reshape);
    case KOBRIX_TREE_DENIED:
        return Failed(tree + " cannot be read: permission denied.",
                      "Run the program as a user who may read " + f.PciFolder.Value + "/devices.");
    default:
        return Failed(tree + " cannot be read as a PCI tree.", reshape);
    }
}

String VendorText(const TCheckFacts& f) {
    return f.VendorId.Code == KOBRIX_OK ? "vendor ID " + IntToHex(f.VendorId.Value, 4)
                                        : String("the maker's vendor ID");
}

TCheckLine BusLine(const TCheckFacts& f) {
    if (!f.CountAvailable)
        return NotAvailable("The maker's cards on the bus");
    // Comes before the count test, so that a bad setting leads to advice about the setting and not
    // about seating the card.
    if (f.VendorId.Code == KOBRIX_E_SETTING)
        return Failed("KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted.",
                      "Set KOBRIX_VENDOR_ID to 1 to 4 hexadecimal digits, or unset it.");
    if (f.CardCount <= 0)
        return Failed("No card with " + VendorText(f) + " is on the bus.",
                      "Seat the card firmly in a PCI slot, and check that KOBRIX_VENDOR_ID (if "
                      "set) is the maker's vendor ID.");
    return Passed(CardCount(f.CardCount) + " with " + VendorText(f) + " on the bus.");
}

} // namespace

namespace {

String CardName(const TCardFacts& card, std::size_t index) {
    // Without a slot the position stands in, counted from 1: index 0 becomes "Card 1".
    return card.Slot.Code == KOBRIX_OK ? "Slot " + card.Slot.Value
                                       : "Card " + IntToStr(static_cast<long long>(index) + 1);
}

TCheckLine ModelLine(const TCardFacts& card, std::size_t index) {
    const String name = CardName(card, index);
    // Only KOBRIX_OK leaves the switch; the ID is not looked at after any other code.
    switch (card.DeviceId.Code) {
    case FactNotAvailable:
        return NotAvailable(name + ", its device ID", 1);
    case KOBRIX_OK:
        break;
    default:
        return Failed(name + ": the device ID cannot be read.",
                      "Check the card's device file in the PCI tree, or reseat the card.", 1);
    }
    const String device = name + ": device " + IntToHex(card.DeviceId.Value, 4);
    if (card.DeviceId.Value == TavlenDeviceId)
        return Passed(device + ", a Tavlen.", 1);
    return Failed(
        device + ", another model.",
        "Only Tavlen cards are listed; if this is the card you mean, it is another model.", 1);
}

TCheckLine IoLine(const TCardFacts& card) {
    switch (card.IoBase.Code) {
    case KOBRIX_OK:
        return Passed("Has an I/O range at " + IntToHex(card.IoBase.Value, 4) + ".", 1);
    // Having no range is an answer, not a failed read, and gets its own advice. The same code
    // passes in DriverLine, because a card needs no kernel driver.
    case KOBRIX_E_NONE:
        return Failed("Has no I/O range assigned.",
                      "Let the firmware assign the card's resources (its setup screen), or move "
                      "the card to another slot.",
                      1);
    case FactNotAvailable:
        return NotAvailable("Its I/O range", 1);
    default:
        return Failed("Its I/O range cannot be read.",
                      "Check the card's resource file in the PCI tree.", 1);
    }
}

TCheckLine EnabledLine(const TCardFacts& card, const String& folder) {
    if (card.Enabled.Code == FactNotAvailable)
        return NotAvailable("Whether it is enabled", 1);
    const String file = folder + "/devices/" + card.Slot.Value + "/enable";
    if (card.Enabled.Code != KOBRIX_OK)
        return Failed("Whether it is enabled cannot be read.",
                      "Check that " + file + " holds a number.", 1);
    // Any number other than 0 passes, not just 1.
    if (card.Enabled.Value == 0)
        return Failed("Is not enabled by the kernel.",
                      "As root, write 1 to " + file + " (or load a driver that enables it).", 1);
    return Passed("Is enabled by the kernel.", 1);
}

TCheckLine DriverLine(const TCardFacts& card) {
    switch (card.Driver.Code) {
    case KOBRIX_OK:
        return Passed("Kernel driver " + card.Driver.Value + " is bound to it.", 1);
    case KOBRIX_E_NONE:
        return Passed("No kernel driver is bound to it; none is needed.", 1);
    case FactNotAvailable:
        return NotAvailable("Its kernel driver", 1);
    default:
        return Failed("Its kernel driver cannot be read.",
                      "Check the card's driver link in the PCI tree.", 1);
    }
}

void AddCardLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    for (std::size_t i = 0; i < f.Cards.size(); ++i) {
        const TCardFacts& card = f.Cards[i];
        lines.push_back(ModelLine(card, i));
        // A card of another model, or one whose ID was not read, gets its model line alone. A
        // Tavlen gets four lines: model, I/O range, enabled state and driver.
        if (card.DeviceId.Code != KOBRIX_OK || card.DeviceId.Value != TavlenDeviceId)
            continue;
        lines.push_back(IoLine(card));
        lines.push_back(EnabledLine(card, f.PciFolder.Value));
        lines.push_back(DriverLine(card));
    }
    // The cast keeps the comparison signed, so a negative count is not taken for a huge one. The
    // test also keeps the unsigned subtraction below from wrapping: 40 counted and 32 read gives
    // "8 cards".
    if (f.CardCount > static_cast<int32_t>(f.Cards.size()))
        lines.push_back(
            Passed("(" + CardCount(f.CardCount - f.Cards.size()) + " more not shown.)", 1));
}

TCheckLine ListLine(const TCheckFacts& f) {
    if (!f.ListAvailable)
        return NotAvailable("The installed-card list");
    if (f.Listed.empty())
        return Failed("The installed-card list shows No Card Found.",
                      "Fix the first failed check above, then start this program again.");
    String entries;
    // Each entry is copied because replace changes the string it works on. An entry of two lines,
    // "A" and "B", becomes "A, B", while semicolons part the entries.
    for (const String& entry : f.Listed)
        entries += (entries.isEmpty() ? "" : "; ") + String(entry).replace("\r\n", ", ");
    return Passed("The installed-card list shows " + CardCount(f.Listed.size()) + ": " + entries +
                  ".");
}

} // namespace

std::vector<TCheckLine> CardCheckList(const TCheckFacts& facts) {
    // The order is part of the meaning: ListLine's advice speaks of the first failed check above,
    // so causes come before effects and the list line stays last.
    std::vector<TCheckLine> lines{LibraryLine(facts), TreeLine(facts), BusLine(facts)};
    AddCardLines(facts, lines);
    lines.push_back(ListLine(facts));
    return lines;
}

String CheckMarkText(TCheckMark mark) {
    switch (mark) {
    case cmPassed:
        return "passed";
    case cmFailed:
        return "FAILED";
    case cmNotAvailable:
        break;
    }
    // Reached by cmNotAvailable and by any value that has no case above.
    return "not available";
}
