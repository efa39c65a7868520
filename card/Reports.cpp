/*
 * Builds the command line's card list and checklist output by plain string concatenation, with no
 * JSON library. Text values reach the JSON through JsonString, which supplies both the quotes and
 * the escapes, while numbers and Bool results go in bare. Nothing here prints or keeps state
 * between calls.
 */
#include "Reports.h"

#include "vcl/core/Strings.h"

namespace {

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
        text += CardOnOneLine(line) + "\n";
    return text;
}

String CardListJson(const TCardListing& cards, const String& model) {
    String list;
    // The separator goes before every entry but the first, so no entries give "[]".
    for (const String& entry : cards.Entries)
        list += String(list.isEmpty() ? "" : ", ") + JsonString(CardOnOneLine(entry));
    return "{\"model\": " + JsonString(model) + ", \"found\": " + Bool(cards.Found()) +
           ", \"counted\": " + IntToStr(cards.Count) +
           ", \"notExamined\": " + IntToStr(cards.NotExamined) + ", \"cards\": [" + list + "]}\n";
}

bool AnyCheckFailed(const std::vector<TCheckLine>& lines) {
    // An empty list counts as not failed.
    for (const TCheckLine& line : lines)
        if (line.Mark == cmFailed)
            return true;
    return false;
}

String CheckJson(const std::vector<TCheckLine>& lines, const String& model) {
    String checks;
    for (const TCheckLine& line : lines) {
        if (!checks.isEmpty())
            checks += ", ";
        checks += "{\"mark\": " + JsonString(MarkLook(line.Mark).Key) +
                  ", \"level\": " + IntToStr(line.Level) +
                  ", \"statement\": " + JsonString(line.Statement) +
                  ", \"advice\": " + JsonString(line.Advice) + "}";
    }
    // "failed" comes from the same lines as the array, so the two agree.
    return "{\"model\": " + JsonString(model) + ", \"failed\": " + Bool(AnyCheckFailed(lines)) +
           ", \"checks\": [" + checks + "]}\n";
}
