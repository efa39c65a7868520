#pragma once

// The help window's text is RTF, and the toolkit reads none. This reader
// covers the subset our documents use and turns it into a plain model of
// paragraphs and runs; RenderRichText then fills a text document from it.
//
// Any byte string gives a model or an ERtfError naming the problem and the
// byte offset. The reader keeps its group states on an explicit stack with
// a fixed depth limit, so nesting cannot exhaust the call stack, and every
// character it produces costs at least one input byte.

#include "vcl/core/Types.h"

#include <QByteArray>
#include <QList>

class QTextDocument;

// The character formatting a run of text shares.
struct TRichFormat {
    bool Bold = false;
    int FontSizeHalfPoints = 24;
    // Without a colour the text takes the document's default colour.
    bool HasColor = false;
    TColor Color = clBlack;
    // Empty when the font table does not name the font in use.
    String FontName;
    bool operator==(const TRichFormat&) const = default;
};

struct TRichRun {
    String Text;
    TRichFormat Format;
};

struct TRichParagraph {
    QList<TRichRun> Runs;
    // The formatting at the paragraph mark; it sets an empty line's height.
    TRichFormat Mark;
    // \li: the left indent in twips; \pard sets it back to 0.
    int LeftIndentTwips = 0;
};

struct TRichText {
    QList<TRichParagraph> Paragraphs;
};

class ERtfError : public Exception {
public:
    ERtfError(const String& problem, qsizetype offset);
    qsizetype Offset() const { return FOffset; }

private:
    qsizetype FOffset;
};

// Groups nested deeper than this are refused; real documents stay far below.
constexpr int RtfMaxGroupDepth = 1000;
// Font sizes are clamped to 1..144 pt: larger has no use in a help window and
// only fills the glyph cache.
constexpr int RtfMinFontSizeHalfPoints = 2;
constexpr int RtfMaxFontSizeHalfPoints = 288;
// Indents are clamped to 0..10 inches; a wider one would leave no text.
constexpr int RtfMaxIndentTwips = 14400;

TRichText ReadRtf(const QByteArray& bytes);

// Replaces the document's content with the text, one block per paragraph.
void RenderRichText(const TRichText& text, QTextDocument& doc);
