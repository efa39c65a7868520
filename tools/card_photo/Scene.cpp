/*
 * Composes the picture from hard-coded part positions and the shared numbers of Layout.h. The
 * components are walked twice: a first pass with DryRun set collects their pads, then the ground
 * is poured and a second pass paints. Painting goes from back to front, so whatever is called
 * later lies on top. The random details start from fixed seeds inside the functions that draw
 * them, so no random state carries over from one pass to the next.
 */
#include "Scene.h"

#include "Board.h"
#include "Bracket.h"
#include "Canvas.h"
#include "Chips.h"
#include "Copper.h"
#include "Font.h"
#include "Jumpers.h"
#include "Layout.h"
#include "Parts.h"
#include "Silk.h"

#include <algorithm>
#include <cmath>

namespace cardphoto {

namespace {

// The chips, the connector and the larger parts.
void DrawChips() {
    IoConnector();
    // The places of the PLCCs, the QFP and the SOIC row come from Layout.h because the copper is
    // laid out from the same numbers; move them there, not here.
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
        // The two bodies span y 19.5 to 32.5 and 37.5 to 50.5, inside the silk outline that runs
        // from 16.5 to 53.5.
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
    // The bars are drawn at random and do not encode the serial number printed below.
    TRng r(0xB4C0DEull);
    float x = 480;
    // Bars and gaps are each 0.6, 1.2 or 1.8 wide, so every turn advances by at least 1.2. The
    // last bar starts before 541 and ends before 542.8, clear of the label's edge at 546.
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

// Runs in both passes, so everything called from here must put its pads in the same place each
// time.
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
        // A fibre is 18 strokes of length 1, each turned from the last by the same bend of at most
        // 0.125 radians, so it curves by up to about 2.1 radians in total.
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

} // namespace

void DrawScene() {
    LayoutCopper();
    // Walk the components once without painting to learn where their pads are.
    DryRun = true;
    DrawVias();
    DrawComponents();
    // Has to be off again before the painting below, or SolderPad and MountingHole would go on
    // recording shapes and leave the pads unpainted.
    DryRun = false;
    PourGround();

    DrawBackdrop();
    DrawBoard();
    DrawVias();
    // Legends go on before the components, so bodies and shadows cover any print beneath them.
    DrawSilk();
    DrawComponents();
    DrawDust();
}

} // namespace cardphoto
