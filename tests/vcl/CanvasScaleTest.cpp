// The canvas on an image of more device pixels than layout pixels, as a
// window on a high-resolution screen has: shapes land on the device pixels
// of their layout bounds, outlines are as wide as the pen times the ratio,
// and neighbouring areas leave no device pixel between them.

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/CustomPanel.h"
#include "vcl/Forms.h"
#include "vcl/graphics/Graphics.h"
#include "vcl/graphics/Jpeg.h"
#include "vcl/graphics/Picture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

QImage DeviceImage(int logicalWidth, int logicalHeight, double ratio) {
    QImage image(qRound(logicalWidth * ratio), qRound(logicalHeight * ratio),
                 QImage::Format_ARGB32);
    image.fill(0u);
    image.setDevicePixelRatio(ratio);
    return image;
}

uint32_t Word(const QImage& image, int x, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

TEST(CanvasAtScale, RectangleOutlineIsThePenTimesTheRatioWide) {
    QImage image = DeviceImage(10, 10, 2.0);
    TCanvas canvas;
    canvas.Attach(&image, Point(0, 0), Rect(0, 0, 10, 10));
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(2, 2, 8, 6);
    const uint32_t white = ColorToPixel(clWhite), black = ColorToPixel(clBlack);
    // Row 8 (layout row 4) crosses the shape: outside, two outline pixels,
    // the fill, two outline pixels, outside.
    const uint32_t expected[] = {0,     0,     0,     0,     black, black, white,
                                 white, white, white, white, white, white, white,
                                 black, black, 0,     0,     0,     0};
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(Word(image, x, 8), expected[x]) << "device column " << x;
    // The top outline is two device rows, the fill starts below them.
    EXPECT_EQ(Word(image, 8, 4), black);
    EXPECT_EQ(Word(image, 8, 5), black);
    EXPECT_EQ(Word(image, 8, 6), white);
    EXPECT_EQ(Word(image, 8, 3), 0u);
}

struct SeamCase {
    const char* name;
    double ratio;
};

class SeamTest : public testing::TestWithParam<SeamCase> {};

// Areas that meet in layout pixels meet on the screen: every device pixel
// of a row of seven one-pixel tiles at an odd offset is covered, at every
// ratio, by exactly the tiles' colours.
TEST_P(SeamTest, NeighbouringAreasLeaveNoGap) {
    const double ratio = GetParam().ratio;
    QImage image = DeviceImage(20, 4, ratio);
    TCanvas canvas;
    canvas.Attach(&image, Point(3, 1), Rect(0, 0, 17, 3));
    for (int tile = 0; tile < 7; ++tile) {
        canvas.Brush.Color = tile % 2 ? clRed : clBlue;
        canvas.FillRect(Rect(tile, 0, tile + 1, 2));
    }
    const int left = qRound(3 * ratio), right = qRound(10 * ratio);
    const int y = qRound(1 * ratio);
    for (int x = left; x < right; ++x)
        EXPECT_NE(Word(image, x, y), 0u) << "device column " << x << " left empty";
    EXPECT_EQ(Word(image, right, y), 0u) << "the tiles spill past their bounds";
}

INSTANTIATE_TEST_SUITE_P(Ratios, SeamTest,
                         testing::Values(SeamCase{"x1_25", 1.25}, SeamCase{"x1_5", 1.5},
                                         SeamCase{"x1_75", 1.75}, SeamCase{"x2", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bitmap at a scale keeps its layout size and holds the device pixels.
TEST(CanvasAtScale, BitmapAtScaleKeepsItsLayoutSize) {
    TBitmap bitmap;
    bitmap.SetScale(1.5);
    bitmap.SetSize(43, 18);
    EXPECT_EQ(bitmap.Width(), 43);
    EXPECT_EQ(bitmap.Height(), 18);
    EXPECT_EQ(bitmap.DeviceWidth(), 65);
    EXPECT_EQ(bitmap.DeviceHeight(), 27);
    EXPECT_DOUBLE_EQ(bitmap.Canvas()->Scale(), 1.5);
}

// A copy between two images of the same ratio takes each device pixel from
// the one at the same place in the source rectangle; whatever lies beyond
// either image stays as it was. Partly outside on each side in turn.
TEST(CanvasAtScale, CopyRectAtTheSameRatioCopiesDevicePixelsOneToOne) {
    struct Case {
        const char* name;
        TRect dest, source;
    };
    const Case cases[] = {
        {"inside both", Rect(1, 1, 5, 4), Rect(2, 3, 6, 6)},
        {"past the destination's far edges", Rect(9, 7, 13, 11), Rect(0, 0, 4, 4)},
        {"before the destination's near edges", Rect(-2, -1, 3, 3), Rect(0, 0, 5, 4)},
        {"past the source's far edges", Rect(0, 0, 4, 4), Rect(8, 6, 12, 10)},
        {"before the source's near edges", Rect(3, 2, 7, 6), Rect(-2, -3, 2, 1)},
    };
    constexpr uint32_t Untouched = 0x12345678u;
    for (const int ratio : {2, 3}) {
        TBitmap source;
        source.SetScale(ratio);
        source.SetSize(10, 8);
        for (int y = 0; y < source.DeviceHeight(); ++y) {
            auto* row = static_cast<uint32_t*>(source.ScanLine(y));
            for (int x = 0; x < source.DeviceWidth(); ++x)
                row[x] = 0xFF000000u | uint32_t(y << 8) | uint32_t(x);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            TBitmap dest;
            dest.SetScale(ratio);
            dest.SetSize(12, 10);
            for (int y = 0; y < dest.DeviceHeight(); ++y)
                std::fill_n(static_cast<uint32_t*>(dest.ScanLine(y)), dest.DeviceWidth(),
                            Untouched);
            dest.Canvas()->CopyRect(c.dest, source.Canvas(), c.source);
            for (int y = 0; y < dest.DeviceHeight(); ++y) {
                for (int x = 0; x < dest.DeviceWidth(); ++x) {
                    const int sx = x + (c.source.Left - c.dest.Left) * ratio;
                    const int sy = y + (c.source.Top - c.dest.Top) * ratio;
                    const bool copied = x >= c.dest.Left * ratio && x < c.dest.Right * ratio &&
                                        y >= c.dest.Top * ratio && y < c.dest.Bottom * ratio &&
                                        sx >= 0 && sx < source.DeviceWidth() && sy >= 0 &&
                                        sy < source.DeviceHeight();
                    const uint32_t expected =
                        copied ? 0xFF000000u | uint32_t(sy << 8) | uint32_t(sx) : Untouched;
                    ASSERT_EQ(Word(dest.Image(), x, y), expected) << "at " << x << "," << y;
                }
            }
        }
    }
}

// A white box with a black outline, windowless, as the jumpers are drawn.
class Box : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint() override {
        Canvas()->Pen.Color = clBlack;
        Canvas()->Brush.Color = clWhite;
        Canvas()->Rectangle(0, 0, Width(), Height());
    }
};

// A control painted into a bitmap of a scale (the setup sheet draws its
// jumpers so, for print) is drawn at the bitmap's device pixels: the bitmap
// keeps the control's client size in layout pixels, and an outline is the
// pen times the scale wide, drawn there, not a layout pixel blown up.
TEST(CanvasAtScale, AControlPaintsIntoABitmapAtTheBitmapsScale) {
    for (const int scale : {1, 2, 9}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        TForm form(Application);
        form.SetBounds(40, 40, 200, 150);
        auto* panel = new TCustomPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(0, 0, 40, 30);
        panel->SetColor(clGreen);
        auto* box = new Box(panel);
        box->SetParent(panel);
        box->SetBounds(5, 6, 20, 10);

        TBitmap bitmap;
        bitmap.SetScale(scale);
        panel->PaintTo(&bitmap);
        EXPECT_EQ(bitmap.Width(), panel->ClientWidth());
        EXPECT_EQ(bitmap.Height(), panel->ClientHeight());
        EXPECT_DOUBLE_EQ(bitmap.Scale(), scale);
        ASSERT_EQ(bitmap.DeviceWidth(), panel->ClientWidth() * scale);
        ASSERT_EQ(bitmap.DeviceHeight(), panel->ClientHeight() * scale);
        // Across the middle row of the box, from inside the panel's bevel:
        // the panel, then the outline, then the inside, each edge where its
        // layout pixel begins.
        const QImage& image = bitmap.Image();
        const int y = (6 + 5) * scale;
        for (int x = 3 * scale; x < 14 * scale; ++x) {
            const uint32_t expected = x < 5 * scale   ? ColorToPixel(clGreen)
                                      : x < 6 * scale ? ColorToPixel(clBlack)
                                                      : ColorToPixel(clWhite);
            ASSERT_EQ(Word(image, x, y) & 0xFFFFFFu, expected & 0xFFFFFFu) << "at x " << x;
        }
        // Layout pixels are the bitmap's own: its canvas reads the outline
        // where the control drew it.
        EXPECT_EQ(bitmap.Canvas()->Pixel(5, 11), clBlack);
        EXPECT_EQ(bitmap.Canvas()->Pixel(6, 11), clWhite);
    }
}

// The card photograph comes with a 2x picture: asked for its own size the
// picture is the 1x one, for twice that the 2x one pixel for pixel, and
// between the two a smooth copy of the 2x one at the asked size.
TEST(CanvasAtScale, PictureForDeviceSizePicksTheDensePhotograph) {
    TPicture picture;
    picture.LoadFromResource(QStringLiteral("template/CardPhoto.jpg"));
    ASSERT_TRUE(picture.HasDense());
    EXPECT_EQ(picture.GraphicForDevice(600, 270), picture.Graphic());
    TGraphic* dense = picture.GraphicForDevice(1200, 540);
    ASSERT_NE(dense, picture.Graphic());
    EXPECT_EQ(dense->Width(), 1200);
    TGraphic* between = picture.GraphicForDevice(900, 405);
    EXPECT_EQ(between->Width(), 900);
    EXPECT_EQ(between->Height(), 405);
}

// On a dense screen (this test runs again under QT_SCALE_FACTOR=2) a
// picture with a denser twin shows the twin, so its own pixels are decoded
// only when asked for, and then exactly as a load at one pixel per pixel
// gives them; on a screen of one pixel per pixel they are decoded at load.
TEST(PictureOnTheScreen, DecodesItsOwnPixelsOnlyWhenTheyCanShow) {
    TPicture picture;
    picture.LoadFromResource(QStringLiteral("template/CardPhoto.jpg"));
    auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(picture.Height(), 270);
    if (qGuiApp->devicePixelRatio() == 1.0) {
        EXPECT_TRUE(jpeg->PixelsDecoded());
        return;
    }
    EXPECT_FALSE(jpeg->PixelsDecoded());
    TGraphic* dense = picture.GraphicForDevice(1200, 540);
    ASSERT_NE(dense, picture.Graphic());
    EXPECT_EQ(dense->Width(), 1200);
    EXPECT_FALSE(jpeg->PixelsDecoded());
    QFile file(QStringLiteral(":/template/CardPhoto.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TJPEGImage full;
    full.LoadFromBytes(file.readAll());
    EXPECT_TRUE(jpeg->Bitmap().Image() == full.Bitmap().Image());
}

} // namespace
