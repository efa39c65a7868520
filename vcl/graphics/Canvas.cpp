// The canvas: drawing on an attached image with the pixel rules of the
// classic graphics interface (right and bottom exclusive, no smoothing),
// at layout pixels or, on a high-resolution image, at device pixels.

#include "Graphics.h"

#include "vcl/core/QtConversions.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>

void TCanvas::Attach(QImage* target, TPoint origin, const TRect& clip) {
    FTarget = target;
    FOrigin = origin;
    FClip = clip;
}

void TCanvas::Detach() {
    FTarget = nullptr;
}

TRect TCanvas::Drawable(const TRect& rect) const {
    if (!FTarget)
        return TRect{};
    return TRect{std::max({rect.Left, FClip.Left, -FOrigin.X}),
                 std::max({rect.Top, FClip.Top, -FOrigin.Y}),
                 std::min({rect.Right, FClip.Right, FTarget->width() - FOrigin.X}),
                 std::min({rect.Bottom, FClip.Bottom, FTarget->height() - FOrigin.Y})};
}

uint32_t* TCanvas::RowAt(int y) const {
    return reinterpret_cast<uint32_t*>(FTarget->scanLine(y + FOrigin.Y)) + FOrigin.X;
}

double TCanvas::Scale() const {
    return FTarget ? FTarget->devicePixelRatio() : 1.0;
}

int TCanvas::ToDevicePixels(double v) const {
    return qRound(v * FTarget->devicePixelRatio());
}

TRect TCanvas::DeviceRect(const TRect& rect) const {
    if (!FTarget)
        return rect;
    return TRect{ToDevicePixels(rect.Left + FOrigin.X), ToDevicePixels(rect.Top + FOrigin.Y),
                 ToDevicePixels(rect.Right + FOrigin.X), ToDevicePixels(rect.Bottom + FOrigin.Y)};
}

// The device pixels of a rectangle that lie inside the clip and the image.
TRect TCanvas::DeviceDrawable(const TRect& rect) const {
    if (!FTarget)
        return TRect{};
    const TRect inside = DeviceRect(IntersectRect(rect, FClip));
    return TRect{std::max(inside.Left, 0), std::max(inside.Top, 0),
                 std::min(inside.Right, FTarget->width()),
                 std::min(inside.Bottom, FTarget->height())};
}

namespace {

// Fills the columns [left, right) of the rows [top, bottom) that ROW_OF
// gives. A form fills its whole background at its first paint, a screen's
// worth of words: one word at a time that took 0.6 ms at 1280 x 1024. The
// C library's block stores do it instead: the word's bytes set as bytes
// when all four are one (white, black without the fourth byte), else the
// first row filled and copied into the others.
template <typename RowOf>
void FillArea(RowOf rowOf, int left, int right, int top, int bottom, uint32_t word) {
    if (right <= left || bottom <= top)
        return;
    const size_t bytes = size_t(right - left) * sizeof(uint32_t);
    const bool bytewise = (word & 0xFFu) * 0x01010101u == word;
    uint32_t* first = rowOf(top) + left;
    if (bytewise)
        std::memset(first, int(word & 0xFFu), bytes);
    else
        std::fill(first, first + (right - left), word);
    for (int y = top + 1; y < bottom; ++y) {
        uint32_t* row = rowOf(y) + left;
        if (bytewise)
            std::memset(row, int(word & 0xFFu), bytes);
        else
            std::memcpy(row, first, bytes);
    }
}

} // namespace

void TCanvas::FillDevice(const TRect& area, uint32_t word) {
    FillArea([this](int y) { return reinterpret_cast<uint32_t*>(FTarget->scanLine(y)); }, area.Left,
             area.Right, area.Top, area.Bottom, word);
}

uint32_t* TCanvas::WordAt(int x, int y) const {
    if (!FTarget || !PtInRect(FClip, Point(x, y)))
        return nullptr;
    if (Scaled()) {
        // The first device pixel of the layout pixel stands for it.
        const int px = ToDevicePixels(x + FOrigin.X), py = ToDevicePixels(y + FOrigin.Y);
        if (px < 0 || py < 0 || px >= FTarget->width() || py >= FTarget->height())
            return nullptr;
        return reinterpret_cast<uint32_t*>(FTarget->scanLine(py)) + px;
    }
    const int px = x + FOrigin.X;
    const int py = y + FOrigin.Y;
    if (px < 0 || py < 0 || px >= FTarget->width() || py >= FTarget->height())
        return nullptr;
    return reinterpret_cast<uint32_t*>(FTarget->scanLine(py)) + px;
}

void TCanvas::PutWord(int x, int y, uint32_t word) {
    if (Scaled()) {
        FillDevice(DeviceDrawable(Rect(x, y, x + 1, y + 1)), word);
        return;
    }
    if (uint32_t* p = WordAt(x, y))
        *p = word;
}

int64_t TCanvas::PixelWord(int x, int y) const {
    const uint32_t* p = WordAt(x, y);
    return p ? static_cast<int64_t>(*p) : -1;
}

TColor TCanvas::Pixel(int x, int y) const {
    const uint32_t* p = WordAt(x, y);
    return p ? PixelToColor(*p) : -1;
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    PutWord(x, y, ColorToPixel(color));
}

// Every shape is a set of pixels whose centres pass an inside test. The
// outline is the inside pixels with a 4-neighbour outside, so it is one
// pixel wide and never leaves the shape's bounds.
void TCanvas::FillShape(const TRect& bounds, const Inside& inside) {
    if (bounds.IsEmpty() || !FTarget)
        return;
    if (Scaled()) {
        FillShapeScaled(bounds, inside);
        return;
    }
    const bool outline = Pen.Style != psClear;
    const bool fill = Brush.Style != bsClear;
    const uint32_t penWord = ColorToPixel(Pen.Color);
    const uint32_t brushWord = ColorToPixel(Brush.Color);
    auto in = [&](int x, int y) {
        return x >= bounds.Left && x < bounds.Right && y >= bounds.Top && y < bounds.Bottom &&
               inside(x + 0.5, y + 0.5);
    };
    const TRect area = Drawable(bounds);
    for (int y = area.Top; y < area.Bottom; ++y) {
        uint32_t* row = RowAt(y);
        for (int x = area.Left; x < area.Right; ++x) {
            if (!in(x, y))
                continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            if (outline && edge)
                row[x] = penWord;
            else if (fill)
                row[x] = brushWord;
        }
    }
}

// The same rule at the image's own pixels: a device pixel is inside when its
// centre, taken back to layout coordinates, passes the test, and the outline
// is the inside pixels that have an outside one within the pen's width in
// device pixels, along a row or a column.
void TCanvas::FillShapeScaled(const TRect& bounds, const Inside& inside) {
    const double scale = Scale();
    const bool outline = Pen.Style != psClear;
    const bool fill = Brush.Style != bsClear;
    const uint32_t penWord = ColorToPixel(Pen.Color);
    const uint32_t brushWord = ColorToPixel(Brush.Color);
    const int pen = std::max(1, qRound(std::max(1, Pen.Width) * scale));
    const TRect box = DeviceRect(bounds);
    auto in = [&](int x, int y) {
        return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom &&
               inside((x + 0.5) / scale - FOrigin.X, (y + 0.5) / scale - FOrigin.Y);
    };
    const TRect area = DeviceDrawable(bounds);
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(FTarget->scanLine(y));
        for (int x = area.Left; x < area.Right; ++x) {
            if (!in(x, y))
                continue;
            bool edge = false;
            for (int d = 1; d <= pen && !edge; ++d)
                edge = !in(x - d, y) || !in(x + d, y) || !in(x, y - d) || !in(x, y + d);
            if (outline && edge)
                row[x] = penWord;
            else if (fill)
                row[x] = brushWord;
        }
    }
}

static TRect Normalized(int x1, int y1, int x2, int y2) {
    return TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    FillShape(Normalized(x1, y1, x2, y2), [](double, double) { return true; });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const TRect b = Normalized(x1, y1, x2, y2);
    const double cx = (b.Left + b.Right) / 2.0, cy = (b.Top + b.Bottom) / 2.0;
    const double rx = b.Width() / 2.0, ry = b.Height() / 2.0;
    FillShape(b, [=](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h) {
    const TRect b = Normalized(x1, y1, x2, y2);
    const double rx = std::min(std::abs(w), b.Width()) / 2.0;
    const double ry = std::min(std::abs(h), b.Height()) / 2.0;
    FillShape(b, [=](double x, double y) {
        if (rx <= 0 || ry <= 0)
            return true;
        // Inside the corner zones the corner ellipse decides.
        double ex = 0, ey = 0;
        if (x < b.Left + rx)
            ex = b.Left + rx;
        else if (x > b.Right - rx)
            ex = b.Right - rx;
        else
            return true;
        if (y < b.Top + ry)
            ey = b.Top + ry;
        else if (y > b.Bottom - ry)
            ey = b.Bottom - ry;
        else
            return true;
        const double dx = (x - ex) / rx, dy = (y - ey) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

// Every paint of a form fills its whole background through here, so the
// area is cut once and filled by rows (see FillArea).
void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style == bsClear)
        return;
    if (Scaled()) {
        FillDevice(DeviceDrawable(rect), ColorToPixel(Brush.Color));
        return;
    }
    const TRect area = Drawable(rect);
    if (area.Right <= area.Left)
        return; // wholly beside the clip: no row has anything to fill
    FillArea([this](int y) { return RowAt(y); }, area.Left, area.Right, area.Top, area.Bottom,
             ColorToPixel(Brush.Color));
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = Point(x, y);
}

// A line leaves out its last point, as GDI's does.
void TCanvas::LineTo(int x, int y) {
    const uint32_t word = ColorToPixel(Pen.Color);
    int x0 = FPenPos.X, y0 = FPenPos.Y;
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    while (!(x0 == x && y0 == y)) {
        const bool dash = Pen.Style == psDash && (step / 6) % 2 == 1;
        if (Pen.Style != psClear && !dash)
            PutWord(x0, y0, word);
        ++step;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    FPenPos = Point(x, y);
}

void TCanvas::TextOut(int x, int y, const String& text) {
    TextRect(FClip, x, y, text);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const String& text) {
    if (!FTarget)
        return;
    QPainter p(FTarget);
    p.translate(FOrigin.X, FOrigin.Y);
    const TRect c = IntersectRect(rect, FClip);
    if (c.IsEmpty())
        return;
    p.setClipRect(ToQRect(c));
    p.setFont(ToQFont(Font));
    if (Brush.Style != bsClear)
        p.fillRect(ToQRect(c), ToQColor(Brush.Color));
    p.setPen(ToQColor(Font.Color()));
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

void TCanvas::DrawText(const TRect& rect, const String& text, TAlignment alignment,
                       TTextLayout layout, bool wordWrap) {
    if (!FTarget)
        return;
    const TRect c = IntersectRect(rect, FClip);
    if (c.IsEmpty())
        return;
    QPainter p(FTarget);
    p.translate(FOrigin.X, FOrigin.Y);
    p.setClipRect(ToQRect(c));
    p.setFont(ToQFont(Font));
    p.setPen(ToQColor(Font.Color()));
    int flags = ToQtAlignment(alignment, layout);
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    String shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p.drawText(ToQRect(rect), flags, shown);
}

int TCanvas::TextWidth(const String& text) const {
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(text);
}

int TCanvas::WrappedTextHeight(int width, const String& text) const {
    String shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QFontMetrics(ToQFont(Font))
        .boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, shown)
        .height();
}

int TCanvas::TextHeight(const String&) const {
    return QFontMetrics(ToQFont(Font)).height();
}

// Copies a block of words one to one: rows at a time, after clipping both
// sides, so that the board's photograph and the highlight looks cost little
// more than a memory copy.
void TCanvas::CopyWords(int x, int y, int width, int height, const TCanvas* source, int sx,
                        int sy) {
    if (!FTarget || !source->FTarget)
        return;
    if (Scaled() || source->Scaled()) {
        CopyDevice(Rect(x, y, x + width, y + height), source,
                   Rect(sx, sy, sx + width, sy + height));
        return;
    }
    // Clip against the destination's clip rectangle and the source's, in
    // logical coordinates, then against both images.
    int left = std::max({x, FClip.Left, x + source->FClip.Left - sx});
    int top = std::max({y, FClip.Top, y + source->FClip.Top - sy});
    int right = std::min({x + width, FClip.Right, x + source->FClip.Right - sx});
    int bottom = std::min({y + height, FClip.Bottom, y + source->FClip.Bottom - sy});
    left = std::max({left, -FOrigin.X, -source->FOrigin.X - sx + x});
    top = std::max({top, -FOrigin.Y, -source->FOrigin.Y - sy + y});
    right = std::min({right, FTarget->width() - FOrigin.X,
                      source->FTarget->width() - source->FOrigin.X - sx + x});
    bottom = std::min({bottom, FTarget->height() - FOrigin.Y,
                       source->FTarget->height() - source->FOrigin.Y - sy + y});
    if (right <= left || bottom <= top)
        return;
    const size_t bytes = size_t(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        const int srow = row - y + sy + source->FOrigin.Y;
        const int scol = left - x + sx + source->FOrigin.X;
        const auto* from =
            reinterpret_cast<const uint32_t*>(source->FTarget->constScanLine(srow)) + scol;
        auto* to =
            reinterpret_cast<uint32_t*>(FTarget->scanLine(row + FOrigin.Y)) + left + FOrigin.X;
        std::memmove(to, from, bytes);
    }
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    if (!source || dest.IsEmpty() || sourceRect.IsEmpty())
        return;
    if (Scaled() || source->Scaled()) {
        CopyDevice(dest, source, sourceRect);
        return;
    }
    if (dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
        CopyWords(dest.Left, dest.Top, dest.Width(), dest.Height(), source, sourceRect.Left,
                  sourceRect.Top);
        return;
    }
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        const int sy = sourceRect.Top + (y - dest.Top) * sourceRect.Height() / dest.Height();
        for (int x = dest.Left; x < dest.Right; ++x) {
            const int sx = sourceRect.Left + (x - dest.Left) * sourceRect.Width() / dest.Width();
            if (const uint32_t* s = source->WordAt(sx, sy))
                PutWord(x, y, *s);
        }
    }
}

void TCanvas::CopyDevice(const TRect& dest, const TCanvas* source, const TRect& sourceRect) {
    if (!FTarget || !source->FTarget)
        return;
    const TRect to = DeviceRect(dest);
    const TRect from = source->DeviceRect(sourceRect);
    const TRect area = DeviceDrawable(dest);
    const TRect readable = source->DeviceDrawable(source->FClip);
    if (to.IsEmpty() || from.IsEmpty())
        return;
    // Sizes that differ by rounding alone (a fractional ratio at another
    // offset) copy one to one; anything else is scaled.
    const bool same = std::abs(to.Width() - from.Width()) <= 1 &&
                      std::abs(to.Height() - from.Height()) <= 1 &&
                      std::abs(Scale() - source->Scale()) < 1e-9;
    const bool exact = to.Width() == from.Width() && to.Height() == from.Height();
    if (same || exact) {
        // One to one: the readable columns are one run per row, copied as a
        // block. Pixel by pixel, the photograph alone cost more at start-up
        // on a scale-2 screen than anything else the program does; as rows
        // it costs a memory copy, as it does at one pixel per pixel.
        const int shift = from.Left - to.Left;
        const int left = std::max(area.Left, readable.Left - shift);
        const int right = std::min(area.Right, readable.Right - shift);
        if (right <= left)
            return;
        for (int y = area.Top; y < area.Bottom; ++y) {
            const int sy = from.Top + (y - to.Top);
            if (sy < readable.Top || sy >= readable.Bottom)
                continue;
            const auto* in = reinterpret_cast<const uint32_t*>(source->FTarget->constScanLine(sy));
            auto* out = reinterpret_cast<uint32_t*>(FTarget->scanLine(y));
            std::memmove(out + left, in + left + shift, size_t(right - left) * 4);
        }
        return;
    }
    for (int y = area.Top; y < area.Bottom; ++y) {
        const int sy = from.Top + int(int64_t(y - to.Top) * from.Height() / to.Height());
        if (sy < readable.Top || sy >= readable.Bottom)
            continue;
        const auto* in = reinterpret_cast<const uint32_t*>(source->FTarget->constScanLine(sy));
        auto* out = reinterpret_cast<uint32_t*>(FTarget->scanLine(y));
        for (int x = area.Left; x < area.Right; ++x) {
            const int sx = from.Left + int(int64_t(x - to.Left) * from.Width() / to.Width());
            if (sx >= readable.Left && sx < readable.Right)
                out[x] = in[sx];
        }
    }
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (graphic && !graphic->Empty())
        graphic->Draw(this, rect);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (graphic)
        StretchDraw(Rect(x, y, x + graphic->Width(), y + graphic->Height()), graphic);
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, Cardinal) {
    if (!dest || !source || !dest->FTarget || !source->FTarget)
        return false;
    dest->CopyWords(x, y, width, height, source, sx, sy);
    return true;
}
