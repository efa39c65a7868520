/*
 * Converts colours between the layer's red-low order and the pixel's red-high order, and supplies
 * the name lookup, rounding and identifier checks used around it. ColorToPixel resolves system
 * colours through ColorToRGB before it swaps bytes, so both give the same answer for a named
 * system colour.
 */
#include "Types.h"

#include <cmath>

TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) != clSystemColor || color == clNone || color == clDefault)
        return color;
    // The low byte is the system colour's index: clWindow is 0xFF000005, so 5 selects white. An
    // index without a case turns grey.
    switch (color & 0xFF) {
    case 5: // window background
        return clWhite;
    case 8:  // window text
    case 18: // button text
        return clBlack;
    case 15: // button face
        return 0xF0F0F0;
    default:
        return clGray;
    }
}

uint32_t ColorToPixel(TColor color) {
    const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
    // Red and blue change places and green stays: clRed, 0x0000FF, becomes 0xFF0000. The top byte
    // is dropped.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TColor PixelToColor(uint32_t pixel) {
    return static_cast<TColor>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

bool IdentToInt(const String& ident, int& value) {
    struct Entry {
        const char* name;
        int value;
    };
    static const Entry table[] = {
        {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
        {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
        {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
        {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
        {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
        {"clWhite", clWhite},     {"clWindow", clWindow},   {"clWindowText", clWindowText},
        {"clBtnFace", clBtnFace}, {"clBtnText", clBtnText}, {"clNone", clNone},
        {"clDefault", clDefault}, {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},
    };
    for (const Entry& e : table) {
        // Letter case is ignored, so "clbtnface" matches; without a match, value is left
        // untouched.
        if (ident.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
            value = e.value;
            return true;
        }
    }
    return false;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even.
    return static_cast<int>(std::nearbyint(value));
}

bool IsValidIdent(const String& ident) {
    if (ident.isEmpty())
        return false;
    auto isAlpha = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    // Only ASCII letters and the underscore may come first: "a1" passes, "1a" does not.
    if (!isAlpha(ident[0]))
        return false;
    for (QChar c : ident) {
        if (!isAlpha(c) && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// FUtf8 is built from FMessage, which must stay declared before it. Keeping the bytes as a member
// lets what() return a pointer that lasts as long as the exception.
Exception::Exception(String message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
