// make_card_photo.cpp
//
// Draws the picture of the Morvik Tavlen card that the settings utility shows
// behind its jumper overlays, and writes it as a progressive JPEG.
//
// The picture is meant to read as a studio photograph of the component side of
// the card: green solder mask with soft lighting and grain, gold PCI fingers
// with their key notches, the steel bracket with the I/O connector on the left,
// the two port chips, the bus interface chip, resistor arrays, the six
// pull-up/pull-down jumpers and the logic-high voltage header in the top right.
//
// The jumper positions are fixed because the program highlights rectangles of
// this picture: the TBoardHighlight objects of template/MainForm.layout, the
// one place they are written (the tests read them from there). If you move
// anything that belongs to a jumper here, move the matching rectangle in the
// layout too.
//
// Everything is drawn procedurally and all randomness comes from a fixed-seed
// generator, so rerunning the tool produces the same bytes. To rebuild the
// picture, from the repository root:
//
//   g++ -std=c++20 -O2 tools/make_card_photo.cpp -ljpeg -o /tmp/mkphoto
//   /tmp/mkphoto template/CardPhoto.jpg
//   /tmp/mkphoto --2x template/CardPhoto@2x.jpg
//
// The second picture is the same scene at twice the pixels in each direction,
// for high-resolution screens; keep the two in step by writing both.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// jpeglib.h relies on FILE and size_t being declared before it is included.
#include <jpeglib.h>

namespace {

// The picture's size in layout pixels, and the supersampling factor used
// while drawing. All drawing code works in layout-pixel coordinates. The
// picture is written at a density of 1 (600 x 270) or 2 (1200 x 540, for
// screens with two device pixels per layout pixel): the same scene, sampled
// finer. The canvas holds SS samples per written pixel, so that edges come out
// anti-aliased after the box-filter downsample.
constexpr int W = 600;
constexpr int H = 270;
constexpr int SS = 3;
int Density = 1;
// Samples per layout pixel, and the canvas size in samples; set by main.
int Fine = SS;
int HW = W * SS;
int HH = H * SS;

struct TRgb {
    float r = 0, g = 0, b = 0;
};
TRgb operator+(TRgb a, TRgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
TRgb operator*(TRgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
TRgb Mix(TRgb a, TRgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Clampf(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}
float Smoothstep(float e0, float e1, float x) {
    float t = Clampf((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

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

uint32_t Hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Hash2(int x, int y, uint32_t seed) {
    uint32_t h = Hash32(uint32_t(x) * 0x9E3779B1u ^ Hash32(uint32_t(y) + seed * 0x85EBCA6Bu));
    return float(h >> 8) / float(1 << 24);
}
float ValueNoise(float x, float y, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    float a = Hash2(xi, yi, seed), b = Hash2(xi + 1, yi, seed);
    float c = Hash2(xi, yi + 1, seed), d = Hash2(xi + 1, yi + 1, seed);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}
float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---------------------------------------------------------------------------
// Signed distance helpers, in final-pixel units. Negative means inside.

float SdBox(float x, float y, float x0, float y0, float x1, float y1, float r = 0) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float qx = std::fabs(x - cx) - ((x1 - x0) * 0.5f - r);
    float qy = std::fabs(y - cy) - ((y1 - y0) * 0.5f - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}
float SdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
float SdSegment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? Clampf((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(px - dx * t, py - dy * t);
}
// Coverage of one canvas sample from a signed distance: one sample-width ramp.
float Cover(float sd) {
    return Clampf(0.5f - sd * Fine, 0.f, 1.f);
}

// Bevel shading for a box seen from above with light from the top left: the
// top and left rims catch light, the bottom and right rims fall into shade.
float Bevel(float x, float y, float x0, float y0, float x1, float y1, float width, float k) {
    auto e = [&](float d) { return Clampf(1.f - d / width, 0.f, 1.f); };
    return 1.f + k * (0.9f * e(y - y0) + 0.6f * e(x - x0)) -
           k * (0.9f * e(y1 - y) + 0.6f * e(x1 - x));
}

// ---------------------------------------------------------------------------
// Canvas and single-channel masks at supersampled resolution.

// While true, drawing calls only record where exposed copper (pads, vias)
// lies, without painting. The scene is walked once this way before the board
// is painted so that the ground pour can keep its clearance around every pad.
bool DryRun = false;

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
// Pixel fonts. Both are drawn by hand for this tool; rows are top to bottom,
// '#' is ink. The 5x7 face is used for silk legends and chip markings, the
// 3x5 face for the smallest legends where a 5x7 glyph would not fit.

struct TGlyph {
    char c;
    std::array<const char*, 7> rows;
};

constexpr TGlyph Font5x7[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'b', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {'d', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."}},
    {'g', {".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'j', {"...#.", ".....", "..##.", "...#.", "...#.", "#..#.", ".##.."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#"}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'p', {".....", ".....", "####.", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".##.#", "#..##", ".####", "....#", "....#"}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'s', {".....", ".....", ".###.", "#....", ".###.", "....#", "####."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'y', {".....", ".....", "#...#", "#...#", ".####", "....#", ".###."}},
    {'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {"..", "..", "..", "..", "..", "##", "##"}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {':', {"..", "##", "##", "..", "##", "##", ".."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'(', {"..#", ".#.", "#..", "#..", "#..", ".#.", "..#"}},
    {')', {"#..", ".#.", "..#", "..#", "..#", ".#.", "#.."}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

constexpr TGlyph Font3x5[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"###", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'.', {".", ".", ".", ".", "#"}},           {'-', {"...", "...", "###", "...", "..."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {' ', {"..", "..", "..", "..", ".."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}},
};

struct TFont {
    const TGlyph* glyphs;
    size_t count;
    int height;
    const TGlyph* Find(char c) const {
        for (size_t i = 0; i < count; ++i)
            if (glyphs[i].c == c)
                return &glyphs[i];
        return nullptr;
    }
};
constexpr TFont BigFont{Font5x7, std::size(Font5x7), 7};
constexpr TFont TinyFont{Font3x5, std::size(Font3x5), 5};

int TextWidth(const TFont& f, std::string_view s) {
    int w = 0;
    for (char c : s)
        if (const TGlyph* g = f.Find(c))
            w += int(std::strlen(g->rows[0])) + 1;
    return w > 0 ? w - 1 : 0;
}

enum class TDir { Right, Up };

// Calls ink(x0, y0, x1, y1) for every inked font cell. With Dir::Up the text
// runs bottom to top, starting at (x, y) which is then its lower left corner,
// the way board legends are printed along a vertical edge.
template <class Ink>
void ForEachTextCell(const TFont& f, std::string_view s, float x, float y, float scale, TDir dir,
                     Ink&& ink) {
    float pen = 0;
    for (char c : s) {
        const TGlyph* g = f.Find(c);
        if (!g)
            continue;
        int gw = int(std::strlen(g->rows[0]));
        for (int row = 0; row < f.height; ++row)
            for (int col = 0; col < gw; ++col) {
                if (g->rows[size_t(row)][col] != '#')
                    continue;
                float u = pen + float(col) * scale, v = float(row) * scale;
                if (dir == TDir::Right)
                    ink(x + u, y + v, x + u + scale, y + v + scale);
                else
                    ink(x + v, y - u - scale, x + v + scale, y - u);
            }
        pen += float(gw + 1) * scale;
    }
}

// ---------------------------------------------------------------------------
// Board-wide layers. Copper lies under the solder mask and shows through as a
// lighter green; silk is printed on top of the mask.

TMask Copper;
TMask Pads;
TMask Silk;
TCanvas Canvas;

// Large legends are plotted as strokes joining the font cells, with round
// ends, so they look like a silk-screen typeface rather than blocky pixels.
void SilkStrokedText(const TFont& f, std::string_view s, float x, float y, float scale) {
    float pen = 0;
    const float w = scale * 1.05f;
    for (char c : s) {
        const TGlyph* g = f.Find(c);
        if (!g)
            continue;
        int gw = int(std::strlen(g->rows[0]));
        auto ink = [&](int col, int row) {
            return col >= 0 && col < gw && row >= 0 && row < f.height &&
                   g->rows[size_t(row)][col] == '#';
        };
        auto centre = [&](int col, int row) {
            return std::pair<float, float>{x + pen + (float(col) + 0.5f) * scale,
                                           y + (float(row) + 0.5f) * scale};
        };
        for (int row = 0; row < f.height; ++row)
            for (int col = 0; col < gw; ++col) {
                if (!ink(col, row))
                    continue;
                auto [ax, ay] = centre(col, row);
                Silk.Disc(ax, ay, w * 0.5f);
                auto join = [&](int c2, int r2) {
                    auto [bx, by] = centre(c2, r2);
                    Silk.Segment(ax, ay, bx, by, w);
                };
                if (ink(col + 1, row))
                    join(col + 1, row);
                if (ink(col, row + 1))
                    join(col, row + 1);
                if (ink(col + 1, row + 1) && !ink(col + 1, row) && !ink(col, row + 1))
                    join(col + 1, row + 1);
                if (ink(col - 1, row + 1) && !ink(col - 1, row) && !ink(col, row + 1))
                    join(col - 1, row + 1);
            }
        pen += float(gw + 1) * scale;
    }
}

void SilkText(const TFont& f, std::string_view s, float x, float y, float scale = 1,
              TDir dir = TDir::Right) {
    if (scale >= 2 && dir == TDir::Right) {
        SilkStrokedText(f, s, x, y, scale);
        return;
    }
    ForEachTextCell(f, s, x, y, scale, dir, [](float x0, float y0, float x1, float y1) {
        Silk.Add(x0, y0, x1, y1, [&](float px, float py) {
            return (px >= x0 && px < x1 && py >= y0 && py < y1) ? 1.f : 0.f;
        });
    });
}
void SilkTextCentered(const TFont& f, std::string_view s, float cx, float y, float scale = 1) {
    SilkText(f, s, std::round(cx - float(TextWidth(f, s)) * scale * 0.5f), y, scale);
}

// A copper track made of straight segments, width in pixels.
void Track(std::initializer_list<std::pair<float, float>> pts, float w = 1.2f) {
    auto it = pts.begin();
    auto prev = *it;
    for (++it; it != pts.end(); ++it) {
        Copper.Segment(prev.first, prev.second, it->first, it->second, w);
        prev = *it;
    }
}
void Trackv(const std::vector<std::pair<float, float>>& pts, float w = 1.2f) {
    for (size_t i = 1; i < pts.size(); ++i)
        Copper.Segment(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, w);
}

// ---------------------------------------------------------------------------
// Materials.

// Hot-air levelled solder on a pad: silvery with a slightly domed highlight.
TRgb SolderColor(float x, float y, float x0, float y0, float x1, float y1) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x - cx) / std::max(0.5f, (x1 - x0) * 0.5f),
          hy = (y - cy) / std::max(0.5f, (y1 - y0) * 0.5f);
    float dome = 1.f - 0.35f * (hx * hx + hy * hy);
    float glint = std::exp(-((hx + 0.3f) * (hx + 0.3f) + (hy + 0.35f) * (hy + 0.35f)) * 3.f);
    float n = Fbm(x * 1.7f, y * 1.7f, 71, 2) - 0.5f;
    float v = 150.f * dome + 70.f * glint + 24.f * n;
    return {v + 2, v + 2, v - 4};
}
void SolderPad(float x0, float y0, float x1, float y1) {
    if (DryRun) {
        Pads.Rect(x0, y0, x1, y1);
        return;
    }
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.3f)); },
        [&](float x, float y) { return SolderColor(x, y, x0, y0, x1, y1); });
}

// Light falloff across the whole frame, as from a softbox above the top left.
float FrameLight(float x, float y) {
    float g = 1.10f - 0.20f * (x / W) - 0.14f * (y / H);
    float dx = (x - 0.45f * W) / (0.6f * W), dy = (y - 0.45f * H) / (0.75f * H);
    return g * (1.f - 0.2f * (dx * dx + dy * dy));
}

// Every component gets two shadows: a tight contact shadow where it meets the
// board, and a softer one cast away from the light. The callers give the
// cast shadow's offset for a component of their height.
void SoftShadow(float x0, float y0, float x1, float y1, float r, float dx, float dy, float blur,
                float strength) {
    Canvas.Paint(
        x0 - 2, y0 - 2, x1 + 2, y1 + 2,
        [&](float x, float y) {
            return 0.45f *
                   (1.f - Smoothstep(-0.6f, 0.9f, SdBox(x - 0.3f, y - 0.4f, x0, y0, x1, y1, r)));
        },
        [](float, float) {
            return TRgb{4, 10, 6};
        });
    dx *= 1.4f;
    dy *= 1.4f;
    blur *= 1.3f;
    strength = std::min(0.8f, strength * 1.15f);
    Canvas.Paint(
        x0 + dx - 2 * blur - 1, y0 + dy - 2 * blur - 1, x1 + dx + 2 * blur + 1,
        y1 + dy + 2 * blur + 1,
        [&](float x, float y) {
            float sd = SdBox(x - dx, y - dy, x0, y0, x1, y1, r);
            return strength * (1.f - Smoothstep(-blur, blur, sd));
        },
        [](float, float) {
            return TRgb{4, 10, 6};
        });
}

// Moulded black epoxy of an IC package: nearly black, matte, faint texture.
TRgb Epoxy(float x, float y, float shade) {
    float n = Fbm(x * 0.9f, y * 0.9f, 33, 3) - 0.5f;
    // The satin finish still picks up a faint sheen from the softbox.
    float gx = (x - 230.f) / 260.f, gy = (y - 60.f) / 120.f;
    float sheen = 9.f * std::exp(-(gx * gx + gy * gy));
    float v = (27.f + 7.f * n + sheen) * shade;
    return {v, v, v + 1.5f};
}

void ChipMarking(std::string_view s, float x, float y, const TFont& f, TDir dir = TDir::Right,
                 float alpha = 0.6f) {
    ForEachTextCell(f, s, x, y, 1, dir, [&](float x0, float y0, float x1, float y1) {
        Canvas.Paint(
            x0, y0, x1, y1, [&](float, float) { return alpha; },
            [&](float px, float py) {
                float v = 150.f + 18.f * (Hash2(int(px * 7), int(py * 7), 5) - 0.5f);
                return TRgb{v, v, v - 3};
            });
    });
}

// ---------------------------------------------------------------------------
// Board outline.

constexpr float BoardLeft = 23;
constexpr float BoardBottom = 238;
constexpr float TongueLeft = 186;
constexpr float TongueRight = 507;
constexpr float TongueBottom = 263;
constexpr float FingerX0 = 192;
constexpr float FingerPitch = 5;
constexpr float NotchCentre[2] = {251.1f, 441.1f};

float BoardSd(float x, float y) {
    float body = SdBox(x, y, BoardLeft, -20, W + 20, BoardBottom, 1.5f);
    float tongue = SdBox(x, y, TongueLeft, BoardBottom - 10, TongueRight, TongueBottom, 1.5f);
    float sd = std::min(body, tongue);
    for (float nc : NotchCentre)
        sd = std::max(
            sd, -SdBox(x, y, nc - 3.6f, TongueBottom - 13, nc + 3.6f, TongueBottom + 10, 3.6f));
    return sd;
}

bool FingerAt(int pin) {
    return pin != 12 && pin != 13 && pin != 50 && pin != 51;
}
float FingerX(int pin) {
    return FingerX0 + float(pin - 1) * FingerPitch;
}

// ---------------------------------------------------------------------------
// Components. Each draws its own pads, cast shadow and body.

void Resistor0603(float cx, float cy, bool vertical, bool capacitor) {
    float hl = 3.2f, hw = 1.6f; // half length, half width of the body
    float ex = vertical ? hw : hl, ey = vertical ? hl : hw;
    // Pads peek out past the terminations.
    if (vertical) {
        SolderPad(cx - hw - 0.3f, cy - hl - 1.0f, cx + hw + 0.3f, cy - hl + 1.6f);
        SolderPad(cx - hw - 0.3f, cy + hl - 1.6f, cx + hw + 0.3f, cy + hl + 1.0f);
    } else {
        SolderPad(cx - hl - 1.0f, cy - hw - 0.3f, cx - hl + 1.6f, cy + hw + 0.3f);
        SolderPad(cx + hl - 1.6f, cy - hw - 0.3f, cx + hl + 1.0f, cy + hw + 0.3f);
    }
    SoftShadow(cx - ex, cy - ey, cx + ex, cy + ey, 0.5f, 0.8f, 1.0f, 0.8f, 0.45f);
    TRgb body = capacitor ? TRgb{150, 118, 82} : TRgb{24, 24, 26};
    Canvas.Paint(
        cx - ex - 1, cy - ey - 1, cx + ex + 1, cy + ey + 1,
        [&](float x, float y) {
            return Cover(SdBox(x, y, cx - ex, cy - ey, cx + ex, cy + ey, 0.4f));
        },
        [&](float x, float y) {
            float along = vertical ? std::fabs(y - cy) : std::fabs(x - cx);
            float sh = Bevel(x, y, cx - ex, cy - ey, cx + ex, cy + ey, 0.8f, 0.25f);
            if (along > hl - 1.0f) { // tinned end caps
                float v = 175.f * sh + 20.f * (Hash2(int(x * 5), int(y * 5), 9) - 0.5f);
                return TRgb{v, v, v - 5};
            }
            float n = 8.f * (Fbm(x * 2, y * 2, 44, 2) - 0.5f);
            return body * sh + TRgb{n, n, n};
        });
}

// Four-resistor array in an 0612-style body, standing vertically, with four
// terminations down each long side.
void ResistorArray(float cx, float cy) {
    float x0 = cx - 3, x1 = cx + 3, y0 = cy - 6.5f, y1 = cy + 6.5f;
    for (int i = 0; i < 4; ++i) {
        float py = y0 + 1.6f + float(i) * 3.3f;
        SolderPad(x0 - 2.6f, py - 0.9f, x0 + 0.8f, py + 0.9f);
        SolderPad(x1 - 0.8f, py - 0.9f, x1 + 2.6f, py + 0.9f);
    }
    SoftShadow(x0, y0, x1, y1, 0.5f, 1.0f, 1.2f, 1.0f, 0.5f);
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.4f)); },
        [&](float x, float y) {
            float sh = Bevel(x, y, x0, y0, x1, y1, 1.0f, 0.3f);
            float rel = x - x0;
            bool term = rel < 0.9f || rel > 5.1f;
            float ly = std::fmod(y - y0 - 0.2f, 3.3f);
            if (term && ly < 1.8f) {
                float v = 170.f * sh;
                return TRgb{v, v, v - 4};
            }
            float n = 6.f * (Fbm(x * 2, y * 2, 45, 2) - 0.5f);
            return TRgb{22 + n, 22 + n, 24 + n} * sh;
        });
}

void Via(float x, float y, float r = 1.5f) {
    if (DryRun) {
        Pads.Disc(x, y, r);
        return;
    }
    Canvas.Paint(
        x - r - 1, y - r - 1, x + r + 1, y + r + 1,
        [&](float px, float py) { return Cover(SdCircle(px, py, x, y, r)); },
        [&](float px, float py) {
            float d = std::hypot(px - x, py - y) / r;
            if (d < 0.45f)
                return TRgb{30, 32, 28}; // the drilled hole
            // Plated annular ring, brighter on the side facing the light.
            float lit = -((px - x) + (py - y)) / (2.f * r);
            float v = 160.f + 45.f * lit + 14.f * (Hash2(int(px * 5), int(py * 5), 27) - 0.5f);
            return TRgb{v, v, v - 5};
        });
}

// The J-leads curl under the body; only their rounded backs show.
void JLead(float lx0, float ly0, float lx1, float ly1) {
    Canvas.Paint(
        lx0 - 1, ly0 - 1, lx1 + 1, ly1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, lx0, ly0, lx1, ly1, 0.5f)); },
        [&](float x, float y) {
            float v = 120.f + 80.f * (1.f - std::fabs((x - (lx0 + lx1) * 0.5f) /
                                                      std::max(0.5f, (lx1 - lx0) * 0.5f)));
            if (ly1 - ly0 < lx1 - lx0)
                v = 120.f + 80.f * (1.f - std::fabs((y - (ly0 + ly1) * 0.5f) /
                                                    std::max(0.5f, (ly1 - ly0) * 0.5f)));
            return TRgb{v, v, v - 6};
        });
}

// Plastic-leaded chip carrier with J-leads on all four sides.
void Plcc(float cx, float cy, float size, int perSide,
          std::initializer_list<std::string_view> lines) {
    float h = size * 0.5f;
    float x0 = cx - h, y0 = cy - h, x1 = cx + h, y1 = cy + h;
    float pitch = 5.f, span = pitch * float(perSide - 1);
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        SolderPad(cx + o - 1.3f, y0 - 4.5f, cx + o + 1.3f, y0 + 1.5f);
        SolderPad(cx + o - 1.3f, y1 - 1.5f, cx + o + 1.3f, y1 + 4.5f);
        SolderPad(x0 - 4.5f, cy + o - 1.3f, x0 + 1.5f, cy + o + 1.3f);
        SolderPad(x1 - 1.5f, cy + o - 1.3f, x1 + 4.5f, cy + o + 1.3f);
    }
    SoftShadow(x0, y0, x1, y1, 1.5f, 2.0f, 2.5f, 2.0f, 0.55f);
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        JLead(cx + o - 0.9f, y0 - 2.5f, cx + o + 0.9f, y0 + 0.5f);
        JLead(cx + o - 0.9f, y1 - 0.5f, cx + o + 0.9f, y1 + 2.5f);
        JLead(x0 - 2.5f, cy + o - 0.9f, x0 + 0.5f, cy + o + 0.9f);
        JLead(x1 - 0.5f, cy + o - 0.9f, x1 + 2.5f, cy + o + 0.9f);
    }
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) {
            float sd = SdBox(x, y, x0, y0, x1, y1, 1.0f);
            // Chamfered pin-1 corner.
            float ch = (x - x0) + (y - y0) - 4.0f;
            return Cover(std::max(sd, -ch * 0.7071f));
        },
        [&](float x, float y) {
            float sh = Bevel(x, y, x0, y0, x1, y1, 3.5f, 0.35f);
            // A moulded step runs around the top face.
            float inner = SdBox(x, y, x0 + 3.5f, y0 + 3.5f, x1 - 3.5f, y1 - 3.5f, 1.f);
            if (inner < 0)
                sh *= 1.04f;
            return Epoxy(x, y, sh);
        });
    // Pin-1 dimple.
    Canvas.Paint(
        cx - 2, y0 + 5, cx + 2, y0 + 10,
        [&](float x, float y) { return Cover(SdCircle(x, y, cx, y0 + 7.5f, 1.8f)); },
        [&](float x, float y) { return Epoxy(x, y, y < y0 + 7.5f ? 0.7f : 1.25f); });
    float ty = cy - float(lines.size()) * 5.f + 2.f;
    for (auto s : lines) {
        ChipMarking(s, std::round(cx - float(TextWidth(BigFont, s)) * 0.5f), std::round(ty),
                    BigFont);
        ty += 10.f;
    }
}

// Thin quad flat pack with gull-wing leads on four sides.
void Qfp(float cx, float cy, float size, int perSide, float pitch,
         std::initializer_list<std::string_view> lines) {
    float h = size * 0.5f;
    float x0 = cx - h, y0 = cy - h, x1 = cx + h, y1 = cy + h;
    float span = pitch * float(perSide - 1);
    float lw = pitch * 0.45f;
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        SolderPad(cx + o - lw, y0 - 5.0f, cx + o + lw, y0 - 1.5f);
        SolderPad(cx + o - lw, y1 + 1.5f, cx + o + lw, y1 + 5.0f);
        SolderPad(x0 - 5.0f, cy + o - lw, x0 - 1.5f, cy + o + lw);
        SolderPad(x1 + 1.5f, cy + o - lw, x1 + 5.0f, cy + o + lw);
    }
    SoftShadow(x0, y0, x1, y1, 0.8f, 1.5f, 2.0f, 1.5f, 0.55f);
    auto lead = [&](float lx0, float ly0, float lx1, float ly1) {
        Canvas.Paint(
            lx0 - 1, ly0 - 1, lx1 + 1, ly1 + 1,
            [&](float x, float y) { return Cover(SdBox(x, y, lx0, ly0, lx1, ly1)); },
            [&](float x, float y) {
                float v = 185.f + 25.f * (Hash2(int(x * 4), int(y * 4), 13) - 0.5f);
                return TRgb{v, v, v - 5};
            });
    };
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        lead(cx + o - lw * 0.7f, y0 - 4.0f, cx + o + lw * 0.7f, y0);
        lead(cx + o - lw * 0.7f, y1, cx + o + lw * 0.7f, y1 + 4.0f);
        lead(x0 - 4.0f, cy + o - lw * 0.7f, x0, cy + o + lw * 0.7f);
        lead(x1, cy + o - lw * 0.7f, x1 + 4.0f, cy + o + lw * 0.7f);
    }
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.8f)); },
        [&](float x, float y) { return Epoxy(x, y, Bevel(x, y, x0, y0, x1, y1, 1.5f, 0.3f)); });
    Canvas.Paint(
        x0 + 2, y0 + 2, x0 + 6, y0 + 6,
        [&](float x, float y) { return Cover(SdCircle(x, y, x0 + 4, y0 + 4, 1.3f)); },
        [&](float x, float y) { return Epoxy(x, y, 0.6f); });
    float ty = cy - float(lines.size()) * 3.5f + 1.f;
    for (auto s : lines) {
        ChipMarking(s, std::round(cx - float(TextWidth(TinyFont, s)) * 0.5f), std::round(ty),
                    TinyFont);
        ty += 7.f;
    }
}

// Small-outline IC. Vertical packages have their leads on the left and right.
void Soic(float cx, float cy, int pins, bool vertical, std::string_view mark) {
    int perSide = pins / 2;
    float pitch = 5.f, span = pitch * float(perSide - 1);
    float hl = span * 0.5f + 3.f, hw = 7.5f;
    float ex = vertical ? hw : hl, ey = vertical ? hl : hw;
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        if (vertical) {
            SolderPad(cx - hw - 6.f, cy + o - 1.2f, cx - hw - 0.5f, cy + o + 1.2f);
            SolderPad(cx + hw + 0.5f, cy + o - 1.2f, cx + hw + 6.f, cy + o + 1.2f);
        } else {
            SolderPad(cx + o - 1.2f, cy - hw - 6.f, cx + o + 1.2f, cy - hw - 0.5f);
            SolderPad(cx + o - 1.2f, cy + hw + 0.5f, cx + o + 1.2f, cy + hw + 6.f);
        }
    }
    SoftShadow(cx - ex, cy - ey, cx + ex, cy + ey, 0.8f, 1.5f, 2.0f, 1.5f, 0.55f);
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        auto lead = [&](float lx0, float ly0, float lx1, float ly1, bool horiz) {
            Canvas.Paint(
                lx0 - 1, ly0 - 1, lx1 + 1, ly1 + 1,
                [&](float x, float y) { return Cover(SdBox(x, y, lx0, ly0, lx1, ly1)); },
                [&](float x, float y) {
                    // The knee of the gull wing catches the light.
                    float t = horiz ? (x - lx0) / (lx1 - lx0) : (y - ly0) / (ly1 - ly0);
                    float v = 150.f + 60.f * std::exp(-std::pow((t - 0.45f) * 3.f, 2.f)) +
                              15.f * (Hash2(int(x * 4), int(y * 4), 17) - 0.5f);
                    return TRgb{v, v, v - 6};
                });
        };
        if (vertical) {
            lead(cx - hw - 4.5f, cy + o - 0.8f, cx - hw, cy + o + 0.8f, true);
            lead(cx + hw, cy + o - 0.8f, cx + hw + 4.5f, cy + o + 0.8f, true);
        } else {
            lead(cx + o - 0.8f, cy - hw - 4.5f, cx + o + 0.8f, cy - hw, false);
            lead(cx + o - 0.8f, cy + hw, cx + o + 0.8f, cy + hw + 4.5f, false);
        }
    }
    float x0 = cx - ex, y0 = cy - ey, x1 = cx + ex, y1 = cy + ey;
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.8f)); },
        [&](float x, float y) { return Epoxy(x, y, Bevel(x, y, x0, y0, x1, y1, 1.5f, 0.3f)); });
    float dx = vertical ? x0 + 3.5f : x0 + 3.5f, dy = vertical ? y0 + 3.5f : y1 - 3.5f;
    Canvas.Paint(
        dx - 2, dy - 2, dx + 2, dy + 2,
        [&](float x, float y) { return Cover(SdCircle(x, y, dx, dy, 1.2f)); },
        [&](float x, float y) { return Epoxy(x, y, 0.6f); });
    int tw = TextWidth(TinyFont, mark);
    if (vertical)
        ChipMarking(mark, std::round(cx - 2.f), std::round(cy + float(tw) * 0.5f), TinyFont,
                    TDir::Up);
    else
        ChipMarking(mark, std::round(cx - float(tw) * 0.5f), std::round(cy - 2.f), TinyFont);
}

// SOT-223 regulator: three small legs on one side, a wide tab on the other.
void Sot223(float cx, float cy, std::string_view mark) {
    float x0 = cx - 13, x1 = cx + 13, y0 = cy - 7, y1 = cy + 7;
    SolderPad(cx - 7, y0 - 8, cx + 7, y0 - 0.5f);
    for (int i = -1; i <= 1; ++i)
        SolderPad(cx + float(i) * 9 - 1.8f, y1 + 0.5f, cx + float(i) * 9 + 1.8f, y1 + 7);
    SoftShadow(x0, y0, x1, y1, 0.8f, 1.5f, 2.0f, 1.5f, 0.55f);
    auto metal = [&](float lx0, float ly0, float lx1, float ly1) {
        Canvas.Paint(
            lx0 - 1, ly0 - 1, lx1 + 1, ly1 + 1,
            [&](float x, float y) { return Cover(SdBox(x, y, lx0, ly0, lx1, ly1)); },
            [&](float x, float y) {
                float v = 170.f * Bevel(x, y, lx0, ly0, lx1, ly1, 1.f, 0.2f) +
                          15.f * (Hash2(int(x * 4), int(y * 4), 19) - 0.5f);
                return TRgb{v, v, v - 5};
            });
    };
    metal(cx - 6, y0 - 6, cx + 6, y0);
    for (int i = -1; i <= 1; ++i)
        metal(cx + float(i) * 9 - 1.2f, y1, cx + float(i) * 9 + 1.2f, y1 + 5);
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.8f)); },
        [&](float x, float y) { return Epoxy(x, y, Bevel(x, y, x0, y0, x1, y1, 1.5f, 0.3f)); });
    ChipMarking(mark, std::round(cx - float(TextWidth(TinyFont, mark)) * 0.5f),
                std::round(cy - 2.f), TinyFont);
}

void Sot23(float cx, float cy, int legs) {
    float x0 = cx - 6, x1 = cx + 6, y0 = cy - 3.5f, y1 = cy + 3.5f;
    std::vector<std::pair<float, float>> top, bottom;
    if (legs == 5) {
        for (int i = -1; i <= 1; ++i)
            bottom.push_back({cx + float(i) * 3.8f, y1});
        top = {{cx - 3.8f, y0}, {cx + 3.8f, y0}};
    } else {
        bottom = {{cx - 3.8f, y1}, {cx + 3.8f, y1}};
        top = {{cx, y0}};
    }
    for (auto [lx, ly] : top)
        SolderPad(lx - 1.3f, ly - 4.5f, lx + 1.3f, ly - 0.5f);
    for (auto [lx, ly] : bottom)
        SolderPad(lx - 1.3f, ly + 0.5f, lx + 1.3f, ly + 4.5f);
    SoftShadow(x0, y0, x1, y1, 0.5f, 1.2f, 1.5f, 1.2f, 0.5f);
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.5f)); },
        [&](float x, float y) { return Epoxy(x, y, Bevel(x, y, x0, y0, x1, y1, 1.2f, 0.3f)); });
}

// Moulded tantalum capacitor: amber body with a darker polarity band.
void Tantalum(float cx, float cy) {
    float x0 = cx - 7, x1 = cx + 7, y0 = cy - 4, y1 = cy + 4;
    SolderPad(x0 - 1.5f, y0 + 0.5f, x0 + 2.5f, y1 - 0.5f);
    SolderPad(x1 - 2.5f, y0 + 0.5f, x1 + 1.5f, y1 - 0.5f);
    SoftShadow(x0 + 1, y0, x1 - 1, y1, 0.8f, 1.5f, 1.8f, 1.4f, 0.5f);
    Canvas.Paint(
        x0, y0 - 1, x1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0 + 1, y0, x1 - 1, y1, 0.8f)); },
        [&](float x, float y) {
            float sh = Bevel(x, y, x0 + 1, y0, x1 - 1, y1, 1.8f, 0.3f);
            TRgb c = x < x0 + 4.5f ? TRgb{120, 70, 22} : TRgb{205, 145, 40};
            float n = 8.f * (Fbm(x, y, 55, 2) - 0.5f);
            return c * sh + TRgb{n, n, n * 0.5f};
        });
}

// Aluminium electrolytic can seen from above, with its cross-shaped vent.
void Electrolytic(float cx, float cy, float r) {
    SolderPad(cx - r - 2, cy - 2.5f, cx - r + 3, cy + 2.5f);
    SolderPad(cx + r - 3, cy - 2.5f, cx + r + 2, cy + 2.5f);
    // Black plastic base under the can.
    SoftShadow(cx - r, cy - r, cx + r, cy + r, r * 0.8f, 2.5f, 3.0f, 2.5f, 0.6f);
    Canvas.Paint(
        cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, cx - r, cy - r, cx + r, cy + r, 2.0f)); },
        [&](float x, float y) { return Epoxy(x, y, 0.9f); });
    float cr = r - 1.0f;
    Canvas.Paint(
        cx - cr - 1, cy - cr - 1, cx + cr + 1, cy + cr + 1,
        [&](float x, float y) { return Cover(SdCircle(x, y, cx, cy, cr)); },
        [&](float x, float y) {
            float dx = (x - cx) / cr, dy = (y - cy) / cr;
            float d = std::sqrt(dx * dx + dy * dy);
            // Rolled rim, lit from the top left.
            float rim = Smoothstep(0.78f, 0.95f, d) * (-(dx + dy) * 0.5f);
            float glint =
                std::exp(-((dx + 0.35f) * (dx + 0.35f) + (dy + 0.4f) * (dy + 0.4f)) * 4.f);
            float v =
                165.f + 55.f * rim + 50.f * glint + 10.f * (ValueNoise(x * 2, y * 0.3f, 61) - 0.5f);
            // Pressure vent: a pressed cross.
            if (std::fabs(x - cx) < 0.6f || std::fabs(y - cy) < 0.6f)
                if (d < 0.72f)
                    v *= 0.78f;
            // Polarity marking printed on the lid.
            TRgb c{v, v, v + 4};
            if (dx < -0.45f && d < 0.95f)
                c = Mix(c, TRgb{28, 28, 34}, 0.85f);
            return c;
        });
}

// Surface-mount crystal in a low HC-49 style can: a long rounded steel lid.
void Crystal(float cx, float cy) {
    float x0 = cx - 11, x1 = cx + 11, y0 = cy - 4.5f, y1 = cy + 4.5f;
    SolderPad(x0 - 3, cy - 2, x0 + 3, cy + 2);
    SolderPad(x1 - 3, cy - 2, x1 + 3, cy + 2);
    SoftShadow(x0, y0, x1, y1, 4.f, 1.8f, 2.2f, 1.8f, 0.6f);
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 4.4f)); },
        [&](float x, float y) {
            float u = (y - cy) / 4.5f;
            float glint = std::exp(-std::pow((u + 0.35f) * 3.f, 2.f));
            float v = 140.f + 80.f * glint - 30.f * u * u +
                      10.f * (ValueNoise(x * 0.8f, y * 3.f, 141) - 0.5f);
            return TRgb{v, v, v + 3};
        });
}

void MountingHole(float cx, float cy, float r) {
    if (DryRun) {
        Pads.Disc(cx, cy, r + 3.f);
        return;
    }
    Canvas.Paint(
        cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3,
        [&](float x, float y) { return Cover(SdCircle(x, y, cx, cy, r + 2.4f)); },
        [&](float x, float y) {
            float a = std::atan2(y - cy, x - cx);
            float v = 165.f + 45.f * std::cos(a + 2.3f) +
                      12.f * (Hash2(int(x * 4), int(y * 4), 23) - 0.5f);
            return TRgb{v + 6, v, v - 14};
        });
    // Through the hole one sees the backdrop, with the hole wall shading its top.
    Canvas.Paint(
        cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
        [&](float x, float y) { return Cover(SdCircle(x, y, cx, cy, r)); },
        [&](float, float y) {
            float t = Clampf((y - (cy - r)) / (2 * r), 0.f, 1.f);
            float v = 55.f + 120.f * t * t;
            return TRgb{v * 0.95f, v * 0.95f, v * 0.92f};
        });
}

// Pin header post seen from the top: a square gold post with a bright tip.
void HeaderPin(float cx, float cy) {
    float h = 2.f;
    Canvas.Paint(
        cx - h - 1, cy - h - 1, cx + h + 1, cy + h + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, cx - h, cy - h, cx + h, cy + h, 0.3f)); },
        [&](float x, float y) {
            // Chamfered tip: the centre is flat and bright, the rim slopes away.
            float e = std::max(std::fabs(x - cx), std::fabs(y - cy)) / h;
            float sh =
                e < 0.5f ? 1.15f : Bevel(x, y, cx - h, cy - h, cx + h, cy + h, 1.0f, 0.45f) * 0.85f;
            float glint = std::exp(
                -((x - cx + 0.6f) * (x - cx + 0.6f) + (y - cy + 0.6f) * (y - cy + 0.6f)) * 0.9f);
            return TRgb{205.f * sh + 50 * glint, 165.f * sh + 50 * glint, 70.f * sh + 40 * glint};
        });
}

// Black nylon base of a pin header, one segment per pin.
void HeaderBase(float x0, float y0, float x1, float y1, int pins, bool vertical) {
    SoftShadow(x0, y0, x1, y1, 0.6f, 1.6f, 2.0f, 1.5f, 0.6f);
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.6f)); },
        [&](float x, float y) {
            float sh = Bevel(x, y, x0, y0, x1, y1, 1.2f, 0.5f);
            // Grooves between the moulded pin segments.
            float len = vertical ? y1 - y0 : x1 - x0;
            float t = (vertical ? y - y0 : x - x0) / (len / float(pins));
            float f = t - std::round(t);
            if (std::fabs(f) < 0.06f && t > 0.5f && t < float(pins) - 0.5f)
                sh *= 0.6f;
            float n = 6.f * (Fbm(x * 2.5f, y * 2.5f, 81, 2) - 0.5f);
            return TRgb{30 + n, 30 + n, 32 + n} * sh;
        });
}

// Jumper shunt pushed over two posts. Seen from above it is a small block
// with a rounded top and a lengthwise ridge in the middle.
void Shunt(float x0, float y0, float x1, float y1, TRgb base) {
    SoftShadow(x0, y0, x1, y1, 1.2f, 2.2f, 2.8f, 2.0f, 0.7f);
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 1.4f)); },
        [&](float x, float y) {
            float cx = (x0 + x1) * 0.5f;
            float u = (x - cx) / ((x1 - x0) * 0.5f);
            float v = (y - y0) / (y1 - y0);
            float sh = Bevel(x, y, x0, y0, x1, y1, 1.6f, 0.45f);
            // Cylindrical sheen across the width, brightest a little left of centre.
            float glint = std::exp(-std::pow((u + 0.3f) * 2.2f, 2.f)) * (0.6f + 0.4f * (1 - v));
            TRgb c = base * sh;
            // Finger grip ridges near the top end.
            if (v < 0.3f && std::fmod(y - y0, 2.0f) < 0.7f)
                c = c * 0.75f;
            return c + TRgb{70, 70, 72} * glint * 0.6f;
        });
}

// A vertical three-pin pull-up/pull-down header. shunt: 0 none, 1 covers the
// UP pair (top and middle pins), 2 covers the DN pair (middle and bottom).
struct TThreePin {
    float cx;
    float pinY[3];
};

TThreePin PullHeader(float cx, float cy, int shuntPos, TRgb shuntColour) {
    TThreePin hp{cx, {cy - 10, cy, cy + 10}};
    HeaderBase(cx - 5.5f, cy - 16, cx + 5.5f, cy + 16, 3, true);
    for (float py : hp.pinY)
        HeaderPin(cx, py);
    if (shuntPos == 1)
        Shunt(cx - 6.5f, cy - 17, cx + 6.5f, cy + 5.5f, shuntColour);
    if (shuntPos == 2)
        Shunt(cx - 6.5f, cy - 5.5f, cx + 6.5f, cy + 17, shuntColour);
    return hp;
}

// ---------------------------------------------------------------------------
// The high-density I/O connector behind the bracket.

constexpr float ConnTop = 34, ConnBottom = 206;

void ConnectorTails() {
    // Two staggered rows of surface-mount tails; pads first so the body can
    // overlap their inner ends.
    for (int i = 0; i < 34; ++i) {
        float ya = ConnTop + 3 + float(i) * 5.f, yb = ya + 2.5f;
        SolderPad(53, ya - 1.1f, 60, ya + 1.1f);
        SolderPad(61.5f, yb - 1.1f, 68.5f, yb + 1.1f);
    }
    SoftShadow(23, ConnTop, 52, ConnBottom, 1.0f, 2.5f, 3.0f, 2.5f, 0.65f);
    // Tails: bent leads running from the body down onto the pads.
    for (int i = 0; i < 34; ++i) {
        float ya = ConnTop + 3 + float(i) * 5.f, yb = ya + 2.5f;
        auto tail = [&](float tx1, float ty) {
            Canvas.Paint(
                50, ty - 1, tx1 + 1, ty + 1,
                [&](float x, float y) { return Cover(SdBox(x, y, 50, ty - 0.6f, tx1, ty + 0.6f)); },
                [&](float x, float y) {
                    float v = 190.f - 40.f * std::fabs(y - ty) +
                              12.f * (Hash2(int(x * 4), int(y * 4), 29) - 0.5f);
                    return TRgb{v, v, v - 4};
                });
        };
        tail(58, ya);
        tail(66.5f, yb);
    }
}

void ConnectorBody() {
    // Moulded body.
    Canvas.Paint(
        26, ConnTop - 1, 53, ConnBottom + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, 27, ConnTop, 52, ConnBottom, 1.0f)); },
        [&](float x, float y) {
            float sh = Bevel(x, y, 27, ConnTop, 52, ConnBottom, 2.5f, 0.45f);
            // The housing's back is a raised spine between two
            // lower shoulders, with ribs across the spine.
            bool spine = x > 33 && x < 46;
            if (spine)
                sh *= 1.25f;
            if (std::fabs(x - 33.5f) < 0.7f)
                sh *= 1.6f; // lit step up to the spine
            if (std::fabs(x - 45.5f) < 0.7f)
                sh *= 0.55f; // shaded step down
            if (spine && std::fmod(y - ConnTop, 10.f) < 1.2f && y > ConnTop + 8 &&
                y < ConnBottom - 8)
                sh *= 0.7f;
            float glint = 18.f * std::exp(-std::pow((y - 80.f) / 45.f, 2.f)) * (spine ? 1.f : 0.4f);
            float n = 5.f * (Fbm(x * 1.5f, y * 1.5f, 91, 2) - 0.5f);
            return TRgb{40 + n + glint, 41 + n + glint, 46 + n + glint} * sh;
        });
    // Steel shell flange pressed against the bracket.
    Canvas.Paint(
        22, ConnTop - 7, 29, ConnBottom + 7,
        [&](float x, float y) {
            return Cover(SdBox(x, y, 23, ConnTop - 6, 28, ConnBottom + 6, 0.8f));
        },
        [&](float x, float y) {
            float sh = Bevel(x, y, 23, ConnTop - 6, 28, ConnBottom + 6, 1.5f, 0.3f);
            float v = (178.f + 14.f * (ValueNoise(x * 3, y * 0.2f, 93) - 0.5f)) * sh;
            return TRgb{v, v, v + 3};
        });
}

void ConnectorLocks() {
    // Board locks at each end of the body.
    for (float by : {ConnTop - 1.5f, ConnBottom + 1.5f}) {
        Canvas.Paint(
            33, by - 5, 45, by + 5,
            [&](float x, float y) { return Cover(SdCircle(x, y, 39, by, 4.0f)); },
            [&](float x, float y) {
                float d = std::hypot(x - 39, y - by) / 4.f;
                float glint = std::exp(
                    -((x - 37.5f) * (x - 37.5f) + (y - by + 1.5f) * (y - by + 1.5f)) * 0.35f);
                float v = d < 0.4f ? 60.f : 150.f + 70.f * glint;
                return TRgb{v, v, v - 4};
            });
    }
}

void IoConnector() {
    ConnectorTails();
    ConnectorBody();
    ConnectorLocks();
}

// ---------------------------------------------------------------------------
// Slot bracket: zinc-plated steel, brushed along its length, with the
// connector opening and its two jack-screw nuts.

bool BracketInside(float x, float y) {
    if (y < 247)
        return x >= 3 && x <= 22.5f;
    if (y < 256) {
        float t = (y - 247) / 9.f;
        return x >= 3 + 6 * t && x <= 22.5f - 5.5f * t;
    }
    if (y < 266)
        return x >= 9 && x <= 17;
    return SdCircle(x, y, 13, 266, 4) < 0;
}

void BracketPlate() {
    // The bracket throws a shadow across the board edge and the backdrop.
    Canvas.Paint(
        0, 0, 32, H,
        [&](float x, float y) {
            float a = 0;
            for (int k = 1; k <= 4; ++k)
                if (BracketInside(x - float(k) * 0.9f, y - float(k) * 0.7f))
                    a += 0.14f;
            return a;
        },
        [](float, float) {
            return TRgb{8, 12, 8};
        });
    Canvas.Paint(
        0, 0, 26, H, [&](float x, float y) { return BracketInside(x, y) ? 1.f : 0.f; },
        [&](float x, float y) {
            // Streaks run along the length of the bracket.
            float streak = ValueNoise(x * 4.f, y * 0.06f, 101) * 0.6f +
                           ValueNoise(x * 9.f, y * 0.15f, 103) * 0.4f;
            float v = 168.f + 30.f * (streak - 0.5f);
            // Folded edges: lit on the left, shaded on the right.
            if (x < 5)
                v *= 1.14f;
            if (x > 20.5f && y < 247)
                v *= 0.78f;
            // A broad reflection of the light source down the face.
            v += 24.f * std::exp(-std::pow((y - 90.f) / 70.f, 2.f));
            return TRgb{v - 2, v, v + 5};
        });
}

void BracketOpening() {
    // Opening for the connector, with the shell's D-shaped face inside it.
    auto dShape = [](float x, float y, float inset) {
        float top = 54 + inset, bot = 188 - inset;
        if (y < top || y > bot)
            return false;
        float t = (y - top) / (bot - top);
        float half = 5.5f - inset - 1.5f * t; // the D narrows towards the bottom
        return std::fabs(x - 13.f) <= half;
    };
    Canvas.Paint(
        5, 50, 21, 192, [&](float x, float y) { return dShape(x, y, -1.0f) ? 1.f : 0.f; },
        [](float, float) {
            return TRgb{34, 34, 36};
        });
    Canvas.Paint(
        5, 50, 21, 192, [&](float x, float y) { return dShape(x, y, 0.3f) ? 1.f : 0.f; },
        [&](float x, float y) {
            float v = 175.f + 40.f * std::exp(-std::pow((x - 11.f) * 0.6f, 2.f)) +
                      10.f * (ValueNoise(x * 3, y * 0.3f, 107) - 0.5f);
            return TRgb{v, v, v + 4};
        });
    Canvas.Paint(
        5, 50, 21, 192, [&](float x, float y) { return dShape(x, y, 2.0f) ? 1.f : 0.f; },
        [&](float x, float y) {
            // Contact slots in the insulator.
            float row = std::fmod(y - 56.f, 5.f);
            bool slot = row < 2.0f && (std::fabs(x - 11.2f) < 0.8f || std::fabs(x - 14.8f) < 0.8f);
            return slot ? TRgb{70, 66, 55} : TRgb{30, 30, 33};
        });
}

void BracketNuts() {
    // Jack-screw hex nuts.
    for (float ny : {43.f, 199.f}) {
        Canvas.Paint(
            7, ny - 6, 19, ny + 6,
            [&](float x, float y) {
                float dx = std::fabs(x - 13), dy = std::fabs(y - ny);
                float hex = std::max(dx * 0.866f + dy * 0.5f, dy) - 4.6f;
                return Cover(hex);
            },
            [&](float x, float y) {
                float d = std::hypot(x - 13, y - ny);
                if (d < 1.8f)
                    return TRgb{40, 40, 42};
                float lit = -((x - 13) + (y - ny)) / 8.f;
                float v = 175.f + 50.f * lit;
                return TRgb{v, v, v + 2};
            });
    }
}

void Bracket() {
    BracketPlate();
    BracketOpening();
    BracketNuts();
}

// ---------------------------------------------------------------------------
// Scene.

struct TStrip {
    float x0, x1;
};
constexpr TStrip Strips[6] = {{80, 104},  {136, 169}, {300, 333},
                              {368, 401}, {436, 469}, {500, 533}};
// The pull header is centred on the strip, on a whole pixel so the posts stay crisp.
float StripCentre(const TStrip& s) {
    return std::floor((s.x0 + s.x1) * 0.5f);
}

constexpr float HeaderCy = 100;

// Geometry of the two port chips and the bus interface chip, shared by the
// copper layout and the component drawing so the tracks meet the pads.
constexpr float U1X = 235.5f, U1Y = 49.5f, U2X = 235.5f, U2Y = 133.5f, PlccBody = 60;
constexpr float U3X = 98, U3Y = 211, QfpBody = 30, QfpPitch = 2.2f;
constexpr int QfpPerSide = 12;
constexpr float SoicY = 118;
constexpr float SoicX[3] = {350.5f, 418.5f, 484.5f};

// Offset of pin k along a side of a chip, from the side's centre.
float PlccPin(int k) {
    return -25.f + 5.f * float(k);
}
float QfpPin(int k) {
    return -QfpPitch * float(QfpPerSide - 1) * 0.5f + QfpPitch * float(k);
}

// Draws an orthogonal route with its corners cut at 45 degrees, as a
// board router leaves them.
void Route(const std::vector<std::pair<float, float>>& pts, float w = 1.1f, float chamfer = 3.f) {
    std::vector<std::pair<float, float>> out{pts.front()};
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        auto [ax, ay] = pts[i - 1];
        auto [bx, by] = pts[i];
        auto [cx, cy] = pts[i + 1];
        float la = std::hypot(bx - ax, by - ay), lc = std::hypot(cx - bx, cy - by);
        float k = std::min({chamfer, la * 0.5f, lc * 0.5f});
        out.push_back({bx - (bx - ax) / la * k, by - (by - ay) / la * k});
        out.push_back({bx + (cx - bx) / lc * k, by + (cy - by) / lc * k});
    }
    out.push_back(pts.back());
    Trackv(out, w);
}

// Vias are collected while the copper is laid out and drawn later, on top
// of the solder mask, because their plating is exposed.
std::vector<std::array<float, 3>> Vias;
void AddVia(float x, float y, float r = 1.25f) {
    Vias.push_back({x, y, r});
    Copper.Disc(x, y, r + 0.4f);
}

void FanOutConnector() {
    // Connector fan-out: every tail runs a short way onto the board and drops
    // through a via, in two staggered columns.
    for (int i = 0; i < 34; ++i) {
        float ya = ConnTop + 3 + float(i) * 5.f, yb = ya + 2.5f;
        Track({{58, ya}, {(i % 2 == 0) ? 71.5f : 75.5f, ya}}, 1.0f);
        AddVia((i % 2 == 0) ? 71.5f : 75.5f, ya, 1.15f);
        Track({{66.5f, yb}, {70.f, yb}}, 1.0f);
    }
}

void RouteFirstPortChip() {
    // U1, left side: the upper five pins step down into a corridor that runs
    // under the resistor arrays and on to the connector.
    for (int k = 0; k < 5; ++k) {
        float py = U1Y + PlccPin(k);
        float tx = 183.f + 3.f * float(k), lane = 58.f + 3.f * float(k);
        Route({{201, py}, {tx, py}, {tx, lane}, {82, lane}}, 1.1f, 2.f + 1.2f * float(4 - k));
        AddVia(82 - 3.f * float(k % 2), lane, 1.15f);
    }
    // The rest of the left side and the top side go straight down through vias.
    for (int k = 5; k < 11; ++k) {
        float py = U1Y + PlccPin(k);
        float vx = (k % 2) ? 195.f : 190.f;
        Track({{201, py}, {vx, py}});
        AddVia(vx, py);
    }
    for (int k = 0; k < 11; ++k) {
        float px = U1X + PlccPin(k);
        float vy = (k % 2) ? 11.f : 7.f;
        Track({{px, 16}, {px, vy}});
        AddVia(px, vy);
    }
    // U1, right side: four pins join the corridor across the right-hand strips.
    for (int k = 0; k < 4; ++k) {
        float py = U1Y + PlccPin(k);
        float tx = 290.f - 3.f * float(k), lane = 58.f + 3.f * float(k);
        Route({{270, py}, {tx, py}, {tx, lane}, {541, lane}}, 1.1f, 2.f + 1.2f * float(k));
        AddVia(541 + 3.f * float(k % 2), lane, 1.15f);
    }
    for (int k = 4; k < 11; ++k) {
        float py = U1Y + PlccPin(k);
        float vx = (k % 2) ? 276.f : 281.f;
        Track({{270, py}, {vx, py}});
        AddVia(vx, py);
    }
}

void RouteBetweenPortChips() {
    // Between the port chips: a few bottom pins of U1 and top pins of U2.
    for (int k = 0; k < 11; k += 2) {
        float px = U1X + PlccPin(k);
        Track({{px, 83}, {px, 87}});
        AddVia(px, 87.5f, 1.1f);
        float qx = U2X + PlccPin(k) + 5.f * float(k < 10);
        Track({{qx, 100}, {qx, 96}});
        AddVia(qx, 95.5f, 1.1f);
    }
}

void RouteSecondPortChip() {
    // U2, left side: the whole side steps down into the lower corridor and
    // runs left to the connector.
    for (int k = 0; k < 11; ++k) {
        float py = U2Y + PlccPin(k);
        float tx = 172.f + 2.5f * float(k), lane = 145.f + 3.f * float(k);
        if (py >= lane)
            lane = py; // the lowest pins are already level with their lane
        Route({{201, py}, {tx, py}, {tx, lane}, {84, lane}}, 1.1f, 1.5f + 1.0f * float(10 - k));
        AddVia(84 - 4.f * float(k % 2), lane, 1.15f);
    }
    // U2, bottom side: down and left to the bus interface chip.
    for (int k = 0; k < 11; ++k) {
        float px = U2X + PlccPin(k);
        float lane = 176.f + 2.6f * float(k);
        float pinY = U3Y + QfpPin(k);
        float tx = 147.f - 0.4f * float(k);
        float d = pinY - lane; // the final leg runs at 45 degrees
        Route({{px, 168}, {px, lane}, {tx, lane}, {tx - d, pinY}, {118, pinY}}, 0.9f,
              1.2f + 0.9f * float(10 - k));
    }
    // U2, right side: the lower seven pins step down into a corridor across
    // the right-hand strips; the upper ones go through vias.
    for (int k = 0; k < 11; ++k) {
        float py = U2Y + PlccPin(k);
        if (k < 4) {
            float vx = (k % 2) ? 276.f : 281.f;
            Track({{270, py}, {vx, py}});
            AddVia(vx, py);
            continue;
        }
        int j = k - 4;
        float tx = 296.f - 3.f * float(j), lane = 150.f + 3.f * float(j);
        if (py >= lane)
            lane = py;
        Route({{270, py}, {tx, py}, {tx, lane}, {540, lane}}, 1.1f, 1.5f + 1.0f * float(j));
        AddVia(540 + 4.f * float(j % 2), lane, 1.15f);
    }
}

void RouteBusChipFingersAndSupply() {
    // Bus interface chip: top and left pins drop through vias.
    for (int k = 0; k < QfpPerSide; ++k) {
        float o = QfpPin(k);
        float vy = 189.f - 3.f * float(k % 2);
        Track({{U3X + o, 192}, {U3X + o, vy}}, 0.8f);
        if (k % 2 == 0 || k == 11)
            AddVia(U3X + o, vy, 1.0f);
        float vx = 74.f - 3.f * float(k % 2);
        Track({{78, U3Y + o}, {vx, U3Y + o}}, 0.8f);
        if (k % 3 != 1)
            AddVia(vx, U3Y + o, 1.0f);
    }
    // Fingers: each runs a little way up and drops through a via.
    for (int pin = 1; pin <= 62; ++pin) {
        if (!FingerAt(pin))
            continue;
        float x = FingerX(pin) + 1.6f;
        float vy = (pin % 2) ? 240.5f : 236.f;
        Track({{x, 246}, {x, vy}}, 1.1f);
        AddVia(x, vy, 1.2f);
    }
    // The 5 V supply comes up from the fingers to the regulators as a wide track.
    Route({{488, 244}, {488, 233}, {552, 233}, {552, 196}, {556, 192}, {556, 150}}, 2.6f, 4.f);
}

void WirePullHeaders() {
    // Local wiring of each pull header and its resistor arrays.
    for (const TStrip& s : Strips) {
        float cx = StripCentre(s);
        // Common node: middle post to the common side of both arrays.
        Route({{cx, HeaderCy}, {cx - 8, HeaderCy}, {cx - 8, 20}}, 1.1f, 2.f);
        for (int a = 0; a < 2; ++a)
            for (int i = 0; i < 4; ++i) {
                float py = (a == 0 ? 26.f : 44.f) - 6.5f + 1.6f + float(i) * 3.3f;
                Track({{cx - 8, py}, {cx - 4.5f, py}}, 0.9f);
                // Each resistor's far end goes to its port line through a via.
                float vx = cx + 8.5f + 2.5f * float(i % 2);
                Track({{cx + 4.5f, py}, {vx, py}}, 0.9f);
                if (s.x1 - s.x0 > 30 || i % 2 == 0)
                    AddVia(std::min(vx, s.x1 - 2.f), py, 1.0f);
            }
        // UP post to the logic-high rail, DN post to ground, both through vias.
        Route({{cx, HeaderCy - 10},
               {cx + 4, HeaderCy - 10},
               {cx + 8, HeaderCy - 14},
               {cx + 8, HeaderCy - 20}},
              1.3f);
        Route({{cx, HeaderCy + 10},
               {cx + 4, HeaderCy + 10},
               {cx + 8, HeaderCy + 14},
               {cx + 8, HeaderCy + 20}},
              1.3f);
        AddVia(cx + 8, HeaderCy - 20, 1.3f);
        AddVia(cx + 8, HeaderCy + 20, 1.3f);
    }
}

void WireBuffersAndRegulators() {
    // Buffers between the strips: every pin gets a short stub and a via.
    for (float sx : SoicX)
        for (int k = 0; k < 7; ++k) {
            float py = SoicY - 15.f + 5.f * float(k);
            float off = 16.f + 2.5f * float(k % 2);
            Track({{sx - 10, py}, {sx - off, py}}, 1.0f);
            Track({{sx + 10, py}, {sx + off, py}}, 1.0f);
            AddVia(sx - off, py, 1.05f);
            AddVia(sx + off, py, 1.05f);
        }
    // Logic-high header to the regulators.
    for (int i = 0; i < 4; ++i) {
        float cx = 559.f + 10.f * float(i);
        Route({{cx, 36}, {cx, 58.f + 2.f * float(i)}, {cx + 2, 60.f + 2.f * float(i)}}, 1.3f);
    }
    Route({{559, 58}, {548, 58}, {548, 70}}, 1.3f);
    Route({{589, 64}, {596, 70}, {596, 110}, {590, 116}}, 1.5f);
    Route({{565, 127}, {565, 133}, {575, 133}}, 1.3f);
    Route({{585, 127}, {585, 136}}, 1.3f);
    // Decoupling capacitor stubs.
    for (float x : {222.f, 250.f})
        AddVia(x, 91, 1.1f);
    for (float y : {150.f, 154.f, 158.f})
        AddVia(553, y, 1.2f);
    for (float y : {150.f, 154.f, 158.f})
        AddVia(559, y, 1.2f);
}

void LayoutCopper() {
    FanOutConnector();
    RouteFirstPortChip();
    RouteBetweenPortChips();
    RouteSecondPortChip();
    RouteBusChipFingersAndSupply();
    WirePullHeaders();
    WireBuffersAndRegulators();
}

// Marks every sample within `clear` samples of an occupied one along each of
// `lines` lines of `length` samples; sample i of line j is at
// j * lineStep + i * sampleStep.
void DilateAlongLines(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int lines,
                      int length, size_t lineStep, size_t sampleStep, int clear) {
    std::vector<int> last(static_cast<size_t>(length));
    for (int j = 0; j < lines; ++j) {
        const size_t line = size_t(j) * lineStep;
        int run = -1000000;
        for (int i = 0; i < length; ++i) {
            if (in[line + size_t(i) * sampleStep])
                run = i;
            last[size_t(i)] = run;
        }
        int nearest = 1000000;
        for (int i = length - 1; i >= 0; --i) {
            if (in[line + size_t(i) * sampleStep])
                nearest = i;
            out[line + size_t(i) * sampleStep] =
                (i - last[size_t(i)] <= clear || nearest - i <= clear) ? 1 : 0;
        }
    }
}

// Ground pour: fills the free copper everywhere on the board, keeping a
// clearance moat around every track, pad and via, as a real two-layer board
// would have. Needs the pads, so it runs after the dry pass over the components.
void PourGround() {
    const int clear = 5 * Density; // samples, about 1.7 layout pixels
    std::vector<uint8_t> occ(size_t(HW) * HH), tmp(size_t(HW) * HH), dil(size_t(HW) * HH);
    for (size_t i = 0; i < occ.size(); ++i)
        occ[i] = (Copper.m[i] > 0.3f || Pads.m[i] > 0.3f) ? 1 : 0;
    // Dilating along the rows and then along the columns gives the square
    // neighbourhood of every occupied sample.
    DilateAlongLines(occ, tmp, HH, HW, size_t(HW), 1, clear);
    DilateAlongLines(tmp, dil, HW, HH, 1, size_t(HW), clear);
    for (int y = 0; y < HH; ++y)
        for (int x = 0; x < HW; ++x) {
            float fx = (float(x) + 0.5f) / Fine, fy = (float(y) + 0.5f) / Fine;
            if (dil[size_t(y) * HW + size_t(x)])
                continue;
            if (BoardSd(fx, fy) > -2.5f)
                continue; // pull back from the routed edge
            if (fy > 241)
                continue; // keep the finger area clear
            Copper.m[size_t(y) * HW + size_t(x)] = 1.f;
        }
}

void DrawBackdrop() {
    // Backdrop: a pale grey sweep, a little warmer near the light.
    Canvas.Paint(
        0, 0, W, H, [](float, float) { return 1.f; },
        [](float x, float y) {
            float v = 206.f - 18.f * (y / H) - 10.f * (x / W) +
                      6.f * (Fbm(x * 0.02f, y * 0.02f, 3, 3) - 0.5f);
            return TRgb{v + 2, v + 1, v - 2};
        });
    // Soft shadow of the board on the backdrop (light from the top left).
    Canvas.Paint(
        0, 200, W, H,
        [](float x, float y) {
            float sd = BoardSd(x - 5, y - 6);
            return 0.55f * (1.f - Smoothstep(-5.f, 6.f, sd));
        },
        [](float, float) {
            return TRgb{70, 70, 72};
        });
}

void DrawMask() {
    // Solder mask over laminate and copper, with gloss from the softbox. The
    // mask runs thicker into the gaps beside copper, which darkens the edges.
    Canvas.Paint(
        0, 0, W, H, [](float x, float y) { return Cover(BoardSd(x, y)); },
        [](float x, float y) {
            float cu = Copper.At(x, y);
            TRgb bare{16, 62, 38}, overCu{30, 94, 52};
            TRgb c = Mix(bare, overCu, cu);
            float mottle = Fbm(x * 0.08f, y * 0.08f, 7, 4) - 0.5f;
            float fine = Fbm(x * 0.7f, y * 0.7f, 11, 2) - 0.5f;
            c = c * (1.f + 0.10f * mottle + 0.05f * fine);
            // Broad glossy reflection and a fainter secondary one.
            float gx = (x - 230.f) / 210.f, gy = (y - 70.f) / 95.f;
            float gloss = 0.2f * std::exp(-(gx * gx + gy * gy)) +
                          0.06f * std::exp(-std::pow((x - 470.f) / 80.f, 2.f) -
                                           std::pow((y - 200.f) / 50.f, 2.f));
            return c + TRgb{190, 215, 200} * gloss;
        });
    // Copper edges under the mask catch a little light on the lit side.
    Canvas.Paint(
        0, 0, W, H,
        [](float x, float y) {
            if (BoardSd(x, y) > 0)
                return 0.f;
            float here = Copper.At(x, y), ul = Copper.At(x - 0.67f, y - 0.67f);
            return Clampf((here - ul), 0.f, 1.f) * 0.25f;
        },
        [](float, float) {
            return TRgb{150, 205, 140};
        });
}

void DrawEdgeAndFingers() {
    // The board edge shows as a thin strip of bare laminate along the bottom.
    Canvas.Paint(
        0, 230, W, 266,
        [](float x, float y) {
            float inside = BoardSd(x, y);
            float above = BoardSd(x, y - 1.3f);
            return (inside > 0 && above <= 0) ? 1.f : 0.f;
        },
        [](float x, float y) {
            float n = 10.f * (Hash2(int(x * 3), int(y * 3), 37) - 0.5f);
            return TRgb{150 + n, 146 + n, 98 + n};
        });
    // Gold fingers along the PCI edge.
    for (int pin = 1; pin <= 62; ++pin) {
        if (!FingerAt(pin))
            continue;
        float x0 = FingerX(pin), x1 = x0 + 3.2f, y0 = 244, y1 = 262.2f;
        Canvas.Paint(
            x0 - 1, y0 - 1, x1 + 1, y1 + 1,
            [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.6f)); },
            [&](float x, float y) {
                float band = std::exp(-std::pow((y - 251.f) / 4.5f, 2.f));
                float edge = 1.f - 0.25f * std::pow(std::fabs((x - (x0 + x1) * 0.5f) / 1.6f), 2.f);
                float n = 10.f * (Fbm(x * 1.3f, y * 1.3f, 41, 2) - 0.5f);
                float k = edge * (0.88f + 0.3f * band);
                return TRgb{(212 + n) * k, (168 + n) * k, (74 + n * 0.5f) * k};
            });
    }
}

void DrawBoard() {
    DrawMask();
    DrawEdgeAndFingers();
}

void DrawVias() {
    for (auto& v : Vias)
        Via(v[0], v[1], v[2]);
}

// A company mark: a ring with a pointed M inside, drawn in silk.
void SilkLogo(float cx, float cy, float r) {
    Silk.Ring(cx, cy, r, 1.1f);
    float s = r * 0.55f;
    std::pair<float, float> m[5] = {{cx - s, cy + s},
                                    {cx - s, cy - s},
                                    {cx, cy + s * 0.3f},
                                    {cx + s, cy - s},
                                    {cx + s, cy + s}};
    for (int i = 0; i < 4; ++i)
        Silk.Segment(m[i].first, m[i].second, m[i + 1].first, m[i + 1].second, 1.2f);
}

void SilkPullHeaders() {
    // Pull headers: outline, UP/DN legends and the reference designator.
    int jp = 1;
    for (const TStrip& s : Strips) {
        float cx = StripCentre(s);
        Silk.Outline(cx - 7.5f, HeaderCy - 18, cx + 7.5f, HeaderCy + 18, 0.9f);
        // Pin-1 mark: a small filled triangle at the UP end.
        Silk.Add(cx - 11, HeaderCy - 19, cx - 7, HeaderCy - 13, [&](float x, float y) {
            return (x > cx - 10.5f && y > HeaderCy - 18 &&
                    (x - (cx - 10.5f)) < (HeaderCy - 14 - y) + 0.5f)
                       ? 1.f
                       : 0.f;
        });
        SilkTextCentered(BigFont, "UP", cx + 0.5f, HeaderCy - 28);
        SilkTextCentered(BigFont, "DN", cx + 0.5f, HeaderCy + 22);
        SilkTextCentered(TinyFont, "JP" + std::to_string(jp), cx + 0.5f, HeaderCy + 32);
        SilkTextCentered(TinyFont, "RN" + std::to_string(2 * jp - 1), cx + 0.5f, 9);
        Silk.Outline(cx - 6.5f, 16.5f, cx + 6.5f, 53.5f, 0.7f);
        ++jp;
    }
}

void SilkLogicHighHeader() {
    // Logic-high header: outline, designator, and one voltage per jumper,
    // printed sideways because the jumpers sit only ten pixels from each other.
    Silk.Outline(553.5f, 12.f, 595.5f, 39.f, 0.9f);
    SilkText(BigFont, "JP7", 554, 3);
    SilkText(TinyFont, "VIH", 576, 4);
    {
        const char* labels[4] = {"1.8V", "2.5V", "3.3V", "5V"};
        for (int i = 0; i < 4; ++i) {
            float cx = 559.f + float(i) * 10.f;
            SilkText(TinyFont, labels[i], cx - 2.f, 42.f + float(TextWidth(TinyFont, labels[i])), 1,
                     TDir::Up);
        }
    }
}

void SilkDesignatorsAndLegends() {
    // Chip outlines and designators.
    Silk.Outline(198.5f, 12.5f, 272.5f, 86.5f, 0.9f);
    Silk.Outline(198.5f, 96.5f, 272.5f, 170.5f, 0.9f);
    SilkText(BigFont, "U1", 176, 3);
    SilkText(BigFont, "U2", 174, 98);
    SilkText(TinyFont, "U3", 112, 230);
    SilkText(TinyFont, "CN1", 56, 212);
    SilkText(TinyFont, "U4", 343, 82);
    SilkText(TinyFont, "U5", 411, 82);
    SilkText(TinyFont, "U6", 477, 82);
    SilkText(TinyFont, "U7", 590, 76);
    SilkText(TinyFont, "C1", 218, 94);
    SilkText(TinyFont, "C2", 250, 94);
    SilkText(TinyFont, "C9", 150, 197);
    SilkText(TinyFont, "Y1", 248, 206);
    SilkText(TinyFont, "+", 150, 206);
    for (int i = 0; i < 3; ++i)
        SilkText(TinyFont, "C" + std::to_string(20 + i), SoicX[i] + 7, 72);
    SilkText(TinyFont, "R41", 112, 54);
    SilkText(TinyFont, "C12", 112, 128);
    // Product legends, lower middle.
    SilkLogo(309, 204, 7);
    SilkText(BigFont, "Tavlen", 320, 197, 2);
    SilkText(BigFont, "Morvik", 396, 199);
    SilkText(TinyFont, "TVL-48 PCI DIGITAL I/O", 300, 218);
    SilkText(TinyFont, "REV B  2419", 396, 209);
    SilkText(TinyFont, "94V-0", 400, 226);
}

// The collected silk goes onto the board in one pass.
void PrintSilk() {
    Canvas.Paint(
        0, 0, W, H, [](float x, float y) { return Silk.At(x, y) * 0.93f; },
        [](float x, float y) {
            float n = 14.f * (Fbm(x * 1.2f, y * 1.2f, 17, 2) - 0.5f);
            return TRgb{226 + n, 230 + n, 220 + n};
        });
}

void DrawSilk() {
    SilkPullHeaders();
    SilkLogicHighHeader();
    SilkDesignatorsAndLegends();
    PrintSilk();
}

// The chips, the connector and the larger parts.
void DrawChips() {
    IoConnector();
    Plcc(U1X, U1Y, PlccBody, 11, {"MVK 82C55", "K2419", "TAIWAN"});
    Plcc(U2X, U2Y, PlccBody, 11, {"MVK 82C55", "K2421", "TAIWAN"});
    Qfp(U3X, U3Y, QfpBody, QfpPerSide, QfpPitch, {"MVK", "P1104", "2418"});
    for (float sx : SoicX)
        Soic(sx, SoicY, 14, true, "MV541");
    Soic(168, 224, 8, false, "K93A6");
    Sot223(575, 80, "MR33");
    Sot23(565, 120, 5);
    Sot23(585, 120, 5);
    Sot23(575, 142, 5);
    Tantalum(568, 163);
    Tantalum(165, 201);
    Electrolytic(574, 196, 12);
    Crystal(262, 216);
    MountingHole(586, 226, 4.5f);
    MountingHole(44, 224, 4.0f);
}

void DrawPassives() {
    // Resistor arrays in every pull strip.
    for (const TStrip& s : Strips) {
        float cx = StripCentre(s);
        ResistorArray(cx, 26);
        ResistorArray(cx, 44);
    }
    // Decoupling capacitors and a few resistors.
    Resistor0603(228, 91, false, true);
    Resistor0603(244, 91, false, true);
    Resistor0603(284, 100, true, true);
    Resistor0603(192, 96, true, true);
    Resistor0603(119, 66, true, false);
    Resistor0603(119, 80, true, false);
    Resistor0603(119, 112, true, true);
    Resistor0603(119, 138, true, true);
    for (float sx : SoicX)
        Resistor0603(sx, 76, false, true);
    Resistor0603(543, 112, true, true);
    Resistor0603(543, 127, true, true);
    Resistor0603(543, 142, true, false);
    Resistor0603(590, 100, true, true);
    Resistor0603(590, 152, true, true);
    Resistor0603(134, 234, false, true);
    Resistor0603(196, 204, false, false);
    Resistor0603(196, 213, false, false);
    Resistor0603(290, 226, false, true);
    for (int i = 0; i < 5; ++i)
        Resistor0603(206.f + 12.f * float(i), 229, false, true);
}

void DrawJumperHeaders() {
    // Pull-up/pull-down headers. The factory leaves most ports pulled up.
    const int shuntPos[6] = {1, 1, 2, 0, 1, 0};
    const TRgb shuntCol[6] = {{26, 26, 28}, {26, 26, 28}, {165, 26, 24}, {}, {26, 26, 28}, {}};
    for (int i = 0; i < 6; ++i) {
        TThreePin hp = PullHeader(StripCentre(Strips[i]), HeaderCy, shuntPos[i], shuntCol[i]);
        // Report where the posts landed so the overlay rectangles in the
        // application can be checked against the picture.
        if (!DryRun)
            std::fprintf(
                stderr, "JP%d posts centred at x=%.0f y=%.0f,%.0f,%.0f (4x4 each), shunt %s\n",
                i + 1, double(hp.cx), double(hp.pinY[0]), double(hp.pinY[1]), double(hp.pinY[2]),
                shuntPos[i] == 1   ? "on UP pair"
                : shuntPos[i] == 2 ? "on DN pair"
                                   : "none");
    }
    // Logic-high selector: four two-pin jumpers side by side, shunt on 3.3 V.
    for (int i = 0; i < 4; ++i) {
        float cx = 559.f + float(i) * 10.f;
        HeaderBase(cx - 4.f, 14.f, cx + 4.f, 37.f, 2, true);
        HeaderPin(cx, 20.f);
        HeaderPin(cx, 31.f);
        if (!DryRun)
            std::fprintf(stderr, "JP7 jumper %d posts centred at x=%.0f y=20,31 (4x4 each)\n",
                         i + 1, double(cx));
    }
    Shunt(574.f, 14.5f, 584.f, 36.5f, TRgb{26, 26, 28});
}

// Barcode label with the serial number.
void DrawBarcodeLabel() {
    SoftShadow(476, 197, 546, 224, 1.f, 1.f, 1.2f, 1.2f, 0.35f);
    Canvas.Paint(
        475, 196, 547, 225,
        [](float x, float y) { return Cover(SdBox(x, y, 476, 197, 546, 224, 1.f)); },
        [](float x, float y) {
            float v = 236.f + 6.f * (Fbm(x * 0.3f, y * 0.3f, 131, 2) - 0.5f);
            return TRgb{v, v, v - 3};
        });
    TRng r(0xB4C0DEull);
    float x = 480;
    while (x < 541) {
        float w = 0.6f + float(r.Next() % 3) * 0.6f;
        float gap = 0.6f + float(r.Next() % 3) * 0.6f;
        float bx0 = x, bx1 = x + w;
        Canvas.Paint(
            bx0, 200, bx1, 214, [&](float px, float) { return px >= bx0 && px < bx1 ? 0.9f : 0.f; },
            [](float, float) {
                return TRgb{30, 30, 32};
            });
        x += w + gap;
    }
    ForEachTextCell(TinyFont, "S/N MV2419-00731", 480, 216, 1, TDir::Right,
                    [](float x0, float y0, float x1, float y1) {
                        Canvas.Paint(
                            x0, y0, x1, y1, [](float, float) { return 0.85f; },
                            [](float, float) {
                                return TRgb{40, 40, 42};
                            });
                    });
}

void DrawComponents() {
    DrawChips();
    DrawPassives();
    DrawJumperHeaders();
    Bracket();
    DrawBarcodeLabel();
}

// A few flecks of dust and a stray fibre: a real card on a table is never
// perfectly clean, and their absence is what makes renders look synthetic.
void DrawDust() {
    TRng r(0xD0518ull);
    for (int i = 0; i < 40; ++i) {
        float x = 30.f + r.Uniform() * 565.f, y = 2.f + r.Uniform() * 232.f;
        float rad = 0.35f + r.Uniform() * 0.6f, a = 0.25f + 0.35f * r.Uniform();
        Canvas.Paint(
            x - 2, y - 2, x + 2, y + 2,
            [&](float px, float py) { return a * Cover(SdCircle(px, py, x, y, rad)); },
            [](float, float) {
                return TRgb{215, 215, 205};
            });
    }
    for (int i = 0; i < 2; ++i) {
        float x = 120.f + r.Uniform() * 380.f, y = 20.f + r.Uniform() * 180.f;
        float ang = r.Uniform() * 6.28f, bend = (r.Uniform() - 0.5f) * 0.25f;
        for (int k = 0; k < 18; ++k) {
            float nx = x + std::cos(ang), ny = y + std::sin(ang);
            Canvas.Paint(
                std::min(x, nx) - 1, std::min(y, ny) - 1, std::max(x, nx) + 1, std::max(y, ny) + 1,
                [&](float px, float py) {
                    return 0.3f * Cover(SdSegment(px, py, x, y, nx, ny) - 0.2f);
                },
                [](float, float) {
                    return TRgb{200, 200, 195};
                });
            x = nx;
            y = ny;
            ang += bend;
        }
    }
}

void DrawScene() {
    LayoutCopper();
    // Walk the components once without painting to learn where their pads are.
    DryRun = true;
    DrawVias();
    DrawComponents();
    DryRun = false;
    PourGround();

    DrawBackdrop();
    DrawBoard();
    DrawVias();
    DrawSilk();
    DrawComponents();
    DrawDust();
}

// ---------------------------------------------------------------------------
// Downsample, camera look and output.

int OutWidth() {
    return W * Density;
}
int OutHeight() {
    return H * Density;
}

std::vector<uint8_t> Develop() {
    const int W = OutWidth(), H = OutHeight();
    std::vector<TRgb> small(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb s{};
            for (int j = 0; j < SS; ++j)
                for (int i = 0; i < SS; ++i)
                    s = s + Canvas.px[size_t(y * SS + j) * HW + size_t(x * SS + i)];
            small[size_t(y) * W + size_t(x)] = s * (1.f / (SS * SS));
        }
    // A touch of lens softness so edges are not razor sharp.
    std::vector<TRgb> tmp(small.size());
    const float k[3] = {0.16f, 0.68f, 0.16f};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb s{};
            for (int d = -1; d <= 1; ++d)
                s = s + small[size_t(y) * W + size_t(std::clamp(x + d, 0, W - 1))] * k[d + 1];
            tmp[size_t(y) * W + size_t(x)] = s;
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb s{};
            for (int d = -1; d <= 1; ++d)
                s = s + tmp[size_t(std::clamp(y + d, 0, H - 1)) * W + size_t(x)] * k[d + 1];
            small[size_t(y) * W + size_t(x)] = s;
        }
    // Uneven light, slight warm cast, sensor grain.
    TRng rng(0x7A5E1F00D15C0ull);
    std::vector<uint8_t> out(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb c = small[size_t(y) * W + size_t(x)] *
                     FrameLight((float(x) + 0.5f) / Density, (float(y) + 0.5f) / Density);
            float lum = rng.Gauss() * 2.6f;
            c = c +
                TRgb{lum + rng.Gauss() * 0.9f, lum + rng.Gauss() * 0.9f, lum + rng.Gauss() * 1.2f};
            c = {c.r * 1.02f + 1.f, c.g, c.b * 0.97f};
            size_t o = (size_t(y) * W + size_t(x)) * 3;
            out[o + 0] = uint8_t(Clampf(std::round(c.r), 0, 255));
            out[o + 1] = uint8_t(Clampf(std::round(c.g), 0, 255));
            out[o + 2] = uint8_t(Clampf(std::round(c.b), 0, 255));
        }
    return out;
}

bool WriteJpeg(const char* path, const std::vector<uint8_t>& rgb) {
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = OutWidth();
    cinfo.image_height = OutHeight();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // Progressive so the picture appears quickly in a blurred form and then
    // sharpens, like the photographs people are used to seeing load.
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(cinfo.next_scanline) * OutWidth() * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool dense = argc == 3 && std::string_view(argv[1]) == "--2x";
    if (argc != 2 && !dense) {
        std::fprintf(stderr, "usage: %s [--2x] OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    Density = dense ? 2 : 1;
    Fine = SS * Density;
    HW = W * Fine;
    HH = H * Fine;
    Copper.Allocate();
    Pads.Allocate();
    Silk.Allocate();
    Canvas.Allocate();
    DrawScene();
    return WriteJpeg(argv[argc - 1], Develop()) ? 0 : 1;
}
