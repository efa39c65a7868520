// The glowing ring of a board highlight, mixed into the photograph's
// pixels. The arithmetic is exact to the bit: the looks, the setup sheet's
// photograph and the tests' worked pixels all come from it.

#include "BoardHighlight.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The ring's shape, in fractions of the highlight's half-axes. The ring's
// share of a pixel rises in a band from none at radius 0.75 to the whole
// strength at its crest, 0.875, and falls back to none at the ellipse's
// edge: a slope of 8 either side of the crest. Inside the inner disc of
// radius 0.77 every pixel gets the share the band has there,
// 1 - (0.875 - 0.77) * 8 = 0.16: a faint wash of the ring's colour.
// Each constant keeps the type its sums are taken in.
constexpr long double CrestRadius = 0.875L;
constexpr long double BandSlope = 8.0L;
constexpr double InnerRadiusSquared = 0.5929; // 0.77 squared
constexpr float InnerShare = 0.16f;

// Every named value below is a single-precision float rounded once when it
// is formed; the sums behind them are taken in extended precision first, and
// the channel mixes go straight from extended precision to an integer,
// halves to even.

// value * m + ring * l, rounded to a whole number halves to even and cut to
// a byte. Adding 1.5 * 2^63 leaves no bits below the unit, so the sum rounds
// in the current mode, as rintl does, without the call.
uint32_t MixChannel(uint32_t value, float m, long double ring, float l) {
    const long double v = static_cast<long double>(value) * m + ring * l;
    constexpr long double Round = 0x1.8p63L;
    const long double whole = v + Round;
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little) {
        // The x87 format keeps its 64 significand bits first; the low ones
        // are now the whole number, read without a slow conversion.
        uint64_t significand;
        std::memcpy(&significand, &whole, sizeof significand);
        return static_cast<uint32_t>(significand) & 0xFF;
    } else {
        return static_cast<uint32_t>(static_cast<int64_t>(whole - Round)) & 0xFF;
    }
}

// One ring colour mixed into pixel words; the fourth byte is kept.
class RingMix {
public:
    RingMix(TColor color, float strength) {
        const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
        // Indexed by the channel's place in a pixel word: blue, green, red.
        FRing[0] = static_cast<long double>((c >> 16) & 0xFF);
        FRing[1] = static_cast<long double>((c >> 8) & 0xFF);
        FRing[2] = static_cast<long double>(c & 0xFF);
        // Inside the inner disc every pixel gets the same share of the ring,
        // so each channel there is a table of its 256 values.
        FInnerL = static_cast<float>(static_cast<long double>(InnerShare) * strength);
        const float m = static_cast<float>(1.0L - FInnerL);
        for (int k = 0; k < 3; ++k)
            for (uint32_t v = 0; v < 256; ++v)
                FInner[k][v] = static_cast<uint8_t>(MixChannel(v, m, FRing[k], FInnerL));
    }

    uint32_t Inner(uint32_t p) const {
        return (p & 0xFF000000u) | (uint32_t(FInner[2][(p >> 16) & 0xFF]) << 16) |
               (uint32_t(FInner[1][(p >> 8) & 0xFF]) << 8) | FInner[0][p & 0xFF];
    }

    uint32_t Mix(uint32_t p, float l) const {
        const float m = static_cast<float>(1.0L - l);
        return (p & 0xFF000000u) | (MixChannel((p >> 16) & 0xFF, m, FRing[2], l) << 16) |
               (MixChannel((p >> 8) & 0xFF, m, FRing[1], l) << 8) |
               MixChannel(p & 0xFF, m, FRing[0], l);
    }

private:
    long double FRing[3];
    float FInnerL;
    uint8_t FInner[3][256];
};

// The ring's share at a squared radius in the band outside the inner disc;
// the bright look turns the crest white (its fourth byte 0) and falls off
// from there.
float BandShare(float r2, bool bright, uint32_t& p) {
    // A float's square root rounded once to float equals the one taken in a
    // wider type and then rounded, so this needs no extended precision.
    const float s = std::sqrt(r2);
    float h =
        static_cast<float>(1.0L - std::fabs(static_cast<long double>(s) - CrestRadius) * BandSlope);
    if (bright) {
        h = static_cast<float>(static_cast<long double>(h) * 2.0L);
        if (h > 1.0f) {
            p = 0x00FFFFFF;
            h = static_cast<float>(2.0L - h);
        }
    }
    return h;
}

// x * x for each column, x running from -1 across the highlight.
std::vector<long double> SquaredSteps(int count, float step) {
    std::vector<long double> squares(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const float x = static_cast<float>(static_cast<long double>(i) * step - 1.0L);
        squares[size_t(i)] = static_cast<long double>(x) * x;
    }
    return squares;
}

} // namespace

void TBoardHighlight::BlendRing(TBitmap* image, int A, int B, float strength, TColor color,
                                bool bright) {
    // A highlight one pixel wide or high has no ring to draw: the scale
    // would divide by zero. It shows the photograph as it is.
    if (A <= 0 || B <= 0 || image->DeviceWidth() <= A || image->DeviceHeight() <= B)
        return;
    const RingMix ring(color, strength);
    const std::vector<long double> xx = SquaredSteps(A, static_cast<float>(2.0L / A));
    const std::vector<long double> yy = SquaredSteps(B, static_cast<float>(2.0L / B));
    for (int row = 0; row <= B; ++row) {
        auto* line = static_cast<uint32_t*>(image->ScanLine(row));
        for (int column = 0; column <= A; ++column) {
            const float r2 = static_cast<float>(xx[size_t(column)] + yy[size_t(row)]);
            if (r2 >= 1.0f)
                continue;
            uint32_t p = line[column];
            if (static_cast<double>(r2) < InnerRadiusSquared) {
                line[column] = ring.Inner(p);
                continue;
            }
            const float h = BandShare(r2, bright, p);
            line[column] = ring.Mix(p, static_cast<float>(static_cast<long double>(h) * strength));
        }
    }
}
