/*
 * Holds the shared drawing state and the arithmetic used to paint with it. Shape callbacks turn a
 * signed distance into coverage through Cover, colour callbacks mix in noise and bevel factors,
 * and TCanvas::Paint blends the two per sample. The size globals must be settled before a canvas
 * or mask is allocated, since buffer lengths and sample indices come from them.
 */
#include "Canvas.h"

namespace cardphoto {

int Density = 1;
int Fine = SS;
int HW = W * SS;
int HH = H * SS;

TRgb operator+(TRgb a, TRgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
TRgb operator*(TRgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
TRgb Mix(TRgb a, TRgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Clampf(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}
float Smoothstep(float e0, float e1, float x) {
    float t = Clampf((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

uint32_t Hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Hash2(int x, int y, uint32_t seed) {
    uint32_t h = Hash32(uint32_t(x) * 0x9E3779B1u ^ Hash32(uint32_t(y) + seed * 0x85EBCA6Bu));
    // 24 bits fit a float exactly, so the result stays below 1; a full 32-bit value could round up
    // to it.
    return float(h >> 8) / float(1 << 24);
}
float ValueNoise(float x, float y, uint32_t seed) {
    // Rounding down, unlike a plain cast, also works below zero: -0.25 lands in cell -1 with
    // fraction 0.75.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    float a = Hash2(xi, yi, seed), b = Hash2(xi + 1, yi, seed);
    float c = Hash2(xi, yi + 1, seed), d = Hash2(xi + 1, yi + 1, seed);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}
float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the range of a single octave; octaves must be at
    // least 1.
    return sum / norm;
}

float SdBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float qx = std::fabs(x - cx) - ((x1 - x0) * 0.5f - r);
    float qy = std::fabs(y - cy) - ((y1 - y0) * 0.5f - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}
float SdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
float SdSegment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // A zero-length segment takes t = 0, which measures to its start point and avoids dividing by
    // zero.
    float t = len2 > 0 ? Clampf((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(px - dx * t, py - dy * t);
}
float Cover(float sd) {
    // With Fine = 3, sd 0 gives 0.5, 1/6 gives 0 and -1/6 gives 1.
    return Clampf(0.5f - sd * Fine, 0.f, 1.f);
}

float Bevel(float x, float y, float x0, float y0, float x1, float y1, float width, float k) {
    // Falls from 1 at a rim to 0 at width inside it, so the middle of a wide box keeps factor 1.
    auto e = [&](float d) { return Clampf(1.f - d / width, 0.f, 1.f); };
    return 1.f + k * (0.9f * e(y - y0) + 0.6f * e(x - x0)) -
           k * (0.9f * e(y1 - y) + 0.6f * e(x1 - x));
}

bool DryRun = false;

TMask Copper;
TMask Pads;
TMask Silk;
TCanvas Canvas;

} // namespace cardphoto
