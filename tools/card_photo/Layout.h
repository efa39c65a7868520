#pragma once

// Where the parts sit on the card. The copper layout, the components and the
// silk legends all place themselves from these numbers, so that the tracks
// meet the pads and the legends stand beside their parts.

#include <cmath>

namespace cardphoto {

// The high-density I/O connector behind the bracket: its two rows of tails
// run down the board between these heights.
constexpr float ConnTop = 34, ConnBottom = 206;

struct TStrip {
    float x0, x1;
};
constexpr TStrip Strips[6] = {{80, 104},  {136, 169}, {300, 333},
                              {368, 401}, {436, 469}, {500, 533}};
// The pull header is centred on the strip, on a whole pixel so the posts stay crisp.
inline float StripCentre(const TStrip& s) {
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

} // namespace cardphoto
