// One channel of a ring mixed into a photograph's pixel: value * m +
// ring * l, rounded to a whole number halves to even and cut to a byte,
// where l is the ring's share and m = float(1 - l). The looks, the setup
// sheet's photograph and the tests' worked pixels come from the sum taken in
// extended precision; the quick mix gives the same byte where it applies
// and the blend takes the extended one everywhere else.

#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ringchannel {

// The sum in extended precision. Adding 1.5 * 2^63 leaves no bits below
// the unit, so the sum rounds in the current mode, as rintl does, without
// the call.
inline uint32_t MixExact(uint32_t value, float m, long double ring, float l) {
    const long double v = static_cast<long double>(value) * m + ring * l;
    constexpr long double Round = 0x1.8p63L;
    const long double whole = v + Round;
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little) {
        // The x87 format keeps its 64 significand bits first; the low ones
        // are now the whole number, read without a slow conversion.
        uint64_t significand;
        std::memcpy(&significand, &whole, sizeof significand);
        return static_cast<uint32_t>(significand) & 0xFF;
    } else {
        return static_cast<uint32_t>(static_cast<int64_t>(whole - Round)) & 0xFF;
    }
}

// The rest of a share, as the extended sum rounds it to float.
inline float RestOf(float l) {
    return static_cast<float>(1.0L - l);
}

// The shares for which the quick mix is exact. For l in [2^-21, 1 - 2^-21]:
// - 1 - l is exact in double (l's last bit is at least 2^-44), so
//   float(1.0 - l) is RestOf(l), and m = that is at least 2^-21 too;
// - value * m and ring * l are exact in double (8 bits times 24), and both
//   are whole multiples of 2^-44, since l and m are;
// - their sum is below 256 (m + l is at most 1 + 2^-24), so it is a
//   multiple of 2^-44 under 2^8, 52 bits: exact in double as well.
// An exact double rounds to the same whole number as the extended sum,
// which is exact too. The rare shares outside (a pixel at the very edge of
// the band, a full-strength crest, strengths above one) take the extended
// sum.
constexpr float QuickLow = 0x1p-21f;
constexpr float QuickHigh = 1.0f - 0x1p-21f;

inline bool QuickApplies(float l) {
    return l >= QuickLow && l <= QuickHigh;
}

inline float QuickRestOf(float l) {
    return static_cast<float>(1.0 - static_cast<double>(l));
}

// The same byte as MixExact where QuickApplies(l) holds, with m = RestOf(l).
// Adding 1.5 * 2^52 to a double under 2^51 rounds it to a whole number
// halves to even, which its low significand bits then hold.
inline uint32_t MixQuick(uint32_t value, double m, double ring, double l) {
    const double whole = (static_cast<double>(value) * m + ring * l) + 0x1.8p52;
    return static_cast<uint32_t>(std::bit_cast<uint64_t>(whole)) & 0xFF;
}

} // namespace ringchannel
