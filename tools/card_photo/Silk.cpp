/*
 * Gathers the outlines, texts and marks of the silk print in the Silk layer and then paints that
 * layer onto the canvas in one go. Text takes one of two routes: large horizontal text becomes
 * joined round strokes, the rest is filled cell by cell. Legends of the pull headers follow the
 * positions in Layout.h, while many others are plain numbers that have to be changed by hand when
 * a part moves.
 */
#include "Silk.h"

#include "Canvas.h"
#include "Font.h"
#include "Layout.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace cardphoto {

namespace {

// Large legends are plotted as strokes joining the font cells, with round
// ends, so they look like a silk-screen typeface rather than blocky pixels.
void SilkStrokedText(const TFont& f, std::string_view s, float x, float y, float scale) {
    float pen = 0;
    const float w = scale * 1.05f;
    for (char c : s) {
        const TGlyph* g = f.Find(c);
        if (!g)
            continue;
        // The top row gives the glyph's width, so no other row may be shorter. The bounds test in
        // ink treats cells outside the glyph as blank, which lets the joins below ask for
        // neighbours past the edge.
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
                // Looking only right, down and along the two downward diagonals joins each pair of
                // cells once, since the neighbours above and to the left have already made their
                // own joins.
                if (ink(col + 1, row))
                    join(col + 1, row);
                if (ink(col, row + 1))
                    join(col, row + 1);
                // A diagonal is drawn only where both cells beside it are blank; at a filled
                // corner it would cut across the inside of the angle.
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
    // Rounding the start keeps the cells on whole pixels at scale 1: a text 12 wide centred on
    // 92.5 starts at 87, not 86.5.
    SilkText(f, s, std::round(cx - float(TextWidth(f, s)) * scale * 0.5f), y, scale);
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
        // Leaves 2 around the header base of 11 by 32, and the shunts, which reach 6.5 to the side
        // and 17 up or down, still stay inside.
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
        // Each strip holds two resistor arrays, so the number goes up by two per header: RN1, RN3
        // and on to RN11.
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
            // Same formula as in DrawJumperHeaders; the two must change together for the voltages
            // to stay under their jumpers.
            float cx = 559.f + float(i) * 10.f;
            // Upward text starts at its lower end, so adding the text's width makes all four
            // labels end at y = 42 whatever their length.
            SilkText(TinyFont, labels[i], cx - 2.f, 42.f + float(TextWidth(TinyFont, labels[i])), 1,
                     TDir::Up);
        }
    }
}

void SilkDesignatorsAndLegends() {
    // Chip outlines and designators.
    Silk.Outline(198.5f, 12.5f, 272.5f, 86.5f, 0.9f);
    // Both chip outlines reach 37 each way from the centres U1X, U1Y and U2X, U2Y, but as plain
    // numbers they do not follow them.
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

} // namespace

void DrawSilk() {
    SilkPullHeaders();
    SilkLogicHighHeader();
    SilkDesignatorsAndLegends();
    // Must stay last: legends added to Silk after this would not reach the canvas.
    PrintSilk();
}

} // namespace cardphoto
