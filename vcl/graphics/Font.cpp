// A font as the layer stores it, and as the toolkit draws it.

#include "Graphics.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

void TFont::SetColor(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == FHeight)
        return;
    FHeight = value;
    Changed();
}

void TFont::SetName(const String& value) {
    if (value == FName)
        return;
    FName = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle)
        return;
    FStyle = value;
    Changed();
}

void TFont::Assign(const TFont& other) {
    FCharset = other.FCharset;
    FColor = other.FColor;
    FHeight = other.FHeight;
    FName = other.FName;
    FStyle = other.FStyle;
    Changed();
}

void TFont::Changed() {
    if (OnChange)
        OnChange(this);
}

// The fonts layouts name are not on Linux. The layout's own name comes
// first, then a face of the same widths as the classic dialog fonts, so
// captions fit the boxes they were laid out for, then the common fallback.
// A negative height is the character height in pixels, as stored.
namespace {

int ScreenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

} // namespace

int TFont::Size() const {
    return -qRound(FHeight * 72.0 / ScreenDotsPerInch());
}

void TFont::SetSize(int points) {
    SetHeight(-qRound(points * ScreenDotsPerInch() / 72.0));
}

QFont ToQFont(const TFont& font) {
    QFont f;
    f.setFamilies({font.Name(), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    const int h = font.Height();
    if (h < 0)
        f.setPixelSize(-h);
    else if (h > 0)
        f.setPixelSize(std::max(1, h * 3 / 4));
    f.setBold(font.Style() & fsBold);
    f.setItalic(font.Style() & fsItalic);
    f.setUnderline(font.Style() & fsUnderline);
    f.setStrikeOut(font.Style() & fsStrikeOut);
    return f;
}
