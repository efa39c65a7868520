#pragma once

// How sharp a picture's edges are: the widths, in pixels, of the in-between
// runs where a row of pixels passes from the background to ink or back. An
// edge drawn at the pixels at hand is shaded over a pixel or two; one drawn
// at coarser pixels and blown up, over a whole coarse pixel or more.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <functional>
#include <vector>

enum class TPixelKind { InBetween, Background, Ink };

struct TEdgeCount {
    // Edges with no in-between run at all (a hard edge) count as width 0;
    // false leaves them out, where only shaded edges tell.
    bool HardEdges = true;
};

inline std::vector<int> EdgeWidths(const QImage& image, const QRect& area,
                                   const std::function<TPixelKind(QRgb)>& kindOf,
                                   TEdgeCount count = {}) {
    std::vector<int> widths;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        TPixelKind last = TPixelKind::InBetween;
        int between = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const TPixelKind kind = kindOf(image.pixel(x, y));
            if (kind == TPixelKind::InBetween) {
                ++between;
                continue;
            }
            if (last != TPixelKind::InBetween && kind != last && (count.HardEdges || between > 0))
                widths.push_back(between);
            last = kind;
            between = 0;
        }
    }
    return widths;
}

// -1 for no values, so that an empty measure cannot pass for a sharp one.
inline int Median(std::vector<int> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
