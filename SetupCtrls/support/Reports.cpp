/*
 * Turns a card listing and a checklist into plain text for people and JSON for scripts. Card
 * entries pass through OneLine so that each takes a single line, and the texts inside the JSON
 * pass through JsonString. The functions work from their arguments alone and return strings; a
 * JSON document is one line that ends with a newline.
 */
#include "Reports.h"

#include "vcl/core/Strings.h"

namespace {

// Brings all line ends to \n, then joins the parts that are not empty, so "A\r\n\r\nB" gives "A,
// B" and an empty entry gives an empty line.
String OneLine(String entry) {
    entry.replace("\r\n", "\n");
    entry.replace('\r', '\n');
    String line;
    for (const String& part : entry.split('\n')) {
        if (part.isEmpty())
            continue;
        line += (line.isEmpty() ? "" : ", ") + part;
    }
    return line;
}

// The result is UTF-8 bytes, which CheckReport decodes with fromUtf8. The last return also serves
// a value outside the enum.
const char* MarkSymbol(TCheckMark mark) {
    switch (mark) {
    case cmPassed:
        return "\u2714"; // heavy check mark
    case cmFailed:
        return "\u2718"; // heavy ballot x
    case cmNote:
        return "\u2139"; // information source
    case cmNotAvailable:
        break;
    }
    return "\u2013"; // en dash
}

// Scripts compare these words, so they stay fixed whatever wording CheckMarkText gives people.
const char* MarkKey(TCheckMark mark) {
    switch (mark) {
    case cmPassed:
        return "passed";
    case cmFailed:
        return "failed";
    case cmNote:
        return "note";
    case cmNotAvailable:
        break;
    }
    return "not available";
}

String Bool(bool value) {
    return value ? "true" : "false";
}

} // namespace

String JsonString(const String& text) {
    String out = "\"";
    for (int i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20 || u == 0x2028 || u == 0x2029)
                out += "\\u" + IntToHex(u, 4).toLower();
            else
                out += text[i];
        }
    }
    return out + "\"";
}

String CardListReport(const TCardListing& cards) {
    String text;
    for (const String& line : cards.Lines())
        text += OneLine(line) + "\n";
    return text;
}

String CardListJson(const TCardListing& cards, const String& model) {
    String list;
    // Entries rather than Lines(), so the array stays empty when no card was found. JsonString
    // returns at least two quotes, so even an empty entry gets its comma.
    for (const String& entry : cards.Entries)
        list += String(list.isEmpty() ? "" : ", ") + JsonString(OneLine(entry));
    return "{\"model\": " + JsonString(model) + ", \"found\": " + Bool(cards.Found()) +
           ", \"counted\": " + IntToStr(cards.Count) +
           ", \"notExamined\": " + IntToStr(cards.NotExamined) + ", \"cards\": [" + list + "]}\n";
}

bool AnyCheckFailed(const std::vector<TCheckLine>& lines) {
    for (const TCheckLine& line : lines)
        if (line.Mark == cmFailed)
            return true;
    return false;
}

String CheckReport(const std::vector<TCheckLine>& lines, bool symbols) {
    String text = "Why is my card not listed?\n";
    for (const TCheckLine& line : lines) {
        // Two spaces per level: a line at level 2 starts after four, its advice after eight.
        const String indent(2 * line.Level, u' ');
        const String symbol = symbols ? String::fromUtf8(MarkSymbol(line.Mark)) + " " : String();
        text += indent + symbol + "[" + CheckMarkText(line.Mark) + "] " + line.Statement + "\n";
        if (!line.Advice.isEmpty())
            text += indent + "    What to do: " + line.Advice + "\n";
    }
    return text;
}

String CheckJson(const std::vector<TCheckLine>& lines, const String& model) {
    String checks;
    for (const TCheckLine& line : lines) {
        if (!checks.isEmpty())
            checks += ", ";
        checks += "{\"mark\": " + JsonString(MarkKey(line.Mark)) +
                  ", \"level\": " + IntToStr(line.Level) +
                  ", \"statement\": " + JsonString(line.Statement) +
                  ", \"advice\": " + JsonString(line.Advice) + "}";
    }
    return "{\"model\": " + JsonString(model) + ", \"failed\": " + Bool(AnyCheckFailed(lines)) +
           ", \"checks\": [" + checks + "]}\n";
}
