/*
 * Reads the input ports of a listed card through the driver library and renders readings as a text
 * report, as JSON and as a note for the setup sheet. ReadCardPorts first confirms that the index
 * still names the listed card, then asks for the decoding state and reads the ports; a failed read
 * becomes a text in that row's reading, so the other rows are still tried. The renderers take
 * finished readings, get their verdicts from JudgeLines, and match rows to port readings by
 * position.
 */
#include "PortCheck.h"

#include "Reports.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/core/Translate.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace {

// The file the card's reads go through, or a description of it when the
// library cannot say.
String PortFile(int32_t index) {
    char buffer[PATH_MAX];
    if (LLKOBRIX::KobrixCardPortFile &&
        LLKOBRIX::KobrixCardPortFile(index, buffer, sizeof buffer) == KOBRIX_OK)
        return String::fromUtf8(buffer);
    return "the card's resource file";
}

// Why a read of the port at `offset` failed, in words the user can act on.
String ReadError(int32_t code, int32_t index, uint32_t offset) {
    const String at = IntToStr(offset);
    // The code carries no path, so the cases that name the file ask PortFile for it by index. A
    // code without a case of its own gets the general sentence at the end.
    switch (code) {
    case KOBRIX_E_DENIED:
        return PortsDeniedMessage(PortFile(index));
    case KOBRIX_E_NOT_A_FILE:
        return String(Tr("PortCheck", "%1 is not a regular file (a link or a device stands in its "
                                      "place), so it was not opened"))
            .arg(PortFile(index));
    case KOBRIX_E_MISSING:
        return String(Tr("PortCheck", "%1 is not there, so the ports cannot be read"))
            .arg(PortFile(index));
    case KOBRIX_E_SHORT:
        return String(Tr("PortCheck", "%1 ends before offset %2")).arg(PortFile(index), at);
    case KOBRIX_E_OFFSET:
        return String(Tr("PortCheck", "offset %1 lies outside the card's I/O range")).arg(at);
    case KOBRIX_E_NOT_IO:
        return Tr("PortCheck",
                  "the card shows a memory range and no I/O range: a working card of this model "
                  "decodes I/O ports, so this one is damaged or is another device with the same "
                  "IDs. Reseat it or try another slot; if it still shows no I/O range, ask the "
                  "maker's technical support");
    case KOBRIX_E_NONE:
        return Tr("PortCheck", "the card has no assigned I/O range");
    case KOBRIX_E_NO_CARD:
        return Tr("PortCheck", "the card is no longer where the list found it; list the cards "
                               "again (Rescan)");
    case KOBRIX_E_MEMORY:
        return Tr("PortCheck", "the driver library ran out of memory");
    default:
        return String(Tr("PortCheck", "%1 could not be read")).arg(PortFile(index));
    }
}

// The user's login name, for a command to copy; the shell's $USER when the
// name cannot be told.
String LoginName() {
    // getpwuid returns null when the user has no entry, and its result lies in storage that a
    // later call may overwrite, so the name is turned into a String at once. The fallback is put
    // into the command literally, for the user's shell to fill in.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_name && *entry->pw_name ? String::fromLocal8Bit(entry->pw_name)
                                                      : String("$USER");
}

TPortReading ReadPort(int32_t index, uint32_t offset) {
    // The library's own account, with the reason, where it has one; a
    // library without it still reads through the entry point.
    if (LLKOBRIX::KobrixCardInPort) {
        uint32_t value = 0;
        const int32_t code = LLKOBRIX::KobrixCardInPort(index, offset, 1, &value);
        // A failure here is final: RelInPortB is not tried after it, because it could give no
        // reason.
        if (code == KOBRIX_OK)
            return {Byte(value), String()};
        return {std::nullopt, ReadError(code, index, offset)};
    }
    if (!LLKOBRIX::RelInPortB)
        return {std::nullopt, Tr("PortCheck", "the driver library cannot read ports")};
    uint8_t value = 0;
    // Success is any nonzero result here, not a comparison with KOBRIX_OK as above. There is no
    // code to explain a failure, so the text can name only the offset.
    if (LLKOBRIX::RelInPortB(index, offset, &value) != 0)
        return {Byte(value), String()};
    return {
        std::nullopt,
        String(Tr("PortCheck", "the driver library could not read offset %1 and gives no reason"))
            .arg(IntToStr(offset))};
}

// What the kernel's enable state of the card says of its decoding.
void ReadDecoding(int32_t index, TCardReading& reading) {
    // On each way out without an answer, Decoding keeps its default of dcUnknown and
    // DecodingUnknown gets the reason, which JudgeLines then quotes in its sentence. A caller must
    // therefore pass a fresh reading.
    if (!LLKOBRIX::KobrixCardEnabled) {
        reading.DecodingUnknown = Tr("PortCheck", "the driver library cannot say");
        return;
    }
    int32_t enabled = 0;
    const int32_t code = LLKOBRIX::KobrixCardEnabled(index, &enabled);
    if (code == KOBRIX_OK) {
        // Any nonzero state counts as on.
        reading.Decoding = enabled ? dcOn : dcOff;
        return;
    }
    reading.DecodingUnknown =
        code == KOBRIX_E_DENIED    ? Tr("PortCheck", "its enable file may not be read")
        : code == KOBRIX_E_MISSING ? Tr("PortCheck", "it has no enable file")
                                   : Tr("PortCheck", "its enable file cannot be read");
}

// "slot 0000:00:05.0, device 0C40", or what of it is known.
String IdentityText(const TCardIdentity& card) {
    // Card indexes start at 0 and users count from 1, so index 0 is shown as "card 1".
    String text = card.Slot.isEmpty()
                      ? String(Tr("PortCheck", "card %1")).arg(IntToStr(long(card.Index) + 1))
                      : String(Tr("PortCheck", "slot %1")).arg(card.Slot);
    if (card.DeviceId)
        text += ", " + String(Tr("PortCheck", "device %1")).arg(IntToHex(*card.DeviceId, 4));
    return text;
}

String Bits(const TPortRow& row, Byte value) {
    return RowBits(row, value);
}

} // namespace

// Both the sentence and the command in PortsDeniedMessage take the group from here, so they cannot
// name different ones.
const char* const CardReadersGroup = "tavlen";

String PortsDeniedMessage(const String& file) {
    // The command is passed in as an argument and stays out of the translated text, since it has
    // to be typed exactly as it stands.
    return String(Tr("PortCheck",
                     "permission to read %1 is denied. Members of the group %2 may read it: add "
                     "yourself with \"%3\", then log out and in again (a new group counts from "
                     "the next login). Without the tavlen-settings package, read the lines as "
                     "root: sudo tavlen-settings --lines"))
        .arg(file, String(CardReadersGroup),
             "sudo adduser " + LoginName() + " " + CardReadersGroup);
}

// Gives the shared error only if every port failed with the very same text; one value or one
// different error means there is none. JudgeLines uses the same rule for its card sentence, so a
// report that shortens its rows to "not read" still gives the cause below them. Keep the two in
// step.
std::optional<String> CardWideError(const TCardReading& reading) {
    if (reading.Ports.empty())
        return std::nullopt;
    for (const TPortReading& port : reading.Ports)
        if (port.Value || port.Error != reading.Ports.front().Error)
            return std::nullopt;
    return reading.Ports.front().Error;
}

TCardReading ReadCardPorts(int32_t index, const TCardIdentity& listed,
                           const std::vector<TPortRow>& rows) {
    // Has to come before CardIdentityNow, which works through the library's entry points.
    LLKOBRIX::LoadDriverLibrary();
    TCardReading reading;
    reading.CardIndex = index;
    reading.Identity = listed;
    reading.When = Now();
    // The index is only a place in the library's count, so adding or removing a card can make it
    // name another one. Comparing identities first keeps the ports of a different card from being
    // read and stored under this one.
    if (!SameCard(CardIdentityNow(index), listed)) {
        const String moved = String(Tr("PortCheck", "this is no longer the card that was listed "
                                                    "(%1): the cards have changed since; list them "
                                                    "again (Rescan)"))
                                 .arg(IdentityText(listed));
        // Every row gets the same text, so CardWideError and JudgeLines treat it as one cause and
        // say it once. Decoding stays unknown.
        reading.Ports.assign(rows.size(), {std::nullopt, moved});
        reading.DecodingUnknown = Tr("PortCheck", "the card was not looked at");
        return reading;
    }
    ReadDecoding(index, reading);
    // A port split into halves is read once for both.
    std::map<uint32_t, TPortReading> read;
    for (const TPortRow& row : rows) {
        // Rows CHi and CLo with one offset share one byte, so both halves show the same moment. A
        // failed read is kept in the map as well and is not tried again for the second half.
        auto it = read.find(row.Offset);
        if (it == read.end())
            it = read.emplace(row.Offset, ReadPort(index, row.Offset)).first;
        // Added for every row, read or not, because Ports must stay parallel to the rows.
        reading.Ports.push_back(it->second);
    }
    return reading;
}

bool AllJudged(const std::vector<TCardReading>& readings) {
    // These are the two conditions under which JudgeLines gives a verdict, and they do not depend
    // on the setting, so no setting is needed here.
    for (const TCardReading& reading : readings)
        if (!reading.Complete() || reading.Decoding != dcOn)
            return false;
    // An empty list counts as not judged, so "no card" cannot pass for "all well".
    return !readings.empty();
}

String LinesReport(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                   const std::vector<TLineSetting>& settings) {
    if (readings.empty())
        return String(Tr("PortCheck", "No card is listed, so no lines were read. tavlen-settings "
                                      "--check says why.")) +
               "\n";
    // The rows' names make the first column, as wide as the longest of them
    // in the language spoken, so the readings stand in one column.
    std::vector<String> names;
    // The least width is the length of "  chip 1 port CHi (JP3)"; a longer name widens the column
    // for all rows.
    int nameWidth = 23;
    for (const TPortRow& row : rows) {
        names.push_back("  " + String(Tr("PortCheck", "chip %1 port %2 (%3)"))
                                   .arg(IntToStr(row.Chip), RowPort(row), row.Jumper));
        nameWidth = std::max(nameWidth, int(names.back().size()));
    }
    String text;
    for (const TCardReading& reading : readings) {
        // A card of which nothing was read has no time of reading.
        text += reading.Card +
                (reading.AnyRead() ? String(Tr("PortCheck", ", read %1"))
                                         .arg(reading.When.toString("yyyy-MM-dd HH:mm:ss"))
                                   : String(Tr("PortCheck", ", not read"))) +
                "\n";
        // One cause for every port is said once, under the ports.
        const std::optional<String> cause = CardWideError(reading);
        const bool judged = reading.Decoding == dcOn;
        // Stops at the shorter of the two, so a reading taken with fewer rows prints what it has.
        for (std::size_t i = 0; i < rows.size() && i < reading.Ports.size(); ++i) {
            const TPortRow& row = rows[i];
            const TPortReading& port = reading.Ports[i];
            text += names[i].leftJustified(nameWidth) + " ";
            if (!port.Value) {
                // Paths in the errors name folders of the PCI tree, which may
                // hold anything: a terminal shows them, it does not act on them.
                text += (cause ? String(Tr("PortCheck", "not read"))
                               : String(Tr("PortCheck", "not read: %1"))
                                     .arg(EscapedControls(port.Error))) +
                        "\n";
                continue;
            }
            const std::vector<String> agree = AgreeingSettings(row, *port.Value, settings);
            // Two, eight and five are the lengths of a whole port's hexadecimal digits, its bits
            // and the word "mixed", so the shorter texts of a half keep the columns in line.
            text +=
                RowHex(row, *port.Value).leftJustified(2) + "  " +
                Bits(row, *port.Value).leftJustified(8) + "  " +
                LevelWord(row, *port.Value).leftJustified(5) + "  " +
                (!judged         ? String(Tr("PortCheck", "not judged"))
                 : agree.empty() ? String(Tr("PortCheck", "agrees with no setting"))
                                 : String(Tr("PortCheck", "agrees with %1")).arg(JoinAnd(agree))) +
                "\n";
        }
        // Without a verdict there is one sentence to say, not one per setting.
        bool said = false;
        for (const TLineSetting& setting : settings) {
            // An undefined setting expects no level, so it has no verdict line in the report.
            if (setting.Level == llUndefined)
                continue;
            // crCommandLine makes a sentence about the decoding send the user to the --check
            // option and not to the Help menu.
            const TLinesVerdict verdict = JudgeLines(rows, reading, setting, crCommandLine);
            // Whether a verdict is possible depends on the reading and not on the setting, and the
            // sentence for "no verdict" names no setting, so the first one serves for all of them.
            if (!verdict.Judged && said)
                continue;
            // The setting's name leads only a real verdict; a sentence without one is about the
            // card itself.
            text += verdict.Judged
                        ? "  " + setting.Name + ": " + EscapedControls(verdict.Card) + "\n"
                        : "  " + EscapedControls(verdict.Card) + "\n";
            said = said || !verdict.Judged;
        }
    }
    return text + String(Tr("PortCheck", "Note: %1")).arg(LinesCaveat()) + "\n";
}

String LinesJson(const std::vector<TPortRow>& rows, const std::vector<TCardReading>& readings,
                 const std::vector<TLineSetting>& settings, const String& model) {
    String cards;
    // Starts out false for an empty list, so "allRead" is not true when there was no card to read.
    bool all = !readings.empty();
    for (const TCardReading& reading : readings) {
        all = all && reading.Complete();
        const bool judged = reading.Decoding == dcOn;
        String ports;
        for (std::size_t i = 0; i < rows.size() && i < reading.Ports.size(); ++i) {
            const TPortRow& row = rows[i];
            const TPortReading& port = reading.Ports[i];
            // The object is left open here: either the value members or the error is added next,
            // and the closing brace follows when the entry joins `ports`. Offset and mask are
            // written in decimal, so 0xF0 appears as 240.
            String entry =
                "{\"chip\": " + IntToStr(row.Chip) + ", \"port\": " + JsonString(RowPort(row)) +
                ", \"jumper\": " + JsonString(row.Jumper) +
                ", \"offset\": " + IntToStr(row.Offset) + ", \"mask\": " + IntToStr(row.Mask);
            if (port.Value) {
                // Stays empty when the decoding is not known to be on, which gives an empty
                // "agrees" list even where the levels would fit a setting.
                String agree;
                if (judged)
                    for (const String& name : AgreeingSettings(row, *port.Value, settings))
                        agree += (agree.isEmpty() ? "" : ", ") + JsonString(name);
                // The value is moved down to bit 0, as RowHex does: the byte 0xA7 under mask 0xF0
                // is written as 10, with the bits "1010".
                entry +=
                    ", \"value\": " +
                    IntToStr((*port.Value & row.Mask) >> std::countr_zero(unsigned(row.Mask))) +
                    ", \"bits\": " + JsonString(Bits(row, *port.Value)) +
                    ", \"level\": " + JsonString(LevelWord(row, *port.Value)) + ", \"agrees\": [" +
                    agree + "]";
            } else {
                entry += ", \"error\": " + JsonString(port.Error);
            }
            ports += (ports.isEmpty() ? "" : ", ") + entry + "}";
        }
        String verdicts;
        // The setting names become the keys of one object, so they must differ from each other.
        // Unlike the text report, this repeats a "no verdict" sentence under every setting, and so
        // each key is present.
        for (const TLineSetting& setting : settings)
            if (setting.Level != llUndefined)
                verdicts += (verdicts.isEmpty() ? "" : ", ") + JsonString(setting.Name) + ": " +
                            JsonString(JudgeLines(rows, reading, setting, crCommandLine).Card);
        // These words do not go through Tr, so they are the same in every language.
        const char* decoding = reading.Decoding == dcOn    ? "on"
                               : reading.Decoding == dcOff ? "off"
                                                           : "unknown";
        // The String around the separator is needed because both operands would otherwise be
        // character pointers, which cannot be added. The time is written even if no port could be
        // read, so "complete" has to be looked at along with it.
        cards += String(cards.isEmpty() ? "" : ", ") + "{\"card\": " + JsonString(reading.Card) +
                 ", \"index\": " + IntToStr(reading.CardIndex) +
                 ", \"slot\": " + JsonString(reading.Identity.Slot) +
                 ", \"read\": " + JsonString(reading.When.toString("yyyy-MM-ddTHH:mm:ss")) +
                 ", \"complete\": " + (reading.Complete() ? "true" : "false") +
                 ", \"decoding\": " + JsonString(decoding) +
                 ", \"judged\": " + (reading.Complete() && judged ? "true" : "false") +
                 ", \"ports\": [" + ports + "], \"verdicts\": {" + verdicts + "}}";
    }
    // The two flags can differ: a card whose ports were all read while its decoding is off leaves
    // "allRead" true and "allJudged" false.
    return "{\"model\": " + JsonString(model) + ", \"allRead\": " + (all ? "true" : "false") +
           ", \"allJudged\": " + (AllJudged(readings) ? "true" : "false") + ", \"cards\": [" +
           cards + "]}\n";
}

String LinesSheetNote(const std::vector<TPortRow>& rows, const TCardReading& reading,
                      const TLineSetting& setting) {
    String values;
    // Gives one word per row, port before chip, such as "A1=FF CHi1=F CLo1=--", where the dashes
    // stand for a row that was not read.
    for (std::size_t i = 0; i < rows.size() && i < reading.Ports.size(); ++i)
        values +=
            (values.isEmpty() ? "" : " ") + RowPort(rows[i]) + IntToStr(rows[i].Chip) + "=" +
            (reading.Ports[i].Value ? RowHex(rows[i], *reading.Ports[i].Value) : String("--"));
    // Leaves the reader at its default, crWindow, so a sentence about the decoding points to the
    // Help menu.
    const TLinesVerdict verdict = JudgeLines(rows, reading, setting);
    const String card = reading.Identity.Slot.isEmpty()
                            ? String(Tr("PortCheck", "This card, lines read %1: %2."))
                                  .arg(DateTimeToStr(reading.When), values)
                            : String(Tr("PortCheck", "The card in slot %1, lines read %2: %3."))
                                  .arg(reading.Identity.Slot, DateTimeToStr(reading.When), values);
    // Some card sentences already end in a full stop, as the one about decoding does, and others
    // do not, so one is added only where it is missing.
    return card + " " + (verdict.Judged ? setting.Name + ": " : String()) + verdict.Card +
           (verdict.Card.endsWith(".") ? "" : ".");
}
