#include "Board.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardphoto {

// ---------------------------------------------------------------------------
// Board outline.

namespace {

constexpr float BoardLeft = 23;
constexpr float BoardBottom = 238;
constexpr float TongueLeft = 186;
constexpr float TongueRight = 507;
constexpr float TongueBottom = 263;
constexpr float FingerX0 = 192;
constexpr float FingerPitch = 5;
constexpr float NotchCentre[2] = {251.1f, 441.1f};

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

void DrawBoard() {
    DrawMask();
    DrawEdgeAndFingers();
}

} // namespace cardphoto
