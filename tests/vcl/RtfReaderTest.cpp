// The RTF reader on the help document the program shows, on the pieces of
// the format one at a time, and on broken input, which must end in a result
// or an ERtfError and never in a crash, a hang or a stack overflow.

#include "vcl/formats/RtfReader.h"
#include "common/CaseNames.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cctype>
#include <gtest/gtest.h>

namespace {

using cases::PrintTo;

// The help document exactly as the main form's values build it: "Morvik",
// "Tavlen", " Series", several ports, and a card-list handler. The support
// tests check that the program still makes these bytes.
QByteArray HelpDocument() {
    QFile file(QStringLiteral(HELP_DOCUMENT_PATH));
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // must return one. After a failed open the caller goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << HELP_DOCUMENT_PATH;
    return file.readAll();
}

// Red is in the low byte, green in the next and blue above it, so Yellow, with parts 255, 255 and
// 64, is 0x40FFFF. Swapping the ends would turn Red into Blue.
constexpr TColor DarkGrey = 64 | (64 << 8) | (64 << 16);
constexpr TColor Yellow = 255 | (255 << 8) | (64 << 16);
constexpr TColor Blue = 64 | (64 << 8) | (255 << 16);
constexpr TColor Red = 255 | (64 << 8) | (64 << 16);

// Paragraphs joined by newlines, the way a plain-text view shows them.
QString PlainText(const TRichText& text) {
    QStringList lines;
    for (const TRichParagraph& p : text.Paragraphs) {
        QString line;
        for (const TRichRun& run : p.Runs)
            line += run.Text;
        lines += line;
    }
    // Newlines go between paragraphs only, so a final \par shows as a trailing newline: "a\par
    // b\par" gives the paragraphs a, b and an empty one, hence "a\nb\n".
    return lines.join(u'\n');
}

// The run whose text is exactly the given text; null when none is.
const TRichRun* FindRun(const TRichText& text, const QString& runText) {
    // The result points into the given text and must not outlive it. The match is on the whole
    // run, so a phrase that was split over two runs, or merged with its neighbour, is not found.
    // The first match in reading order wins.
    for (const TRichParagraph& p : text.Paragraphs)
        for (const TRichRun& run : p.Runs)
            if (run.Text == runText)
                return &run;
    return nullptr;
}

// Byte strings that may hold NUL bytes.
template <size_t N> QByteArray Bytes(const char (&s)[N]) {
    // Takes the length from the array and not from the first NUL, and leaves off the terminator
    // the compiler adds: "\r\n \0" gives four bytes, the last of them NUL.
    return QByteArray(s, N - 1);
}

// The space ends the control word and is consumed with it, so it never shows in the text. The body
// starts at byte 7.
QByteArray Rtf(const QByteArray& body) {
    return "{\\rtf1 " + body + "}";
}

TEST(RtfHelpDocument, ReadsTheTextParagraphByParagraph) {
    // The empty strings are the empty paragraphs between the blocks of text; since the comparison
    // joins with newlines, one \par too many or too few fails it.
    const QStringList expected = {
        "Morvik Tavlen Series Settings Program",
        "",
        "This program will help you configure the option jumpers and settings associated with "
        "this product. You should have the product in-hand when first using this program.",
        "",
        "Yellow circles provide information on configuring jumpers and switches.",
        "",
        "Blue circles are informational only. They provide information on standard and optional "
        "features of the product family.",
        "",
        "Red circles handle calibration and types of configuration that require actually "
        "controlling the hardware device. Run this settings program again once the card is "
        "installed. Repeat the setup circles (using the same settings) to configure this program, "
        "then perform the calibration circles.",
        "",
        "Mouse over the highlight circles to see configuration or information popups for setup, "
        "features, and calibration. Click a highlight circle to make its popup remain on-screen. "
        "You can have all or as many of these popups onscreen at the same time as you desire.",
        "",
        QString::fromUtf8("Note: Make sure to set the jumpers for each option group \u2014 the "
                          "configuration options for each port are handled identically; this "
                          "program only shows the setup once, but you need to perform this setup "
                          "for each group of options on your device."),
        "",
        "To see a list of Tavlen cards installed, click \"Display Tavlen Cards Installed\" under "
        "the File menu.",
    };
    EXPECT_EQ(PlainText(ReadRtf(HelpDocument())), expected.join(u'\n'));
}

TEST(RtfHelpDocument, HeadingIsOneBoldSixteenPointRunInVerdana) {
    const TRichText text = ReadRtf(HelpDocument());
    ASSERT_FALSE(text.Paragraphs.isEmpty());
    const QList<TRichRun>& heading = text.Paragraphs.first().Runs;
    // A single run also shows that no format change falls inside the heading, since a change would
    // start a new run.
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading.first().Text, "Morvik Tavlen Series Settings Program");
    const TRichFormat& f = heading.first().Format;
    EXPECT_TRUE(f.Bold);
    // RTF counts font sizes in half points, so 32 is sixteen points.
    EXPECT_EQ(f.FontSizeHalfPoints, 32);
    EXPECT_EQ(f.FontName, "Verdana");
    EXPECT_TRUE(f.HasColor);
    EXPECT_EQ(f.Color, DarkGrey);
}

TEST(RtfHelpDocument, RunsCarryTheirColourBoldAndSize) {
    struct Expected {
        const char* text;
        TColor color;
        bool bold;
        int halfPoints;
    };
    // Some phrases are coloured without being bold, so colour and weight are checked apart. The
    // last row starts with a space: the coloured run ends right after "circles" and the space
    // already belongs to the grey one.
    const Expected runs[] = {
        {"Yellow circles", Yellow, true, 24},
        {"Blue circles", Blue, true, 24},
        {"Red circles", Red, true, 24},
        {"setup circles", Yellow, false, 24},
        {"calibration circles", Red, false, 24},
        {"features", Blue, false, 24},
        {"Note:", DarkGrey, true, 32},
        {" provide information on configuring jumpers and switches.", DarkGrey, false, 24},
    };
    const TRichText text = ReadRtf(HelpDocument());
    for (const Expected& e : runs) {
        SCOPED_TRACE(e.text);
        const TRichRun* run = FindRun(text, QString::fromUtf8(e.text));
        // Fatal, because the lines below dereference the run; the remaining rows are then not
        // checked.
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->Format.HasColor);
        EXPECT_EQ(run->Format.Color, e.color);
        EXPECT_EQ(run->Format.Bold, e.bold);
        EXPECT_EQ(run->Format.FontSizeHalfPoints, e.halfPoints);
        EXPECT_EQ(run->Format.FontName, "Verdana");
    }
}

TEST(RtfHelpDocument, RendersIntoATextDocument) {
    const TRichText text = ReadRtf(HelpDocument());
    QTextDocument doc;
    // Old contents that rendering has to replace; if it appended instead, the block count or the
    // text below would differ.
    doc.setPlainText("replaced");
    RenderRichText(text, doc);

    EXPECT_EQ(doc.blockCount(), text.Paragraphs.size());
    // Qt also puts a newline between blocks and none after the last, so the two plain texts can be
    // compared directly.
    EXPECT_EQ(doc.toPlainText(), PlainText(text));

    struct Expected {
        QString text;
        QColor color;
        bool bold;
        double points;
    };
    const Expected fragments[] = {
        {"Morvik Tavlen Series Settings Program", QColor(64, 64, 64), true, 16},
        {"Yellow circles", QColor(255, 255, 64), true, 12},
        {"Blue circles", QColor(64, 64, 255), true, 12},
        {"Red circles", QColor(255, 64, 64), true, 12},
        {"setup circles", QColor(255, 255, 64), false, 12},
    };
    for (const Expected& e : fragments) {
        SCOPED_TRACE(e.text.toStdString());
        // The checks below run only for a matching fragment, so without this flag a phrase that is
        // absent from the document would pass unnoticed.
        bool found = false;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // A fragment is a stretch of one character format, so asking for the exact text also
            // checks where the format starts and ends.
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.text() != e.text)
                    continue;
                found = true;
                const QTextCharFormat f = fragment.charFormat();
                EXPECT_EQ(f.foreground().color(), e.color);
                EXPECT_EQ(f.fontWeight() == QFont::Bold, e.bold);
                // Points here, half points in the runs: 24 there is 12 in the document.
                EXPECT_EQ(f.fontPointSize(), e.points);
                EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Verdana"});
            }
        }
        EXPECT_TRUE(found);
    }
}

// Each case is one piece of the format, read in a minimal document.
struct TextCase {
    const char* name;
    // A complete document, header and braces included, since the test hands it to the reader as it
    // stands.
    QByteArray rtf;
    QString text;
};

class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ReadsAs) {
    EXPECT_EQ(PlainText(ReadRtf(GetParam().rtf)), GetParam().text);
}

const TextCase TextCases[] = {
    {"Cp1252Letter", Rtf("caf\\'e9"), QString::fromUtf8("caf\u00e9")},
    {"Cp1252Euro", Rtf("\\'80"), QString::fromUtf8("\u20ac")},
    {"Cp1252UpperCaseHex", Rtf("\\'C9"), QString::fromUtf8("\u00c9")},
    {"Cp1252RawByte", Rtf("caf\xe9"), QString::fromUtf8("caf\u00e9")},
    {"UnicodeSkipsOneFallback", Rtf("\\u8364?x"), QString::fromUtf8("\u20acx")},
    {"UnicodeSkipsUcFallbacks", Rtf("\\uc2\\u8364 ab c"), QString::fromUtf8("\u20ac c")},
    {"UnicodeWithoutFallback", Rtf("\\uc0\\u233 x"), QString::fromUtf8("\u00e9x")},
    {"UnicodeNegativeSurrogatePair", Rtf("\\u-10179?\\u-8704?"), QString::fromUtf8("\U0001F600")},
    {"UnicodeOutOfRange", Rtf("\\u70000?"), QString::fromUtf8("\ufffd")},
    {"UnicodeHexFallback", Rtf("\\u233\\'e9x"), QString::fromUtf8("\u00e9x")},
    {"UnicodeFallbackEndsAtGroup", Rtf("{\\uc3\\u233}abc"), QString::fromUtf8("\u00e9abc")},
    {"UcRestoredAfterGroup", Rtf("{\\uc0}\\u233?"), QString::fromUtf8("\u00e9")},
    {"Escapes", Rtf("a\\\\b\\{c\\}"), "a\\b{c}"},
    {"LineEndsIgnored", Rtf("ab\r\ncd\ne"), "abcde"},
    {"DelimiterSpaceConsumed", Rtf("\\b  two\\b0\tx"), " two\tx"},
    {"UnknownWords", Rtf("\\foo12 a\\bar b\\baz-5 c\\qux"), "abc"},
    {"UnknownStarredDestination", Rtf("a{\\*\\generator W {1.0} x;}b"), "ab"},
    {"SkippedDestinationWithoutStar", Rtf("{\\info{\\title T}}x"), "x"},
    {"BinaryDataNotRead", Rtf("a{\\*\\blob\\bin3 }{}}b"), "ab"},
    {"Dashes", Rtf("a\\emdash b\\endash c"), QString::fromUtf8("a\u2014b\u2013c")},
    {"Paragraphs", Rtf("a\\par b\\par"), "a\nb\n"},
    {"TrailingPaddingAllowed", Rtf("a") + Bytes("\r\n \0"), "a"},
};

INSTANTIATE_TEST_SUITE_P(Rtf, RtfText, testing::ValuesIn(TextCases), RowName());

TEST(RtfFormat, GroupsRestoreTheCharacterState) {
    const TRichText text = ReadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}"
                                   "a{\\b\\fs40\\cf1 b{\\b0 c}d}e}");
    ASSERT_EQ(text.Paragraphs.size(), 1);
    const QList<TRichRun>& runs = text.Paragraphs.first().Runs;
    // Five runs, because the format changes at each letter; fatal because the loop below indexes
    // all five.
    ASSERT_EQ(runs.size(), 5);
    const char* expectedText[] = {"a", "b", "c", "d", "e"};
    // The inner group turns bold off for "c" alone: its closing brace brings bold back for "d",
    // and the outer brace brings back the starting state for "e".
    const bool expectedBold[] = {false, true, false, true, false};
    // "a" and "e" have no \fs in force and take the default of 24 half points.
    const int expectedSize[] = {24, 40, 40, 40, 24};
    const bool expectedColour[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].Text, expectedText[i]);
        EXPECT_EQ(runs[i].Format.Bold, expectedBold[i]);
        EXPECT_EQ(runs[i].Format.FontSizeHalfPoints, expectedSize[i]);
        EXPECT_EQ(runs[i].Format.HasColor, expectedColour[i]);
    }
    EXPECT_EQ(runs[1].Format.Color, clRed);
}

TEST(RtfFormat, ColourIndexesCountFromTheFirstEntry) {
    // The first entry is empty, the automatic colour; \cf7 is past the end.
    const TRichText text = ReadRtf("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}"
                                   "\\cf0 a\\cf1 b\\cf7 c}");
    const QList<TRichRun>& runs = text.Paragraphs.first().Runs;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_FALSE(runs[0].Format.HasColor);
    EXPECT_TRUE(runs[1].Format.HasColor);
    EXPECT_EQ(runs[1].Format.Color, clBlue);
    // An index past the table means no colour; it must not leave the blue of the run before in
    // force.
    EXPECT_FALSE(runs[2].Format.HasColor);
}

TEST(RtfFormat, FontsComeFromTheTableAndPlainResets) {
    // \deff1 makes font 1 the default before the table has defined it, so the name can only be
    // looked up later. One entry has a group of its own and the other stands directly in the
    // table; both forms must be read.
    const TRichText text = ReadRtf("{\\rtf1\\deff1{\\fonttbl{\\f0 Courier New;}\\f1 Arial;}"
                                   "a\\f0 b\\b\\fs30 c\\plain d}");
    const QList<TRichRun>& runs = text.Paragraphs.first().Runs;
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].Format.FontName, "Arial");
    EXPECT_EQ(runs[1].Format.FontName, "Courier New");
    EXPECT_TRUE(runs[2].Format.Bold);
    // Compares the whole format with a default one, so \plain must undo the bold, the size and the
    // Courier New of the run before, and return to the \deff font instead of to no font.
    EXPECT_EQ(runs[3].Format, TRichFormat{.FontName = "Arial"});
}

TEST(RtfFormat, FontSizeIsClampedAndRendersInPoints) {
    struct Case {
        const char* fs;
        int halfPoints;
    };
    // The first number does not fit 32 bits and must end at the maximum instead of wrapping round
    // to some small or negative size. 21 is within the range and stays odd, which gives 10.5
    // points.
    const Case cases[] = {{"\\fs99999999999", RtfMaxFontSizeHalfPoints},
                          {"\\fs0", RtfMinFontSizeHalfPoints},
                          {"\\fs-40", RtfMinFontSizeHalfPoints},
                          {"\\fs21", 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fs);
        const TRichText text = ReadRtf(Rtf(QByteArray(c.fs) + " a"));
        ASSERT_EQ(text.Paragraphs.first().Runs.size(), 1);
        EXPECT_EQ(text.Paragraphs.first().Runs.first().Format.FontSizeHalfPoints, c.halfPoints);
        QTextDocument doc;
        RenderRichText(text, doc);
        // Dividing by 2.0 keeps the half point; halves are exact in binary, so comparing for
        // equality is sound.
        EXPECT_EQ(doc.begin().begin().fragment().charFormat().fontPointSize(), c.halfPoints / 2.0);
    }
}

TEST(RtfFormat, EmptyLinesTakeTheSizeOfTheirParagraphMark) {
    // The first \par ends "a" at size 40 and the second ends an empty paragraph at size 60. "b" is
    // set at 10 inside a group, but the group closes before the document does, so the last
    // paragraph's mark is back at 60.
    const TRichText text = ReadRtf("{\\rtf1\\fs40 a\\par\\fs60\\par{\\fs10 b}}");
    ASSERT_EQ(text.Paragraphs.size(), 3);
    EXPECT_EQ(text.Paragraphs[1].Mark.FontSizeHalfPoints, 60);
    QTextDocument doc;
    RenderRichText(text, doc);
    ASSERT_EQ(doc.blockCount(), 3);
    // An empty block has no fragment to carry a size, so the size has to be in the block's own
    // character format: 60 half points are 30 points.
    EXPECT_EQ(doc.findBlockByNumber(1).charFormat().fontPointSize(), 30);
    // The last paragraph ends where the document's group closes.
    EXPECT_EQ(doc.findBlockByNumber(2).charFormat().fontPointSize(), 30);
}

// The groups come on top of the document's own, so the deepest level is depth + 1. The first inner
// brace is byte 6, right after "{\rtf1", which it also ends as a control word.
QByteArray Nested(int depth, const QByteArray& inner = "x") {
    return "{\\rtf1" + QByteArray(depth, '{') + inner + QByteArray(depth, '}') + "}";
}

// Broken input: either what survives of the text, or the error's offset and
// a word of its message.
struct BrokenCase {
    const char* name;
    QByteArray rtf;
    // Chooses which of the fields below count; the others hold fillers, and the reason is null
    // when the input reads.
    bool reads;
    QString text;       // when it reads
    qsizetype offset;   // when it fails
    const char* reason; // when it fails
};

class RtfBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(RtfBroken, ReadsOrFailsCleanly) {
    const BrokenCase& c = GetParam();
    if (c.reads) {
        EXPECT_EQ(PlainText(ReadRtf(c.rtf)), c.text);
        return;
    }
    try {
        ReadRtf(c.rtf);
        ADD_FAILURE() << "no error";
    } catch (const ERtfError& e) {
        // The offset is checked as a number and again as part of the message, which has to quote
        // the same one.
        EXPECT_EQ(e.Offset(), c.offset);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("byte %1").arg(c.offset))) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String(c.reason))) << e.what();
    }
}

// An error in an escape is reported at its backslash, byte 8 in "{\rtf1 a\'zz}". Surplus input is
// reported at its first byte that is not padding: in ExtraBraceInside the document closes at byte
// 10, byte 11 is a space and "lost" starts at 12. The document's group is level 1, so
// Nested(RtfMaxGroupDepth - 1) just fits, and one group more fails at its last opening brace, byte
// 6 + RtfMaxGroupDepth - 1. Unclosed groups and a word cut at its end still read.
const BrokenCase BrokenCases[] = {
    {"Empty", "", false, {}, 0, "empty"},
    {"NoHeader", "hello {\\b world}", false, {}, 0, "{\\rtf1"},
    {"OtherVersion", "{\\rtf2 a}", false, {}, 0, "{\\rtf1"},
    {"LongerVersion", "{\\rtf10 a}", false, {}, 0, "{\\rtf1"},
    {"CutHeader", "{\\rtf", false, {}, 0, "{\\rtf1"},
    {"BinaryGarbage", Bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe{}\\"), false, {}, 0, "{\\rtf1"},
    {"MissingClosingBraces", "{\\rtf1 {\\b a}{b{c", true, "abc", 0, nullptr},
    {"ExtraClosingBrace", "{\\rtf1 a}}b", false, {}, 9, "closing brace"},
    {"ExtraBraceInside", "{\\rtf1 {a}} lost}", false, {}, 12, "closing brace"},
    {"TruncatedControlWord", "{\\rtf1 a\\", false, {}, 8, "control word"},
    {"TruncatedWordWithoutParameter", "{\\rtf1 a\\fs", true, "a", 0, nullptr},
    {"TruncatedParameter", "{\\rtf1 a\\u233", true, QString::fromUtf8("a\u00e9"), 0, nullptr},
    {"TruncatedHexEscape", "{\\rtf1 a\\'e", false, {}, 8, "\\'"},
    {"BadHexEscape", "{\\rtf1 a\\'zz}", false, {}, 8, "hexadecimal"},
    {"HalfHexEscape", "{\\rtf1 a\\'ez}", false, {}, 8, "hexadecimal"},
    {"SignedHexEscape", "{\\rtf1 a\\'-1}", false, {}, 8, "hexadecimal"},
    {"BinaryPastTheEnd", "{\\rtf1 a\\bin99 xy}", false, {}, 8, "\\bin99"},
    {"NestingAtTheLimit", Nested(RtfMaxGroupDepth - 1), true, "x", 0, nullptr},
    {"NestingOverTheLimit",
     Nested(RtfMaxGroupDepth),
     false,
     {},
     6 + RtfMaxGroupDepth - 1,
     "1000 deep"},
    {"HundredThousandNestedGroups",
     Nested(100000),
     false,
     {},
     6 + RtfMaxGroupDepth - 1,
     "1000 deep"},
    {"HundredThousandOpenGroups",
     "{\\rtf1" + QByteArray(100000, '{'),
     false,
     {},
     6 + RtfMaxGroupDepth - 1,
     "1000 deep"},
};

INSTANTIATE_TEST_SUITE_P(Rtf, RtfBroken, testing::ValuesIn(BrokenCases), RowName());

// Whether a cut after n bytes splits a control word into a shorter one
// ("\\pard" into "\\par"), which may then mean something else.
bool CutsAControlWord(const QByteArray& rtf, qsizetype n) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // above 0x7F can have.
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)); };
    // When the next byte cannot continue a word, the cut falls at its end and shortens nothing.
    if (n >= rtf.size() || !isWordChar(rtf.at(n)))
        return false;
    qsizetype i = n;
    // Goes back to where the word starts and looks at the byte before it. A cut of "\fs24" after
    // "\fs2" comes back to the backslash and counts; a cut inside a plain word comes back to a
    // space and does not.
    while (i > 0 && isWordChar(rtf.at(i - 1)))
        --i;
    return i > 0 && rtf.at(i - 1) == '\\';
}

// Every cut of the help document reads as a prefix of the whole text, or
// fails only where the cut splits an escape, as a writer cut off midway.
TEST(RtfBrokenHelpDocument, EveryPrefixReadsAsAPrefixOfTheText) {
    const QByteArray full = HelpDocument();
    const QString fullText = PlainText(ReadRtf(full));
    int wholeWordCuts = 0;
    for (qsizetype n = 0; n < full.size(); ++n) {
        const QByteArray prefix = full.left(n);
        try {
            const QString text = PlainText(ReadRtf(prefix));
            // Skipped only after the read, so a cut that splits a control word must still end in a
            // result or an ERtfError; just the comparison of the text is left out.
            if (CutsAControlWord(full, n))
                continue;
            ++wholeWordCuts;
            EXPECT_TRUE(fullText.startsWith(text)) << "cut at " << n;
        } catch (const ERtfError&) {
            // Six is the length of "{\rtf1": a shorter prefix has no complete header. Past that, a
            // lone backslash at the end is the one cut allowed to fail.
            EXPECT_TRUE(n < 6 || prefix.endsWith('\\')) << "cut at " << n;
        }
    }
    // Most cuts fall between words and characters and are checked in full.
    EXPECT_GT(wholeWordCuts, full.size() / 2);
}

// Arbitrary bytes after a valid header: the reader ends, and never makes more
// characters than it was given bytes.
TEST(RtfBrokenGarbage, OutputStaysWithinTheInputSize) {
    // A fixed start makes the same bytes on each run, so a round number in a failure is enough to
    // reproduce it.
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = "{\\rtf1 ";
        // Grows from 1 byte in the first round to 7364 in the last, 1 + 199 * 37.
        const int size = 1 + round * 37;
        for (int i = 0; i < size; ++i) {
            // Relies on unsigned arithmetic wrapping at 32 bits, which is well defined; with a
            // signed type the overflow would not be.
            seed = seed * 1103515245 + 12345;
            // Mostly the reader's own syntax characters, so it goes deep.
            static const char syntax[] = "\\{}'u0123456789-abfsc ;*";
            // Takes the upper half because the low bits of such a generator repeat after very few
            // steps; the lowest one merely alternates.
            const uint32_t r = seed >> 16;
            bytes += (r & 1) ? syntax[r % (sizeof syntax - 1)] : char(r >> 8);
        }
        try {
            const TRichText text = ReadRtf(bytes);
            qsizetype produced = 0;
            for (const TRichParagraph& p : text.Paragraphs)
                for (const TRichRun& run : p.Runs)
                    produced += run.Text.size();
            EXPECT_LE(produced, bytes.size()) << "round " << round;
            // A paragraph break costs at least the four bytes of "\par", so the count of
            // paragraphs stays below the input's size as well.
            EXPECT_LE(text.Paragraphs.size(), bytes.size()) << "round " << round;
        } catch (const ERtfError& e) {
            EXPECT_GE(e.Offset(), 0);
            // The error must point at a byte that exists; the input is never empty here, as it
            // starts with the header.
            EXPECT_LT(e.Offset(), bytes.size());
        }
    }
}

} // namespace

namespace {

// \li holds until \pard, reaches the paragraph its text is in (the last one
// too, without a \par), and becomes the block's left margin.
TEST(RtfIndent, LeftIndentPerParagraphUntilPard) {
    // \li300 comes after the first \par, so it leaves "a" alone, then holds for "b" and on through
    // "c", until \pard clears it for "d". The negative indent becomes 0, and the oversized one
    // stops at RtfMaxIndentTwips.
    const TRichText text = ReadRtf(
        "{\\rtf1 a\\par\\li300 b\\par c\\par\\pard d\\par\\li-5 e\\par\\li99999 f\\par\\li150 g}");
    const struct {
        const char* Text;
        int Twips;
    } expected[] = {{"a", 0},  {"b", 300}, {"c", 300}, {"d", 0}, {"e", 0}, {"f", RtfMaxIndentTwips},
                    {"g", 150}};
    // Fatal, because the loop below indexes the paragraphs by the expected rows.
    ASSERT_EQ(text.Paragraphs.size(), std::size(expected));
    QTextDocument doc;
    RenderRichText(text, doc);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& paragraph = text.Paragraphs[qsizetype(i)];
        ASSERT_EQ(paragraph.Runs.size(), 1);
        EXPECT_EQ(paragraph.Runs[0].Text, expected[i].Text);
        EXPECT_EQ(paragraph.LeftIndentTwips, expected[i].Twips) << expected[i].Text;
        // A twip is 1/1440 inch, so at 96 units to the inch 15 twips make one unit of margin: 300
        // twips give 20 and 150 give 10.
        EXPECT_DOUBLE_EQ(doc.findBlockByNumber(int(i)).blockFormat().leftMargin(),
                         expected[i].Twips / 15.0)
            << expected[i].Text;
    }
}

} // namespace
