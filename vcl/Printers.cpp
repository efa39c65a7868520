/*
 * Draws a document into a PDF file through one painter, in whole points from the corner of an A4
 * page. BeginDoc builds the file, the writer and the painter together as the state, and keeps it
 * only when all three have started. The drawing calls do nothing without that state, and text is
 * measured against the same writer that it is drawn on. EndDoc puts the finished file in place,
 * while Abort, a new BeginDoc or the destructor discards it.
 */
#include "Printers.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <climits>

namespace {

constexpr int PointsPerInch = 72;
// A scaled drawing is kept below this many pixels, whatever is asked.
constexpr qint64 MaxScaledPixels = 16 * 1024 * 1024;

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

int Flags(TAlignment alignment) {
    const int horizontal = alignment == taCenter         ? Qt::AlignHCenter
                           : alignment == taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    // Text always starts at the top of its rectangle and wraps at its width; TextHeight measures
    // with the same flags.
    return horizontal | Qt::AlignTop | Qt::TextWordWrap;
}

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// The largest whole factor up to the one that reaches the resolution,
// within the pixel budget.
int WholeFactor(const QSize& source, int points, int pixelsPerInch) {
    // Both divisions round up. For 100 points at 300 pixels per inch, 417 pixels are wanted, and a
    // source 64 pixels wide gets the factor 7, for 448 pixels. The products are taken in 64 bits
    // so that they cannot overflow an int.
    const qint64 wanted = (qint64(points) * pixelsPerInch + PointsPerInch - 1) / PointsPerInch;
    qint64 factor = std::max<qint64>(1, (wanted + source.width() - 1) / source.width());
    // A source of 640 by 480 stops at 7: 307,200 pixels times 49 are within the budget, times 64
    // are not. The factor never falls below 1, so a source already over the budget keeps its size.
    while (factor > 1 &&
           qint64(source.width()) * source.height() * factor * factor > MaxScaledPixels)
        --factor;
    return int(factor);
}

} // namespace

// The file is written beside its final name and put in place only when it
// is complete, so a failed write never leaves half a sheet behind.
struct TPdfDocument::TState {
    // The order matters: members are destroyed last to first, so the painter goes before the
    // writer it paints on, and the writer before its file.
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
};

TPdfDocument::TPdfDocument() = default;

TPdfDocument::~TPdfDocument() {
    Abort();
}

bool TPdfDocument::BeginDoc(const String& fileName) {
    Abort();
    FLastError.clear();
    auto state = std::make_unique<TState>();
    state->file.setFileName(fileName);
    if (!state->file.open(QIODevice::WriteOnly)) {
        FLastError = state->file.errorString();
        return false;
    }
    state->writer = std::make_unique<QPdfWriter>(&state->file);
    state->writer->setPageSize(QPageSize(QPageSize::A4));
    state->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 units to the inch one unit is one point, so rectangles, PageWidth and PageHeight share
    // a measure.
    state->writer->setResolution(PointsPerInch);
    state->writer->setCreator(QStringLiteral("tavlen-settings"));
    // The title is read only here, so it must be set before BeginDoc.
    state->writer->setTitle(Title);
    if (!state->painter.begin(state->writer.get())) {
        FLastError = QStringLiteral("the PDF writer could not start");
        state->file.cancelWriting();
        return false;
    }
    FState = std::move(state);
    return true;
}

bool TPdfDocument::EndDoc() {
    if (!FState) {
        FLastError = QStringLiteral("no document was begun");
        return false;
    }
    // Taken out of the member first, so the document counts as closed however the steps below end.
    const std::unique_ptr<TState> state = std::move(FState);
    // Ending the painter writes out the rest of the PDF, so the file's error is looked at only
    // afterwards and before the commit.
    const bool ended = state->painter.end();
    if (!ended || state->file.error() != QFileDevice::NoError) {
        FLastError = state->file.error() != QFileDevice::NoError
                         ? state->file.errorString()
                         : QStringLiteral("the PDF writer could not finish the file");
        state->file.cancelWriting();
        return false;
    }
    if (!state->file.commit()) {
        FLastError = state->file.errorString();
        return false;
    }
    return true;
}

void TPdfDocument::Abort() {
    if (!FState)
        return;
    FState->painter.end();
    FState->file.cancelWriting();
    FState.reset();
}

bool TPdfDocument::Printing() const {
    return FState != nullptr;
}

void TPdfDocument::NewPage() {
    // The first page is there from BeginDoc, so this is called between pages and not before the
    // first.
    if (FState)
        FState->writer->newPage();
}

int TPdfDocument::PageWidth() const {
    return QPageSize(QPageSize::A4).sizePoints().width();
}

int TPdfDocument::PageHeight() const {
    return QPageSize(QPageSize::A4).sizePoints().height();
}

namespace {

QFont PdfFont(const TFont& font) {
    QFont f = ToQFont(font);
    // The toolkit refuses a point size of zero or less, hence the floor of 1.
    f.setPointSize(std::max(1, font.Size()));
    return f;
}

} // namespace

void TPdfDocument::TextRect(const TRect& rect, const String& text, TAlignment alignment) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setFont(PdfFont(Font));
    p.setPen(ToQColor(Font.Color()));
    p.drawText(ToQRect(rect), Flags(alignment), text);
}

int TPdfDocument::TextHeight(int width, const String& text) const {
    if (!FState)
        return 0;
    // Font, device and wrapping are those of TextRect, so the height found is the height drawn.
    // Half of INT_MAX leaves the text room to grow without overflowing the rectangle's arithmetic.
    const QFontMetrics metrics(PdfFont(Font), FState->writer.get());
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), Flags(taLeftJustify), text)
        .height();
}

void TPdfDocument::FillRect(const TRect& rect, TColor color) {
    if (FState)
        FState->painter.fillRect(ToQRect(rect), ToQColor(color));
}

void TPdfDocument::FillEllipse(const TRect& rect, TColor color) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(color));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawEllipse(ToQRect(rect));
    // The painter is shared by all the drawing calls, so the fill is not left behind; the pen
    // needs no such care, as text and frames set their own.
    p.setBrush(Qt::NoBrush);
}

void TPdfDocument::FrameRect(const TRect& rect, TColor color) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setPen(QPen(ToQColor(color), 0.75));
    p.setBrush(Qt::NoBrush);
    // The line is centred on the rectangle's edge, so half of its 0.75 point falls outside.
    p.drawRect(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

// Scaled here rather than by the reader's viewer, which would smooth the
// pixels into a blur; stored without lossy compression for the same reason.
void TPdfDocument::StretchDraw(const TRect& rect, const TBitmap* bitmap, int PixelsPerInch) {
    if (!FState || !bitmap || bitmap->Empty() || rect.IsEmpty())
        return;
    // A format without alpha, so no transparency reaches the PDF.
    const QImage opaque = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    // The factor comes from the width alone and serves both directions; drawImage then fits the
    // result to the rectangle, whatever its proportions.
    const int factor = WholeFactor(opaque.size(), rect.Width(), PixelsPerInch);
    const QImage scaled =
        opaque.scaled(opaque.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter& p = FState->painter;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.drawImage(ToQRect(rect), scaled);
}
