#include "Jumpers.h"

#include "Canvas.h"
#include "Layout.h"
#include "Parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace cardphoto {

namespace {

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

} // namespace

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

} // namespace cardphoto
