#include "CardCheck.h"

#include "CardList.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/core/Strings.h"

#include <algorithm>
#include <array>

namespace {

// A text answer; the last byte is ours, so a library that forgets its NUL
// cannot make us read on.
template <typename Call> TFact<String> TextFact(bool available, Call call) {
    if (!available)
        return {};
    std::array<char, 4096> buffer{};
    const int32_t code = call(buffer.data(), uint32_t(buffer.size() - 1));
    buffer.back() = '\0';
    return {code, code == KOBRIX_OK ? String::fromLocal8Bit(buffer.data()) : String()};
}

template <typename T, typename Call> TFact<T> ValueFact(bool available, Call call) {
    if (!available)
        return {};
    T value{};
    const int32_t code = call(&value);
    return {code, code == KOBRIX_OK ? value : T{}};
}

TCardFacts ReadCardFacts(int32_t i) {
    TCardFacts card;
    card.Slot = TextFact(LLKOBRIX::KobrixCardSlot,
                         [i](char* b, uint32_t n) { return LLKOBRIX::KobrixCardSlot(i, b, n); });
    card.DeviceId = ValueFact<uint32_t>(LLKOBRIX::KobrixCardDeviceId, [i](uint32_t* v) {
        return LLKOBRIX::KobrixCardDeviceId(i, v);
    });
    card.Base = ValueFact<uint32_t>(LLKOBRIX::KobrixCardBase, [&](uint32_t* v) {
        return LLKOBRIX::KobrixCardBase(i, v, &card.BaseRange);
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
    LLKOBRIX::LoadDriverLibrary();
    TCheckFacts facts;
    facts.LibraryName = LLKOBRIX::DriverLibraryName;
    facts.LibraryFile = LLKOBRIX::DriverLibraryFile;
    facts.LoadError = LLKOBRIX::DriverLibraryError;
    facts.EntryPointCount = LLKOBRIX::EntryPointCount;
    for (const char* name : LLKOBRIX::MissingEntryPoints)
        facts.MissingEntryPoints.push_back(name);
    facts.PciFolder = TextFact(LLKOBRIX::KobrixPciFolder, LLKOBRIX::KobrixPciFolder);
    if (LLKOBRIX::KobrixPciTreeState)
        facts.TreeState = {KOBRIX_OK, LLKOBRIX::KobrixPciTreeState()};
    facts.VendorId = ValueFact<uint32_t>(LLKOBRIX::KobrixVendorId, LLKOBRIX::KobrixVendorId);
    // The count lists the tree; the answers below are of that listing.
    facts.CountAvailable = LLKOBRIX::GetNumCards != nullptr;
    facts.CardCount = LLKOBRIX::GetNumCards ? LLKOBRIX::GetNumCards() : 0;
    facts.UnreadableDevices =
        ValueFact<uint32_t>(LLKOBRIX::KobrixUnreadableDevices, LLKOBRIX::KobrixUnreadableDevices);
    const TFact<String> firstMalformed =
        TextFact(LLKOBRIX::KobrixMalformedDevices, [&](char* b, uint32_t n) {
            return LLKOBRIX::KobrixMalformedDevices(&facts.MalformedDevices.Value, b, n);
        });
    facts.MalformedDevices.Code = firstMalformed.Code;
    facts.FirstMalformed = firstMalformed.Value;
    for (int32_t i = 0; i < std::min(facts.CardCount, MaxListedCards); ++i)
        facts.Cards.push_back(ReadCardFacts(i));
    return facts;
}

namespace {

TCheckLine Passed(const String& statement, int level = 0) {
    return {cmPassed, level, statement, String()};
}

TCheckLine Failed(const String& statement, const String& advice, int level = 0) {
    return {cmFailed, level, statement, advice};
}

TCheckLine Note(const String& statement, int level = 0) {
    return {cmNote, level, statement, String()};
}

TCheckLine NotAvailable(const String& what, int level = 0) {
    return {cmNotAvailable, level, what + ": not available from this driver library.", String()};
}

String CardCount(long long n) {
    return IntToStr(n) + (n == 1 ? " card" : " cards");
}

// Why a file of the tree gave nothing, in words.
String FileProblem(int32_t code) {
    switch (code) {
    case KOBRIX_E_MISSING:
        return "it is missing";
    case KOBRIX_E_DENIED:
        return "permission denied";
    case KOBRIX_E_MALFORMED:
        return "it does not hold what it should";
    case KOBRIX_E_NOT_A_FILE:
        return "it is not a regular file (a link or a device stands in its place)";
    default:
        return "it cannot be read";
    }
}

// What to do about a file of the tree that gave nothing.
String FileAdvice(int32_t code, const String& file) {
    if (code == KOBRIX_E_DENIED)
        return "Run the program as a user who may read " + file + ".";
    return "Check " + file + " in the PCI tree, or reseat the card.";
}

TCheckLine LibraryLine(const TCheckFacts& f) {
    if (f.LibraryFile.isEmpty())
        return Failed("The driver library " + f.LibraryName +
                          " could not be loaded: " + f.LoadError + ".",
                      "Install " + f.LibraryName +
                          " where the program finds it (its lib folder or LD_LIBRARY_PATH).");
    const String all = IntToStr(f.EntryPointCount);
    if (!f.MissingEntryPoints.empty()) {
        String names;
        for (const String& name : f.MissingEntryPoints)
            names += (names.isEmpty() ? "" : ", ") + name;
        return Failed("The driver library " + f.LibraryFile + " lacks " +
                          IntToStr(f.MissingEntryPoints.size()) + " of its " + all +
                          " entry points: " + names + ".",
                      "Install the " + f.LibraryName + " that came with this program.");
    }
    return Passed("The driver library " + f.LibraryFile + " is loaded, with all " + all +
                  " entry points.");
}

bool TreeReadable(const TCheckFacts& f) {
    return f.TreeState.Code == KOBRIX_OK && f.TreeState.Value == KOBRIX_TREE_READABLE;
}

// A path in a statement: quoted, so that one with blanks, or an odd one
// such as "empty", reads as the name it is.
String Quoted(const String& path) {
    return "\"" + path + "\"";
}

TCheckLine TreeLine(const TCheckFacts& f) {
    if (f.TreeState.Code != KOBRIX_OK || f.PciFolder.Code != KOBRIX_OK)
        return NotAvailable("The PCI tree");
    const String tree = "The PCI tree " + Quoted(f.PciFolder.Value);
    const String reshape = "Mount sysfs, or set KOBRIX_PCI_SYSFS to a folder shaped like "
                           "/sys/bus/pci.";
    switch (f.TreeState.Value) {
    case KOBRIX_TREE_READABLE:
        return Passed(tree + " can be read.");
    case KOBRIX_TREE_NO_FOLDER:
        return Failed(tree + " does not exist.", reshape);
    case KOBRIX_TREE_NOT_A_FOLDER:
        return Failed(tree + " is not a folder.", reshape);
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
    if (f.VendorId.Code == KOBRIX_E_SETTING)
        return Failed("KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted.",
                      "Set KOBRIX_VENDOR_ID to 1 to 4 hexadecimal digits, or unset it.");
    // A tree that cannot be listed was never looked at for cards.
    if (f.TreeState.Code == KOBRIX_OK && !TreeReadable(f))
        return {cmNotAvailable, 0,
                "The maker's cards on the bus: not available, as the PCI tree cannot be read.",
                String()};
    if (f.CardCount <= 0)
        return Failed("No card with " + VendorText(f) + " is on the bus.",
                      "Seat the card firmly in a PCI slot, and check that KOBRIX_VENDOR_ID (if "
                      "set) is the maker's vendor ID.");
    return Passed(CardCount(f.CardCount) + " with " + VendorText(f) + " on the bus.");
}

String DeviceFolders(long long n) {
    return IntToStr(n) + (n == 1 ? " device folder" : " device folders");
}

// Folders the count could not look into may hold the card. Those it could
// not read want other rights; those it read but found no vendor ID in want
// a look at the tree, which no rights would change.
void AddUncountedLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    if (f.UnreadableDevices.Code == KOBRIX_OK && f.UnreadableDevices.Value > 0)
        lines.push_back(Failed(DeviceFolders(f.UnreadableDevices.Value) +
                                   " of the PCI tree could not be read, so a card there is not "
                                   "counted.",
                               "Run the program as a user who may read the folders under " +
                                   f.PciFolder.Value + "/devices and their vendor files."));
    if (f.MalformedDevices.Code != KOBRIX_OK || f.MalformedDevices.Value == 0)
        return;
    const long long n = f.MalformedDevices.Value;
    const String file = Quoted(f.PciFolder.Value + "/devices/" + f.FirstMalformed + "/vendor");
    lines.push_back(Failed(DeviceFolders(n) + " of the PCI tree " + (n == 1 ? "has" : "have") +
                               " no vendor ID that can be read, so a card there is not "
                               "counted: " +
                               (n == 1 ? String() : String("the first, ")) + file +
                               " is missing, is not a file, or does not hold a vendor ID.",
                           "Check " + file +
                               ": the kernel writes it as 0x and 4 hexadecimal digits. If "
                               "KOBRIX_PCI_SYSFS names a copy of the tree, copy it again."));
}

String SlotLabel(const TCardFacts& card, std::size_t index) {
    return card.Slot.Code == KOBRIX_OK ? "Slot " + card.Slot.Value
                                       : "Card " + IntToStr(static_cast<long long>(index) + 1);
}

String CardFile(const TCheckFacts& f, const TCardFacts& card, const char* name) {
    if (card.Slot.Code != KOBRIX_OK || f.PciFolder.Code != KOBRIX_OK)
        return String("the card's ") + name + " file";
    return f.PciFolder.Value + "/devices/" + card.Slot.Value + "/" + name;
}

TCheckLine ModelLine(const TCheckFacts& f, const TCardFacts& card, std::size_t index) {
    const String name = SlotLabel(card, index);
    if (!card.DeviceId.Code)
        return NotAvailable(name + ", its device ID", 1);
    switch (*card.DeviceId.Code) {
    case KOBRIX_OK:
        break;
    default:
        return Failed(name + ": the device ID cannot be read: " + FileProblem(*card.DeviceId.Code) +
                          ".",
                      FileAdvice(*card.DeviceId.Code, CardFile(f, card, "device")), 1);
    }
    const String device = name + ": device " + IntToHex(card.DeviceId.Value, 4);
    if (card.DeviceId.Value == f.DeviceId)
        return Passed(device + ", model " + f.CardName + ".", 1);
    return Note(device + ", another model; only " + f.CardName + " cards are listed.", 1);
}

String RangeWords(int32_t range) {
    return range == KOBRIX_RANGE_IO ? String("I/O range") : String("memory range");
}

TCheckLine BaseLine(const TCheckFacts& f, const TCardFacts& card) {
    const String firmware = "Let the firmware assign the card's resources (its setup screen), or "
                            "move the card to another slot.";
    if (!card.Base.Code)
        return NotAvailable("Its base address", 1);
    switch (*card.Base.Code) {
    case KOBRIX_OK:
        if (card.BaseRange == KOBRIX_RANGE_IO)
            return Passed("Has an I/O range at " + IntToHex(card.Base.Value, 4) + ".", 1);
        // Listed all the same, by its memory range; but a working card of
        // this model decodes I/O ports, and no read of its lines can work.
        return Failed("Has no I/O range, only a memory range at " + IntToHex(card.Base.Value, 4) +
                          ": a working " + f.CardName +
                          " card decodes I/O ports, so this one is damaged or is another "
                          "device with the same IDs.",
                      "Reseat the card or try another slot; if it still shows no I/O range, "
                      "ask the maker's technical support (Help > Technical Support).",
                      1);
    case KOBRIX_E_NONE:
        return Failed("Has neither an I/O range nor a memory range in use, so it is not listed.",
                      firmware, 1);
    case KOBRIX_E_UNASSIGNED:
        return Failed("Its " + RangeWords(card.BaseRange) +
                          " is not assigned, so it is not listed.",
                      firmware, 1);
    case KOBRIX_E_RANGE:
        return Failed("Its " + RangeWords(card.BaseRange) +
                          " starts above 32 bits, which the driver library cannot report, so it "
                          "is not listed.",
                      "Have the firmware place the card's memory below 4 GiB, or move the card "
                      "to another slot.",
                      1);
    default:
        return Failed("Its resource file cannot be read: " + FileProblem(*card.Base.Code) +
                          ", so it is not listed.",
                      FileAdvice(*card.Base.Code, CardFile(f, card, "resource")), 1);
    }
}

TCheckLine EnabledLine(const TCheckFacts& f, const TCardFacts& card) {
    if (!card.Enabled.Code)
        return NotAvailable("Whether it is enabled", 1);
    const String file = CardFile(f, card, "enable");
    if (card.Enabled.Code != KOBRIX_OK)
        return Failed("Whether it is enabled cannot be read: " + FileProblem(*card.Enabled.Code) +
                          ".",
                      FileAdvice(*card.Enabled.Code, file), 1);
    if (card.Enabled.Value == 0)
        return Failed("Is not enabled by the kernel.",
                      "As root, write 1 to " + file + " (or load a driver that enables it).", 1);
    return Passed("Is enabled by the kernel.", 1);
}

TCheckLine DriverLine(const TCheckFacts& f, const TCardFacts& card) {
    if (!card.Driver.Code)
        return NotAvailable("Its kernel driver", 1);
    switch (*card.Driver.Code) {
    case KOBRIX_OK:
        return Passed("Kernel driver " + card.Driver.Value + " is bound to it.", 1);
    case KOBRIX_E_NONE:
        return Passed("No kernel driver is bound to it; none is needed.", 1);
    default:
        return Failed("Its kernel driver cannot be read: the driver link leads to no driver.",
                      "Check " + CardFile(f, card, "driver") + " in the PCI tree.", 1);
    }
}

void AddCardLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    for (std::size_t i = 0; i < f.Cards.size(); ++i) {
        const TCardFacts& card = f.Cards[i];
        lines.push_back(ModelLine(f, card, i));
        if (card.DeviceId.Code != KOBRIX_OK || card.DeviceId.Value != f.DeviceId)
            continue;
        lines.push_back(BaseLine(f, card));
        lines.push_back(EnabledLine(f, card));
        lines.push_back(DriverLine(f, card));
    }
    if (f.CardCount > static_cast<int32_t>(f.Cards.size()))
        lines.push_back(Note("(" + NotExaminedLine(f.CardCount - f.Cards.size()) + ".)", 1));
}

// The listed cards on one line, each card's lines joined.
String JoinedEntries(const std::vector<String>& listed) {
    String entries;
    for (const String& entry : listed)
        entries += (entries.isEmpty() ? "" : "; ") + CardOnOneLine(entry);
    return entries;
}

// What the installed-card list shows, as the checklist quotes it: the
// first few cards by name and how many more, so that the line stays one a
// reader can take in however many cards there are.
String ListedCards(const std::vector<String>& listed) {
    if (listed.empty())
        return NoCardFound;
    constexpr std::size_t named = 3;
    if (listed.size() <= named + 1)
        return CardCount(listed.size()) + ": " + JoinedEntries(listed);
    const std::vector<String> first(listed.begin(), listed.begin() + named);
    return CardCount(listed.size()) + ": " + JoinedEntries(first) + "; and " +
           IntToStr(static_cast<long long>(listed.size() - named)) + " more";
}

// How the reader lists the cards again once something is fixed.
String ThenAgain(const TCheckFacts& f) {
    return f.Reader == crWindow ? "then press Rescan" : "then run the check again";
}

// The cards on the bus that are of another model.
long long OtherModels(const TCheckFacts& f) {
    return std::count_if(f.Cards.begin(), f.Cards.end(), [&](const TCardFacts& card) {
        return card.DeviceId.Code == KOBRIX_OK && card.DeviceId.Value != f.DeviceId;
    });
}

// An empty list, with why, from the checks above it: a failed one is the
// cause to fix; without one, the cards on the bus are not of this model.
TCheckLine EmptyListLine(const TCheckFacts& f, const std::vector<TCheckLine>& above) {
    const String shows = "The installed-card list shows " + String(NoCardFound);
    const bool failedAbove = std::any_of(above.begin(), above.end(),
                                         [](const TCheckLine& l) { return l.Mark == cmFailed; });
    if (failedAbove)
        return Failed(shows + ", for the failed checks above.",
                      "Fix the first failed check above, " + ThenAgain(f) + ".");
    const String seat =
        "Seat a " + f.CardName + " card firmly in a PCI slot, " + ThenAgain(f) + ".";
    const long long others = OtherModels(f);
    if (others > 0 && others == static_cast<long long>(f.Cards.size()) &&
        f.CardCount == static_cast<int32_t>(f.Cards.size()))
        return Failed(shows + ": no " + f.CardName + " card is on the bus, only " +
                          CardCount(others) + " of another model.",
                      seat + " Cards of other models are not listed.");
    return Failed(shows + ": none of the cards the driver library counts is described as a " +
                      f.CardName + " card.",
                  seat);
}

void AddListLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    if (!f.ListAvailable) {
        lines.push_back(NotAvailable("The installed-card list"));
        return;
    }
    const String shows = "The installed-card list shows " + ListedCards(f.ListEntries) + ".";
    // The list is made at start and on Rescan; the tree may have moved on.
    if (f.ListStale) {
        lines.push_back(Failed(shows +
                                   " The PCI tree has changed since: listed now, it would "
                                   "show " +
                                   ListedCards(f.CurrentEntries) + ".",
                               f.Reader == crWindow ? "Press Rescan to list the cards again."
                                                    : "Run the check again."));
        return;
    }
    if (f.ListEntries.empty())
        lines.push_back(EmptyListLine(f, lines));
    else
        lines.push_back(Passed(shows));
}

} // namespace

std::vector<TCheckLine> CardCheckList(const TCheckFacts& facts) {
    std::vector<TCheckLine> lines{LibraryLine(facts), TreeLine(facts), BusLine(facts)};
    AddUncountedLines(facts, lines);
    AddCardLines(facts, lines);
    AddListLines(facts, lines);
    return lines;
}

const TMarkLook& MarkLook(TCheckMark mark) {
    // In mark order. The symbols: heavy check mark, heavy ballot x, en
    // dash, information source.
    static const TMarkLook looks[] = {{"passed", "passed", u'\u2714'},
                                      {"FAILED", "failed", u'\u2718'},
                                      {"not available", "not available", u'\u2013'},
                                      {"note", "note", u'\u2139'}};
    return looks[mark];
}

String CheckMarkText(TCheckMark mark) {
    return MarkLook(mark).Word;
}

String CheckListText(const std::vector<TCheckLine>& lines, bool symbols) {
    String text = "Why is my card not listed?\n";
    for (const TCheckLine& line : lines) {
        const String indent(2 * line.Level, u' ');
        const String symbol = symbols ? String(1, MarkLook(line.Mark).Symbol) + " " : String();
        // Statements quote names from the PCI tree, which may hold anything:
        // a terminal shows them, it does not act on them.
        text += indent + symbol + "[" + CheckMarkText(line.Mark) + "] " +
                EscapedControls(line.Statement) + "\n";
        if (!line.Advice.isEmpty())
            text += indent + "    What to do: " + EscapedControls(line.Advice) + "\n";
    }
    return text;
}

TCheckFacts CheckFactsFor(const String& cardName, uint32_t deviceId, const TCardListing& listed,
                          const TCardDescriber& describe) {
    TCheckFacts facts = ReadDriverFacts();
    facts.CardName = cardName;
    facts.DeviceId = deviceId;
    facts.ListAvailable = bool(describe);
    if (facts.ListAvailable) {
        facts.ListEntries = listed.Entries;
        const TCardListing now = MakeCardListing(describe);
        facts.ListStale = now.Lines() != listed.Lines();
        if (facts.ListStale)
            facts.CurrentEntries = now.Entries;
    }
    return facts;
}
