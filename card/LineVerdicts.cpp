#include "LineVerdicts.h"

#include <algorithm>

#include <bit>

namespace {

String LevelName(TLineLevel level) {
    return level == llHigh ? "high" : level == llLow ? "low" : "undefined";
}

String OtherLevel(TLineLevel level) {
    return level == llHigh ? "low" : "high";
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
    for (std::size_t i = 0; i < jumpers.size();) {
        const int chip = jumpers[i]->Chip;
        std::vector<String> ports;
        for (; i < jumpers.size() && jumpers[i]->Chip == chip; ++i) {
            ports.push_back(jumpers[i]->Port);
            numbers.push_back(jumpers[i]->Jumper);
        }
        chips.push_back("chip " + IntToStr(chip) + (ports.size() == 1 ? " port " : " ports ") +
                        JoinAnd(ports));
    }
    return String(jumpers.size() == 1 ? "the pull jumper of " : "the pull jumpers of ") +
           JoinAnd(chips) + " (" + JoinAnd(numbers) + " on the photograph)";
}

// Where the user finds the checklist's line on the card's decoding.
String EnabledLine(TCheckReader reader) {
    return reader == crWindow ? "Help > \"Why is my card not listed?\" shows it on the card's "
                                "\"enabled\" line"
                              : "tavlen-settings --check shows it on the card's \"enabled\" line";
}

String NoVerdict(const TCardReading& reading, TCheckReader reader) {
    const String why =
        reading.Decoding == dcOff
            ? String("the kernel has not turned on the card's I/O decoding")
            : "whether the kernel has turned on the card's I/O decoding is not known (" +
                  reading.DecodingUnknown + ")";
    return "No verdict: " + why +
           ", so these readings mean nothing: a card that does not decode reads all lines high "
           "on most PCs. " +
           EnabledLine(reader) + ".";
}

// The rows' verdicts against a setting that expects a level, by the one
// rule; the card's sentence is made from the same findings.
struct TFindings {
    std::vector<String> Rows;
    std::vector<std::size_t> Wrong;       // rows with lines at the other level
    std::vector<const TPortRow*> Jumpers; // one row per jumper to check, in row order
    std::vector<std::size_t> Driven;      // wrong rows whose jumper is not to blame
    int WrongLines = 0, ReadLines = 0;
};

TFindings Find(const std::vector<TPortRow>& rows, const TCardReading& reading,
               const TLineSetting& setting) {
    TFindings f;
    const std::size_t n = rows.size();
    f.Rows.assign(n, String());
    // Every line a jumper pulls, and those of them at the other level.
    auto jumperWrong = [&](const String& jumper) {
        int lines = 0, wrong = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (rows[i].Jumper == jumper && reading.Ports[i].Value) {
                lines += std::popcount(unsigned(rows[i].Mask));
                wrong += std::popcount(
                    unsigned(WrongLines(rows[i], *reading.Ports[i].Value, setting.Level)));
            }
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
            f.Rows[i] = PortName(row) + " rests " + expected + ", as " + setting.Name + " expects";
            continue;
        }
        f.Wrong.push_back(i);
        if (jumperWrong(row.Jumper)) {
            bool listed = false;
            for (const TPortRow* j : f.Jumpers)
                listed = listed || j->Jumper == row.Jumper;
            if (!listed)
                f.Jumpers.push_back(&row);
            f.Rows[i] = PortName(row) + " rests " + other + "; " + setting.Name + " expects " +
                        expected + ": check " + JumperAdvice({&row});
            continue;
        }
        f.Driven.push_back(i);
        const int count = std::popcount(unsigned(wrong));
        if (wrong == row.Mask)
            f.Rows[i] = PortName(row) + " rests " + other + "; " + setting.Name + " expects " +
                        expected + ": check what is connected to it";
        else
            f.Rows[i] = PortName(row) + " has line" + (count == 1 ? " " : "s ") + BitList(wrong) +
                        " " + other + "; " + setting.Name + " expects all " + expected +
                        ": check what is connected to " + (count == 1 ? "it" : "them");
    }
    return f;
}

String CardSentence(const std::vector<TPortRow>& rows, const TFindings& f,
                    const TLineSetting& setting) {
    const String expected = LevelName(setting.Level);
    const String lines = IntToStr(f.ReadLines) + " lines";
    if (f.Wrong.empty())
        return "All " + lines + " rest " + expected + ", as " + setting.Name + " expects" +
               (setting.Level == llHigh ? "; a card that does not answer reads the same"
                                        : String());
    if (f.Wrong.size() == 1)
        return f.Rows[f.Wrong[0]];
    const String other = OtherLevel(setting.Level);
    if (f.WrongLines == f.ReadLines)
        return "All " + lines + " rest " + other + "; " + setting.Name + " expects " + expected +
               ": check " + JumperAdvice(f.Jumpers);
    std::vector<String> advice;
    if (!f.Jumpers.empty())
        advice.push_back("check " + JumperAdvice(f.Jumpers));
    if (!f.Driven.empty()) {
        std::vector<String> ports;
        for (std::size_t i : f.Driven)
            ports.push_back("port " + RowPort(rows[i]) + " of chip " + IntToStr(rows[i].Chip));
        advice.push_back("check what is connected to " + JoinAnd(ports));
    }
    String text = IntToStr(f.WrongLines) + " of " + lines + " rest " + other + "; " + setting.Name +
                  " expects " + expected + ": ";
    for (std::size_t i = 0; i < advice.size(); ++i)
        text += (i == 0 ? "" : ", and ") + advice[i];
    return text;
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
    return !Ports.empty();
}

String RowPort(const TPortRow& row) {
    return row.Port + (row.Mask == 0xF0 ? "Hi" : row.Mask == 0x0F ? "Lo" : "");
}

String PortName(const TPortRow& row) {
    return "Port " + RowPort(row) + " of chip " + IntToStr(row.Chip);
}

String LevelWord(const TPortRow& row, Byte value) {
    const Byte lines = value & row.Mask;
    return lines == row.Mask ? "high" : lines == 0 ? "low" : "mixed";
}

String RowHex(const TPortRow& row, Byte value) {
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
    std::vector<String> names;
    for (const TLineSetting& setting : settings)
        if (setting.Level != llUndefined && WrongLines(row, value, setting.Level) == 0)
            names.push_back(setting.Name);
    return names;
}

TLinesVerdict JudgeLines(const std::vector<TPortRow>& rows, const TCardReading& reading,
                         const TLineSetting& setting, TCheckReader reader) {
    TLinesVerdict verdict;
    const std::size_t n = rows.size();
    verdict.Rows.assign(n, String());
    if (n == 0 || reading.Ports.size() != n) {
        verdict.Card = "The card has no ports to read";
        return verdict;
    }
    std::vector<std::size_t> unread;
    for (std::size_t i = 0; i < n; ++i)
        if (!reading.Ports[i].Value)
            unread.push_back(i);
    // One cause for every row is said once, for the card; the rows only
    // say that they were not read.
    bool sameCause = unread.size() == n;
    for (std::size_t i : unread)
        sameCause = sameCause && reading.Ports[i].Error == reading.Ports[unread[0]].Error;
    for (std::size_t i : unread)
        verdict.Rows[i] = sameCause ? String("Not read") : "Not read: " + reading.Ports[i].Error;
    if (sameCause) {
        verdict.Card = "The card could not be read: " + reading.Ports[0].Error;
        return verdict;
    }
    if (reading.Decoding != dcOn) {
        verdict.Card = NoVerdict(reading, reader);
        return verdict;
    }
    if (setting.Level == llUndefined) {
        for (std::size_t i = 0; i < n; ++i)
            if (reading.Ports[i].Value)
                verdict.Rows[i] = PortName(rows[i]) + " reads " +
                                  RowHex(rows[i], *reading.Ports[i].Value) +
                                  "; levels are undefined with " + setting.Name;
    } else {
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
    if (!unread.empty()) {
        verdict.Card = PortName(rows[unread[0]]) +
                       " could not be read: " + reading.Ports[unread[0]].Error +
                       (unread.size() > 1 ? " (and " + IntToStr(long(unread.size()) - 1) + " more)"
                                          : String());
        return verdict;
    }
    verdict.Judged = true;
    verdict.Agrees = true;
    verdict.Card = "Levels are undefined with " + setting.Name + "; nothing to check";
    return verdict;
}

String LinesCaveat() {
    return "A port that another program set as an output reads back its own output. The jumper "
           "numbers are those printed on the photograph's board; no document of the card maps "
           "ports to jumpers, so check the printing on yours.";
}

String JoinAnd(const std::vector<String>& parts) {
    String text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}
