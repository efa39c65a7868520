/*
 * Reads a card's input ports through the driver library and turns the bytes into verdicts against
 * a pull setting. ReadCardPorts fills a TCardReading with one value or error text per row, and the
 * rest works from that record without touching the card again. Ports[i] belongs to rows[i], so a
 * reading must be judged with the same rows, in the same order, that it was made with. RowVerdict
 * judges one port and CardVerdict condenses all of them; the text report, the JSON and the sheet
 * note are built on these, so they word a result alike.
 */
#include "PortCheck.h"

#include "Reports.h"

#include "LLKOBRIX/LLKOBRIX.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int LinesPerPort = 8;

// The file the card's reads go through, or a description of it when the
// library cannot say.
String PortFile(int32_t index) {
    char buffer[PATH_MAX];
    // The entry point is tested before the call because a library may lack it, and calling a null
    // pointer would crash. A failing call falls through to the general description, so the buffer
    // is read only after success.
    if (LLKOBRIX::KobrixCardPortFile &&
        LLKOBRIX::KobrixCardPortFile(index, buffer, sizeof buffer) == KOBRIX_OK)
        return String::fromUtf8(buffer);
    return "the card's resource file";
}

// Why a read of the port at `offset` failed, in words the user can act on.
String ReadError(int32_t code, int32_t index, uint32_t offset) {
    // Only the short-file and out-of-range messages contain the offset. Two ports failing for such
    // a reason at different offsets therefore get different texts, which CardWideError does not
    // count as one cause.
    const String at = "offset " + IntToStr(offset);
    switch (code) {
    case KOBRIX_E_DENIED:
        return PortsDeniedMessage(PortFile(index));
    case KOBRIX_E_NOT_A_FILE:
        return PortFile(index) +
               " is not a regular file (a link or a device stands in its place), so it was not "
               "opened";
    case KOBRIX_E_MISSING:
        return PortFile(index) + " is not there, so the ports cannot be read";
    case KOBRIX_E_SHORT:
        return PortFile(index) + " ends before " + at;
    case KOBRIX_E_OFFSET:
        return at + " lies outside the card's I/O range";
    case KOBRIX_E_NOT_IO:
        return "the card's base range is memory, not I/O ports";
    case KOBRIX_E_NONE:
        return "the card has no assigned I/O range";
    case KOBRIX_E_NO_CARD:
        return "the card is no longer where the list found it; list the cards again (Rescan)";
    case KOBRIX_E_MEMORY:
        return "the driver library ran out of memory";
    default:
        return PortFile(index) + " could not be read";
    }
}

// The user's login name, for a command to copy; the shell's $USER when the
// name cannot be told.
String LoginName() {
    // getpwuid returns null for a user without an account entry, and its result lies in storage
    // that a later call may overwrite, so the name is copied into a String at once. The fallback
    // still works in a pasted command, since the shell expands it.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_name && *entry->pw_name ? String::fromLocal8Bit(entry->pw_name)
                                                      : String("$USER");
}

TPortReading ReadPort(int32_t index, uint32_t offset) {
    // The library's own account, with the reason, where it has one; a
    // library without it still reads through the entry point.
    if (LLKOBRIX::KobrixCardInPort) {
        uint32_t value = 0;
        // This call returns a status code and hands the byte back through a 32-bit variable, of
        // which the low eight bits are kept. The code is what lets ReadError name a cause.
        const int32_t code = LLKOBRIX::KobrixCardInPort(index, offset, 1, &value);
        if (code == KOBRIX_OK)
            return {Byte(value), String()};
        return {std::nullopt, ReadError(code, index, offset)};
    }
    if (!LLKOBRIX::RelInPortB)
        return {std::nullopt, "the driver library cannot read ports"};
    uint8_t value = 0;
    // Success is nonzero here, the reverse of a status code, so this test must not be brought into
    // line with the KOBRIX_OK comparison above.
    if (LLKOBRIX::RelInPortB(index, offset, &value) != 0)
        return {Byte(value), String()};
    return {std::nullopt, "the driver library could not read offset " + IntToStr(offset) +
                              " and gives no reason"};
}

String LevelName(TLineLevel level) {
    return level == llHigh ? "high" : level == llLow ? "low" : "undefined";
}

// An undefined level also yields 0x00, which would look like an expectation of all lines low.
// Callers must rule out llUndefined before they compare with this value.
Byte ExpectedValue(TLineLevel level) {
    return level == llHigh ? 0xFF : 0x00;
}

// "0 and 3", "0, 3 and 5": the bits of `mask`, lowest first.
String BitList(Byte mask) {
    // The bits are gathered first because the word before the last one depends on how many there
    // are. A mask of 0x29 has bits 0, 3 and 5 set and gives "0, 3 and 5"; a mask of 0 gives an
    // empty text.
    std::vector<String> bits;
    for (int bit = 0; bit < LinesPerPort; ++bit)
        if (mask & (1 << bit))
            bits.push_back(IntToStr(bit));
    String text;
    for (std::size_t i = 0; i < bits.size(); ++i)
        text += (i == 0 ? "" : i + 1 == bits.size() ? " and " : ", ") + bits[i];
    return text;
}

// Bit 7 comes first, as in written binary: 0x29 becomes "00101001".
String Bits(Byte value) {
    String text;
    for (int bit = LinesPerPort - 1; bit >= 0; --bit)
        text += (value & (1 << bit)) ? "1" : "0";
    return text;
}

// An unread port never agrees, even with an undefined level; a port that was read agrees with an
// undefined level whatever its value.
bool RowAgrees(const TPortReading& reading, const TLineSetting& setting) {
    return reading.Value &&
           (setting.Level == llUndefined || *reading.Value == ExpectedValue(setting.Level));
}

String JoinAnd(const std::vector<String>& parts) {
    String text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

} // namespace

const char* const CardReadersGroup = "tavlen";

// The message carries the complete command, with the login name filled in, so the user can copy it
// as it stands. The group comes from one constant in both places, so the explanation and the
// command cannot name different groups.
String PortsDeniedMessage(const String& file) {
    return "permission to read " + file + " is denied. Members of the group " + CardReadersGroup +
           " may read it: add yourself with \"sudo adduser " + LoginName() + " " +
           CardReadersGroup +
           "\", then log out and in again (a new group counts from the next login). Without the "
           "tavlen-settings package, read the lines as root: sudo tavlen-settings --lines";
}

// A cause counts for the whole card only if no port was read and all error texts are identical.
// One value or one differing text gives no common cause, and so does a reading without ports. A
// card with a single failed port does qualify.
std::optional<String> CardWideError(const TCardReading& reading) {
    if (reading.Ports.empty())
        return std::nullopt;
    for (const TPortReading& port : reading.Ports)
        if (port.Value || port.Error != reading.Ports.front().Error)
            return std::nullopt;
    return reading.Ports.front().Error;
}

bool TCardReading::AnyRead() const {
    return std::any_of(Ports.begin(), Ports.end(),
                       [](const TPortReading& port) { return port.Value.has_value(); });
}

bool TCardReading::Complete() const {
    for (const TPortReading& port : Ports)
        if (!port.Value)
            return false;
    // Without this test a reading with no ports would count as complete, because the loop finds
    // nothing missing. CardAgrees and the "allRead" flag in LinesJson rely on it being false.
    return !Ports.empty();
}

TCardReading ReadCardPorts(int32_t index, const std::vector<TPortRow>& rows) {
    // This has to come before the first ReadPort, which chooses its way of reading by which
    // library entry points are set.
    LLKOBRIX::LoadDriverLibrary();
    TCardReading reading;
    reading.CardIndex = index;
    // The time is taken before the first port is read, so it marks the start of the reading. Card
    // and Identity are not filled in here; LinesReport and LinesJson print Card, so it must be set
    // before they are called.
    reading.When = Now();
    // A failed port still adds an entry, which keeps the positions in Ports in step with the rows.
    for (const TPortRow& row : rows)
        reading.Ports.push_back(ReadPort(index, row.Offset));
    return reading;
}

String PortName(const TPortRow& row) {
    return "Port " + row.Port + " of chip " + IntToStr(row.Chip) + " (" + row.Jumper + ")";
}

// Only the two uniform bytes have a level of their own; a single differing line, as in 0xFE, makes
// the port "mixed".
String LevelWord(Byte value) {
    return value == 0xFF ? "high" : value == 0x00 ? "low" : "mixed";
}

// Undefined settings are left out because they would match any value and tell the user nothing. A
// mixed value matches no setting, so the list may be empty.
std::vector<String> AgreeingSettings(Byte value, const std::vector<TLineSetting>& settings) {
    std::vector<String> names;
    for (const TLineSetting& setting : settings)
        if (setting.Level != llUndefined && value == ExpectedValue(setting.Level))
            names.push_back(setting.Name);
    return names;
}

String RowVerdict(const TPortRow& row, const TPortReading& reading, const TLineSetting& setting) {
    // The order of the tests matters: Value may be dereferenced only after this one, and
    // ExpectedValue means something only once the undefined level has been dealt with.
    if (!reading.Value)
        return PortName(row) + " could not be read: " + reading.Error;
    const Byte value = *reading.Value;
    if (setting.Level == llUndefined)
        return PortName(row) + " reads " + IntToHex(value, 2) + "; levels are undefined with " +
               setting.Name;
    const String expected = LevelName(setting.Level);
    if (value == ExpectedValue(setting.Level))
        return PortName(row) + " rests " + expected + ", as " + setting.Name + " expects";
    // A match has already returned, so a uniform byte here is the opposite level on all eight
    // lines, which points to the jumper and not to single lines.
    if (value == 0xFF || value == 0x00)
        return PortName(row) + " rests " + LevelWord(value) + "; " + setting.Name + " expects " +
               expected + ": check " + row.Jumper;
    // Some lines where the setting puts them and some not: the jumper pulls,
    // so something connected drives the others.
    const Byte wrong = setting.Level == llHigh ? Byte(~value) : value;
    const String other = setting.Level == llHigh ? "low" : "high";
    return PortName(row) + " has line" + (std::popcount(wrong) == 1 ? " " : "s ") + BitList(wrong) +
           " " + other + "; " + setting.Name + " expects all " + expected +
           ": check what is connected to " + (std::popcount(wrong) == 1 ? "it" : "them");
}

bool CardAgrees(const std::vector<TPortRow>& rows, const TCardReading& reading,
                const TLineSetting& setting) {
    // A reading that lacks a port, or was made for another number of rows, proves nothing about
    // the card and counts as not agreeing. With an undefined level, a complete reading agrees.
    if (!reading.Complete() || reading.Ports.size() != rows.size())
        return false;
    for (const TPortReading& port : reading.Ports)
        if (!RowAgrees(port, setting))
            return false;
    return true;
}

String CardVerdict(const std::vector<TPortRow>& rows, const TCardReading& reading,
                   const TLineSetting& setting) {
    // The shorter length bounds the loop, so neither list is read past its end if they differ.
    const std::size_t n = std::min(rows.size(), reading.Ports.size());
    // The two lists never share a port: one without a value goes to unread alone. Each index in
    // wrong therefore has a value, and the code below dereferences it without another test.
    std::vector<std::size_t> unread, wrong;
    for (std::size_t i = 0; i < n; ++i) {
        if (!reading.Ports[i].Value)
            unread.push_back(i);
        else if (!RowAgrees(reading.Ports[i], setting))
            wrong.push_back(i);
    }
    if (n == 0)
        return "The card has no ports to read";
    if (!unread.empty()) {
        // One cause for every port is said once, for the card.
        if (const std::optional<String> cause = CardWideError(reading))
            return "The card could not be read: " + *cause;
        // Unread ports take precedence over wrong ones, as a verdict on part of the card could
        // mislead. The first is explained and the others are counted: three unread ports give its
        // message and "(and 2 more)".
        return RowVerdict(rows[unread[0]], reading.Ports[unread[0]], setting) +
               (unread.size() > 1 ? " (and " + IntToStr(long(unread.size()) - 1) + " more)"
                                  : String());
    }
    if (setting.Level == llUndefined)
        return "Levels are undefined with " + setting.Name + "; nothing to check";
    if (wrong.empty())
        return "All " + IntToStr(long(n) * LinesPerPort) + " lines rest " +
               LevelName(setting.Level) + ", as " + setting.Name + " expects";
    // A single wrong port gets the detailed row verdict, which can name the lines concerned; with
    // more of them that would grow too long, so only their jumpers are listed.
    if (wrong.size() == 1)
        return RowVerdict(rows[wrong[0]], reading.Ports[wrong[0]], setting);
    std::vector<String> jumpers;
    for (std::size_t i : wrong)
        jumpers.push_back(rows[i].Jumper);
    // Every line at the other level: the jumpers are all set otherwise.
    bool uniform = wrong.size() == n;
    // All ports must be wrong and hold the same unmixed byte. Six ports at 0x00 under a high
    // setting give "All 48 lines rest low"; if one of them read 0x0F, the count of ports below
    // would be used instead.
    for (std::size_t i : wrong)
        uniform = uniform && *reading.Ports[i].Value == *reading.Ports[wrong[0]].Value &&
                  LevelWord(*reading.Ports[i].Value) != "mixed";
    if (uniform)
        return "All " + IntToStr(long(n) * LinesPerPort) + " lines rest " +
               LevelWord(*reading.Ports[wrong[0]].Value) + "; " + setting.Name + " expects " +
               LevelName(setting.Level) + ": check " + JoinAnd(jumpers);
    return IntToStr(long(wrong.size())) + " of " + IntToStr(long(n)) + " ports do not rest where " +
           setting.Name + " expects (" + LevelName(setting.Level) + "): check " + JoinAnd(jumpers);
}

// The lines window shows this text as its note and LinesReport ends with it, so it has to read
// well in both places.
String LinesCaveat() {
    return "A port that another program set as an output reads back its own output. A card "
           "whose I/O decoding is disabled reads all lines high on most PCs: the \"enabled\" "
           "line of Help > \"Why is my card not listed?\" shows whether it is.";
}

String LinesReport(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                   const std::vector<TLineSetting>& settings) {
    if (readings.empty())
        return "No card is listed, so no lines were read. tavlen-settings --check says why.\n";
    String text;
    for (const TCardReading& reading : readings) {
        // A card of which nothing was read has no time of reading.
        text += reading.Card +
                (reading.AnyRead() ? ", read " + reading.When.toString("yyyy-MM-dd HH:mm:ss")
                                   : String(", not read")) +
                "\n";
        // One cause for every port is said once, under the ports, and there
        // is no verdict to give.
        const std::optional<String> cause = CardWideError(reading);
        // Each port gets its line even when the whole card failed, so the reader still sees which
        // ports and jumpers were meant.
        for (std::size_t i = 0; i < rows.size() && i < reading.Ports.size(); ++i) {
            const TPortRow& row = rows[i];
            const TPortReading& port = reading.Ports[i];
            text +=
                "  chip " + IntToStr(row.Chip) + " port " + row.Port + " (" + row.Jumper + ")  ";
            if (!port.Value) {
                // Paths in the errors name folders of the PCI tree, which may
                // hold anything: a terminal shows them, it does not act on them.
                text += (cause ? String("not read") : "not read: " + EscapedControls(port.Error)) +
                        "\n";
                continue;
            }
            const std::vector<String> agree = AgreeingSettings(*port.Value, settings);
            // The level is padded to five characters, the length of "mixed", to keep the columns
            // aligned. A port at 0x29 shows "29  00101001  mixed  agrees with no setting".
            text += IntToHex(*port.Value, 2) + "  " + Bits(*port.Value) + "  " +
                    LevelWord(*port.Value).leftJustified(5) + "  agrees with " +
                    (agree.empty() ? String("no setting") : JoinAnd(agree)) + "\n";
        }
        if (cause) {
            text += "  The card could not be read: " + EscapedControls(*cause) + "\n";
            // CardVerdict would return this same cause for each setting, so the verdicts are
            // skipped.
            continue;
        }
        // The verdicts are escaped as well, because one about an unread port repeats the error
        // text with its path.
        for (const TLineSetting& setting : settings)
            if (setting.Level != llUndefined)
                text += "  " + setting.Name + ": " +
                        EscapedControls(CardVerdict(rows, reading, setting)) + "\n";
    }
    return text + "Note: " + LinesCaveat() + "\n";
}

String LinesJson(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                 const std::vector<TLineSetting>& settings, const String& model) {
    String cards;
    // Starting from false for an empty list keeps "allRead" from being true when no card was
    // listed.
    bool all = !readings.empty();
    for (const TCardReading& reading : readings) {
        all = all && reading.Complete();
        String ports;
        for (std::size_t i = 0; i < rows.size() && i < reading.Ports.size(); ++i) {
            const TPortRow& row = rows[i];
            const TPortReading& port = reading.Ports[i];
            String entry =
                "{\"chip\": " + IntToStr(row.Chip) + ", \"port\": " + JsonString(row.Port) +
                ", \"jumper\": " + JsonString(row.Jumper) + ", \"offset\": " + IntToStr(row.Offset);
            // A port object has either "value" with its derived fields or "error", never both, so
            // a consumer can tell a failed read by the key that is present.
            if (port.Value) {
                String agree;
                for (const String& name : AgreeingSettings(*port.Value, settings))
                    agree += (agree.isEmpty() ? "" : ", ") + JsonString(name);
                entry += ", \"value\": " + IntToStr(*port.Value) +
                         ", \"bits\": " + JsonString(Bits(*port.Value)) +
                         ", \"level\": " + JsonString(LevelWord(*port.Value)) + ", \"agrees\": [" +
                         agree + "]";
            } else {
                entry += ", \"error\": " + JsonString(port.Error);
            }
            ports += (ports.isEmpty() ? "" : ", ") + entry + "}";
        }
        // Setting names become the keys of this object, so they need to differ from one another.
        // Unlike the text report, the verdicts are written even when one cause stopped the whole
        // card.
        String verdicts;
        for (const TLineSetting& setting : settings)
            if (setting.Level != llUndefined)
                verdicts += (verdicts.isEmpty() ? "" : ", ") + JsonString(setting.Name) + ": " +
                            JsonString(CardVerdict(rows, reading, setting));
        // The separator is wrapped in String because both it and the text after it are plain
        // literals, which C++ cannot join with +. "read" is given even if no port could be read,
        // so "complete" and the ports tell whether values exist.
        cards += String(cards.isEmpty() ? "" : ", ") + "{\"card\": " + JsonString(reading.Card) +
                 ", \"index\": " + IntToStr(reading.CardIndex) +
                 ", \"read\": " + JsonString(reading.When.toString("yyyy-MM-ddTHH:mm:ss")) +
                 ", \"complete\": " + (reading.Complete() ? "true" : "false") + ", \"ports\": [" +
                 ports + "], \"verdicts\": {" + verdicts + "}}";
    }
    return "{\"model\": " + JsonString(model) + ", \"allRead\": " + (all ? "true" : "false") +
           ", \"cards\": [" + cards + "]}\n";
}

String LinesSheetNote(const std::vector<TPortRow>& rows, const TCardReading& reading,
                      const TLineSetting& setting) {
    // Each port is written as its letter and chip with the value: port A of chip 1 at 0xFF gives
    // "A1=FF", and an unread one "A1=--".
    String values;
    for (std::size_t i = 0; i < rows.size() && i < reading.Ports.size(); ++i)
        values += (values.isEmpty() ? "" : " ") + rows[i].Port + IntToStr(rows[i].Chip) + "=" +
                  (reading.Ports[i].Value ? IntToHex(*reading.Ports[i].Value, 2) : String("--"));
    return "Lines read " + DateTimeToStr(reading.When) + ": " + values + ". " + setting.Name +
           ": " + CardVerdict(rows, reading, setting) + ".";
}
