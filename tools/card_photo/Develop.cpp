#include "Develop.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

// jpeglib.h relies on FILE and size_t being declared before it is included.
#include <jpeglib.h>

namespace cardphoto {

namespace {

// Light falloff across the whole frame, as from a softbox above the top left.
float FrameLight(float x, float y) {
    float g = 1.10f - 0.20f * (x / W) - 0.14f * (y / H);
    float dx = (x - 0.45f * W) / (0.6f * W), dy = (y - 0.45f * H) / (0.75f * H);
    return g * (1.f - 0.2f * (dx * dx + dy * dy));
}

int OutWidth() {
    return W * Density;
}
int OutHeight() {
    return H * Density;
}

} // namespace

std::vector<uint8_t> Develop() {
    const int W = OutWidth(), H = OutHeight();
    std::vector<TRgb> small(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb s{};
            for (int j = 0; j < SS; ++j)
                for (int i = 0; i < SS; ++i)
                    s = s + Canvas.px[size_t(y * SS + j) * HW + size_t(x * SS + i)];
            small[size_t(y) * W + size_t(x)] = s * (1.f / (SS * SS));
        }
    // A touch of lens softness so edges are not razor sharp.
    std::vector<TRgb> tmp(small.size());
    const float k[3] = {0.16f, 0.68f, 0.16f};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb s{};
            for (int d = -1; d <= 1; ++d)
                s = s + small[size_t(y) * W + size_t(std::clamp(x + d, 0, W - 1))] * k[d + 1];
            tmp[size_t(y) * W + size_t(x)] = s;
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb s{};
            for (int d = -1; d <= 1; ++d)
                s = s + tmp[size_t(std::clamp(y + d, 0, H - 1)) * W + size_t(x)] * k[d + 1];
            small[size_t(y) * W + size_t(x)] = s;
        }
    // Uneven light, slight warm cast, sensor grain.
    TRng rng(0x7A5E1F00D15C0ull);
    std::vector<uint8_t> out(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            TRgb c = small[size_t(y) * W + size_t(x)] *
                     FrameLight((float(x) + 0.5f) / Density, (float(y) + 0.5f) / Density);
            float lum = rng.Gauss() * 2.6f;
            c = c +
                TRgb{lum + rng.Gauss() * 0.9f, lum + rng.Gauss() * 0.9f, lum + rng.Gauss() * 1.2f};
            c = {c.r * 1.02f + 1.f, c.g, c.b * 0.97f};
            size_t o = (size_t(y) * W + size_t(x)) * 3;
            out[o + 0] = uint8_t(Clampf(std::round(c.r), 0, 255));
            out[o + 1] = uint8_t(Clampf(std::round(c.g), 0, 255));
            out[o + 2] = uint8_t(Clampf(std::round(c.b), 0, 255));
        }
    return out;
}

bool WriteJpeg(const char* path, const std::vector<uint8_t>& rgb) {
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = OutWidth();
    cinfo.image_height = OutHeight();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // Progressive so the picture appears quickly in a blurred form and then
    // sharpens, like the photographs people are used to seeing load.
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(cinfo.next_scanline) * OutWidth() * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

} // namespace cardphoto
