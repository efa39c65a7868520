/*
 * Text helpers and the string list behind the layer's line-based controls. The list's edits check
 * their index first, change FLines, then call Changed, so OnChange sees the finished list and a
 * bad index throws before anything is altered. LoadFromStream and Assign both go through SetText,
 * which replaces all lines with a single notification.
 */
#include "Strings.h"

#include <QStringDecoder>
#include <QStringEncoder>

std::string ToUtf8(const String& text) {
    return text.toStdString();
}

String EscapedControls(const String& text) {
    String out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const QChar::Category category = c.category();
        // The Unicode category decides, so letters and ordinary spaces pass unchanged whatever
        // their script.
        if (category != QChar::Other_Control && category != QChar::Other_Format &&
            category != QChar::Separator_Line && category != QChar::Separator_Paragraph) {
            out += c;
        } else if (u == u'\n') {
            out += QStringLiteral("\\n");
        } else if (u == u'\r') {
            out += QStringLiteral("\\r");
        } else if (u == u'\t') {
            out += QStringLiteral("\\t");
        } else if (u < 0x100) {
            // Padding keeps the escape's width fixed: code 7 becomes "\x07", not "\x7".
            out += QStringLiteral("\\x") + String::number(u, 16).rightJustified(2, u'0');
        } else {
            out += QStringLiteral("\\u") + String::number(u, 16).rightJustified(4, u'0');
        }
    }
    return out;
}

String IntToStr(long long value) {
    return String::number(value);
}

String IntToHex(unsigned long long value, int digits) {
    // The digit count is a minimum: 31 with 4 digits gives "001F", while 0x12345 keeps all five
    // digits.
    return String::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

TStringStream::TStringStream(const String& text) {
    QStringEncoder encode("windows-1252", QStringConverter::Flag::Default);
    FBytes = encode(text);
}

void TStrings::LoadFromStream(const TStringStream& stream) {
    QStringDecoder decode("windows-1252");
    String text = decode(stream.Bytes());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A final line break ends the last line and does not open a new one: "a\r\nb\r\n" becomes
    // "a\nb" and gives two lines. Only one break is dropped, so "a\n\n" still yields "a" and an
    // empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    SetText(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

void TStrings::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

String TStrings::Strings(int index) const {
    CheckIndex(index, FLines.size());
    return FLines[index];
}

void TStrings::Put(int index, const String& value) {
    CheckIndex(index, FLines.size());
    FLines[index] = value;
    Changed();
}

int TStrings::Add(const String& value) {
    FLines.append(value);
    Changed();
    return FLines.size() - 1;
}

void TStrings::Insert(int index, const String& value) {
    // The limit is one past the last line, so an index equal to the count appends.
    CheckIndex(index, FLines.size() + 1);
    FLines.insert(index, value);
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index, FLines.size());
    FLines.removeAt(index);
    Changed();
}

void TStrings::Clear() {
    // Clearing an empty list sends no notification.
    if (FLines.isEmpty())
        return;
    FLines.clear();
    Changed();
}

void TStrings::Assign(const TStrings* source) {
    if (source == this)
        return;
    // A null source empties the list.
    SetText(source ? source->FLines : QStringList());
}

String TStrings::Text() const {
    String text;
    // The last line gets its CR LF too, which LoadFromStream takes off again.
    for (const String& line : FLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TStrings::SetText(const QStringList& lines) {
    FLines = lines;
    Changed();
}

void TStrings::Changed() {
    if (OnChange)
        OnChange(this);
}

TDateTime Now() {
    return QDateTime::currentDateTime();
}

String DateTimeToStr(const TDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
