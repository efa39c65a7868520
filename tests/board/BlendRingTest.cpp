// The ring's worked values: a highlight 33 x 193 (A = 32, B = 192) over a
// pixel of red 200, checked in row 96, both on a bare bitmap and through a
// highlight painted over a board image.

#include "BoardTestSupport.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

namespace {

using cases::PrintTo;

enum class Look { Normal, Lit, Bright };

const char* LookName(Look look) {
    return look == Look::Normal ? "normal" : look == Look::Lit ? "lit" : "bright";
}

constexpr int RingWidth = 33;
constexpr int RingHeight = 193;
constexpr int Row = 96;
// A fourth byte that the blend must keep.
constexpr uint32_t Fourth = 0x5Au << 24;

// Blends one look of a highlight type over the worked background, with the
// colour and strength that the type gives a highlight.
TBitmap& Blend(TBitmap& bitmap, THighlightType type, Look look) {
    TBoardHighlight highlight(nullptr);
    highlight.SetHighlightType(type);
    const float strength = look == Look::Normal ? highlight.NormalStrength()
                           : look == Look::Lit  ? highlight.LitStrength()
                                                : highlight.BrightStrength();
    FillWords(bitmap, RingWidth, RingHeight, Fourth | WorkedBackground);
    TBoardHighlight::BlendRing(&bitmap, RingWidth - 1, RingHeight - 1, strength,
                               highlight.RingColor(), look == Look::Bright);
    return bitmap;
}

struct WorkedValue {
    const char* name;
    THighlightType type;
    Look look;
    int column;
    Channels expected;
};

class BlendRingWorkedValueTest : public testing::TestWithParam<WorkedValue> {};

TEST_P(BlendRingWorkedValueTest, MatchesTheWorkedPixel) {
    const WorkedValue& c = GetParam();
    TBitmap bitmap;
    Blend(bitmap, c.type, c.look);
    EXPECT_EQ(ChannelsOf(WordAt(bitmap, c.column, Row)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BlendRingWorkedValueTest,
    testing::Values(
        WorkedValue{"SettingsNormalPeak", htSettings, Look::Normal, 2, {228, 128, 0, 0x5A}},
        WorkedValue{"SettingsLitPeak", htSettings, Look::Lit, 2, {241, 191, 0, 0x5A}},
        // The white core loses the fourth byte: white is written whole.
        WorkedValue{"SettingsBrightPeakIsWhite", htSettings, Look::Bright, 2, {255, 255, 255, 0}},
        WorkedValue{"OptionsNormalPeak", htOptions, Look::Normal, 2, {150, 0, 64, 0x5A}},
        WorkedValue{"CalibrationLitPeak", htCalibration, Look::Lit, 2, {241, 0, 0, 0x5A}},
        // h doubles to exactly 1 there, which is not above 1: pure ring colour.
        WorkedValue{
            "SettingsBrightBandEdgeIsYellow", htSettings, Look::Bright, 3, {255, 255, 0, 0x5A}},
        WorkedValue{"SettingsNormalCentre", htSettings, Look::Normal, 16, {204, 20, 0, 0x5A}},
        // The inner tint is not doubled in the bright look.
        WorkedValue{"SettingsBrightCentre", htSettings, Look::Bright, 16, {209, 41, 0, 0x5A}}),
    RowName());

// Pixels on or outside the inscribed ellipse (r2 >= 1) keep their word.
TEST(BlendRing, LeavesTheEllipseEdgeAndOutsideUnchanged) {
    const int onEdge[][2] = {{0, 0},   {32, 0},   {0, 192}, {32, 192},
                             {0, Row}, {32, Row}, {16, 0},  {16, 192}};
    for (THighlightType type : {htOptions, htSettings, htCalibration}) {
        for (Look look : {Look::Normal, Look::Lit, Look::Bright}) {
            TBitmap bitmap;
            Blend(bitmap, type, look);
            for (const auto& p : onEdge)
                EXPECT_EQ(WordAt(bitmap, p[0], p[1]), Fourth | WorkedBackground)
                    << "type " << int(type) << " " << LookName(look) << " at " << p[0] << ","
                    << p[1];
            // Just inside the edge the ring shows.
            EXPECT_NE(WordAt(bitmap, 1, Row), Fourth | WorkedBackground) << LookName(look);
        }
    }
}

TEST(BlendRing, KeepsTheFourthByteOutsideTheWhiteCore) {
    for (Look look : {Look::Normal, Look::Lit}) {
        TBitmap bitmap;
        Blend(bitmap, htSettings, look);
        for (int y = 0; y < RingHeight; ++y)
            for (int x = 0; x < RingWidth; ++x)
                ASSERT_EQ(WordAt(bitmap, x, y) >> 24, 0x5Au)
                    << LookName(look) << " at " << x << "," << y;
    }
}

TEST(BlendRing, HighlightOnePixelWideLeavesTheImageAlone) {
    TBitmap bitmap;
    FillWords(bitmap, 1, 20, Fourth | WorkedBackground);
    TBoardHighlight::BlendRing(&bitmap, 0, 19, 1.0f, clYellow, true);
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(WordAt(bitmap, 0, y), Fourth | WorkedBackground);
}

// The same values through painting: a board image with a solid picture and
// a highlight on it, painted into an image as the window would show it.
class PaintedRingTest : public testing::Test {
protected:
    void SetUp() override {
        board.SetAutoSize(true);
        SetSolidPicture(board, 100, 240, WorkedBackground);
        highlight = new TStateHighlight(&board);
        highlight->SetBounds(Left, Top, RingWidth, RingHeight);
        highlight->SetParent(&board);
        image = QImage(board.Width(), board.Height(), QImage::Format_ARGB32);
        image.fill(0u);
    }

    Channels PaintedAt(int column) {
        board.PaintTo(image);
        return ChannelsOf(WordAt(image, Left + column, Top + Row));
    }

    static constexpr int Left = 10;
    static constexpr int Top = 20;
    TBoardImage board{nullptr};
    TStateHighlight* highlight = nullptr;
    QImage image;
};

TEST_F(PaintedRingTest, FirstPaintRendersTheLooksFromThePictureUnderneath) {
    ASSERT_EQ(board.Width(), 100);
    EXPECT_FALSE(highlight->Prepared());
    EXPECT_EQ(PaintedAt(2), (Channels{228, 128, 0, 0}));
    EXPECT_TRUE(highlight->Prepared());
    EXPECT_EQ(PaintedAt(16), (Channels{204, 20, 0, 0}));
    EXPECT_EQ(PaintedAt(0), (Channels{200, 0, 0, 0}));
    // Beside the highlight the picture shows as it is.
    EXPECT_EQ(ChannelsOf(WordAt(image, 5, 5)), (Channels{200, 0, 0, 0}));
    EXPECT_EQ(ChannelsOf(WordAt(image, Left + RingWidth, Top + Row)), (Channels{200, 0, 0, 0}));
}

struct FlagCase {
    const char* name;
    bool lit;
    bool popupActive;
    Look shown;
    Channels peak;
};

class PaintedLookTest : public PaintedRingTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(PaintedLookTest, FlagsChooseTheLook) {
    const FlagCase& c = GetParam();
    PaintedAt(2); // the first paint renders the looks
    highlight->SetLit(c.lit);
    highlight->SetPopupActive(c.popupActive);
    TBitmap* expected = c.shown == Look::Normal ? highlight->NormalImage()
                        : c.shown == Look::Lit  ? highlight->LitImage()
                                                : highlight->BrightImage();
    EXPECT_EQ(highlight->CurrentImage(), expected);
    EXPECT_EQ(PaintedAt(2), c.peak);
    // The whole control is a copy of the chosen look.
    for (int y = 0; y < RingHeight; ++y)
        for (int x = 0; x < RingWidth; ++x)
            ASSERT_EQ(WordAt(image, Left + x, Top + y), WordAt(*expected, x, y))
                << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PaintedLookTest,
    testing::Values(FlagCase{"Neither", false, false, Look::Normal, {228, 128, 0, 0}},
                    FlagCase{"LitOnly", true, false, Look::Lit, {241, 191, 0, 0}},
                    FlagCase{"PopupActiveOnly", false, true, Look::Lit, {241, 191, 0, 0}},
                    FlagCase{"Both", true, true, Look::Bright, {255, 255, 255, 0}}),
    RowName());

TEST_F(PaintedRingTest, LaterTypeChangeKeepsTheFirstLooksAtRunTime) {
    PaintedAt(2);
    highlight->SetHighlightType(htOptions);
    EXPECT_EQ(PaintedAt(2), (Channels{228, 128, 0, 0}));
}

TEST_F(PaintedRingTest, InsideADesignerTheNewTypeShowsAtOnce) {
    highlight->SetDesigning(true);
    PaintedAt(2);
    highlight->SetHighlightType(htOptions);
    EXPECT_EQ(PaintedAt(2), (Channels{150, 0, 64, 0}));
}

} // namespace
