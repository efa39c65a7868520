#pragma once

// The integrated circuits: the leaded chip carriers of the two port chips, the
// bus interface chip's flat pack, the small-outline buffers and the
// regulators. Each draws its own pads, leads, cast shadow, body and marking.

#include <initializer_list>
#include <string_view>

namespace cardphoto {

// Plastic-leaded chip carrier with J-leads on all four sides.
void Plcc(float cx, float cy, float size, int perSide,
          std::initializer_list<std::string_view> lines);
// Thin quad flat pack with gull-wing leads on four sides.
void Qfp(float cx, float cy, float size, int perSide, float pitch,
         std::initializer_list<std::string_view> lines);
// Small-outline IC. Vertical packages have their leads on the left and right.
void Soic(float cx, float cy, int pins, bool vertical, std::string_view mark);
// SOT-223 regulator: three small legs on one side, a wide tab on the other.
void Sot223(float cx, float cy, std::string_view mark);
// Small SOT-23 package: three legs, or five when `legs` is 5.
void Sot23(float cx, float cy, int legs);

} // namespace cardphoto
