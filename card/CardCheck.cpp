/*
 * Explains in a list of marked lines why a card is or is not in the installed-card list. Data
 * flows one way: ReadDriverFacts asks the driver library, CheckFactsFor adds the model and the
 * list, CardCheckList turns the facts into lines, and CheckListText turns the lines into text. A
 * fact carries its own result code, so a missing entry point, a failed read and a good value stay
 * apart up to the wording. The library keeps the listing behind the card answers, so the count
 * must be asked before them. The closing line depends on the lines built before it.
 */
#include "CardCheck.h"

#include "CardList.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>
#include <array>

namespace {

// A text answer; the last byte is ours, so a library that forgets its NUL
// cannot make us read on.
template <typename Call> TFact<String> TextFact(bool available, Call call) {
    // An empty fact has no Code at all, which the line builders word as "not available" rather
    // than as a failure.
    if (!available)
        return {};
    std::array<char, 4096> buffer{};
    // The call is told of 4095 of the 4096 bytes, which leaves the last one for the NUL set below.
    const int32_t code = call(buffer.data(), uint32_t(buffer.size() - 1));
    buffer.back() = '\0';
    // After an error the buffer may be half written, so the text is dropped and only the code is
    // kept.
    return {code, code == KOBRIX_OK ? String::fromLocal8Bit(buffer.data()) : String()};
}

// The numeric twin of TextFact. Callers pass the entry point's own pointer as `available`, so a
// null pointer becomes false and `call` is not run through it. T has to be named by the caller, as
// it cannot be deduced from the lambda.
template <typename T, typename Call> TFact<T> ValueFact(bool available, Call call) {
    if (!available)
        return {};
    T value{};
    const int32_t code = call(&value);
    return {code, code == KOBRIX_OK ? value : T{}};
}

// Asks everything about card `i` of the library's current listing. Each answer stands alone: one
// that fails or is missing does not stop the rest, so the checklist can still say what is known of
// the card.
TCardFacts ReadCardFacts(int32_t i) {
    TCardFacts card;
    card.Slot = TextFact(LLKOBRIX::KobrixCardSlot,
                         [i](char* b, uint32_t n) { return LLKOBRIX::KobrixCardSlot(i, b, n); });
    card.DeviceId = ValueFact<uint32_t>(LLKOBRIX::KobrixCardDeviceId, [i](uint32_t* v) {
        return LLKOBRIX::KobrixCardDeviceId(i, v);
    });
    // One call gives two results: the address goes through ValueFact, while the kind of range is
    // written straight into the card. ValueFact clears only the address on an error, so BaseRange
    // keeps what the library wrote and BaseLine can still name the range.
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
    // Has to come first: the names, the error and the entry-point pointers read below are what
    // loading leaves behind.
    LLKOBRIX::LoadDriverLibrary();
    TCheckFacts facts;
    facts.LibraryName = LLKOBRIX::DriverLibraryName;
    facts.LibraryFile = LLKOBRIX::DriverLibraryFile;
    facts.LoadError = LLKOBRIX::DriverLibraryError;
    facts.EntryPointCount = LLKOBRIX::EntryPointCount;
    for (const char* name : LLKOBRIX::MissingEntryPoints)
        facts.MissingEntryPoints.push_back(name);
    facts.PciFolder = TextFact(LLKOBRIX::KobrixPciFolder, LLKOBRIX::KobrixPciFolder);
    // This entry point returns the state itself and no result code, so a KOBRIX_OK is supplied to
    // mark it as answered. Without the entry point Code stays empty, and TreeLine says so.
    if (LLKOBRIX::KobrixPciTreeState)
        facts.TreeState = {KOBRIX_OK, LLKOBRIX::KobrixPciTreeState()};
    facts.VendorId = ValueFact<uint32_t>(LLKOBRIX::KobrixVendorId, LLKOBRIX::KobrixVendorId);
    // The count lists the tree; the answers below are of that listing.
    facts.CountAvailable = LLKOBRIX::GetNumCards != nullptr;
    // Without GetNumCards the count is 0, the same as for an empty bus; CountAvailable is what
    // tells the two apart in BusLine.
    facts.CardCount = LLKOBRIX::GetNumCards ? LLKOBRIX::GetNumCards() : 0;
    facts.UnreadableDevices =
        ValueFact<uint32_t>(LLKOBRIX::KobrixUnreadableDevices, LLKOBRIX::KobrixUnreadableDevices);
    // One call answers with both a number and a slot name. TextFact handles the name, the lambda
    // writes the number directly into the facts, and the shared result code is copied to
    // MalformedDevices afterwards.
    const TFact<String> firstMalformed =
        TextFact(LLKOBRIX::KobrixMalformedDevices, [&](char* b, uint32_t n) {
            return LLKOBRIX::KobrixMalformedDevices(&facts.MalformedDevices.Value, b, n);
        });
    facts.MalformedDevices.Code = firstMalformed.Code;
    facts.FirstMalformed = firstMalformed.Value;
    // Stops at MaxListedCards even if more are counted; AddCardLines then notes the rest. A count
    // of zero or below gives no cards.
    for (int32_t i = 0; i < std::min(facts.CardCount, MaxListedCards); ++i)
        facts.Cards.push_back(ReadCardFacts(i));
    return facts;
}

namespace {

// These four builders keep Mark and Advice in step: only Failed takes advice, so the other three
// leave it empty and CheckListText prints no second line for them.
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
    return {cmNotAvailable, level,
            String(Tr("CardCheck", "%1: not available from this driver library.")).arg(what),
            String()};
}

// Only 1 takes the singular, so 0 reads "0 cards". Both forms are whole strings, which lets a
// translation change more than the ending.
String CardCount(long long n) {
    return String(n == 1 ? Tr("CardCheck", "%1 card") : Tr("CardCheck", "%1 cards"))
        .arg(IntToStr(n));
}

// Why a file of the tree gave nothing, in words.
String FileProblem(int32_t code) {
    switch (code) {
    case KOBRIX_E_MISSING:
        return Tr("CardCheck", "it is missing");
    case KOBRIX_E_DENIED:
        return Tr("CardCheck", "permission denied");
    case KOBRIX_E_MALFORMED:
        return Tr("CardCheck", "it does not hold what it should");
    case KOBRIX_E_NOT_A_FILE:
        return Tr("CardCheck", "it is not a regular file (a link or a device stands in its place)");
    default:
        return Tr("CardCheck", "it cannot be read");
    }
}

// What to do about a file of the tree that gave nothing.
String FileAdvice(int32_t code, const String& file) {
    // Other rights help only when access was denied; for every other code the advice is to look at
    // the file or the card.
    if (code == KOBRIX_E_DENIED)
        return String(Tr("CardCheck", "Run the program as a user who may read %1.")).arg(file);
    return String(Tr("CardCheck", "Check %1 in the PCI tree, or reseat the card.")).arg(file);
}

// The cases go from worst to best, as each later one relies on the earlier: missing entry points
// mean something only once a library file is loaded.
TCheckLine LibraryLine(const TCheckFacts& f) {
    if (f.LibraryFile.isEmpty())
        return Failed(
            String(Tr("CardCheck", "The driver library %1 could not be loaded: %2."))
                .arg(f.LibraryName, f.LoadError),
            String(Tr("CardCheck",
                      "Install %1 where the program finds it (its lib folder or LD_LIBRARY_PATH)."))
                .arg(f.LibraryName));
    const String all = IntToStr(f.EntryPointCount);
    if (!f.MissingEntryPoints.empty()) {
        String names;
        // The separator goes before each name but the first, so two missing names A and B read "A,
        // B" with no trailing comma.
        for (const String& name : f.MissingEntryPoints)
            names += (names.isEmpty() ? "" : ", ") + name;
        return Failed(
            String(Tr("CardCheck", "The driver library %1 lacks %2 of its %3 entry points: %4."))
                .arg(f.LibraryFile, IntToStr(f.MissingEntryPoints.size()), all, names),
            String(Tr("CardCheck", "Install the %1 that came with this program."))
                .arg(f.LibraryName));
    }
    return Passed(
        String(Tr("CardCheck", "The driver library %1 is loaded, with all %2 entry points."))
            .arg(f.LibraryFile, all));
}

// Both parts are needed: Value is 0 by default, so it says nothing until Code shows that the
// library answered.
bool TreeReadable(const TCheckFacts& f) {
    return f.TreeState.Code == KOBRIX_OK && f.TreeState.Value == KOBRIX_TREE_READABLE;
}

// A path in a statement: quoted, so that one with blanks, or an odd one
// such as "empty", reads as the name it is.
String Quoted(const String& path) {
    return "\"" + path + "\"";
}

// Needs the folder as well as the state, because each statement below names the tree by its path.
TCheckLine TreeLine(const TCheckFacts& f) {
    if (f.TreeState.Code != KOBRIX_OK || f.PciFolder.Code != KOBRIX_OK)
        return NotAvailable(Tr("CardCheck", "The PCI tree"));
    const String tree = Quoted(f.PciFolder.Value);
    const String reshape = Tr("CardCheck", "Mount sysfs, or set KOBRIX_PCI_SYSFS to a folder "
                                           "shaped like /sys/bus/pci.");
    // The advice follows the cause: a folder that is absent or wrongly shaped calls for another
    // tree, while a denied one calls for another user.
    switch (f.TreeState.Value) {
    case KOBRIX_TREE_READABLE:
        return Passed(String(Tr("CardCheck", "The PCI tree %1 can be read.")).arg(tree));
    case KOBRIX_TREE_NO_FOLDER:
        return Failed(String(Tr("CardCheck", "The PCI tree %1 does not exist.")).arg(tree),
                      reshape);
    case KOBRIX_TREE_NOT_A_FOLDER:
        return Failed(String(Tr("CardCheck", "The PCI tree %1 is not a folder.")).arg(tree),
                      reshape);
    case KOBRIX_TREE_MISSING:
        return Failed(String(Tr("CardCheck", "The PCI tree %1 has no devices folder.")).arg(tree),
                      reshape);
    case KOBRIX_TREE_DENIED:
        return Failed(
            String(Tr("CardCheck", "The PCI tree %1 cannot be read: permission denied.")).arg(tree),
            String(Tr("CardCheck", "Run the program as a user who may read %1."))
                .arg(f.PciFolder.Value + "/devices"));
    default:
        return Failed(
            String(Tr("CardCheck", "The PCI tree %1 cannot be read as a PCI tree.")).arg(tree),
            reshape);
    }
}

// Four is the least number of digits, so 0x12A reads "012A". If the ID is unknown, words take its
// place and the sentences in BusLine still read well.
String VendorText(const TCheckFacts& f) {
    return f.VendorId.Code == KOBRIX_OK
               ? String(Tr("CardCheck", "vendor ID %1")).arg(IntToHex(f.VendorId.Value, 4))
               : String(Tr("CardCheck", "the maker's vendor ID"));
}

// The order of the tests decides which cause is reported. A bad setting and an unlistable tree
// both leave nothing to count, so they are ruled out before an empty count is put down to a card
// that is not seated.
TCheckLine BusLine(const TCheckFacts& f) {
    if (!f.CountAvailable)
        return NotAvailable(Tr("CardCheck", "The maker's cards on the bus"));
    if (f.VendorId.Code == KOBRIX_E_SETTING)
        return Failed(
            Tr("CardCheck", "KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted."),
            Tr("CardCheck", "Set KOBRIX_VENDOR_ID to 1 to 4 hexadecimal digits, or unset it."));
    // A tree that cannot be listed was never looked at for cards.
    if (f.TreeState.Code == KOBRIX_OK && !TreeReadable(f))
        return {cmNotAvailable, 0,
                Tr("CardCheck",
                   "The maker's cards on the bus: not available, as the PCI tree cannot be read."),
                String()};
    // Zero and a negative count are treated alike, as no card.
    if (f.CardCount <= 0)
        return Failed(String(Tr("CardCheck", "No card with %1 is on the bus.")).arg(VendorText(f)),
                      Tr("CardCheck", "Seat the card firmly in a PCI slot, and check that "
                                      "KOBRIX_VENDOR_ID (if set) is the maker's vendor ID."));
    return Passed(String(Tr("CardCheck", "%1 with %2 on the bus."))
                      .arg(CardCount(f.CardCount), VendorText(f)));
}

String DeviceFolders(long long n) {
    return String(n == 1 ? Tr("CardCheck", "%1 device folder")
                         : Tr("CardCheck", "%1 device folders"))
        .arg(IntToStr(n));
}

// Folders the count could not look into may hold the card. Those it could
// not read want other rights; those it read but found no vendor ID in want
// a look at the tree, which no rights would change.
void AddUncountedLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    // The two kinds are tested apart, so a tree with both gets two lines. They follow BusLine,
    // since they qualify the count it gave.
    if (f.UnreadableDevices.Code == KOBRIX_OK && f.UnreadableDevices.Value > 0)
        lines.push_back(Failed(
            String(Tr("CardCheck", "%1 of the PCI tree could not be read, so a card there is not "
                                   "counted."))
                .arg(DeviceFolders(f.UnreadableDevices.Value)),
            String(Tr("CardCheck", "Run the program as a user who may read the folders under "
                                   "%1/devices and their vendor files."))
                .arg(f.PciFolder.Value)));
    // An empty Code also differs from KOBRIX_OK, so a library that lacks the entry point adds no
    // line here.
    if (f.MalformedDevices.Code != KOBRIX_OK || f.MalformedDevices.Value == 0)
        return;
    const long long n = f.MalformedDevices.Value;
    // With the tree /sys/bus/pci and the slot 0000:03:00.0 this is
    // "/sys/bus/pci/devices/0000:03:00.0/vendor", in quotes.
    const String file = Quoted(f.PciFolder.Value + "/devices/" + f.FirstMalformed + "/vendor");
    lines.push_back(Failed(
        String(n == 1 ? Tr("CardCheck", "%1 of the PCI tree has no vendor ID that can be read, so "
                                        "a card there is not counted: %2 is missing, is not a "
                                        "file, or does not hold a vendor ID.")
                      : Tr("CardCheck", "%1 of the PCI tree have no vendor ID that can be read, "
                                        "so a card there is not counted: the first, %2 is "
                                        "missing, is not a file, or does not hold a vendor ID."))
            .arg(DeviceFolders(n), file),
        String(Tr("CardCheck", "Check %1: the kernel writes it as 0x and 4 hexadecimal digits. If "
                               "KOBRIX_PCI_SYSFS names a copy of the tree, copy it again."))
            .arg(file)));
}

// Without a slot the card goes by its place in the listing, counted from 1: index 0 becomes "Card
// 1".
String SlotLabel(const TCardFacts& card, std::size_t index) {
    return card.Slot.Code == KOBRIX_OK ? String(Tr("CardCheck", "Slot %1")).arg(card.Slot.Value)
                                       : String(Tr("CardCheck", "Card %1"))
                                             .arg(IntToStr(static_cast<long long>(index) + 1));
}

// The path needs both the tree and the slot. If either is unknown a path would point to the wrong
// place, so words such as "the card's enable file" stand in for it and still fit into the advice
// sentences.
String CardFile(const TCheckFacts& f, const TCardFacts& card, const char* name) {
    if (card.Slot.Code != KOBRIX_OK || f.PciFolder.Code != KOBRIX_OK)
        return String(Tr("CardCheck", "the card's %1 file")).arg(String(name));
    return f.PciFolder.Value + "/devices/" + card.Slot.Value + "/" + name;
}

// The heading line of a card, which the details from AddCardLines follow. Its outcomes are no
// answer, a failed read, this model, or another model.
TCheckLine ModelLine(const TCheckFacts& f, const TCardFacts& card, std::size_t index) {
    const String name = SlotLabel(card, index);
    // Tests whether there is a code, not what it is: a Code that holds zero still counts as an
    // answer. The dereferences below rely on this return.
    if (!card.DeviceId.Code)
        return NotAvailable(String(Tr("CardCheck", "%1, its device ID")).arg(name), 1);
    switch (*card.DeviceId.Code) {
    case KOBRIX_OK:
        break;
    default:
        return Failed(String(Tr("CardCheck", "%1: the device ID cannot be read: %2."))
                          .arg(name, FileProblem(*card.DeviceId.Code)),
                      FileAdvice(*card.DeviceId.Code, CardFile(f, card, "device")), 1);
    }
    const String device = IntToHex(card.DeviceId.Value, 4);
    if (card.DeviceId.Value == f.DeviceId)
        return Passed(
            String(Tr("CardCheck", "%1: device %2, model %3.")).arg(name, device, f.CardName), 1);
    // A note and not a failure, since a card of another model is no fault. It also matters to
    // EmptyListLine, which would otherwise take this line for the failed check that emptied the
    // list.
    return Note(String(Tr("CardCheck", "%1: device %2, another model; only %3 cards are listed."))
                    .arg(name, device, f.CardName),
                1);
}

// Any kind other than KOBRIX_RANGE_IO is called a memory range.
String RangeWords(int32_t range) {
    return range == KOBRIX_RANGE_IO ? String(Tr("CardCheck", "I/O range"))
                                    : String(Tr("CardCheck", "memory range"));
}

// Tells whether the card has an address it can be listed by, and which range gave it. Apart from
// the missing entry point, only an I/O range passes.
TCheckLine BaseLine(const TCheckFacts& f, const TCardFacts& card) {
    const String firmware = Tr("CardCheck", "Let the firmware assign the card's resources (its "
                                            "setup screen), or move the card to another slot.");
    if (!card.Base.Code)
        return NotAvailable(Tr("CardCheck", "Its base address"), 1);
    switch (*card.Base.Code) {
    case KOBRIX_OK:
        // The address is padded to four digits but not cut to them: 0xD0 reads "00D0", and a
        // longer memory address is shown in full.
        if (card.BaseRange == KOBRIX_RANGE_IO)
            return Passed(String(Tr("CardCheck", "Has an I/O range at %1."))
                              .arg(IntToHex(card.Base.Value, 4)),
                          1);
        // Listed all the same, by its memory range; but a working card of
        // this model decodes I/O ports, and no read of its lines can work.
        return Failed(String(Tr("CardCheck", "Has no I/O range, only a memory range at %1: a "
                                             "working %2 card decodes I/O ports, so this one is "
                                             "damaged or is another device with the same IDs."))
                          .arg(IntToHex(card.Base.Value, 4), f.CardName),
                      Tr("CardCheck", "Reseat the card or try another slot; if it still shows no "
                                      "I/O range, ask the maker's technical support (Help > "
                                      "Technical Support)."),
                      1);
    case KOBRIX_E_NONE:
        return Failed(
            Tr("CardCheck",
               "Has neither an I/O range nor a memory range in use, so it is not listed."),
            firmware, 1);
    // Here and in the next case the address is of no use, but the range kind is known, so the
    // statement can say which range is at fault.
    case KOBRIX_E_UNASSIGNED:
        return Failed(String(Tr("CardCheck", "Its %1 is not assigned, so it is not listed."))
                          .arg(RangeWords(card.BaseRange)),
                      firmware, 1);
    case KOBRIX_E_RANGE:
        return Failed(String(Tr("CardCheck", "Its %1 starts above 32 bits, which the driver "
                                             "library cannot report, so it is not listed."))
                          .arg(RangeWords(card.BaseRange)),
                      Tr("CardCheck", "Have the firmware place the card's memory below 4 GiB, or "
                                      "move the card to another slot."),
                      1);
    // The remaining codes are about the resource file itself, so FileProblem and FileAdvice word
    // them.
    default:
        return Failed(String(Tr("CardCheck", "Its resource file cannot be read: %1, so it is not "
                                             "listed."))
                          .arg(FileProblem(*card.Base.Code)),
                      FileAdvice(*card.Base.Code, CardFile(f, card, "resource")), 1);
    }
}

TCheckLine EnabledLine(const TCheckFacts& f, const TCardFacts& card) {
    if (!card.Enabled.Code)
        return NotAvailable(Tr("CardCheck", "Whether it is enabled"), 1);
    const String file = CardFile(f, card, "enable");
    // Code is known to be set here, so this comparison is true only for an error, and the
    // dereference below has a value to read.
    if (card.Enabled.Code != KOBRIX_OK)
        return Failed(String(Tr("CardCheck", "Whether it is enabled cannot be read: %1."))
                          .arg(FileProblem(*card.Enabled.Code)),
                      FileAdvice(*card.Enabled.Code, file), 1);
    // Enabled.Value can be trusted to mean "off" only after the code test above, as a failed read
    // leaves it at 0 too.
    if (card.Enabled.Value == 0)
        return Failed(
            Tr("CardCheck", "Is not enabled by the kernel."),
            String(Tr("CardCheck", "As root, write 1 to %1 (or load a driver that enables it)."))
                .arg(file),
            1);
    return Passed(Tr("CardCheck", "Is enabled by the kernel."), 1);
}

// Both a bound driver and none at all pass, since the card needs no kernel driver. Only a link
// that leads nowhere fails, and its advice names the link to look at.
TCheckLine DriverLine(const TCheckFacts& f, const TCardFacts& card) {
    if (!card.Driver.Code)
        return NotAvailable(Tr("CardCheck", "Its kernel driver"), 1);
    switch (*card.Driver.Code) {
    case KOBRIX_OK:
        return Passed(
            String(Tr("CardCheck", "Kernel driver %1 is bound to it.")).arg(card.Driver.Value), 1);
    case KOBRIX_E_NONE:
        return Passed(Tr("CardCheck", "No kernel driver is bound to it; none is needed."), 1);
    default:
        return Failed(
            Tr("CardCheck",
               "Its kernel driver cannot be read: the driver link leads to no driver."),
            String(Tr("CardCheck", "Check %1 in the PCI tree.")).arg(CardFile(f, card, "driver")),
            1);
    }
}

// Adds a heading line for each examined card and three details for those of this model. For two
// cards of which one is another model, that makes 4 + 1 = 5 lines.
void AddCardLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    for (std::size_t i = 0; i < f.Cards.size(); ++i) {
        const TCardFacts& card = f.Cards[i];
        lines.push_back(ModelLine(f, card, i));
        // The details explain why a card of this model may go unlisted, so they are left out for
        // another model and for a card whose ID could not be read.
        if (card.DeviceId.Code != KOBRIX_OK || card.DeviceId.Value != f.DeviceId)
            continue;
        lines.push_back(BaseLine(f, card));
        lines.push_back(EnabledLine(f, card));
        lines.push_back(DriverLine(f, card));
    }
    // Cards counted beyond those examined get one note: with 40 counted and 32 examined it speaks
    // of 8. A negative count does not get here, as it is not above the size.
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
    // The same words as in EmptyListLine, both taken from NoCardFound.
    if (listed.empty())
        return NoCardFound();
    constexpr std::size_t named = 3;
    // Four cards are still all named, because "and 1 more" would take about as much room as the
    // name. From five on the first three are named: "5 cards: A; B; C; and 2 more".
    if (listed.size() <= named + 1)
        return CardCount(listed.size()) + ": " + JoinedEntries(listed);
    const std::vector<String> first(listed.begin(), listed.begin() + named);
    return String(Tr("CardCheck", "%1: %2; and %3 more"))
        .arg(CardCount(listed.size()), JoinedEntries(first),
             IntToStr(static_cast<long long>(listed.size() - named)));
}

// How the reader lists the cards again once something is fixed.
String ThenAgain(const TCheckFacts& f) {
    // A fragment without a capital or full stop, since EmptyListLine puts it after a comma inside
    // a longer sentence.
    return f.Reader == crWindow ? Tr("CardCheck", "then press Rescan")
                                : Tr("CardCheck", "then run the check again");
}

// The cards on the bus that are of another model.
long long OtherModels(const TCheckFacts& f) {
    // A card whose ID could not be read is not counted, as its model is unknown. That keeps the
    // total below the number of cards, which EmptyListLine relies on.
    return std::count_if(f.Cards.begin(), f.Cards.end(), [&](const TCardFacts& card) {
        return card.DeviceId.Code == KOBRIX_OK && card.DeviceId.Value != f.DeviceId;
    });
}

// An empty list, with why, from the checks above it: a failed one is the
// cause to fix; without one, the cards on the bus are not of this model.
TCheckLine EmptyListLine(const TCheckFacts& f, const std::vector<TCheckLine>& above) {
    const String none = NoCardFound();
    // Looks at lines of both levels, so a failed detail of one card counts as a cause just as a
    // library that did not load does.
    const bool failedAbove = std::any_of(above.begin(), above.end(),
                                         [](const TCheckLine& l) { return l.Mark == cmFailed; });
    if (failedAbove)
        return Failed(
            String(
                Tr("CardCheck", "The installed-card list shows %1, for the failed checks above."))
                .arg(none),
            String(Tr("CardCheck", "Fix the first failed check above, %1.")).arg(ThenAgain(f)));
    const String seat = String(Tr("CardCheck", "Seat a %1 card firmly in a PCI slot, %2."))
                            .arg(f.CardName, ThenAgain(f));
    const long long others = OtherModels(f);
    // "Only cards of another model" may be said only if that is known of every card: there is at
    // least one, all examined cards are others, and no counted card went unexamined. Two counted,
    // two examined and two others qualify; with 40 counted and 32 examined, the other 8 are
    // unknown and the general statement below is used.
    if (others > 0 && others == static_cast<long long>(f.Cards.size()) &&
        f.CardCount == static_cast<int32_t>(f.Cards.size()))
        return Failed(String(Tr("CardCheck", "The installed-card list shows %1: no %2 card is on "
                                             "the bus, only %3 of another model."))
                          .arg(none, f.CardName, CardCount(others)),
                      seat + " " + Tr("CardCheck", "Cards of other models are not listed."));
    return Failed(String(Tr("CardCheck", "The installed-card list shows %1: none of the cards the "
                                         "driver library counts is described as a %2 card."))
                      .arg(none, f.CardName),
                  seat);
}

// Adds exactly one line, whichever case applies. It has to run after the other checks, because an
// empty list is explained from the lines already in `lines`.
void AddListLines(const TCheckFacts& f, std::vector<TCheckLine>& lines) {
    if (!f.ListAvailable) {
        lines.push_back(NotAvailable(Tr("CardCheck", "The installed-card list")));
        return;
    }
    const String shows = String(Tr("CardCheck", "The installed-card list shows %1."))
                             .arg(ListedCards(f.ListEntries));
    // The list is made at start and on Rescan; the tree may have moved on.
    if (f.ListStale) {
        lines.push_back(Failed(
            shows + " " +
                String(Tr("CardCheck", "The PCI tree has changed since: listed now, it would show "
                                       "%1."))
                    .arg(ListedCards(f.CurrentEntries)),
            f.Reader == crWindow ? Tr("CardCheck", "Press Rescan to list the cards again.")
                                 : Tr("CardCheck", "Run the check again.")));
        return;
    }
    // EmptyListLine only reads `lines` and has returned its own line before push_back changes the
    // vector.
    if (f.ListEntries.empty())
        lines.push_back(EmptyListLine(f, lines));
    else
        lines.push_back(Passed(shows));
}

} // namespace

std::vector<TCheckLine> CardCheckList(const TCheckFacts& facts) {
    // These three lines are present whatever the facts are, in the order in which one check
    // depends on another: library, tree, bus. The calls below add to them, and AddListLines stays
    // last because it reads what they added.
    std::vector<TCheckLine> lines{LibraryLine(facts), TreeLine(facts), BusLine(facts)};
    AddUncountedLines(facts, lines);
    AddCardLines(facts, lines);
    AddListLines(facts, lines);
    return lines;
}

// The mark is the index into the table, so a new TCheckMark needs a row at the same place. The
// table is static, which keeps the returned reference valid after the call.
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
    // The words the marks are shown with; the keys stay English.
    switch (mark) {
    // These words match the Word column in MarkLook letter for letter, so a change to one has to
    // be made in both.
    case cmPassed:
        return Tr("CardCheck", "passed");
    case cmFailed:
        return Tr("CardCheck", "FAILED");
    case cmNotAvailable:
        return Tr("CardCheck", "not available");
    case cmNote:
        return Tr("CardCheck", "note");
    }
    return MarkLook(mark).Word;
}

String CheckListText(const std::vector<TCheckLine>& lines, bool symbols) {
    String text = String(Tr("CardCheck", "Why is my card not listed?")) + "\n";
    for (const TCheckLine& line : lines) {
        // Two blanks for each level, and four more for the advice: a level 1 check starts after 2
        // blanks and its advice after 6.
        const String indent(2 * line.Level, u' ');
        const String symbol = symbols ? String(1, MarkLook(line.Mark).Symbol) + " " : String();
        // Statements quote names from the PCI tree, which may hold anything:
        // a terminal shows them, it does not act on them.
        text += indent + symbol + "[" + CheckMarkText(line.Mark) + "] " +
                EscapedControls(line.Statement) + "\n";
        // Advice is escaped like the statement, since it can hold paths built from names in the
        // tree.
        if (!line.Advice.isEmpty())
            text += indent + "    " +
                    String(Tr("CardCheck", "What to do: %1")).arg(EscapedControls(line.Advice)) +
                    "\n";
    }
    return text;
}

// Reader is not set here and keeps its default crWindow, so facts meant for the command line need
// it changed before they go to CardCheckList.
TCheckFacts CheckFactsFor(const String& cardName, uint32_t deviceId, const TCardListing& listed,
                          const TCardDescriber& describe) {
    TCheckFacts facts = ReadDriverFacts();
    facts.CardName = cardName;
    facts.DeviceId = deviceId;
    // An empty describer leaves the list fields at their defaults, and AddListLines then says only
    // that the list is not available.
    facts.ListAvailable = bool(describe);
    if (facts.ListAvailable) {
        facts.ListEntries = listed.Entries;
        const TCardListing now = MakeCardListing(describe);
        // Whether the list is out of date is judged by the lines of both listings, not by the
        // driver facts. The fresh entries are kept only when they differ, as only then are they
        // quoted; ListEntries remains the list as the reader sees it.
        facts.ListStale = now.Lines() != listed.Lines();
        if (facts.ListStale)
            facts.CurrentEntries = now.Entries;
    }
    return facts;
}
