/*
 * Judges the bytes read from a card's ports against one pull setting and puts the result into
 * sentences. JudgeLines first settles the cases that allow no comparison (no rows, nothing read
 * for one cause, decoding not known to be on), then has Find compare each row and CardSentence sum
 * up the same findings for the whole card. Rows and readings are matched by position, so rows[i]
 * and reading.Ports[i] must be about the same port.
 */
#include "LineVerdicts.h"
#include "vcl/core/Translate.h"

#include <algorithm>

#include <bit>

namespace {

String LevelName(TLineLevel level) {
    return level == llHigh  ? Tr("LineVerdicts", "high")
           : level == llLow ? Tr("LineVerdicts", "low")
                            : Tr("LineVerdicts", "undefined");
}

// An undefined level would come out as "high" here; JudgeLines calls Find and CardSentence only
// for a setting that has a level.
String OtherLevel(TLineLevel level) {
    return level == llHigh ? Tr("LineVerdicts", "low") : Tr("LineVerdicts", "high");
}

// "0 and 3", "4, 5 and 7": the bits of `mask`, lowest first.
String BitList(Byte mask) {
    std::vector<String> bits;
    for (int bit = 0; bit < 8; ++bit)
        if (mask & (1 << bit))
            bits.push_back(IntToStr(bit));
    return JoinAnd(bits);
}

// The row's lines that do not rest where the setting puts them.
Byte WrongLines(const TPortRow& row, Byte value, TLineLevel level) {
    return Byte((level == llHigh ? ~value : value) & row.Mask);
}

// The ports whose jumpers are to be checked, port first and then the
// jumpers as the photograph numbers them: "the pull jumper of chip 2 port
// B (JP5 on the photograph)", "the pull jumpers of chip 1 ports A and C
// and chip 2 port B (JP1, JP3 and JP5 on the photograph)".
String JumperAdvice(const std::vector<const TPortRow*>& jumpers) {
    std::vector<String> chips, numbers;
    // The inner loop does the advancing, and moves at least once because a row's chip equals
    // itself. Only neighbouring rows are grouped, so the rows of one chip must stand together or
    // the chip is named twice.
    for (std::size_t i = 0; i < jumpers.size();) {
        const int chip = jumpers[i]->Chip;
        std::vector<String> ports;
        for (; i < jumpers.size() && jumpers[i]->Chip == chip; ++i) {
            // The bare port letter, without Hi or Lo: Find keeps one row per jumper, so the row of
            // one half may stand for both.
            ports.push_back(jumpers[i]->Port);
            numbers.push_back(jumpers[i]->Jumper);
        }
        chips.push_back(String(ports.size() == 1 ? Tr("LineVerdicts", "chip %1 port %2")
                                                 : Tr("LineVerdicts", "chip %1 ports %2"))
                            .arg(IntToStr(chip), JoinAnd(ports)));
    }
    return String(jumpers.size() == 1
                      ? Tr("LineVerdicts", "the pull jumper of %1 (%2 on the photograph)")
                      : Tr("LineVerdicts", "the pull jumpers of %1 (%2 on the photograph)"))
        .arg(JoinAnd(chips), JoinAnd(numbers));
}

// Where the user finds the checklist's line on the card's decoding.
String EnabledLine(TCheckReader reader) {
    return reader == crWindow ? Tr("LineVerdicts", "Help > \"Why is my card not listed?\" shows "
                                                   "it on the card's \"enabled\" line")
                              : Tr("LineVerdicts", "tavlen-settings --check shows it on the "
                                                   "card's \"enabled\" line");
}

String NoVerdict(const TCardReading& reading, TCheckReader reader) {
    // Callers come here only with decoding off or unknown; DecodingUnknown is used in the second
    // case alone, as the reason in brackets.
    const String why =
        reading.Decoding == dcOff
            ? String(Tr("LineVerdicts", "the kernel has not turned on the card's I/O decoding"))
            : String(Tr("LineVerdicts", "whether the kernel has turned on the card's I/O "
                                        "decoding is not known (%1)"))
                  .arg(reading.DecodingUnknown);
    return String(Tr("LineVerdicts", "No verdict: %1, so these readings mean nothing: a card that "
                                     "does not decode reads all lines high on most PCs. %2."))
        .arg(why, EnabledLine(reader));
}

// The rows' verdicts against a setting that expects a level, by the one
// rule; the card's sentence is made from the same findings.
struct TFindings {
    // One sentence per row, left empty for a row that was not read.
    std::vector<String> Rows;
    std::vector<std::size_t> Wrong;       // rows with lines at the other level
    std::vector<const TPortRow*> Jumpers; // one row per jumper to check, in row order
    std::vector<std::size_t> Driven;      // wrong rows whose jumper is not to blame
    // These count single lines, not rows, and only in rows that were read.
    int WrongLines = 0, ReadLines = 0;
};

// Needs a setting with a defined level and one port reading per row; JudgeLines checks both before
// the call. Each wrong row is either put down to its jumper or entered in Driven.
TFindings Find(const std::vector<TPortRow>& rows, const TCardReading& reading,
               const TLineSetting& setting) {
    TFindings f;
    const std::size_t n = rows.size();
    f.Rows.assign(n, String());
    // Every line a jumper pulls, and those of them at the other level.
    auto jumperWrong = [&](const String& jumper) {
        // Lines are summed over all rows that share the jumper. If one jumper pulls both halves of
        // port C, and CHi is all wrong while CLo is right, 4 of 8 lines are wrong and the jumper
        // is not blamed. Rows that were not read count for neither side.
        int lines = 0, wrong = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (rows[i].Jumper == jumper && reading.Ports[i].Value) {
                lines += std::popcount(unsigned(rows[i].Mask));
                wrong += std::popcount(
                    unsigned(WrongLines(rows[i], *reading.Ports[i].Value, setting.Level)));
            }
        // Without the first test, a jumper with no line read would pass as wholly wrong, 0 of 0.
        return lines > 0 && wrong == lines;
    };
    const String expected = LevelName(setting.Level);
    const String other = OtherLevel(setting.Level);
    for (std::size_t i = 0; i < n; ++i) {
        const TPortRow& row = rows[i];
        if (!reading.Ports[i].Value)
            continue;
        const Byte wrong = WrongLines(row, *reading.Ports[i].Value, setting.Level);
        f.ReadLines += std::popcount(unsigned(row.Mask));
        f.WrongLines += std::popcount(unsigned(wrong));
        if (wrong == 0) {
            f.Rows[i] = String(Tr("LineVerdicts", "%1 rests %2, as %3 expects"))
                            .arg(PortName(row), expected, setting.Name);
            continue;
        }
        f.Wrong.push_back(i);
        if (jumperWrong(row.Jumper)) {
            // A second row of the same jumper still gets its own sentence below, but the jumper is
            // entered once, so the card's advice does not name it twice.
            bool listed = false;
            for (const TPortRow* j : f.Jumpers)
                listed = listed || j->Jumper == row.Jumper;
            if (!listed)
                f.Jumpers.push_back(&row);
            // A jumper counts as wrong only when all its lines are, so the whole of this row is at
            // the other level and the sentence can speak of the port without listing lines.
            f.Rows[i] =
                String(Tr("LineVerdicts", "%1 rests %2; %3 expects %4: check %5"))
                    .arg(PortName(row), other, setting.Name, expected, JumperAdvice({&row}));
            continue;
        }
        f.Driven.push_back(i);
        const int count = std::popcount(unsigned(wrong));
        if (wrong == row.Mask)
            f.Rows[i] = String(Tr("LineVerdicts",
                                  "%1 rests %2; %3 expects %4: check what is connected to it"))
                            .arg(PortName(row), other, setting.Name, expected);
        else
            f.Rows[i] =
                String(count == 1
                           ? Tr("LineVerdicts", "%1 has line %2 %3; %4 expects all %5: check "
                                                "what is connected to it")
                           : Tr("LineVerdicts", "%1 has lines %2 %3; %4 expects all %5: "
                                                "check what is connected to them"))
                    .arg(PortName(row), BitList(wrong), other, setting.Name, expected);
    }
    return f;
}

// JudgeLines calls this only when every row was read, so the number of lines read is that of the
// whole card. The cases run from all right, through one wrong row and all lines wrong, to a
// mixture.
String CardSentence(const std::vector<TPortRow>& rows, const TFindings& f,
                    const TLineSetting& setting) {
    const String expected = LevelName(setting.Level);
    const String lines = IntToStr(f.ReadLines);
    if (f.Wrong.empty())
        return String(setting.Level == llHigh
                          ? Tr("LineVerdicts", "All %1 lines rest %2, as %3 expects; a card that "
                                               "does not answer reads the same")
                          : Tr("LineVerdicts", "All %1 lines rest %2, as %3 expects"))
            .arg(lines, expected, setting.Name);
    // The row's own sentence already names the port and what to check. Wrong holds row positions,
    // so its entry indexes Rows directly.
    if (f.Wrong.size() == 1)
        return f.Rows[f.Wrong[0]];
    const String other = OtherLevel(setting.Level);
    // With every line wrong, every jumper is wholly wrong too, so Driven is empty and the jumpers
    // are the whole advice.
    if (f.WrongLines == f.ReadLines)
        return String(Tr("LineVerdicts", "All %1 lines rest %2; %3 expects %4: check %5"))
            .arg(lines, other, setting.Name, expected, JumperAdvice(f.Jumpers));
    // At least one part is added, since each wrong row is covered by Jumpers or by Driven. With 24
    // lines, port A of chip 1 all wrong and two lines wrong on port B, the result is "10 of 24
    // lines", the advice to check the jumper of port A, then ", and " and the advice to check what
    // is connected to port B.
    std::vector<String> advice;
    if (!f.Jumpers.empty())
        advice.push_back(String(Tr("LineVerdicts", "check %1")).arg(JumperAdvice(f.Jumpers)));
    if (!f.Driven.empty()) {
        std::vector<String> ports;
        // Unlike the jumper advice, this names the half, because each driven row is listed on its
        // own.
        for (std::size_t i : f.Driven)
            ports.push_back(String(Tr("LineVerdicts", "port %1 of chip %2"))
                                .arg(RowPort(rows[i]), IntToStr(rows[i].Chip)));
        advice.push_back(
            String(Tr("LineVerdicts", "check what is connected to %1")).arg(JoinAnd(ports)));
    }
    String joined;
    for (std::size_t i = 0; i < advice.size(); ++i)
        joined += (i == 0 ? String() : String(Tr("LineVerdicts", ", and "))) + advice[i];
    return String(Tr("LineVerdicts", "%1 of %2 lines rest %3; %4 expects %5: %6"))
        .arg(IntToStr(f.WrongLines), lines, other, setting.Name, expected, joined);
}

} // namespace

bool TCardReading::AnyRead() const {
    return std::any_of(Ports.begin(), Ports.end(),
                       [](const TPortReading& port) { return port.Value.has_value(); });
}

bool TCardReading::Complete() const {
    for (const TPortReading& port : Ports)
        if (!port.Value)
            return false;
    // A reading without ports is not complete, although the loop found none missing.
    return !Ports.empty();
}

String RowPort(const TPortRow& row) {
    // Any mask other than these two exact halves leaves the port's name bare.
    return row.Port + (row.Mask == 0xF0 ? "Hi" : row.Mask == 0x0F ? "Lo" : "");
}

String PortName(const TPortRow& row) {
    return String(Tr("LineVerdicts", "Port %1 of chip %2")).arg(RowPort(row), IntToStr(row.Chip));
}

String LevelWord(const TPortRow& row, Byte value) {
    // The byte 0xF6 is "high" under mask 0xF0, but "mixed" under 0xFF and under 0x0F.
    const Byte lines = value & row.Mask;
    return lines == row.Mask ? Tr("LineVerdicts", "high")
           : lines == 0      ? Tr("LineVerdicts", "low")
                             : Tr("LineVerdicts", "mixed");
}

String RowHex(const TPortRow& row, Byte value) {
    // Moves the row's lowest line down to bit 0, so a half reads as one digit: 0xA7 under mask
    // 0xF0 has shift 4 and 4 bits, which gives "A"; under 0xFF it gives "A7". The mask must have a
    // bit set, since an empty one would ask for a shift by the full width of an int.
    const int shift = std::countr_zero(unsigned(row.Mask));
    const int bits = std::popcount(unsigned(row.Mask));
    return IntToHex((value & row.Mask) >> shift, (bits + 3) / 4);
}

String RowBits(const TPortRow& row, Byte value) {
    String text;
    for (int bit = 7; bit >= 0; --bit)
        if (row.Mask & (1 << bit))
            text += (value & (1 << bit)) ? "1" : "0";
    return text;
}

std::vector<String> AgreeingSettings(const TPortRow& row, Byte value,
                                     const std::vector<TLineSetting>& settings) {
    // A row with lines at both levels agrees with nothing, so the result is empty. Undefined
    // settings are left out because no reading could disagree with them.
    std::vector<String> names;
    for (const TLineSetting& setting : settings)
        if (setting.Level != llUndefined && WrongLines(row, value, setting.Level) == 0)
            names.push_back(setting.Name);
    return names;
}

TLinesVerdict JudgeLines(const std::vector<TPortRow>& rows, const TCardReading& reading,
                         const TLineSetting& setting, TCheckReader reader) {
    // Judged and Agrees start out false, so each early return below means "no verdict" without
    // setting them.
    TLinesVerdict verdict;
    const std::size_t n = rows.size();
    verdict.Rows.assign(n, String());
    // A reading with another number of ports is turned away here too, which keeps every index
    // below within both vectors.
    if (n == 0 || reading.Ports.size() != n) {
        verdict.Card = Tr("LineVerdicts", "The card has no ports to read");
        return verdict;
    }
    std::vector<std::size_t> unread;
    for (std::size_t i = 0; i < n; ++i)
        if (!reading.Ports[i].Value)
            unread.push_back(i);
    // One cause for every row is said once, for the card; the rows only
    // say that they were not read.
    bool sameCause = unread.size() == n;
    // With nothing unread, sameCause is already false, as n is above 0, and unread[0] is never
    // touched. If all rows failed for different reasons it turns false here, and the card's
    // sentence then names the first of them.
    for (std::size_t i : unread)
        sameCause = sameCause && reading.Ports[i].Error == reading.Ports[unread[0]].Error;
    // Filled in before the decoding is looked at, so unread rows keep their reason even when no
    // level is judged.
    for (std::size_t i : unread)
        verdict.Rows[i] =
            sameCause ? String(Tr("LineVerdicts", "Not read"))
                      : String(Tr("LineVerdicts", "Not read: %1")).arg(reading.Ports[i].Error);
    if (sameCause) {
        verdict.Card = String(Tr("LineVerdicts", "The card could not be read: %1"))
                           .arg(reading.Ports[0].Error);
        return verdict;
    }
    // Must come before any level is compared. It comes after the wholly unread case, where the
    // cause of the failure tells the user more than the decoding does.
    if (reading.Decoding != dcOn) {
        verdict.Card = NoVerdict(reading, reader);
        return verdict;
    }
    if (setting.Level == llUndefined) {
        for (std::size_t i = 0; i < n; ++i)
            if (reading.Ports[i].Value)
                verdict.Rows[i] =
                    String(Tr("LineVerdicts", "%1 reads %2; levels are undefined with %3"))
                        .arg(PortName(rows[i]), RowHex(rows[i], *reading.Ports[i].Value),
                             setting.Name);
    } else {
        // Rows that were read get their verdict even when others were not; only the verdict on the
        // card needs them all.
        const TFindings found = Find(rows, reading, setting);
        for (std::size_t i = 0; i < n; ++i)
            if (reading.Ports[i].Value)
                verdict.Rows[i] = found.Rows[i];
        if (unread.empty()) {
            verdict.Judged = true;
            verdict.Agrees = found.Wrong.empty();
            verdict.Card = CardSentence(rows, found, setting);
            return verdict;
        }
    }
    // Reached by a setting with a level when some row is missing, and by an undefined setting.
    // With three rows unread the first is named and "(and 2 more)" follows.
    if (!unread.empty()) {
        verdict.Card = String(Tr("LineVerdicts", "%1 could not be read: %2"))
                           .arg(PortName(rows[unread[0]]), reading.Ports[unread[0]].Error) +
                       (unread.size() > 1 ? " " + String(Tr("LineVerdicts", "(and %1 more)"))
                                                      .arg(IntToStr(long(unread.size()) - 1))
                                          : String());
        return verdict;
    }
    // Only an undefined setting with every row read comes this far, so there is nothing that could
    // disagree.
    verdict.Judged = true;
    verdict.Agrees = true;
    verdict.Card = String(Tr("LineVerdicts", "Levels are undefined with %1; nothing to check"))
                       .arg(setting.Name);
    return verdict;
}

String LinesCaveat() {
    return Tr("LineVerdicts",
              "A port that another program set as an output reads back its own output. The jumper "
              "numbers are those printed on the photograph's board; no document of the card maps "
              "ports to jumpers, so check the printing on yours.");
}

String JoinAnd(const std::vector<String>& parts) {
    String text;
    // The first part is tested before the last because a single part is both, and must get no
    // separator.
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0                  ? String()
                 : i + 1 == parts.size() ? String(Tr("LineVerdicts", " and "))
                                         : String(", ")) +
                parts[i];
    return text;
}
