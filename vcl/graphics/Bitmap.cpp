// Pictures held in memory: the graphic base and the 32-bit bitmap.

#include "Graphics.h"

#include <QImage>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------- TGraphic

void TGraphic::SetTransparent(bool value) {
    if (value == FTransparent)
        return;
    FTransparent = value;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------- TBitmap

TBitmap::TBitmap() {
    AttachCanvas();
}

// The base is built fresh, so OnChange and the transparent flag stay behind, as do the source
// canvas's pen, brush and font.
TBitmap::TBitmap(const TBitmap& other)
    : TGraphic(), FImage(other.FImage), FPixelFormat(other.FPixelFormat), FWidth(other.FWidth),
      FHeight(other.FHeight), FScale(other.FScale) {
    FImage.detach();
    AttachCanvas();
}

// The canvas keeps a pointer to FImage but a copy of the clip, so this must run again whenever
// FWidth or FHeight changes.
void TBitmap::AttachCanvas() {
    FCanvas.Attach(&FImage, Point(0, 0), Rect(0, 0, FWidth, FHeight));
}

// An empty bitmap needs both sides in one call: SetSize(5, 0) makes a null image, which resets
// both to 0.
void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // At scale 1.5 a width of 101 gives 151.5, rounded to 152 device pixels.
    const int deviceWidth = qRound(width * FScale), deviceHeight = qRound(height * FScale);
    if (width == FWidth && height == FHeight && deviceWidth == FImage.width() &&
        deviceHeight == FImage.height() && FImage.devicePixelRatio() == FScale)
        return;
    // New pixels start as zero words; the part that both sizes share is kept.
    QImage image(deviceWidth, deviceHeight, QImage::Format_ARGB32);
    image.fill(0u);
    const int w = std::min(deviceWidth, FImage.width()),
              h = std::min(deviceHeight, FImage.height());
    // Rows are copied by device pixel without rescaling, four bytes each, which holds because
    // Adopt admits only 32-bit formats.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), FImage.constScanLine(y), size_t(w) * 4);
    image.setDevicePixelRatio(FScale);
    FImage = std::move(image);
    // An image with no pixels has no size at all, as the toolkit's does.
    FWidth = FImage.isNull() ? 0 : width;
    FHeight = FImage.isNull() ? 0 : height;
    AttachCanvas();
    Changed();
}

void* TBitmap::ScanLine(int row) {
    // Rows count device pixels, so at scale 2 the limit is about twice Height().
    if (row < 0 || row >= FImage.height())
        throw EInvalidGraphic(QStringLiteral("Scan line index out of range"));
    return FImage.scanLine(row);
}

void TBitmap::Adopt(QImage&& image) {
    FImage = std::move(image);
    if (FImage.format() != QImage::Format_ARGB32 && FImage.format() != QImage::Format_RGB32)
        FImage = FImage.convertToFormat(QImage::Format_ARGB32);
    FPixelFormat = pf32bit;
    FScale = FImage.devicePixelRatio() > 0 ? FImage.devicePixelRatio() : 1.0;
    FImage.setDevicePixelRatio(FScale);
    // The inverse of SetSize's rounding: 152 pixels at 1.5 give 101.33, so 101.
    FWidth = qRound(FImage.width() / FScale);
    FHeight = qRound(FImage.height() / FScale);
    AttachCanvas();
    Changed();
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
    canvas->CopyRect(rect, &FCanvas, Rect(0, 0, Width(), Height()));
}

std::unique_ptr<TBitmap> TBitmap::Resampled(int width, int height) const {
    auto copy = std::make_unique<TBitmap>();
    QImage source = FImage;
    // With the ratio at 1, Adopt gives the copy scale 1; FImage keeps its own ratio.
    source.setDevicePixelRatio(1.0);
    copy->Adopt(source.scaled(std::max(1, width), std::max(1, height), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation));
    // Adopt has just set pf32bit, so the format is restored after it.
    copy->SetPixelFormat(FPixelFormat);
    return copy;
}
