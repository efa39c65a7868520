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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A ring colour mixed into whole pixel words by MixQuick: blue, green and
// red of the word, each with the same share; the fourth byte is kept.
class QuickRing {
public:
    // The colour as a pixel word holds it: blue in the low byte.
    explicit QuickRing(uint32_t word) {
#if defined(__SSE2__)
        const __m128i channels = Widen(word);
        FLow = _mm_cvtepi32_pd(channels);
        FHigh = _mm_cvtepi32_pd(_mm_shuffle_epi32(channels, _MM_SHUFFLE(3, 3, 3, 2)));
        FHigh = _mm_move_sd(_mm_setzero_pd(), FHigh); // no fourth channel
#else
        for (int k = 0; k < 3; ++k)
            FRing[k] = (word >> (8 * k)) & 0xFF;
#endif
    }

    // For QuickApplies(l) only.
    uint32_t Mix(uint32_t p, float l) const {
        const uint32_t fourth = p & 0xFF000000u;
#if defined(__SSE2__)
        // Two channels to a register: the same exact double sums as
        // MixQuick, half the instructions.
        const __m128d share = _mm_set1_pd(l);
        const __m128d rest = _mm_set1_pd(QuickRestOf(l));
        const __m128d round = _mm_set1_pd(0x1.8p52);
        const __m128i channels = Widen(p);
        const __m128d low = _mm_cvtepi32_pd(channels);
        const __m128d high = _mm_cvtepi32_pd(_mm_shuffle_epi32(channels, _MM_SHUFFLE(3, 3, 3, 2)));
        const __m128d lowSum =
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(low, rest), _mm_mul_pd(FLow, share)), round);
        const __m128d highSum =
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(high, rest), _mm_mul_pd(FHigh, share)), round);
        // The whole numbers are the low halves of the sums, each under 256.
        const __m128i wholes = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castpd_ps(lowSum), _mm_castpd_ps(highSum), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i words = _mm_packs_epi32(wholes, wholes);
        const uint32_t mixed =
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
        return fourth | (mixed & 0x00FFFFFFu);
#else
        const double share = l, rest = QuickRestOf(l);
        return fourth | (MixQuick((p >> 16) & 0xFF, rest, FRing[2], share) << 16) |
               (MixQuick((p >> 8) & 0xFF, rest, FRing[1], share) << 8) |
               MixQuick(p & 0xFF, rest, FRing[0], share);
#endif
    }

private:
#if defined(__SSE2__)
    // A word's four bytes as four 32-bit lanes, blue first.
    static __m128i Widen(uint32_t word) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(word));
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
    }

    __m128d FLow;  // blue, green
    __m128d FHigh; // red, none
#else
    double FRing[3];
#endif
};

} // namespace ringchannel
