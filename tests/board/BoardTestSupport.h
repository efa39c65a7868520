#pragma once

// Small helpers shared by the board tests: solid pictures, pixel channels,
// and a highlight whose lit and popup-active flags the tests can set.

#include "SetupCtrls/board/BoardHighlight.h"
#include "SetupCtrls/board/BoardImage.h"
#include "vcl/graphics/Graphics.h"

#include <QImage>
#include <ostream>

// A pixel word split into its channels.
struct Channels {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Fourth = 0;
    bool operator==(const Channels&) const = default;
};

inline Channels ChannelsOf(uint32_t word) {
    return {int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), int(word & 0xFF), int(word >> 24)};
}

inline std::ostream& operator<<(std::ostream& out, const Channels& c) {
    return out << "(" << c.Red << "," << c.Green << "," << c.Blue << " fourth " << c.Fourth << ")";
}

inline uint32_t WordAt(const QImage& image, int x, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

inline uint32_t WordAt(TBitmap& bitmap, int x, int y) {
    return static_cast<const uint32_t*>(bitmap.ScanLine(y))[x];
}

// A 32-bit bitmap of one pixel word everywhere.
inline void FillWords(TBitmap& bitmap, int width, int height, uint32_t word) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = static_cast<uint32_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = word;
    }
}

// Gives the board image a picture of one colour, of the given size.
inline void SetSolidPicture(TBoardImage& board, int width, int height, uint32_t word) {
    TBitmap bitmap;
    FillWords(bitmap, width, height, word);
    board.Picture()->SetGraphic(&bitmap);
}

// The flags are the popup code's to change; tests set them directly. The
// class has no meta-object of its own, so its class name stays
// TBoardHighlight.
class TStateHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    void SetLit(bool value) { FLit = value; }
    void SetPopupActive(bool value) { FPopupActive = value; }
};

// The card photograph's red, in the worked examples of the ring.
constexpr uint32_t WorkedBackground = 200u << 16;
