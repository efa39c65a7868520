// The glowing ring of a board highlight, mixed into the photograph's
// pixels. The arithmetic is exact to the bit: the looks, the setup sheet's
// photograph and the tests' worked pixels all come from it.
//
// The blend runs once per look at a highlight's first paint (and on hover
// for the other two), over every pixel of the control at the screen's
// resolution, so its cost shows at start-up on a dense screen. Per pixel
// it is cheap only where it can be: each row is split into the runs that
// need no radius test at all (outside the ellipse, inside the inner disc)
// and the band, and the band's arithmetic is done in double wherever that
// is provably the same to the bit as the extended sums it stands for.

#include "BoardHighlight.h"
#include "RingChannel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace ringchannel;

// The ring's shape, in fractions of the highlight's half-axes. The ring's
// share of a pixel rises in a band from none at radius 0.75 to the whole
// strength at its crest, 0.875, and falls back to none at the ellipse's
// edge: a slope of 8 either side of the crest. Inside the inner disc of
// radius 0.77 every pixel gets the share the band has there,
// 1 - (0.875 - 0.77) * 8 = 0.16: a faint wash of the ring's colour.
constexpr float CrestRadius = 0.875f;
constexpr float BandSlope = 8.0f;
constexpr double InnerRadiusSquared = 0.5929; // 0.77 squared
constexpr float InnerShare = 0.16f;

// The squared radius r2 is float(x^2 + y^2) with the sum rounded to
// extended precision first, which is how the looks are defined. Every other
// value below is a single-precision float rounded once from its exact value:
// the sums behind them are exact in the types they are taken in (the
// reasons are given where each is taken), and the channel mixes round the
// exact sum to an integer, halves to even.

// One ring colour mixed into pixel words; the fourth byte is kept.
class RingMix {
public:
    RingMix(TColor color, float strength) : FQuick(RingWord(color)) {
        const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
        // Indexed by the channel's place in a pixel word: blue, green, red.
        FRing[0] = (c >> 16) & 0xFF;
        FRing[1] = (c >> 8) & 0xFF;
        FRing[2] = c & 0xFF;
        // Inside the inner disc every pixel gets the same share of the ring,
        // so each channel there is a table of its 256 values. 0.16f times a
        // float is exact in double, so this rounds once. A grey word carries
        // one value in all three channels: one mix fills that value's entry
        // in each table.
        const float l = static_cast<float>(static_cast<double>(InnerShare) * strength);
        if (QuickApplies(l)) {
            for (uint32_t v = 0; v < 256; ++v) {
                const uint32_t mixed = FQuick.Mix(v * 0x010101u, l);
                for (int k = 0; k < 3; ++k)
                    FInner[k][v] = mixed & (0xFFu << (8 * k));
            }
        } else {
            for (int k = 0; k < 3; ++k)
                for (uint32_t v = 0; v < 256; ++v)
                    FInner[k][v] = MixExact(v, RestOf(l), FRing[k], l) << (8 * k);
        }
    }

    uint32_t Inner(uint32_t p) const {
        return (p & 0xFF000000u) | FInner[2][(p >> 16) & 0xFF] | FInner[1][(p >> 8) & 0xFF] |
               FInner[0][p & 0xFF];
    }

    uint32_t Mix(uint32_t p, float l) const {
        if (QuickApplies(l)) [[likely]]
            return FQuick.Mix(p, l);
        return MixExactly(p, l);
    }

private:
    // Out of line, so that the band's loop neither splits the word into
    // channels nor loads the extended registers on the chance of it.
    [[gnu::noinline]] uint32_t MixExactly(uint32_t p, float l) const {
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const float m = RestOf(l);
        return (p & 0xFF000000u) | (MixExact(r, m, FRing[2], l) << 16) |
               (MixExact(g, m, FRing[1], l) << 8) | MixExact(b, m, FRing[0], l);
    }

    // The colour as a pixel word holds it: red, green, blue from the top.
    static uint32_t RingWord(TColor color) {
        const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }

    QuickRing FQuick;
    uint32_t FRing[3];
    // Each channel's mixed values already in their place in a word.
    uint32_t FInner[3][256];
};

// The ring's share at a squared radius in the band outside the inner disc;
// the bright look turns the crest white (its fourth byte 0) and falls off
// from there. All of it is exact in float: in the band s lies in
// [0.77, 1], within a factor two of the crest, so s - 0.875 is exact
// (Sterbenz) and a multiple of 2^-24; times 8 it is a multiple of 2^-21
// under one, and so are 1 minus it, twice that, and 2 minus that: 21 bits
// at most, which a float holds.
float BandShare(float r2, bool bright, uint32_t& p) {
    // A float's square root rounded once to float equals the one taken in a
    // wider type and then rounded, so this needs no extended precision.
    const float s = std::sqrt(r2);
    float h = 1.0f - std::fabs(s - CrestRadius) * BandSlope;
    if (bright) {
        h *= 2.0f;
        if (h > 1.0f) {
            p = 0x00FFFFFF;
            h = 2.0f - h;
        }
    }
    return h;
}

// x * x for each column, x running from -1 across the highlight, exact in
// extended precision, where r2's sums are taken.
std::vector<long double> SquaredSteps(int count, float step) {
    std::vector<long double> squares(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const float x = static_cast<float>(static_cast<long double>(i) * step - 1.0L);
        squares[size_t(i)] = static_cast<long double>(x) * x;
    }
    return squares;
}

// The least index in [low, high] where holds is true, for a test that is
// false and then true over the range and true at high, walked to from a
// guess. The ends move a column or two from one row to the next, so the
// walk from the last row's end takes a few steps whose branches the
// processor predicts, where a binary search pays a mispredicted branch at
// every halving.
template <class Test> size_t FirstWhere(size_t low, size_t high, size_t guess, Test holds) {
    size_t at = std::clamp(guess, low, high);
    if (holds(at)) {
        while (at > low && holds(at - 1))
            --at;
    } else {
        do
            ++at;
        while (!holds(at));
    }
    return at;
}

// The greatest index in [low, high] where holds is true, for a test that
// is true and then false over the range and true at low, walked to from a
// guess.
template <class Test> size_t LastWhere(size_t low, size_t high, size_t guess, Test holds) {
    size_t at = std::clamp(guess, low, high);
    if (holds(at)) {
        while (at < high && holds(at + 1))
            ++at;
    } else {
        do
            --at;
        while (!holds(at));
    }
    return at;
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
    // The columns' x rise with the column (each is the rounding of a rising
    // value), so their squares fall up to the least one and rise after it,
    // and a row's r2 = float(x^2 + y^2) does the same. "Inside the ellipse"
    // and "inside the inner disc" therefore each hold on one run of columns
    // around that column, whose ends are found from the last row's: only the
    // band between the two runs needs the radius per pixel.
    const size_t centre = size_t(std::min_element(xx.begin(), xx.end()) - xx.begin());
    const size_t last = size_t(A);
    size_t first = centre, end = centre + 1, innerFirst = centre, innerEnd = centre + 1;
    for (int row = 0; row <= B; ++row) {
        const long double y2 = yy[size_t(row)];
        const auto radius2 = [&](size_t column) { return static_cast<float>(xx[column] + y2); };
        const auto inside = [&](size_t column) { return radius2(column) < 1.0f; };
        const auto inner = [&](size_t column) {
            return static_cast<double>(radius2(column)) < InnerRadiusSquared;
        };
        if (!inside(centre))
            continue;
        auto* line = static_cast<uint32_t*>(image->ScanLine(row));
        const auto band = [&](size_t from, size_t to) {
            for (size_t column = from; column < to; ++column) {
                uint32_t p = line[column];
                const float h = BandShare(radius2(column), bright, p);
                // h times a float is exact in double: rounded once.
                line[column] = ring.Mix(p, static_cast<float>(static_cast<double>(h) * strength));
            }
        };
        first = FirstWhere(0, centre, first, inside);
        end = LastWhere(centre, last, end - 1, inside) + 1;
        if (!inner(centre)) {
            band(first, end);
            continue;
        }
        innerFirst = FirstWhere(first, centre, innerFirst, inner);
        innerEnd = LastWhere(centre, end - 1, innerEnd - 1, inner) + 1;
        band(first, innerFirst);
        for (size_t column = innerFirst; column < innerEnd; ++column)
            line[column] = ring.Inner(line[column]);
        band(innerEnd, end);
    }
}
