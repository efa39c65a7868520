#include "Bracket.h"

#include "Canvas.h"
#include "Layout.h"
#include "Parts.h"

#include <algorithm>
#include <cmath>

namespace cardphoto {

namespace {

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

} // namespace

void IoConnector() {
    ConnectorTails();
    ConnectorBody();
    ConnectorLocks();
}

namespace {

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

} // namespace

void Bracket() {
    BracketPlate();
    BracketOpening();
    BracketNuts();
}

} // namespace cardphoto
