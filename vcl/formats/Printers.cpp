#include "Printers.h"

#include "AtomicFile.h"
#include "vcl/core/QtConversions.h"
#include "vcl/core/Translate.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <climits>
#include <langinfo.h>
#include <locale.h>
#include <utility>

namespace {

constexpr int PointsPerInch = 72;

// A page's text runs down from the top of its rectangle, wrapped at word
// breaks.
int ParagraphFlags(TAlignment alignment) {
    return ToQtAlignment(alignment, tlTop) | Qt::TextWordWrap;
}

} // namespace

TPaper A4Paper() {
    return {"A4", 595, 842, Rect(0, 0, 595, 842)};
}

TPaper LetterPaper() {
    return {"Letter", 612, 792, Rect(0, 0, 612, 792)};
}

// The C library keeps a locale's paper as two numbers, in millimetres,
// stored in the place of the string that nl_langinfo returns. The locale
// is made for the question alone: the program's own stays as it is, and a
// change to the environment since the start is seen.
TPaper LocalePaper() {
    const locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(0));
    if (locale == locale_t(0))
        return A4Paper();
    union {
        unsigned int millimetres;
        const char* string;
    } width{}, height{};
    width.string = nl_langinfo_l(_NL_PAPER_WIDTH, locale);
    height.string = nl_langinfo_l(_NL_PAPER_HEIGHT, locale);
    freelocale(locale);
    return width.millimetres == 216 && height.millimetres == 279 ? LetterPaper() : A4Paper();
}

struct TPdfDocument::TState {
    TAtomicFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    // The page being drawn, counted from 1, and how many pages went into
    // the writer: its first page is there from the start, to be used by
    // the first page kept.
    int page = 1;
    int kept = 0;
    // A document written to a caller's device has no file to put in place.
    bool toFile = true;
};

TPdfDocument::TPdfDocument() = default;

TPdfDocument::~TPdfDocument() {
    Abort();
}

bool TPdfDocument::BeginDoc(const String& fileName) {
    Abort();
    FLastError.clear();
    auto state = std::make_unique<TState>();
    if (!state->file.Create(fileName)) {
        FLastError = state->file.Error();
        return false;
    }
    return Begin(std::move(state), nullptr);
}

bool TPdfDocument::BeginDoc(QIODevice* device) {
    Abort();
    FLastError.clear();
    auto state = std::make_unique<TState>();
    state->toFile = false;
    return Begin(std::move(state), device);
}

bool TPdfDocument::Begin(std::unique_ptr<TState> state, QIODevice* device) {
    state->writer = std::make_unique<QPdfWriter>(device ? device : &state->file);
    state->writer->setPageSize(QPageSize(QSize(Paper.Width, Paper.Height), Paper.Name));
    state->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    state->writer->setResolution(PointsPerInch);
    // The program that made the file, by the name the toolkit knows it by.
    state->writer->setCreator(QCoreApplication::applicationName());
    state->writer->setTitle(Title);
    if (!state->painter.begin(state->writer.get())) {
        if (state->toFile)
            state->file.Discard();
        FLastError = QString::fromUtf8(Tr("Printing", "the PDF writer could not start"));
        return false;
    }
    FState = std::move(state);
    if (Shown())
        FState->kept = 1;
    return true;
}

bool TPdfDocument::Shown() const {
    return FState && FState->page >= FromPage && (ToPage <= 0 || FState->page <= ToPage);
}

int TPdfDocument::PagesKept() const {
    return FState ? FState->kept : 0;
}

bool TPdfDocument::EndDoc() {
    if (!FState) {
        FLastError = QString::fromUtf8(Tr("Printing", "no document was begun"));
        return false;
    }
    const std::unique_ptr<TState> state = std::move(FState);
    const bool ended = state->painter.end();
    if (!state->toFile) {
        if (!ended)
            FLastError =
                QString::fromUtf8(Tr("Printing", "the PDF writer could not finish the document"));
        return ended;
    }
    if (!ended && state->file.Error().isEmpty()) {
        FLastError = QString::fromUtf8(Tr("Printing", "the PDF writer could not finish the file"));
        return false;
    }
    if (!state->file.Commit()) {
        FLastError = state->file.Error();
        return false;
    }
    return true;
}

void TPdfDocument::Abort() {
    if (!FState)
        return;
    FState->painter.end();
    if (FState->toFile)
        FState->file.Discard();
    FState.reset();
}

void TPdfDocument::NewPage() {
    if (!FState)
        return;
    ++FState->page;
    if (!Shown())
        return;
    if (FState->kept > 0)
        FState->writer->newPage();
    ++FState->kept;
}

namespace {

QFont PdfFont(const TFont& font) {
    QFont f = ToQFont(font);
    f.setPointSize(std::max(1, font.Size()));
    return f;
}

} // namespace

void TPdfDocument::TextRect(const TRect& rect, const String& text, TAlignment alignment) {
    if (!Shown())
        return;
    QPainter& p = FState->painter;
    p.setFont(PdfFont(Font));
    p.setPen(ToQColor(Font.Color()));
    p.drawText(ToQRect(rect), ParagraphFlags(alignment), text);
}

int TPdfDocument::TextHeight(int width, const String& text) const {
    if (!FState)
        return 0;
    const QFontMetrics metrics(PdfFont(Font), FState->writer.get());
    return metrics
        .boundingRect(QRect(0, 0, width, INT_MAX / 2), ParagraphFlags(taLeftJustify), text)
        .height();
}

void TPdfDocument::FillRect(const TRect& rect, TColor color) {
    if (Shown())
        FState->painter.fillRect(ToQRect(rect), ToQColor(color));
}

void TPdfDocument::FillEllipse(const TRect& rect, TColor color) {
    if (!Shown())
        return;
    QPainter& p = FState->painter;
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(color));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawEllipse(ToQRect(rect));
    p.setBrush(Qt::NoBrush);
}

void TPdfDocument::FrameRect(const TRect& rect, TColor color) {
    if (!Shown())
        return;
    QPainter& p = FState->painter;
    p.setPen(QPen(ToQColor(color), 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRect(ToQRectF(rect));
}

// The device pixels go into the file as they are: the canvas drew them at
// the resolution wanted, and nothing here scales them again.
void TPdfDocument::Draw(const TRect& rect, const TBitmap* bitmap, TPdfPicture kind) {
    if (!Shown() || !bitmap || bitmap->Empty() || rect.IsEmpty())
        return;
    QImage opaque = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(1.0);
    QPainter& p = FState->painter;
    p.setRenderHint(QPainter::SmoothPixmapTransform, kind == TPdfPicture::Photograph);
    p.setRenderHint(QPainter::LosslessImageRendering, kind == TPdfPicture::Drawing);
    p.drawImage(ToQRectF(rect), opaque, QRectF(0, 0, opaque.width(), opaque.height()));
}
