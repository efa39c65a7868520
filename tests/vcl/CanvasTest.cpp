// The canvas must draw exactly as the drawing code expects from GDI:
// right and bottom edges outside, a clear pen without outline, a one-pixel
// solid outline, and raw 32-bit words that keep their fourth byte.

#include "common/CaseNames.h"
#include "vcl/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

using cases::PrintTo;

// The three colours differ from one another, so a pixel read back tells whether the pen, the brush
// or neither reached it. The checks compare for equality, so an outline blended with its
// surroundings would not pass as either colour.
constexpr TColor PenColor = clBlack;
constexpr TColor BrushColor = clRed;
constexpr TColor Background = clWhite;

// The background comes from FillRect itself, so a broken fill shows up in nearly every test that
// starts here. The solid style is set explicitly because a clear brush would leave the bitmap
// unfilled, as ClearBrushFillsNothing shows.
TBitmap MakeBitmap(int width, int height, TColor fill) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush.Color = fill;
    bitmap.Canvas()->Brush.Style = bsSolid;
    bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

// The smallest rectangle that holds every pixel that is not the background.
std::optional<TRect> PaintedBounds(TCanvas* canvas, int width, int height) {
    // Stays empty when every pixel is the background, so callers have to check it before reading
    // the rectangle. A shape painted in the background colour would go unnoticed in the same way.
    std::optional<TRect> box;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (canvas->Pixel(x, y) == Background)
                continue;
            // The first painted pixel starts a box of one pixel, and later ones only widen it.
            // With (3, 2) and (14, 12) as the extreme pixels the result is Rect(3, 2, 15, 13):
            // right and bottom lie one past the last painted pixel, as in the rectangles given to
            // the canvas.
            if (!box)
                box = Rect(x, y, x + 1, y + 1);
            box->Left = std::min(box->Left, x);
            box->Top = std::min(box->Top, y);
            box->Right = std::max(box->Right, x + 1);
            box->Bottom = std::max(box->Bottom, y + 1);
        }
    }
    return box;
}

enum class Shape { Rectangle, RoundRect, Ellipse };

struct ShapeCase {
    const char* name;
    Shape shape;
    TPenStyle pen;
    TBrushStyle brush;
};

class CanvasShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(CanvasShapeTest, CoversItsBoundsWithRightAndBottomOutside) {
    const ShapeCase& c = GetParam();
    TBitmap bitmap = MakeBitmap(20, 16, Background);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Color = PenColor;
    canvas->Pen.Style = c.pen;
    canvas->Brush.Color = BrushColor;
    canvas->Brush.Style = c.brush;
    // Leaves free background on all four sides of the 20 by 16 bitmap, so paint that strays over
    // any edge enlarges the measured box instead of being cut off by the image.
    const TRect bounds = Rect(3, 2, 15, 13);
    switch (c.shape) {
    case Shape::Rectangle:
        canvas->Rectangle(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        break;
    case Shape::RoundRect:
        canvas->RoundRect(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom, 4, 4);
        break;
    case Shape::Ellipse:
        canvas->Ellipse(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        break;
    }

    const auto painted = PaintedBounds(canvas, 20, 16);
    // Has to stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(painted.has_value());
    EXPECT_EQ(*painted, bounds);

    // For these bounds midY is (2 + 13) / 2 = 7 and midX is (3 + 15) / 2 = 9. The edge checks run
    // along this row and column, where even the ellipse and the rounded rectangle touch their
    // bounds.
    const int midY = (bounds.Top + bounds.Bottom) / 2;
    const int midX = (bounds.Left + bounds.Right) / 2;
    const TColor inside = c.brush == bsClear ? Background : BrushColor;
    EXPECT_EQ(canvas->Pixel(midX, midY), inside) << "centre";
    // This branch expects the brush colour right up to the edges, which holds because each
    // clear-pen row in the table has a solid brush. A row with both clear would paint nothing and
    // already fail at the has_value check.
    if (c.pen == psClear) {
        EXPECT_EQ(canvas->Pixel(bounds.Left, midY), BrushColor) << "no outline on the left edge";
        EXPECT_EQ(canvas->Pixel(bounds.Right - 1, midY), BrushColor)
            << "no outline on the right edge";
        // Searches the whole bitmap, not only the edges, so a stray pen pixel in a corner or
        // outside the bounds is found too.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_NE(canvas->Pixel(x, y), PenColor) << "pen pixel at " << x << "," << y;
    } else {
        // One pixel of outline, then the inside.
        EXPECT_EQ(canvas->Pixel(bounds.Left, midY), PenColor);
        // The neighbour of the edge pixel must already be the inside, which limits the outline to
        // exactly one pixel. On the right the outline is column 14 and the inside ends at column
        // 13.
        EXPECT_EQ(canvas->Pixel(bounds.Left + 1, midY), inside);
        EXPECT_EQ(canvas->Pixel(bounds.Right - 1, midY), PenColor);
        EXPECT_EQ(canvas->Pixel(bounds.Right - 2, midY), inside);
        EXPECT_EQ(canvas->Pixel(midX, bounds.Top), PenColor);
        EXPECT_EQ(canvas->Pixel(midX, bounds.Top + 1), inside);
        EXPECT_EQ(canvas->Pixel(midX, bounds.Bottom - 1), PenColor);
        EXPECT_EQ(canvas->Pixel(midX, bounds.Bottom - 2), inside);
    }
    // Only the rectangle has its corners.
    const TColor corner = canvas->Pixel(bounds.Left, bounds.Top);
    // The rectangle's corner is only required to differ from the background, because it has the
    // pen colour in the solid-pen rows and the brush colour in the clear-pen row.
    if (c.shape == Shape::Rectangle)
        EXPECT_NE(corner, Background);
    else
        EXPECT_EQ(corner, Background);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CanvasShapeTest,
    testing::Values(ShapeCase{"RectangleSolid", Shape::Rectangle, psSolid, bsSolid},
                    ShapeCase{"RectangleClearPen", Shape::Rectangle, psClear, bsSolid},
                    ShapeCase{"RectangleClearBrush", Shape::Rectangle, psSolid, bsClear},
                    ShapeCase{"RoundRectSolid", Shape::RoundRect, psSolid, bsSolid},
                    ShapeCase{"RoundRectClearPen", Shape::RoundRect, psClear, bsSolid},
                    ShapeCase{"RoundRectClearBrush", Shape::RoundRect, psSolid, bsClear},
                    ShapeCase{"EllipseSolid", Shape::Ellipse, psSolid, bsSolid},
                    ShapeCase{"EllipseClearPen", Shape::Ellipse, psClear, bsSolid},
                    ShapeCase{"EllipseClearBrush", Shape::Ellipse, psSolid, bsClear}),
    RowName());

TEST(Canvas, SmallRectangleMatchesPixelForPixel) {
    TBitmap bitmap = MakeBitmap(6, 5, Background);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Color = PenColor;
    canvas->Brush.Color = BrushColor;
    // Covers columns 1 to 4 and rows 1 to 3, which leaves an inside of just two pixels in row 2.
    // The pen and brush styles are not set, so the picture also depends on both being solid by
    // default.
    canvas->Rectangle(1, 1, 5, 4);
    const char* expected[] = {
        "......", ".####.", ".#rr#.", ".####.", "......",
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const char want = expected[y][x];
            const TColor color = want == '#' ? PenColor : want == 'r' ? BrushColor : Background;
            EXPECT_EQ(canvas->Pixel(x, y), color) << "at " << x << "," << y;
        }
    }
}

TEST(Canvas, AttachedCanvasHonoursOriginAndClip) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(0u);
    TCanvas canvas;
    // The clip is given in the canvas's own coordinates, relative to the origin. Six by five
    // pixels from (5, 4) are device columns 5 to 10 and rows 4 to 8, the range that inClip spells
    // out below.
    canvas.Attach(&image, Point(5, 4), Rect(0, 0, 6, 5));
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = clRed;
    canvas.Rectangle(-3, -3, 30, 30);

    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inClip = x >= 5 && x < 11 && y >= 4 && y < 9;
            // The mask drops the fourth byte, so this loop checks colour only; the raw words are
            // checked further down.
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, inClip ? 0xFF0000u : 0u)
                << "at " << x << "," << y;
        }
    }

    canvas.SetPixel(0, 0, clBlue);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(image.constScanLine(4))[5], 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(0, 0), clBlue);
    // Outside the clip nothing is drawn or read.
    canvas.SetPixel(6, 0, clBlue);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(image.constScanLine(4))[11], 0u);
    // Column 6 is the first one right of the clip although the image goes on there, so the clip
    // alone must refuse the read. The answer for a pixel that cannot be read is -1.
    EXPECT_EQ(canvas.PixelWord(6, 0), -1);
    EXPECT_EQ(canvas.PixelWord(-1, 0), -1);
}

// A fill is cut to the clip rectangle and to the image, whichever is
// smaller on each side, and leaves every other word as it was.
struct FillCase {
    const char* name;
    // The device position of the canvas's (0, 0); clip and fill below are both measured from it.
    TPoint origin;
    TRect clip;
    TRect fill;
};

class CanvasFill : public testing::TestWithParam<FillCase> {};

TEST_P(CanvasFill, FillsExactlyTheDrawableWords) {
    const FillCase& c = GetParam();
    constexpr int Side = 12;
    // Has bits set in all four bytes, so a fill that touches only part of a neighbouring word is
    // noticed as well.
    constexpr uint32_t Untouched = 0x5A123456u;
    QImage image(Side, Side, QImage::Format_ARGB32);
    image.fill(Untouched);
    TCanvas canvas;
    canvas.Attach(&image, c.origin, c.clip);
    canvas.Brush.Color = clRed;
    canvas.FillRect(c.fill);

    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Maps each device pixel back into canvas coordinates, so the expectation is worked
            // out pixel by pixel, independently of how FillRect cuts its rectangle. In
            // OffsetOrigin the fill covers x from -3 to 2 and, after the clip, y from -4 to 1,
            // which are device columns 2 to 7 and rows 0 to 5.
            const TPoint logical = Point(x - c.origin.X, y - c.origin.Y);
            const bool filled = PtInRect(c.clip, logical) && PtInRect(c.fill, logical);
            EXPECT_EQ(reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x],
                      filled ? ColorToPixel(clRed) : Untouched)
                << "at " << x << "," << y;
        }
    }
}

// In Reversed the right and bottom lie before the left and top. PtInRect holds for no point of
// such a rectangle, so the fill must neither swap the sides nor write anything.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasFill,
    testing::Values(
        FillCase{"Inside", Point(0, 0), Rect(0, 0, 12, 12), Rect(2, 3, 7, 5)},
        FillCase{"CutByClip", Point(0, 0), Rect(3, 2, 8, 9), Rect(0, 0, 12, 12)},
        FillCase{"CutByImage", Point(0, 0), Rect(-20, -20, 40, 40), Rect(-5, 8, 30, 30)},
        FillCase{"OffsetOrigin", Point(5, 4), Rect(-5, -4, 7, 8), Rect(-3, -9, 3, 2)},
        FillCase{"OffsetPastImage", Point(5, 4), Rect(-9, -9, 20, 20), Rect(4, -9, 20, 3)},
        FillCase{"Reversed", Point(0, 0), Rect(0, 0, 12, 12), Rect(7, 7, 2, 2)},
        FillCase{"OutsideClip", Point(0, 0), Rect(0, 0, 4, 4), Rect(5, 5, 9, 9)},
        // beside the clip, level with it: rows to visit, but nothing in them
        FillCase{"BesideClip", Point(0, 0), Rect(0, 0, 4, 12), Rect(6, 2, 9, 8)}),
    RowName());

TEST(Canvas, ClearBrushFillsNothing) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(0x11223344u);
    TCanvas canvas;
    canvas.Attach(&image, Point(0, 0), Rect(0, 0, 4, 4));
    canvas.Brush.Style = bsClear;
    canvas.FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(canvas.PixelWord(2, 2), 0x11223344);
}

TEST(Canvas, BitBltCopiesWholeWordsFourthByteIncluded) {
    TBitmap source = MakeBitmap(3, 3, clBlack);
    for (int y = 0; y < 3; ++y) {
        auto* row = static_cast<uint32_t*>(source.ScanLine(y));
        // Numbers the nine words 1 to 9 and spreads the number over the three colour bytes without
        // a carry. Pixel (1, 0) is number 2 and becomes 0x7F020406, so a copy from the wrong place
        // gives a wrong word.
        for (int x = 0; x < 3; ++x)
            row[x] = 0x7F000000u | uint32_t(y * 3 + x + 1) * 0x010203u;
    }
    TBitmap dest = MakeBitmap(5, 5, Background);
    const uint32_t white = ColorToPixel(Background);

    EXPECT_TRUE(
        BitBlt(dest.Canvas()->Handle(), 1, 2, 2, 2, source.Canvas()->Handle(), 1, 0, SRCCOPY));

    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool copied = x >= 1 && x < 3 && y >= 2 && y < 4;
            // Destination (1, 2) takes source (1, 0).
            const int64_t want = copied ? source.Canvas()->PixelWord(1 + (x - 1), y - 2) : white;
            EXPECT_EQ(dest.Canvas()->PixelWord(x, y), want) << "at " << x << "," << y;
        }
    }
    // Checked against a constant, because the loop reads both sides through PixelWord and would
    // still agree if the fourth byte were lost in both.
    EXPECT_EQ(dest.Canvas()->PixelWord(1, 2) >> 24, 0x7F);
}

TEST(Canvas, CopyRectCopiesAndScales) {
    TBitmap source = MakeBitmap(2, 2, clBlack);
    // Each word has its own fourth byte, so the checks below also show that CopyRect carries it
    // along.
    const uint32_t words[2][2] = {{0x11000001u, 0x22000002u}, {0x33000003u, 0x44000004u}};
    for (int y = 0; y < 2; ++y)
        std::memcpy(source.ScanLine(y), words[y], sizeof words[y]);

    TBitmap same = MakeBitmap(6, 6, Background);
    // Source and destination are both two by two, so words go across one to one. Pixel (5, 5) lies
    // just past the excluded right and bottom edges and must stay background.
    same.Canvas()->CopyRect(Rect(3, 3, 5, 5), source.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(same.Canvas()->PixelWord(3, 3), 0x11000001);
    EXPECT_EQ(same.Canvas()->PixelWord(4, 3), 0x22000002);
    EXPECT_EQ(same.Canvas()->PixelWord(3, 4), 0x33000003);
    EXPECT_EQ(same.Canvas()->PixelWord(4, 4), 0x44000004);
    EXPECT_EQ(same.Canvas()->PixelWord(5, 5), ColorToPixel(Background));

    TBitmap doubled = MakeBitmap(4, 4, Background);
    // Doubling repeats each source word in a block of two by two without blending. Pixel (3, 1)
    // takes words[0][1], which is 0x22000002.
    doubled.Canvas()->CopyRect(Rect(0, 0, 4, 4), source.Canvas(), Rect(0, 0, 2, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(doubled.Canvas()->PixelWord(x, y), words[y / 2][x / 2])
                << "at " << x << "," << y;
}

TEST(Bitmap, ScanLineHoldsBlueGreenRedFourth) {
    TBitmap bitmap = MakeBitmap(4, 2, clBlack);
    bitmap.Canvas()->SetPixel(2, 1, TColor(0x332211)); // red 0x11, green 0x22, blue 0x33
    // Steps to pixel 2 at four bytes a pixel. Blue comes first because the word is stored with its
    // lowest byte in front.
    const auto* bytes = static_cast<const uint8_t*>(bitmap.ScanLine(1)) + 2 * 4;
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x11);
    EXPECT_EQ(bytes[3], 0x00);

    // A word written through the row reads back whole, as $AARRGGBB.
    static_cast<uint32_t*>(bitmap.ScanLine(0))[1] = 0x80AABBCCu;
    EXPECT_EQ(bitmap.Canvas()->PixelWord(1, 0), 0x80AABBCC);
    EXPECT_EQ(bitmap.Canvas()->Pixel(1, 0), TColor(0xCCBBAA));

    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphic);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
}

TEST(Bitmap, SetSizeKeepsTheOverlap) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<uint32_t*>(bitmap.ScanLine(y))[x] =
                0x01000000u * uint32_t(y + 1) + uint32_t(x + 1);

    // Narrower and taller at once: columns are dropped while rows are added. Old rows must keep
    // their place although the row length changes, and rows 3 and 4 must come up as zero. The word
    // at column 1 of row 2 is still 0x03000002.
    bitmap.SetSize(2, 5);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 2; ++x) {
            const uint32_t want = y < 3 ? 0x01000000u * uint32_t(y + 1) + uint32_t(x + 1) : 0u;
            EXPECT_EQ(static_cast<uint32_t*>(bitmap.ScanLine(y))[x], want)
                << "at " << x << "," << y;
        }
    }
    // The canvas follows the new size.
    bitmap.Canvas()->SetPixel(1, 4, clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixel(1, 4), clRed);
    // Column 2 existed before the resize, so a canvas still holding the old bounds would not
    // answer -1.
    EXPECT_EQ(bitmap.Canvas()->PixelWord(2, 0), -1);
}

} // namespace
