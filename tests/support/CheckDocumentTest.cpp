// The checklist's document, read back with the program's own RTF reader:
// each mark in its words, symbol and colour, the advice under a failed
// check, and the indents of details and advice.

#include "SetupCtrls/support/CheckForm.h"
#include "common/CaseNames.h"
#include "vcl/formats/RtfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using cases::PrintTo;

// The colour of the run that carries a text, or nullopt.
std::optional<TRichFormat> FormatOf(const TRichParagraph& paragraph, const String& text) {
    for (const TRichRun& run : paragraph.Runs) {
        if (run.Text.contains(text))
            return run.Format;
    }
    return std::nullopt;
}

struct MarkCase {
    const char* name;
    TCheckMark mark;
    String words;
    String symbol;
    TColor color; // $00BBGGRR
};

const MarkCase MarkCases[] = {
    {"Passed", cmPassed, "passed", QString(QChar(0x2714)), TColor(0x008000)},
    {"Failed", cmFailed, "FAILED", QString(QChar(0x2718)), TColor(0x0000C0)},
    {"NotAvailable", cmNotAvailable, "not available", QString(QChar(0x2013)), TColor(0x606060)},
};

class CheckDocumentMark : public testing::TestWithParam<MarkCase> {};

// Green passed, red FAILED, grey not available: the words and the symbol
// share the mark's run, bold and in its colour; the statement after it
// keeps the document's colour.
TEST_P(CheckDocumentMark, IsDrawnInItsWordsSymbolAndColour) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(CheckMarkText(c.mark), c.words);
    const TCheckLine checked{c.mark, 0, "The statement", String()};
    const TRichText text = ReadRtf(CheckListDocument({checked}).toUtf8());
    const auto line =
        std::find_if(text.Paragraphs.begin(), text.Paragraphs.end(),
                     [](const TRichParagraph& p) { return bool(FormatOf(p, "The statement")); });
    ASSERT_NE(line, text.Paragraphs.end());
    const TRichParagraph& p = *line;
    const std::optional<TRichFormat> mark = FormatOf(p, c.words);
    ASSERT_TRUE(mark) << "no run with the words";
    EXPECT_TRUE(mark->HasColor);
    EXPECT_EQ(mark->Color, c.color);
    EXPECT_TRUE(mark->Bold);
    const std::optional<TRichFormat> symbol = FormatOf(p, c.symbol);
    ASSERT_TRUE(symbol) << "no run with the symbol";
    EXPECT_EQ(*symbol, *mark);
    const std::optional<TRichFormat> statement = FormatOf(p, "The statement");
    ASSERT_TRUE(statement);
    EXPECT_FALSE(statement->HasColor);
    EXPECT_FALSE(statement->Bold);
}

INSTANTIATE_TEST_SUITE_P(Marks, CheckDocumentMark, testing::ValuesIn(MarkCases), RowName());

// A failed card detail: the detail one step in, its advice one further,
// in the advice colour; text that RTF treats as markup comes through as
// written.
TEST(CheckDocument, AdviceAndDetailsKeepTheirStepsAndTheirText) {
    const TCheckLine lines[] = {
        {cmPassed, 0, "Card {0} at \\slot", String()},
        {cmFailed, 1, "Its I/O range", "Ask the {BIOS} to assign one."},
    };
    const TRichText text =
        ReadRtf(CheckListDocument({std::begin(lines), std::end(lines)}).toUtf8());
    auto paragraphWith = [&](const String& needle) -> const TRichParagraph* {
        for (const TRichParagraph& p : text.Paragraphs) {
            if (FormatOf(p, needle))
                return &p;
        }
        return nullptr;
    };
    const TRichParagraph* card = paragraphWith("Card {0} at \\slot");
    const TRichParagraph* detail = paragraphWith("Its I/O range");
    const TRichParagraph* advicePar = paragraphWith("Ask the {BIOS} to assign one.");
    ASSERT_TRUE(card && detail && advicePar);
    EXPECT_EQ(card->LeftIndentTwips, 0);
    EXPECT_EQ(detail->LeftIndentTwips, 360);
    EXPECT_EQ(advicePar->LeftIndentTwips, 720);
    EXPECT_LT(card, detail);
    EXPECT_LT(detail, advicePar);
    const std::optional<TRichFormat> advice = FormatOf(*advicePar, "What to do: Ask the");
    ASSERT_TRUE(advice);
    EXPECT_TRUE(advice->HasColor);
    EXPECT_EQ(advice->Color, TColor(0x202020));
}

} // namespace
