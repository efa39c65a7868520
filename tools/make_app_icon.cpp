// make_app_icon.cpp
//
// Draws the 64x64 application icon of the Tavlen settings utility: a small
// stylised green expansion card with gold edge fingers, a chip, and a yellow
// glowing ring around a jumper, the same highlight the utility draws on the
// card picture. The result is an RGBA PNG with a transparent background.
//
// The PNG is written by a small encoder in this file (stored deflate blocks,
// CRC-32 and Adler-32), so the tool needs nothing beyond the C++ standard
// library and always produces the same bytes. To rebuild the icon, from the
// repository root:
//
//   g++ -std=c++20 -O2 tools/make_app_icon.cpp -o /tmp/mkicon
//   /tmp/mkicon template/AppIcon.png

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int N = 64; // icon size in pixels
constexpr int SS = 4; // supersampling factor per axis
constexpr int HN = N * SS;

// Premultiplied RGBA, 0..1.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

float clampf(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}

float sdBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float qx = std::fabs(x - cx) - ((x1 - x0) * 0.5f - r);
    float qy = std::fabs(y - cy) - ((y1 - y0) * 0.5f - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}
float cover(float sd) {
    return clampf(0.5f - sd * SS, 0.f, 1.f);
}

struct Image {
    std::vector<Px> px = std::vector<Px>(size_t(HN) * HN);

    // Composites a colour over the image wherever cov() is non-zero. cov and
    // col take icon-pixel coordinates; col returns straight (not
    // premultiplied) RGB in 0..255.
    template <class Cov, class Col> void paint(Cov&& cov, Col&& col) {
        for (int iy = 0; iy < HN; ++iy)
            for (int ix = 0; ix < HN; ++ix) {
                float x = (float(ix) + 0.5f) / SS, y = (float(iy) + 0.5f) / SS;
                float a = clampf(cov(x, y), 0.f, 1.f);
                if (a <= 0)
                    continue;
                std::array<float, 3> c = col(x, y);
                Px& d = px[size_t(iy) * HN + size_t(ix)];
                d.r = c[0] / 255.f * a + d.r * (1 - a);
                d.g = c[1] / 255.f * a + d.g * (1 - a);
                d.b = c[2] / 255.f * a + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
            }
    }
};

// ---------------------------------------------------------------------------
// Minimal PNG encoder.

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}

// Wraps raw bytes in a zlib stream made of uncompressed ("stored") deflate
// blocks. An icon this small does not need real compression, and stored
// blocks keep the encoder short enough to check by eye.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    do {
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(len & 0xFF));
        z.push_back(uint8_t(len >> 8));
        z.push_back(uint8_t(~len & 0xFF));
        z.push_back(uint8_t((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
        pos += len;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

bool writePng(const char* path, const std::vector<uint8_t>& rgba, int w, int h) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0); // filter type: none
        raw.insert(raw.end(), rgba.begin() + long(size_t(y) * size_t(w) * 4),
                   rgba.begin() + long(size_t(y + 1) * size_t(w) * 4));
    }
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------------------
// The drawing: one function a layer, called back to front by draw().

// Card geometry, in icon pixels.
constexpr float bx0 = 9, bx1 = 60, by0 = 14, by1 = 45; // board body
constexpr float ring_cx = 44, ring_cy = 28, ring_r = 9.5f;

// A colour that is the same everywhere.
auto flat(float r, float g, float b) {
    return [=](float, float) { return std::array<float, 3>{r, g, b}; };
}

// Soft drop shadow so the icon sits on any panel colour.
void drawShadow(Image& img) {
    img.paint(
        [&](float x, float y) {
            float sd = std::min(sdBox(x - 1.2f, y - 1.8f, bx0, by0, bx1, by1, 3),
                                sdBox(x - 1.2f, y - 1.8f, 20, 40, 54, 52, 1));
            return 0.35f * clampf(1.f - (sd + 1.5f) / 3.5f, 0.f, 1.f);
        },
        flat(0, 0, 0));
}

// Edge-connector tongue with gold fingers and a key notch cut into it.
void drawEdgeConnector(Image& img) {
    img.paint(
        [&](float x, float y) {
            return cover(std::max(sdBox(x, y, 20, 40, 54, 52, 1),
                                  -sdBox(x, y, 42.2f, 47.5f, 44.0f, 60, 0.9f)));
        },
        flat(28, 110, 58));
    for (int i = 0; i < 11; ++i) {
        float fx0 = 22.f + 3.f * float(i);
        if (i == 7)
            continue; // key notch
        img.paint(
            [&](float x, float y) { return cover(sdBox(x, y, fx0, 45.5f, fx0 + 2, 51, 0.4f)); },
            [&](float, float y) {
                float k = 1.1f - 0.25f * (y - 45.5f) / 5.5f;
                return std::array<float, 3>{236 * k, 186 * k, 72 * k};
            });
    }
}

// Board body: solder-mask green, lighter towards the top left.
void drawBoard(Image& img) {
    img.paint([&](float x, float y) { return cover(sdBox(x, y, bx0, by0, bx1, by1, 3)); },
              [&](float x, float y) {
                  float t = ((x - bx0) / (bx1 - bx0) + (y - by0) / (by1 - by0)) * 0.5f;
                  float edge = -sdBox(x, y, bx0, by0, bx1, by1, 3);
                  float rim = edge < 1.2f ? 0.8f : 1.f;
                  return std::array<float, 3>{(48 - 16 * t) * rim, (156 - 40 * t) * rim,
                                              (78 - 18 * t) * rim};
              });
}

// One copper trace from (x0, y0) to (x1, y1).
void drawTrace(Image& img, float x0, float y0, float x1, float y1) {
    img.paint(
        [&](float x, float y) {
            float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
            float t = clampf(((x - x0) * dx + (y - y0) * dy) / l2, 0, 1);
            return cover(std::hypot(x - x0 - dx * t, y - y0 - dy * t) - 0.55f);
        },
        flat(92, 190, 100));
}

void drawTraces(Image& img) {
    drawTrace(img, 26, 24, 32, 24);
    drawTrace(img, 26, 28, 33, 28);
    drawTrace(img, 26, 32, 32, 32);
    drawTrace(img, 14, 38, 40, 38);
    drawTrace(img, 40, 38, 44, 34);
}

// The chip with four legs on each side.
void drawChip(Image& img) {
    img.paint([&](float x, float y) { return cover(sdBox(x, y, 15, 20, 27, 34, 1)); },
              [](float x, float y) {
                  float v = 34 - 6 * ((x - 15) / 12 + (y - 20) / 14) * 0.5f;
                  return std::array<float, 3>{v, v, v + 2};
              });
    for (int i = 0; i < 4; ++i) {
        float py = 22.f + 3.3f * float(i);
        for (float lx0 : {13.5f, 27.f})
            img.paint(
                [&](float x, float y) {
                    return cover(sdBox(x, y, lx0, py, lx0 + 1.5f, py + 1.4f, 0.2f));
                },
                flat(210, 210, 205));
    }
}

// The mounting bracket on the left, with its slot.
void drawBracket(Image& img) {
    img.paint([&](float x, float y) { return cover(sdBox(x, y, 4, 8, 9.5f, 55, 1)); },
              [](float x, float) {
                  float v = x < 5.5f ? 222.f : (x > 8.3f ? 150.f : 192.f);
                  return std::array<float, 3>{v, v, v + 6};
              });
    img.paint([&](float x, float y) { return cover(sdBox(x, y, 5.6f, 20, 8.0f, 38, 1.0f)); },
              flat(50, 52, 58));
}

// The glow: a wide soft halo, the jumper it surrounds, then the bright ring
// itself on top.
void drawGlowingJumper(Image& img) {
    img.paint(
        [&](float x, float y) {
            float d = std::fabs(std::hypot(x - ring_cx, y - ring_cy) - ring_r);
            return 0.75f * std::exp(-d * d / 9.f);
        },
        flat(255, 214, 40));
    // Jumper inside the ring: two gold posts on a black base.
    img.paint(
        [&](float x, float y) {
            return cover(
                sdBox(x, y, ring_cx - 3, ring_cy - 5.5f, ring_cx + 3, ring_cy + 5.5f, 0.8f));
        },
        flat(24, 24, 26));
    for (float py : {ring_cy - 2.6f, ring_cy + 2.6f})
        img.paint(
            [&](float x, float y) {
                return cover(
                    sdBox(x, y, ring_cx - 1.3f, py - 1.3f, ring_cx + 1.3f, py + 1.3f, 0.3f));
            },
            flat(240, 196, 80));
    img.paint(
        [&](float x, float y) {
            return cover(std::fabs(std::hypot(x - ring_cx, y - ring_cy) - ring_r) - 1.3f);
        },
        [&](float x, float y) {
            // Brighter, almost white where the ring faces the light.
            float lit = clampf(-((x - ring_cx) + (y - ring_cy)) / (2.f * ring_r), 0.f, 1.f);
            return std::array<float, 3>{255, 224 + 28 * lit, 60 + 150 * lit};
        });
}

void draw(Image& img) {
    drawShadow(img);
    drawEdgeConnector(img);
    drawBoard(img);
    drawTraces(img);
    drawChip(img);
    drawBracket(img);
    drawGlowingJumper(img);
}

// Box-filters the supersampled image down to the icon size and
// un-premultiplies it, as PNG wants: RGBA bytes, row by row.
std::vector<uint8_t> downsample(const Image& img) {
    std::vector<uint8_t> rgba(size_t(N) * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Px s{};
            for (int j = 0; j < SS; ++j)
                for (int i = 0; i < SS; ++i) {
                    const Px& p = img.px[size_t(y * SS + j) * HN + size_t(x * SS + i)];
                    s.r += p.r;
                    s.g += p.g;
                    s.b += p.b;
                    s.a += p.a;
                }
            float k = 1.f / (SS * SS);
            s = {s.r * k, s.g * k, s.b * k, s.a * k};
            size_t o = (size_t(y) * N + size_t(x)) * 4;
            float inv = s.a > 0 ? 1.f / s.a : 0.f;
            rgba[o + 0] = uint8_t(std::lround(clampf(s.r * inv, 0, 1) * 255));
            rgba[o + 1] = uint8_t(std::lround(clampf(s.g * inv, 0, 1) * 255));
            rgba[o + 2] = uint8_t(std::lround(clampf(s.b * inv, 0, 1) * 255));
            rgba[o + 3] = uint8_t(std::lround(clampf(s.a, 0, 1) * 255));
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    Image img;
    draw(img);
    return writePng(argv[1], downsample(img), N, N) ? 0 : 1;
}
