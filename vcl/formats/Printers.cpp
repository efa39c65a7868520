#include "Printers.h"

#include "AtomicFile.h"
#include "vcl/core/QtConversions.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int PointsPerInch = 72;

// A page's text runs down from the top of its rectangle, wrapped at word
// breaks.
int ParagraphFlags(TAlignment alignment) {
    return ToQtAlignment(alignment, tlTop) | Qt::TextWordWrap;
}

} // namespace

struct TPdfDocument::TState {
    TAtomicFile file;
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
    if (!state->file.Create(fileName)) {
        FLastError = state->file.Error();
        return false;
    }
    state->writer = std::make_unique<QPdfWriter>(&state->file);
    state->writer->setPageSize(QPageSize(QPageSize::A4));
    state->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    state->writer->setResolution(PointsPerInch);
    // The program that made the file, by the name the toolkit knows it by.
    state->writer->setCreator(QCoreApplication::applicationName());
    state->writer->setTitle(Title);
    if (!state->painter.begin(state->writer.get())) {
        FLastError = QStringLiteral("the PDF writer could not start");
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
    const std::unique_ptr<TState> state = std::move(FState);
    const bool ended = state->painter.end();
    if (!ended && state->file.Error().isEmpty()) {
        FLastError = QStringLiteral("the PDF writer could not finish the file");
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
    FState->file.Discard();
    FState.reset();
}

void TPdfDocument::NewPage() {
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
    p.setBrush(Qt::NoBrush);
}

void TPdfDocument::FrameRect(const TRect& rect, TColor color) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setPen(QPen(ToQColor(color), 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRect(ToQRectF(rect));
}

// The device pixels go into the file as they are: the canvas drew them at
// the resolution wanted, and nothing here scales them again.
void TPdfDocument::Draw(const TRect& rect, const TBitmap* bitmap, TPdfPicture kind) {
    if (!FState || !bitmap || bitmap->Empty() || rect.IsEmpty())
        return;
    QImage opaque = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(1.0);
    QPainter& p = FState->painter;
    p.setRenderHint(QPainter::SmoothPixmapTransform, kind == TPdfPicture::Photograph);
    p.setRenderHint(QPainter::LosslessImageRendering, kind == TPdfPicture::Drawing);
    p.drawImage(ToQRectF(rect), opaque, QRectF(0, 0, opaque.width(), opaque.height()));
}
