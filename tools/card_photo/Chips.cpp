/*
 * Draws the board's chip packages onto the shared Canvas, centred on a given point with y growing
 * downwards. The packages build up in layers: solder pads, then a soft shadow, then metal leads
 * where the package has them, then the epoxy body, and last the pin-1 dot and text. Later paint
 * covers earlier paint, so that order decides what shows. Each Paint call takes a bounding box, a
 * coverage function built from a signed distance (negative inside), and a colour function. Pad
 * positions have to agree with the track ends laid in Copper.cpp.
 */
#include "Chips.h"

#include "Canvas.h"
#include "Font.h"
#include "Parts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cardphoto {

namespace {

// The J-leads curl under the body; only their rounded backs show.
void JLead(float lx0, float ly0, float lx1, float ly1) {
    // The painted box is one unit larger than the lead on each side, leaving room for the soft
    // edge that Cover gives the outline.
    Canvas.Paint(
        lx0 - 1, ly0 - 1, lx1 + 1, ly1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, lx0, ly0, lx1, ly1, 0.5f)); },
        [&](float x, float y) {
            // Shades the lead as a rounded back: 200 on the centre line, falling evenly to 120 at
            // both long edges. The 0.5 floor on the half-width keeps the division finite for a
            // very thin lead.
            float v = 120.f + 80.f * (1.f - std::fabs((x - (lx0 + lx1) * 0.5f) /
                                                      std::max(0.5f, (lx1 - lx0) * 0.5f)));
            // A lead wider than it is tall sticks out sideways, so the shading must run across y
            // instead. Plcc's side leads are 3 by 1.8 and take this branch; its top and bottom
            // ones are 1.8 by 3 and do not.
            if (ly1 - ly0 < lx1 - lx0)
                v = 120.f + 80.f * (1.f - std::fabs((y - (ly0 + ly1) * 0.5f) /
                                                    std::max(0.5f, (ly1 - ly0) * 0.5f)));
            return TRgb{v, v, v - 6};
        });
}

} // namespace

void Plcc(float cx, float cy, float size, int perSide,
          std::initializer_list<std::string_view> lines) {
    float h = size * 0.5f;
    float x0 = cx - h, y0 = cy - h, x1 = cx + h, y1 = cy + h;
    // The pitch is fixed, so perSide does not adapt to size. With 11 pins the span is 50 and the
    // offsets run from -25 to 25, the same values PlccPin yields in Copper.cpp; change both
    // together or the tracks miss their pads.
    float pitch = 5.f, span = pitch * float(perSide - 1);
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        SolderPad(cx + o - 1.3f, y0 - 4.5f, cx + o + 1.3f, y0 + 1.5f);
        SolderPad(cx + o - 1.3f, y1 - 1.5f, cx + o + 1.3f, y1 + 4.5f);
        SolderPad(x0 - 4.5f, cy + o - 1.3f, x0 + 1.5f, cy + o + 1.3f);
        SolderPad(x1 - 1.5f, cy + o - 1.3f, x1 + 4.5f, cy + o + 1.3f);
    }
    // Cast after the pads and before the leads, so it darkens the pads but leaves the leads
    // bright. That is why the pins are walked in two separate loops.
    SoftShadow(x0, y0, x1, y1, 1.5f, 2.0f, 2.5f, 2.0f, 0.55f);
    for (int i = 0; i < perSide; ++i) {
        float o = -span * 0.5f + float(i) * pitch;
        // Each lead reaches 0.5 under the body edge, and the body painted later hides that end, so
        // no gap shows between them.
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
            // Taking the larger distance keeps only what is inside both the box and the diagonal
            // cut. The cut meets each edge 4 from the corner; 0.7071 turns the x + y sum into a
            // true distance. At the corner itself ch is -4, giving 2.83, well outside.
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
    // Centres the block of text lines, which are 10 apart: two lines start at cy - 8 and cy + 2.
    float ty = cy - float(lines.size()) * 5.f + 2.f;
    for (auto s : lines) {
        // Rounded to whole units so the letters start on the pixel grid even when the text width
        // is odd.
        ChipMarking(s, std::round(cx - float(TextWidth(BigFont, s)) * 0.5f), std::round(ty),
                    BigFont);
        ty += 10.f;
    }
}

void Qfp(float cx, float cy, float size, int perSide, float pitch,
         std::initializer_list<std::string_view> lines) {
    float h = size * 0.5f;
    float x0 = cx - h, y0 = cy - h, x1 = cx + h, y1 = cy + h;
    float span = pitch * float(perSide - 1);
    // This is half a pad's width: a pad covers 0.9 of the pitch, leaving a tenth as the gap to its
    // neighbour. The leads use 0.7 of it, so a rim of solder shows on both sides.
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
                // The noise is looked up by quarter-unit cell, so the grain depends only on
                // position and comes out the same on each run.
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
    // Lines are 7 apart here; three of them start at cy - 9.5, cy - 2.5 and cy + 4.5 before
    // rounding.
    float ty = cy - float(lines.size()) * 3.5f + 1.f;
    for (auto s : lines) {
        ChipMarking(s, std::round(cx - float(TextWidth(TinyFont, s)) * 0.5f), std::round(ty),
                    TinyFont);
        ty += 7.f;
    }
}

void Soic(float cx, float cy, int pins, bool vertical, std::string_view mark) {
    // Integer division, so an odd pin count loses its last pin.
    int perSide = pins / 2;
    float pitch = 5.f, span = pitch * float(perSide - 1);
    // The body length follows from the pins: 14 pins give 7 per side, a span of 30 and a
    // half-length of 18. The half-width stays 7.5 whatever the count.
    float hl = span * 0.5f + 3.f, hw = 7.5f;
    // From here on, ex and ey are the half-extents in x and y, so the shadow and body code needs
    // no case for the orientation.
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
                    // A bell-shaped highlight along the lead, peaking at 210 when t is 0.45 and
                    // fading to about 154 at t = 1, before the grain is added.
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
    // The dot sits at the top left of a vertical package and at the bottom left of a horizontal
    // one, as if the part had been turned a quarter anticlockwise.
    float dx = vertical ? x0 + 3.5f : x0 + 3.5f, dy = vertical ? y0 + 3.5f : y1 - 3.5f;
    Canvas.Paint(
        dx - 2, dy - 2, dx + 2, dy + 2,
        [&](float x, float y) { return Cover(SdCircle(x, y, dx, dy, 1.2f)); },
        [&](float x, float y) { return Epoxy(x, y, 0.6f); });
    int tw = TextWidth(TinyFont, mark);
    // Upward text starts at its lower end, so it begins half its width below the centre: a 20-wide
    // mark runs from cy + 10 to cy - 10.
    if (vertical)
        ChipMarking(mark, std::round(cx - 2.f), std::round(cy + float(tw) * 0.5f), TinyFont,
                    TDir::Up);
    else
        ChipMarking(mark, std::round(cx - float(tw) * 0.5f), std::round(cy - 2.f), TinyFont);
}

void Sot223(float cx, float cy, std::string_view mark) {
    float x0 = cx - 13, x1 = cx + 13, y0 = cy - 7, y1 = cy + 7;
    // The tab's pad is 14 wide against 12 for the tab metal and reaches 2 further out, so solder
    // shows around it. The leg pads below are oversized in the same way.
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
    // The body goes on after the tab and legs, covering the soft fringe where their metal meets
    // its edge.
    Canvas.Paint(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](float x, float y) { return Cover(SdBox(x, y, x0, y0, x1, y1, 0.8f)); },
        [&](float x, float y) { return Epoxy(x, y, Bevel(x, y, x0, y0, x1, y1, 1.5f, 0.3f)); });
    ChipMarking(mark, std::round(cx - float(TextWidth(TinyFont, mark)) * 0.5f),
                std::round(cy - 2.f), TinyFont);
}

// The legs appear only as solder pads beside the body, and no marking is printed.
void Sot23(float cx, float cy, int legs) {
    float x0 = cx - 6, x1 = cx + 6, y0 = cy - 3.5f, y1 = cy + 3.5f;
    std::vector<std::pair<float, float>> top, bottom;
    // Five legs means three below and two above, with the upper middle place left empty. Any other
    // count falls through to the three-leg layout, two below and one above.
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

} // namespace cardphoto
