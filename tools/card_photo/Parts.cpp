/*
 * Paints the surface finishes and the small components, each through Canvas.Paint calls that pair
 * a bounding box with one function for coverage and one for colour. A component lays down its pads
 * first, then its shadow, then its body, and relies on that order for the body to cover the rest.
 * SolderPad and MountingHole test DryRun and, when it is set, record their shape in Pads instead
 * of painting, so the pads are known before the ground is poured.
 */
#include "Parts.h"

#include <algorithm>
#include <cmath>

namespace cardphoto {

namespace {

// Hot-air levelled solder on a pad: silvery with a slightly domed highlight.
TRgb SolderColor(float x, float y, float x0, float y0, float x1, float y1) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half sizes are kept at 0.5 or more, so a pad of zero width or height cannot cause a division
    // by zero. Across a normal pad hx and hy run from -1 to 1, which makes dome 1 at the centre,
    // 0.65 at the middle of an edge and 0.3 in a corner.
    float hx = (x - cx) / std::max(0.5f, (x1 - x0) * 0.5f),
          hy = (y - cy) / std::max(0.5f, (y1 - y0) * 0.5f);
    float dome = 1.f - 0.35f * (hx * hx + hy * hy);
    float glint = std::exp(-((hx + 0.3f) * (hx + 0.3f) + (hy + 0.35f) * (hy + 0.35f)) * 3.f);
    float n = Fbm(x * 1.7f, y * 1.7f, 71, 2) - 0.5f;
    float v = 150.f * dome + 70.f * glint + 24.f * n;
    return {v + 2, v + 2, v - 4};
}

} // namespace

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
    // The callers' numbers are scaled here for all parts at once: a pin header base passing 1.6,
    // 2.0, 1.5 and 0.6 gets an offset of 2.24 by 2.8, a blur of 1.95 and a strength of 0.69. The
    // 0.8 cap takes effect from a strength of about 0.7.
    dx *= 1.4f;
    dy *= 1.4f;
    blur *= 1.3f;
    strength = std::min(0.8f, strength * 1.15f);
    Canvas.Paint(
        x0 + dx - 2 * blur - 1, y0 + dy - 2 * blur - 1, x1 + dx + 2 * blur + 1,
        y1 + dy + 2 * blur + 1,
        [&](float x, float y) {
            // Shifting the sample point back by the offset moves the shadow forward by it, to the
            // right and down for positive values. On the shifted outline the strength is half, and
            // it reaches zero one blur width outside.
            float sd = SdBox(x - dx, y - dy, x0, y0, x1, y1, r);
            return strength * (1.f - Smoothstep(-blur, blur, sd));
        },
        [](float, float) {
            return TRgb{4, 10, 6};
        });
}

TRgb Epoxy(float x, float y, float shade) {
    float n = Fbm(x * 0.9f, y * 0.9f, 33, 3) - 0.5f;
    // The satin finish still picks up a faint sheen from the softbox.
    float gx = (x - 230.f) / 260.f, gy = (y - 60.f) / 120.f;
    // The sheen is fixed to the board, not to the package: it adds 9 at (230, 60) and about 3.3 at
    // x = 490 on the same height, so equal chips differ slightly by place.
    float sheen = 9.f * std::exp(-(gx * gx + gy * gy));
    float v = (27.f + 7.f * n + sheen) * shade;
    return {v, v, v + 1.5f};
}

void ChipMarking(std::string_view s, float x, float y, const TFont& f, TDir dir, float alpha) {
    ForEachTextCell(f, s, x, y, 1, dir, [&](float x0, float y0, float x1, float y1) {
        Canvas.Paint(
            x0, y0, x1, y1, [&](float, float) { return alpha; },
            [&](float px, float py) {
                float v = 150.f + 18.f * (Hash2(int(px * 7), int(py * 7), 5) - 0.5f);
                return TRgb{v, v, v - 3};
            });
    });
}

void Resistor0603(float cx, float cy, bool vertical, bool capacitor) {
    float hl = 3.2f, hw = 1.6f; // half length, half width of the body
    float ex = vertical ? hw : hl, ey = vertical ? hl : hw;
    // Pads peek out past the terminations.
    if (vertical) {
        SolderPad(cx - hw - 0.3f, cy - hl - 1.0f, cx + hw + 0.3f, cy - hl + 1.6f);
        SolderPad(cx - hw - 0.3f, cy + hl - 1.6f, cx + hw + 0.3f, cy + hl + 1.0f);
    } else {
        // Each pad reaches 1.0 past the end of the body and 1.6 under it: with hl = 3.2 the left
        // one spans cx - 4.2 to cx - 1.6.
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

void ResistorArray(float cx, float cy) {
    float x0 = cx - 3, x1 = cx + 3, y0 = cy - 6.5f, y1 = cy + 6.5f;
    for (int i = 0; i < 4; ++i) {
        // Pad centres step by 3.3, at cy - 4.9, - 1.6, + 1.7 and + 5.0, which keeps them within
        // the body's half height of 6.5.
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
            // The remainder repeats the terminations at the pads' pitch of 3.3: 1.8 of metal, then
            // 1.5 of body. In the top 0.2 the argument is negative and fmod keeps the sign, so
            // that sliver counts as metal as well.
            float ly = std::fmod(y - y0 - 0.2f, 3.3f);
            if (term && ly < 1.8f) {
                float v = 170.f * sh;
                return TRgb{v, v, v - 4};
            }
            float n = 6.f * (Fbm(x * 2, y * 2, 45, 2) - 0.5f);
            return TRgb{22 + n, 22 + n, 24 + n} * sh;
        });
}

void Tantalum(float cx, float cy) {
    float x0 = cx - 7, x1 = cx + 7, y0 = cy - 4, y1 = cy + 4;
    // The body is inset by 1 from x0 and x1, so each pad shows 2.5 beyond it and runs 1.5
    // underneath.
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
            // Drawn after the vent, so the print mostly hides the part of the left arm that lies
            // beyond 45% of the radius.
            if (dx < -0.45f && d < 0.95f)
                c = Mix(c, TRgb{28, 28, 34}, 0.85f);
            return c;
        });
}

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
            // Depends on y alone, like light on a lying cylinder: the brightest line is at u =
            // -0.35, about 1.6 above the middle.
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
            // The clamp matters on the soft edge above the hole, where a negative t would be
            // squared and turn brighter again. Brightness runs from 55 at the top through 85
            // halfway to 175 at the bottom.
            float t = Clampf((y - (cy - r)) / (2 * r), 0.f, 1.f);
            float v = 55.f + 120.f * t * t;
            return TRgb{v * 0.95f, v * 0.95f, v * 0.92f};
        });
}

} // namespace cardphoto
