// The blend takes short cuts (runs of columns without a radius test, the
// channel mix in double) that must give the very bytes of the plain
// per-pixel blend in extended precision. These checks hold the two side by
// side: channel by channel over every value, ring colour and a table of
// shares, and whole images over shapes, strengths, colours and looks.

#include "BoardTestSupport.h"
#include "SetupCtrls/board/RingChannel.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace ringchannel;
using cases::PrintTo;

// The shares the quick mix must get right: its bounds and their
// neighbours, halves (which make ties), the inner disc's shares of the
// three looks, and a spread of others; and some outside its range, which
// must not claim to apply.
std::vector<float> Shares() {
    std::vector<float> shares = {QuickLow,
                                 std::nextafter(QuickLow, 1.0f),
                                 QuickHigh,
                                 std::nextafter(QuickHigh, 0.0f),
                                 0x1p-12f,
                                 1.0f - 0x1p-12f,
                                 0.5f,
                                 std::nextafter(0.5f, 0.0f),
                                 std::nextafter(0.5f, 1.0f),
                                 0.25f,
                                 0.75f,
                                 0.125f,
                                 0.04f,
                                 0.08f,
                                 0.12f,
                                 0.16f,
                                 1.0f / 3.0f,
                                 0.1f,
                                 0.9f,
                                 0.999f};
    // A spread over the range, each a different run of low bits.
    uint32_t state = 12345;
    for (int i = 0; i < 60; ++i) {
        state = state * 1664525u + 1013904223u;
        shares.push_back(QuickLow + (QuickHigh - QuickLow) * float(state >> 8) * 0x1p-24f);
    }
    return shares;
}

// Three different channels from one byte, so that each channel of a word
// meets every value and every ring colour.
uint32_t Spread(uint32_t v) {
    return ((v ^ 0x5A) << 16) | ((255 - v) << 8) | v;
}

TEST(RingChannel, QuickMixGivesTheExtendedByteForEveryValueAndRing) {
    for (float l : Shares()) {
        ASSERT_TRUE(QuickApplies(l)) << l;
        ASSERT_EQ(QuickRestOf(l), RestOf(l)) << l;
        const float m = RestOf(l);
        for (uint32_t ring = 0; ring < 256; ++ring) {
            const uint32_t ringWord = Spread(ring);
            const QuickRing quick(ringWord);
            for (uint32_t value = 0; value < 256; ++value) {
                ASSERT_EQ(MixQuick(value, m, ring, l), MixExact(value, m, ring, l))
                    << "value " << value << " ring " << ring << " share " << l;
                const uint32_t word = (value << 24) | Spread(value);
                uint32_t exact = value << 24;
                for (int shift : {0, 8, 16})
                    exact |= MixExact((word >> shift) & 0xFF, m, (ringWord >> shift) & 0xFF, l)
                             << shift;
                ASSERT_EQ(quick.Mix(word, l), exact) << "word " << std::hex << word << " ring "
                                                     << ringWord << std::dec << " share " << l;
            }
        }
    }
}

TEST(RingChannel, SharesOutsideTheExactRangeTakeTheExtendedMix) {
    for (float l : {0.0f, std::nextafter(QuickLow, 0.0f), std::nextafter(QuickHigh, 1.0f), 1.0f,
                    1.5f, -0.25f, std::nanf("")})
        EXPECT_FALSE(QuickApplies(l)) << l;
}

// The blend as it is defined: per pixel, every sum in extended precision.
void PlainBlend(TBitmap* image, int A, int B, float strength, TColor color, bool bright) {
    if (A <= 0 || B <= 0 || image->DeviceWidth() <= A || image->DeviceHeight() <= B)
        return;
    const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
    const long double ringColor[3] = {static_cast<long double>((c >> 16) & 0xFF),
                                      static_cast<long double>((c >> 8) & 0xFF),
                                      static_cast<long double>(c & 0xFF)};
    const auto mix = [&](uint32_t p, float l) {
        const float m = static_cast<float>(1.0L - l);
        return (p & 0xFF000000u) | (MixExact((p >> 16) & 0xFF, m, ringColor[2], l) << 16) |
               (MixExact((p >> 8) & 0xFF, m, ringColor[1], l) << 8) |
               MixExact(p & 0xFF, m, ringColor[0], l);
    };
    const auto squares = [](int count) {
        const float step = static_cast<float>(2.0L / count);
        std::vector<long double> out(size_t(count) + 1);
        for (int i = 0; i <= count; ++i) {
            const float x = static_cast<float>(static_cast<long double>(i) * step - 1.0L);
            out[size_t(i)] = static_cast<long double>(x) * x;
        }
        return out;
    };
    const std::vector<long double> xx = squares(A), yy = squares(B);
    const float innerL = static_cast<float>(static_cast<long double>(0.16f) * strength);
    for (int row = 0; row <= B; ++row) {
        auto* line = static_cast<uint32_t*>(image->ScanLine(row));
        for (int column = 0; column <= A; ++column) {
            const float r2 = static_cast<float>(xx[size_t(column)] + yy[size_t(row)]);
            if (r2 >= 1.0f)
                continue;
            uint32_t p = line[column];
            if (static_cast<double>(r2) < 0.5929) {
                line[column] = mix(p, innerL);
                continue;
            }
            const float s = std::sqrt(r2);
            float h =
                static_cast<float>(1.0L - std::fabs(static_cast<long double>(s) - 0.875L) * 8.0L);
            if (bright) {
                h = static_cast<float>(static_cast<long double>(h) * 2.0L);
                if (h > 1.0f) {
                    p = 0x00FFFFFF;
                    h = static_cast<float>(2.0L - h);
                }
            }
            line[column] = mix(p, static_cast<float>(static_cast<long double>(h) * strength));
        }
    }
}

// Words of every channel value, the fourth byte included, from a fixed seed.
void FillVaried(TBitmap& bitmap, int width, int height, uint32_t seed) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint32_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = seed;
        }
    }
}

struct Shape {
    const char* name;
    int width;
    int height;
    int A; // the ellipse's extent, at most width - 1
    int B;
};

class RingBlendShapeTest : public testing::TestWithParam<Shape> {};

TEST_P(RingBlendShapeTest, EqualsThePlainBlendEverywhere) {
    const Shape& shape = GetParam();
    const TColor colors[] = {clBlue, clRed, clYellow, TColor(0x3C8D2F), clWhite};
    const float strengths[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.3f, 0.0f, 1.5f};
    uint32_t seed = 1;
    for (TColor color : colors) {
        for (float strength : strengths) {
            for (bool bright : {false, true}) {
                TBitmap quick, plain;
                FillVaried(quick, shape.width, shape.height, ++seed);
                FillVaried(plain, shape.width, shape.height, seed);
                TBoardHighlight::BlendRing(&quick, shape.A, shape.B, strength, color, bright);
                PlainBlend(&plain, shape.A, shape.B, strength, color, bright);
                for (int y = 0; y < shape.height; ++y)
                    for (int x = 0; x < shape.width; ++x)
                        ASSERT_EQ(WordAt(quick, x, y), WordAt(plain, x, y))
                            << "at " << x << "," << y << " colour " << std::hex << color << std::dec
                            << " strength " << strength << " bright " << bright;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RingBlendShapeTest,
    testing::Values(Shape{"Worked", 33, 193, 32, 192}, Shape{"Square", 65, 65, 64, 64},
                    Shape{"EvenSquare", 64, 64, 63, 63}, Shape{"Wide", 151, 37, 150, 36},
                    Shape{"AtScaleTwo", 130, 146, 129, 145}, Shape{"Tiny", 2, 2, 1, 1},
                    Shape{"ThreeByThree", 3, 3, 2, 2}, Shape{"Thin", 3, 120, 2, 119},
                    Shape{"SmallerThanTheImage", 80, 60, 51, 40},
                    Shape{"OneRowHigh", 40, 2, 39, 1}),
    RowName());

} // namespace
