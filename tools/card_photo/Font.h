#pragma once

// The two pixel fonts of the card's printing (silk legends, chip markings,
// the serial number label) and the walk over the inked cells of a text.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace cardphoto {

// ---------------------------------------------------------------------------
// Pixel fonts. Both are drawn by hand for this tool; rows are top to bottom,
// '#' is ink. The 5x7 face is used for silk legends and chip markings, the
// 3x5 face for the smallest legends where a 5x7 glyph would not fit.

struct TGlyph {
    char c;
    std::array<const char*, 7> rows;
};

struct TFont {
    const TGlyph* glyphs;
    size_t count;
    int height;
    const TGlyph* Find(char c) const {
        for (size_t i = 0; i < count; ++i)
            if (glyphs[i].c == c)
                return &glyphs[i];
        return nullptr;
    }
};
extern const TFont BigFont;
extern const TFont TinyFont;

int TextWidth(const TFont& f, std::string_view s);

enum class TDir { Right, Up };

// Calls ink(x0, y0, x1, y1) for every inked font cell. With Dir::Up the text
// runs bottom to top, starting at (x, y) which is then its lower left corner,
// the way board legends are printed along a vertical edge.
template <class Ink>
void ForEachTextCell(const TFont& f, std::string_view s, float x, float y, float scale, TDir dir,
                     Ink&& ink) {
    float pen = 0;
    for (char c : s) {
        const TGlyph* g = f.Find(c);
        if (!g)
            continue;
        int gw = int(std::strlen(g->rows[0]));
        for (int row = 0; row < f.height; ++row)
            for (int col = 0; col < gw; ++col) {
                if (g->rows[size_t(row)][col] != '#')
                    continue;
                float u = pen + float(col) * scale, v = float(row) * scale;
                if (dir == TDir::Right)
                    ink(x + u, y + v, x + u + scale, y + v + scale);
                else
                    ink(x + v, y - u - scale, x + v + scale, y - u);
            }
        pen += float(gw + 1) * scale;
    }
}

} // namespace cardphoto
