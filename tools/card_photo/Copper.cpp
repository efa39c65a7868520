#include "Copper.h"

#include "Board.h"
#include "Canvas.h"
#include "Layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace cardphoto {

namespace {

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

} // namespace

void LayoutCopper() {
    FanOutConnector();
    RouteFirstPortChip();
    RouteBetweenPortChips();
    RouteSecondPortChip();
    RouteBusChipFingersAndSupply();
    WirePullHeaders();
    WireBuffersAndRegulators();
}

void DrawVias() {
    for (auto& v : Vias)
        Via(v[0], v[1], v[2]);
}

} // namespace cardphoto
