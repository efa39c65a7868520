#pragma once

// The drawing surface of the card photograph: the picture's size and density,
// colours, deterministic noise, signed distances, and the supersampled canvas
// and masks that every part of the scene paints into.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardphoto {

// The picture's size in layout pixels, and the supersampling factor used
// while drawing. All drawing code works in layout-pixel coordinates. The
// picture is written at a density of 1 (600 x 270) or 2 (1200 x 540, for
// screens with two device pixels per layout pixel): the same scene, sampled
// finer. The canvas holds SS samples per written pixel, so that edges come out
// anti-aliased after the box-filter downsample.
constexpr int W = 600;
constexpr int H = 270;
constexpr int SS = 3;
extern int Density;
// Samples per layout pixel, and the canvas size in samples; set by main.
extern int Fine;
extern int HW;
extern int HH;

struct TRgb {
    float r = 0, g = 0, b = 0;
};
TRgb operator+(TRgb a, TRgb b);
TRgb operator*(TRgb a, float k);
TRgb Mix(TRgb a, TRgb b, float t);

float Clampf(float v, float lo, float hi);
float Smoothstep(float e0, float e1, float x);

// ---------------------------------------------------------------------------
// Deterministic randomness. A xorshift generator for sequences and an integer
// hash for position-based noise, so the output never depends on the platform's
// standard library random engines.

class TRng {
public:
    explicit TRng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    float Uniform() { return float(Next() >> 40) / float(1 << 24); }
    // Sum of four uniforms is close enough to a normal distribution for grain.
    float Gauss() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.f) * 1.7320508f; }

private:
    uint64_t s_;
};

uint32_t Hash32(uint32_t x);
float Hash2(int x, int y, uint32_t seed);
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves);

// ---------------------------------------------------------------------------
// Signed distance helpers, in final-pixel units. Negative means inside.

float SdBox(float x, float y, float x0, float y0, float x1, float y1, float r = 0);
float SdCircle(float x, float y, float cx, float cy, float r);
float SdSegment(float x, float y, float ax, float ay, float bx, float by);
// Coverage of one canvas sample from a signed distance: one sample-width ramp.
float Cover(float sd);

// Bevel shading for a box seen from above with light from the top left: the
// top and left rims catch light, the bottom and right rims fall into shade.
float Bevel(float x, float y, float x0, float y0, float x1, float y1, float width, float k);

// ---------------------------------------------------------------------------
// Canvas and single-channel masks at supersampled resolution.

// While true, drawing calls only record where exposed copper (pads, vias)
// lies, without painting. The scene is walked once this way before the board
// is painted so that the ground pour can keep its clearance around every pad.
extern bool DryRun;

// Visits every sample of the fine canvas inside a final-pixel box, with its
// index and its centre in final-pixel coordinates.
template <class Visit> void ForEachSample(float x0, float y0, float x1, float y1, Visit&& visit) {
    int ix0 = std::max(0, int(std::floor(x0 * Fine))),
        ix1 = std::min(HW, int(std::ceil(x1 * Fine)));
    int iy0 = std::max(0, int(std::floor(y0 * Fine))),
        iy1 = std::min(HH, int(std::ceil(y1 * Fine)));
    for (int iy = iy0; iy < iy1; ++iy) {
        float fy = (float(iy) + 0.5f) / Fine;
        for (int ix = ix0; ix < ix1; ++ix)
            visit(size_t(iy) * HW + size_t(ix), (float(ix) + 0.5f) / Fine, fy);
    }
}

struct TCanvas {
    std::vector<TRgb> px;
    void Allocate() { px.assign(size_t(HW) * HH, TRgb{}); }

    // Visits every sample inside the given final-pixel box, asks cov() how much
    // of it the shape covers and col() what colour it has there, and blends.
    template <class Cov, class Col>
    void Paint(float x0, float y0, float x1, float y1, Cov&& cov, Col&& col) {
        if (DryRun)
            return;
        ForEachSample(x0, y0, x1, y1, [&](size_t at, float fx, float fy) {
            float a = cov(fx, fy);
            if (a <= 0)
                return;
            TRgb& d = px[at];
            d = Mix(d, col(fx, fy), std::min(a, 1.f));
        });
    }
};

struct TMask {
    std::vector<float> m;
    void Allocate() { m.assign(size_t(HW) * HH, 0.f); }

    template <class Cov> void Add(float x0, float y0, float x1, float y1, Cov&& cov) {
        ForEachSample(x0, y0, x1, y1, [&](size_t at, float fx, float fy) {
            float& v = m[at];
            v = std::max(v, Clampf(cov(fx, fy), 0.f, 1.f));
        });
    }
    float At(float fx, float fy) const {
        int ix = std::clamp(int(fx * Fine), 0, HW - 1), iy = std::clamp(int(fy * Fine), 0, HH - 1);
        return m[size_t(iy) * HW + size_t(ix)];
    }
    void Rect(float x0, float y0, float x1, float y1) {
        Add(x0 - 1, y0 - 1, x1 + 1, y1 + 1,
            [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1)); });
    }
    void Disc(float cx, float cy, float r) {
        Add(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
            [&](float x, float y) { return Cover(SdCircle(x, y, cx, cy, r)); });
    }
    void Ring(float cx, float cy, float r, float w) {
        Add(cx - r - w - 1, cy - r - w - 1, cx + r + w + 1, cy + r + w + 1, [&](float x, float y) {
            return Cover(std::fabs(SdCircle(x, y, cx, cy, r)) - w * 0.5f);
        });
    }
    void Segment(float ax, float ay, float bx, float by, float w) {
        float m0 = w + 1;
        Add(std::min(ax, bx) - m0, std::min(ay, by) - m0, std::max(ax, bx) + m0,
            std::max(ay, by) + m0,
            [&](float x, float y) { return Cover(SdSegment(x, y, ax, ay, bx, by) - w * 0.5f); });
    }
    void Outline(float x0, float y0, float x1, float y1, float w) {
        Segment(x0, y0, x1, y0, w);
        Segment(x1, y0, x1, y1, w);
        Segment(x1, y1, x0, y1, w);
        Segment(x0, y1, x0, y0, w);
    }
};

// ---------------------------------------------------------------------------
// Board-wide layers. Copper lies under the solder mask and shows through as a
// lighter green; silk is printed on top of the mask.

extern TMask Copper;
extern TMask Pads;
extern TMask Silk;
extern TCanvas Canvas;

} // namespace cardphoto
