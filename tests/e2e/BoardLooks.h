#pragma once

// What the board must look like on the screen, worked out from the card
// photograph itself: the photograph decoded the way the program decodes it,
// and for each ring the three looks that the ring blend makes of the piece
// of photograph under it. The screen has no alpha, so only red, green and
// blue are ever compared.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The rings of the main window, in the board's coordinates, in the order of
// the board's child list, as the main form's stored layout places them (read
// at first use).
struct RingPlace {
    std::string name;
    QRect bounds;
    bool pullGroup; // one of the "Pull Down/Up" rings
};

class RingTable {
public:
    const RingPlace& operator[](size_t ring) const { return Places()[ring]; }
    size_t size() const { return Places().size(); }
    auto begin() const { return Places().begin(); }
    auto end() const { return Places().end(); }

private:
    static const std::vector<RingPlace>& Places();
};
inline constexpr RingTable Rings;

// The one ring of the logic-high group.
int HighRing();

enum class Look { Normal, Lit, Bright, Photo, Unknown };
const char* LookName(Look look);

class BoardLooks {
public:
    // Decodes the photograph and renders every ring's looks; Error() says
    // what went wrong, if anything.
    explicit BoardLooks(const QString& photoPath);

    const QString& Error() const { return FError; }
    QSize PhotoSize() const { return FPhoto.size(); }
    QRgb PhotoRgb(int x, int y) const { return FPhoto.pixel(x, y) & 0xFFFFFF; }
    // The expected pixels of a ring in one of its looks (Photo: unchanged).
    const QImage& RingImage(int ring, Look look) const;

    // Where the photograph's top-left corner is on the screen: the one place
    // where a spread of pixels away from every ring equals the photograph.
    // Nothing when it is nowhere or in more than one place.
    std::optional<QPoint> FindBoard(const QImage& screen) const;

    // Which look a ring shows on the screen, comparing every pixel of its
    // rectangle except those under the given windows. Unknown when none
    // matches exactly; `detail` then tells how many pixels each look missed.
    Look RingLook(const QImage& screen, QPoint board, int ring, const QList<QRect>& covered,
                  QString* detail = nullptr) const;

    // Board pixels outside every ring that differ from the photograph.
    int MismatchesOutsideRings(const QImage& screen, QPoint board) const;

private:
    QImage FPhoto; // 32-bit words $AARRGGBB as decoded
    std::vector<std::array<QImage, 4>> FRingLooks;
    QString FError;
};

} // namespace e2e
