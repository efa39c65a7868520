#pragma once

// Helpers shared by the jumper tests: painting a panel with its drawn
// children into an image, reading pictures back as colours, and finding
// where a colour lies.

#include "common/CaseNames.h"

#include "SetupCtrls/jumpers/JumperControl.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "SetupCtrls/jumpers/ThreeJumper.h"
#include "SetupCtrls/jumpers/TwoJumper.h"

#include <QImage>
#include <algorithm>
#include <ostream>
#include <vector>

constexpr TColor FaceRGB = 0xF0F0F0; // clBtnFace as the drawings resolve it

// Counts repaint requests without changing the class name, so a counted
// two-pin jumper still takes part in its panel's radio group.
template <typename T> class Counting : public T {
public:
    using T::T;
    int invalidations = 0;
    void Invalidate() override {
        ++invalidations;
        T::Invalidate();
    }
};

// A grid of colours ($00BBGGRR), read from a painted image or a bitmap.
struct Picture {
    int W = 0;
    int H = 0;
    std::vector<TColor> px;

    TColor At(int x, int y) const { return px[size_t(y) * size_t(W) + size_t(x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    bool operator==(const Picture&) const = default;

    // The smallest rectangle (right and bottom exclusive) holding every
    // pixel of the colour inside area; empty when there is none.
    TRect BoundsOf(TColor colour, TRect area) const {
        TRect b{W, H, 0, 0};
        for (int y = std::max(0, area.Top); y < std::min(H, area.Bottom); ++y)
            for (int x = std::max(0, area.Left); x < std::min(W, area.Right); ++x)
                if (At(x, y) == colour) {
                    b.Left = std::min(b.Left, x);
                    b.Top = std::min(b.Top, y);
                    b.Right = std::max(b.Right, x + 1);
                    b.Bottom = std::max(b.Bottom, y + 1);
                }
        return b.IsEmpty() ? TRect{} : b;
    }
    TRect BoundsOf(TColor colour) const { return BoundsOf(colour, TRect{0, 0, W, H}); }
    TRect BoundsNot(TColor colour) const {
        TRect b{W, H, 0, 0};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (At(x, y) != colour) {
                    b.Left = std::min(b.Left, x);
                    b.Top = std::min(b.Top, y);
                    b.Right = std::max(b.Right, x + 1);
                    b.Bottom = std::max(b.Bottom, y + 1);
                }
        return b.IsEmpty() ? TRect{} : b;
    }

    // The bounds of each 4-connected patch of the colour, ordered by left
    // edge and then by top edge.
    std::vector<TRect> Blobs(TColor colour) const {
        std::vector<char> seen(px.size(), 0);
        std::vector<TRect> blobs;
        for (int y0 = 0; y0 < H; ++y0)
            for (int x0 = 0; x0 < W; ++x0) {
                if (At(x0, y0) != colour || seen[size_t(y0) * size_t(W) + size_t(x0)])
                    continue;
                TRect b{x0, y0, x0 + 1, y0 + 1};
                std::vector<std::pair<int, int>> stack{{x0, y0}};
                seen[size_t(y0) * size_t(W) + size_t(x0)] = 1;
                while (!stack.empty()) {
                    const auto [x, y] = stack.back();
                    stack.pop_back();
                    b.Left = std::min(b.Left, x);
                    b.Top = std::min(b.Top, y);
                    b.Right = std::max(b.Right, x + 1);
                    b.Bottom = std::max(b.Bottom, y + 1);
                    const int nx[] = {x - 1, x + 1, x, x};
                    const int ny[] = {y, y, y - 1, y + 1};
                    for (int k = 0; k < 4; ++k) {
                        if (!Inside(nx[k], ny[k]) || At(nx[k], ny[k]) != colour)
                            continue;
                        char& s = seen[size_t(ny[k]) * size_t(W) + size_t(nx[k])];
                        if (!s) {
                            s = 1;
                            stack.push_back({nx[k], ny[k]});
                        }
                    }
                }
                blobs.push_back(b);
            }
        std::sort(blobs.begin(), blobs.end(), [](const TRect& a, const TRect& b) {
            return a.Left != b.Left ? a.Left < b.Left : a.Top < b.Top;
        });
        return blobs;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Picture& p) {
    return os << p.W << " by " << p.H << " picture";
}

inline TColor ImagePixel(const QImage& image, int x, int y) {
    return PixelToColor(reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x]);
}

// The part of an image a control covers; what lies outside the image reads
// as -1.
inline Picture ReadPicture(const QImage& image, const TRect& area) {
    Picture p{area.Width(), area.Height(), {}};
    p.px.reserve(size_t(p.W) * size_t(p.H));
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            p.px.push_back(image.rect().contains(x, y) ? ImagePixel(image, x, y) : TColor(-1));
    return p;
}

inline Picture ReadPicture(TBitmap* bitmap) {
    Picture p{bitmap->Width(), bitmap->Height(), {}};
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x)
            p.px.push_back(bitmap->Canvas()->Pixel(x, y));
    return p;
}

// Paints a windowed control and its drawn children the way its window
// would. The image starts in a colour no drawing uses, so pixels that
// nothing painted stand out.
inline QImage PaintControl(TWinControl* control) {
    QImage image(control->Width(), control->Height(), QImage::Format_RGB32);
    image.fill(0xFF00FF);
    control->PaintTo(image);
    return image;
}

// Paints the parent and answers what the control shows.
inline Picture PaintedPicture(TControl* control) {
    const QImage image = PaintControl(control->Parent());
    return ReadPicture(image, control->BoundsRect());
}
