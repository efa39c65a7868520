/*
 * Turns RTF bytes into paragraphs of formatted runs, and writes such paragraphs into a
 * QTextDocument. The parser goes over the bytes once: Parse hands braces to the group methods and
 * backslashes to ReadControl, and what stands for a character ends in Character, which sends it to
 * the text, a font name or the colour table by the destination of the current group. Formatting
 * lives in a state that is saved at '{' and put back at '}'. Fonts and colours are looked up when
 * a character is stored, so their tables must come before the text that uses them. Malformed input
 * throws ERtfError with the byte offset.
 */
#include "RtfReader.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

ERtfError::ERtfError(const String& problem, qsizetype offset)
    : Exception(QStringLiteral("Invalid RTF at byte %1: %2").arg(offset).arg(problem)),
      FOffset(offset) {}

namespace {

// Parameters saturate here, however many digits follow, so no digit string
// can overflow the value.
constexpr qint64 ParamLimit = 0x7FFFFFFF;

// Code page 1252, decoded once for every byte. The five bytes the code page
// leaves undefined become U+FFFD.
const std::array<char16_t, 256>& Cp1252() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            // A new decoder for each byte, so that the error left by an undefined byte does not
            // mark the ones after it.
            QStringDecoder decoder("windows-1252");
            const char byte = char(b);
            const QString s = decoder(QByteArrayView(&byte, 1));
            t[b] = (decoder.hasError() || s.size() != 1) ? u'\uFFFD' : s.at(0).unicode();
        }
        return t;
    }();
    return table;
}

// Plain ASCII ranges, independent of the locale: a byte above 0x7F is never part of a control
// word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the text of the current group goes.
enum class TDestination { Text, FontTable, ColorTable, Skip };

// What a group saves on '{' and restores on '}'.
struct TGroupState {
    // These defaults are also what \plain goes back to for the character format.
    bool Bold = false;
    // 24 half-points are 12 points.
    int FontSizeHalfPoints = 24;
    int ColorIndex = -1; // none yet: the document's default colour
    int Font = -1;       // none yet: the default font of \deff
    int FallbackCount = 1;
    int LeftIndentTwips = 0;
    TDestination Destination = TDestination::Text;
};

// Destinations whose content is never text, even without the \* mark.
bool IsSkippedDestination(QByteArrayView word) {
    static const char* const words[] = {"stylesheet", "info",    "pict",      "object",
                                        "header",     "footer",  "headerl",   "headerr",
                                        "footerl",    "footerr", "listtable", "listoverridetable",
                                        "falt"};
    for (const char* w : words)
        if (word == QByteArrayView(w))
            return true;
    return false;
}

// Control words that stand for one character.
std::optional<char16_t> SpecialCharacter(QByteArrayView word) {
    // The tab passes AppendText's filter for control characters, and \line becomes a separator
    // inside the paragraph instead of ending it.
    struct Entry {
        const char* word;
        char16_t ch;
    };
    static const Entry table[] = {
        {"emdash", u'\u2014'},    {"endash", u'\u2013'}, {"bullet", u'\u2022'},
        {"lquote", u'\u2018'},    {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'}, {"tab", u'\t'},        {"line", u'\u2028'},
    };
    for (const Entry& e : table)
        if (word == QByteArrayView(e.word))
            return e.ch;
    return std::nullopt;
}

class TRtfParser {
public:
    explicit TRtfParser(const QByteArray& bytes) : FData(bytes) {}
    TRichText Parse();

private:
    void CheckHeader() const;
    void OpenGroup();
    bool CloseGroup();
    void CheckTrailingBytes() const;
    void ReadControl();
    void ReadControlSymbol(char symbol, qsizetype start);
    void ControlWord(QByteArrayView word, bool hasParam, int param, qsizetype start);
    void TextControlWord(QByteArrayView word, bool hasParam, int param);
    void SkipBinary(bool hasParam, int param, qsizetype start);
    bool SkipFallback();
    void Character(char16_t ch);
    void AppendText(char16_t ch);
    void EndParagraph();
    void CommitFont();
    void CommitColor();
    TRichFormat CurrentFormat() const;

    // A reference, not a copy: the bytes must outlive the parser.
    const QByteArray& FData;
    qsizetype FPos = 0;
    TGroupState FState;
    // The states of the enclosing groups. Its size is the nesting depth, and it is empty again
    // once the document's own group closes.
    std::vector<TGroupState> FStack;
    TRichText FResult;
    // \* seen: the next control word names a destination we may skip.
    bool FStarPending = false;
    // Fallback characters still to drop after a \u.
    int FFallbackToSkip = 0;

    // Names by the number given with \f in the font table, not by their position in it.
    QHash<int, String> FFonts;
    int FDefaultFont = 0;
    int FFontEntry = 0;
    String FFontName;

    // By position, as \cf counts them; an entry without a value is the automatic colour, and it
    // must stay in the list to keep the later indexes right.
    QList<std::optional<TColor>> FColors;
    int FRed = 0;
    int FGreen = 0;
    int FBlue = 0;
    bool FColorGiven = false;
};

TRichText TRtfParser::Parse() {
    // The header check also makes the first byte a '{', so the stack holds a state before any '}'
    // is met.
    CheckHeader();
    // One paragraph exists from here on, which lets the other methods call Paragraphs.last()
    // without a test.
    FResult.Paragraphs.append(TRichParagraph{});
    while (FPos < FData.size()) {
        const char c = FData.at(FPos);
        switch (c) {
        case '{':
            // Called before the position moves on, so that an error names the brace's own offset.
            OpenGroup();
            ++FPos;
            break;
        case '}':
            ++FPos;
            if (CloseGroup()) {
                CheckTrailingBytes();
                return std::move(FResult);
            }
            break;
        case '\\':
            ReadControl();
            break;
        // Line breaks in the source are only layout; they neither add text nor count as a fallback
        // character.
        case '\r':
        case '\n':
            ++FPos;
            break;
        default:
            ++FPos;
            FStarPending = false;
            // The cast matters where char is signed: byte 0xE9 would otherwise be a negative
            // index.
            if (!SkipFallback())
                Character(Cp1252()[static_cast<unsigned char>(c)]);
            break;
        }
    }
    // Missing closing braces lose no text: the groups close at the end of
    // the data, which is what a writer cut off before its last '}' meant.
    FResult.Paragraphs.last().Mark = CurrentFormat();
    return std::move(FResult);
}

void TRtfParser::CheckHeader() const {
    if (FData.isEmpty())
        throw ERtfError(QStringLiteral("the data is empty"), 0);
    // The byte after the version must not be a digit: "{\rtf1\ansi" passes, "{\rtf12" does not.
    const bool header = FData.startsWith("{\\rtf1") && (FData.size() == 6 || !IsDigit(FData.at(6)));
    if (!header)
        throw ERtfError(QStringLiteral("the data does not start with {\\rtf1"), 0);
}

void TRtfParser::OpenGroup() {
    // A brace ends the reach of a \* and of the fallback count, so neither leaks into another
    // group.
    FStarPending = false;
    FFallbackToSkip = 0;
    if (FStack.size() >= RtfMaxGroupDepth)
        throw ERtfError(QStringLiteral("groups are nested more than %1 deep").arg(RtfMaxGroupDepth),
                        FPos);
    // A copy is saved and FState itself stays, so the new group inherits everything, its
    // destination included. A group inside a skipped one is therefore skipped too.
    FStack.push_back(FState);
}

// Answers whether the group just closed was the document itself.
bool TRtfParser::CloseGroup() {
    FStarPending = false;
    FFallbackToSkip = 0;
    // The end of the document also ends its last paragraph. Its mark has to be taken before the
    // state is restored, or it would get the defaults from before the first brace.
    if (FStack.size() == 1)
        FResult.Paragraphs.last().Mark = CurrentFormat();
    FState = FStack.back();
    FStack.pop_back();
    return FStack.empty();
}

// A '}' too many ends the document early. Text after it would be lost
// without a word, so only the padding writers leave may follow.
void TRtfParser::CheckTrailingBytes() const {
    for (qsizetype i = FPos; i < FData.size(); ++i) {
        const char c = FData.at(i);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0')
            throw ERtfError(QStringLiteral("text follows the document's closing brace"), i);
    }
}

void TRtfParser::ReadControl() {
    // Errors point at the backslash, so its offset is kept while the position moves on.
    const qsizetype start = FPos++;
    if (FPos >= FData.size())
        throw ERtfError(QStringLiteral("the data ends inside a control word"), start);
    if (!IsLetter(FData.at(FPos))) {
        const char symbol = FData.at(FPos++);
        ReadControlSymbol(symbol, start);
        return;
    }
    const qsizetype wordStart = FPos;
    while (FPos < FData.size() && IsLetter(FData.at(FPos)))
        ++FPos;
    const QByteArrayView word(FData.constData() + wordStart, FPos - wordStart);

    bool hasParam = false;
    qint64 value = 0;
    bool negative = false;
    // A minus belongs to the word only with a digit after it: "\li-360" has the parameter -360,
    // but in "\b-x" the "-x" is text.
    if (FPos + 1 < FData.size() && FData.at(FPos) == '-' && IsDigit(FData.at(FPos + 1))) {
        negative = true;
        ++FPos;
    }
    while (FPos < FData.size() && IsDigit(FData.at(FPos))) {
        hasParam = true;
        // The limit is applied after each digit, so the product stays far inside 64 bits and the
        // result, negated or not, fits an int.
        value = std::min(value * 10 + (FData.at(FPos) - '0'), ParamLimit);
        ++FPos;
    }
    // The space that ends a control word belongs to it.
    if (FPos < FData.size() && FData.at(FPos) == ' ')
        ++FPos;
    ControlWord(word, hasParam, static_cast<int>(negative ? -value : value), start);
}

void TRtfParser::ReadControlSymbol(char symbol, qsizetype start) {
    if (symbol == '*') {
        // Returns without using up a fallback token; the control word that follows is the one that
        // counts.
        FStarPending = true;
        return;
    }
    FStarPending = false;
    if (symbol == '\'') {
        if (FPos + 2 > FData.size())
            throw ERtfError(QStringLiteral("the data ends inside a \\' escape"), start);
        const char* digits = FData.constData() + FPos;
        unsigned char code = 0;
        // Both characters must be used: "e9" gives 0xE9, while "4g" stops after one digit and is
        // refused.
        const auto [end, error] = std::from_chars(digits, digits + 2, code, 16);
        if (error != std::errc() || end != digits + 2)
            throw ERtfError(QStringLiteral("\\' is not followed by two hexadecimal digits"), start);
        FPos += 2;
        if (!SkipFallback())
            Character(Cp1252()[code]);
        return;
    }
    if (SkipFallback())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        Character(char16_t(symbol));
        break;
    case '~':
        Character(u'\u00A0');
        break;
    case '_':
        Character(u'\u2011');
        break;
    case '\r':
    case '\n':
        // A backslash before a line end works as \par. After "\\r\n" the '\n' left over is skipped
        // by Parse, so only one paragraph ends.
        if (FState.Destination == TDestination::Text)
            EndParagraph();
        break;
    default:
        // Optional hyphens and the other symbols have nothing to show.
        break;
    }
}

void TRtfParser::ControlWord(QByteArrayView word, bool hasParam, int param, qsizetype start) {
    // Taken and cleared at once, since the mark applies to this word alone.
    const bool starred = std::exchange(FStarPending, false);
    // Comes before every other test: even in a skipped group or a dropped fallback, the raw bytes
    // must be jumped over, or a brace among them would upset the nesting.
    if (word == "bin") {
        SkipBinary(hasParam, param, start);
        return;
    }
    // A whole control word, parameter included, uses up one fallback token.
    if (SkipFallback() || FState.Destination == TDestination::Skip)
        return;
    // The two tables are tested before the \* mark, so a marked table is still read.
    if (word == "fonttbl") {
        FState.Destination = TDestination::FontTable;
        return;
    }
    if (word == "colortbl") {
        FState.Destination = TDestination::ColorTable;
        FColors.clear();
        return;
    }
    // A marked destination this reader does not know is dropped up to the end of its group, where
    // the saved destination returns.
    if (starred || IsSkippedDestination(word)) {
        FState.Destination = TDestination::Skip;
        return;
    }
    if (word == "uc") {
        FState.FallbackCount = hasParam ? std::max(param, 0) : 1;
    } else if (word == "u") {
        if (!hasParam)
            return;
        const int unit = param < 0 ? param + 65536 : param;
        Character(unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : u'\uFFFD');
        // Set after the character is stored; the count is for the tokens that follow.
        FFallbackToSkip = FState.FallbackCount;
    } else if (FState.Destination == TDestination::FontTable) {
        if (word == "f") {
            FFontEntry = param;
            FFontName.clear();
        }
    } else if (FState.Destination == TDestination::ColorTable) {
        const int component = std::clamp(param, 0, 255);
        if (word == "red")
            FRed = component;
        else if (word == "green")
            FGreen = component;
        else if (word == "blue")
            FBlue = component;
        else
            return;
        // Set even when the component is 0, which tells an explicit black from the automatic
        // colour.
        FColorGiven = true;
    } else {
        TextControlWord(word, hasParam, param);
    }
}

// Reached only while the destination is the text, so formatting words inside the tables leave the
// state alone.
void TRtfParser::TextControlWord(QByteArrayView word, bool hasParam, int param) {
    if (const std::optional<char16_t> ch = SpecialCharacter(word)) {
        Character(*ch);
    } else if (word == "par") {
        EndParagraph();
    } else if (word == "pard") {
        // Resets the paragraph's indent only; bold, size, colour and font carry on.
        FState.LeftIndentTwips = 0;
    } else if (word == "li") {
        FState.LeftIndentTwips = hasParam ? std::clamp(param, 0, RtfMaxIndentTwips) : 0;
    } else if (word == "b") {
        // "\b" and "\b1" turn bold on, "\b0" turns it off.
        FState.Bold = !hasParam || param != 0;
    } else if (word == "fs") {
        FState.FontSizeHalfPoints =
            hasParam ? std::clamp(param, RtfMinFontSizeHalfPoints, RtfMaxFontSizeHalfPoints) : 24;
    } else if (word == "cf") {
        FState.ColorIndex = hasParam ? param : 0;
    } else if (word == "f") {
        FState.Font = hasParam ? param : -1;
    } else if (word == "deff") {
        FDefaultFont = param;
    } else if (word == "plain") {
        // Only the character format goes back to the defaults; indent, fallback count and
        // destination are kept.
        const TGroupState plain;
        FState.Bold = plain.Bold;
        FState.FontSizeHalfPoints = plain.FontSizeHalfPoints;
        FState.ColorIndex = plain.ColorIndex;
        FState.Font = plain.Font;
    }
    // Every other word (\pard, \ansi, \viewkind and the rest) changes
    // nothing this reader shows.
}

// \bin is followed by that many raw bytes, which must not be read as RTF.
void TRtfParser::SkipBinary(bool hasParam, int param, qsizetype start) {
    if (!hasParam || param <= 0)
        return;
    // Compared with the bytes left instead of adding to the position, so a huge count cannot
    // overflow the sum.
    if (param > FData.size() - FPos)
        throw ERtfError(QStringLiteral("\\bin%1 runs past the end of the data").arg(param), start);
    FPos += param;
    // The word and its raw bytes together count as one fallback token.
    SkipFallback();
}

// After \uN the next N characters (\ucN) are the fallback for readers that
// know no Unicode: drop them. Answers whether this token was dropped.
bool TRtfParser::SkipFallback() {
    // Each call that answers true uses up one token, so a caller must ask once per token.
    if (FFallbackToSkip == 0)
        return false;
    --FFallbackToSkip;
    return true;
}

void TRtfParser::Character(char16_t ch) {
    switch (FState.Destination) {
    case TDestination::Text:
        AppendText(ch);
        break;
    case TDestination::FontTable:
        if (ch == u';')
            CommitFont();
        else
            FFontName.append(QChar(ch));
        break;
    case TDestination::ColorTable:
        // Other characters in the colour table are ignored; the components arrive as control
        // words.
        if (ch == u';')
            CommitColor();
        break;
    case TDestination::Skip:
        break;
    }
}

void TRtfParser::AppendText(char16_t ch) {
    // Control characters would turn into line breaks in the document.
    if (ch < 0x20 && ch != u'\t')
        return;
    TRichParagraph& paragraph = FResult.Paragraphs.last();
    // Set again with each character, so the indent in force at the last one counts, also for a
    // final paragraph that no \par ends.
    paragraph.LeftIndentTwips = FState.LeftIndentTwips;
    const TRichFormat format = CurrentFormat();
    // A new run starts only where the format differs from the last run's; a group that changes
    // nothing visible does not split the text.
    if (paragraph.Runs.isEmpty() || !(paragraph.Runs.last().Format == format))
        paragraph.Runs.append(TRichRun{String(), format});
    paragraph.Runs.last().Text.append(QChar(ch));
}

void TRtfParser::EndParagraph() {
    FResult.Paragraphs.last().Mark = CurrentFormat();
    // Needed here as well for an empty paragraph, which AppendText never touched.
    FResult.Paragraphs.last().LeftIndentTwips = FState.LeftIndentTwips;
    FResult.Paragraphs.append(TRichParagraph{});
}

void TRtfParser::CommitFont() {
    // A later entry with the same number replaces the earlier one.
    FFonts.insert(FFontEntry, FFontName.trimmed());
    FFontName.clear();
}

// An entry without components is the "automatic" colour: no colour at all.
void TRtfParser::CommitColor() {
    // Red goes in the low byte: 255, 128, 0 gives 0x0080FF.
    if (FColorGiven)
        FColors.append(TColor(FRed | (FGreen << 8) | (FBlue << 16)));
    else
        FColors.append(std::nullopt);
    // Back to zero, so a component left out of the next entry does not take this one's value.
    FRed = FGreen = FBlue = 0;
    FColorGiven = false;
}

TRichFormat TRtfParser::CurrentFormat() const {
    TRichFormat format;
    format.Bold = FState.Bold;
    format.FontSizeHalfPoints = FState.FontSizeHalfPoints;
    const int index = FState.ColorIndex;
    // An index outside the table, or one of an automatic entry, gives no colour instead of an
    // error.
    if (index >= 0 && index < FColors.size() && FColors.at(index)) {
        format.HasColor = true;
        format.Color = *FColors.at(index);
    }
    // A number missing from the table gives an empty name, for which ToCharFormat sets no family.
    format.FontName = FFonts.value(FState.Font >= 0 ? FState.Font : FDefaultFont);
    return format;
}

QTextCharFormat ToCharFormat(const TRichFormat& format) {
    QTextCharFormat result;
    result.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    // Halved as a floating-point number, so odd sizes survive: 25 half-points are 12.5 points.
    result.setFontPointSize(format.FontSizeHalfPoints / 2.0);
    if (format.HasColor) {
        const TColor c = format.Color;
        result.setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    // A font the machine lacks is left to fontconfig's substitute.
    if (!format.FontName.isEmpty())
        result.setFontFamilies(QStringList{format.FontName});
    return result;
}

} // namespace

TRichText ReadRtf(const QByteArray& bytes) {
    return TRtfParser(bytes).Parse();
}

void RenderRichText(const TRichText& text, QTextDocument& doc) {
    doc.clear();
    QTextCursor cursor(&doc);
    bool first = true;
    for (const TRichParagraph& paragraph : text.Paragraphs) {
        // The mark's format goes to the block itself, so a paragraph without runs still has its
        // font and size.
        const QTextCharFormat mark = ToCharFormat(paragraph.Mark);
        // An indent of 720 twips, half an inch, becomes a margin of 48.
        QTextBlockFormat block;
        // A twip is 1/1440 inch, and the document counts 96 units an inch.
        block.setLeftMargin(paragraph.LeftIndentTwips / 15.0);
        // A cleared document still has one empty block. The first paragraph takes it over;
        // inserting a block there would leave an empty line on top.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        first = false;
        for (const TRichRun& run : paragraph.Runs)
            cursor.insertText(run.Text, ToCharFormat(run.Format));
    }
}
