/*
 * Works out from the card photograph how the board and its rings look, then searches screen
 * captures for exactly those pixels. The constructor decodes the photograph and stores four images
 * per ring: three blended looks and the untouched piece. FindBoard gives the board's position on
 * the screen, which RingLook and MismatchesOutsideRings then take as their origin. Both count
 * differing pixels through Mismatches, so a match is exact, with no tolerance. Error() must be
 * empty before the other methods are used.
 */
#include "BoardLooks.h"

#include "SetupCtrls/board/BoardHighlight.h"
#include "common/StoredHighlights.h"
#include "vcl/graphics/Jpeg.h"

#include <QFile>

#include <cstring>

namespace e2e {

// The layout is read once, on the first call, and kept for the whole run. A ring's index here is
// the ring number used everywhere else, including in FRingLooks.
const std::vector<RingPlace>& RingTable::Places() {
    static const std::vector<RingPlace> places = [] {
        std::vector<RingPlace> read;
        for (const StoredHighlight& h : StoredHighlights())
            read.push_back({h.name.toStdString(),
                            QRect(h.bounds.Left, h.bounds.Top, h.bounds.Width(), h.bounds.Height()),
                            h.radioPanel == QLatin1String("PullPanel")});
        return read;
    }();
    return places;
}

int HighRing() {
    for (size_t ring = 0; ring < Rings.size(); ++ring)
        if (Rings[ring].name == "HighHighlight")
            return int(ring);
    return -1;
}

namespace {

// Photograph pixels clear of every ring, spread over the whole card so that
// no other place on the screen can match all of them.
constexpr QPoint BoardSamples[] = {
    {10, 10},  {40, 150},  {120, 60},  {230, 30}, {250, 180}, {350, 100}, {420, 140},
    {485, 50}, {545, 120}, {570, 100}, {598, 5},  {20, 260},  {300, 230}, {580, 265},
};

// Every ring of this card is a settings ring: yellow, with the strengths of
// the normal, lit and bright looks.
struct LookRecipe {
    Look look;
    float strength;
    bool bright;
};
constexpr LookRecipe Recipes[] = {
    {Look::Normal, 0.5f, false}, {Look::Lit, 0.75f, false}, {Look::Bright, 1.0f, true}};

// The conversion guarantees four bytes per pixel, which the row copy in Blended relies on.
QImage PhotoPiece(const QImage& photo, const QRect& bounds) {
    return photo.copy(bounds).convertToFormat(QImage::Format_ARGB32);
}

QImage Blended(const QImage& piece, const LookRecipe& recipe) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(piece.width(), piece.height());
    for (int row = 0; row < piece.height(); ++row)
        std::memcpy(bitmap.ScanLine(row), piece.constScanLine(row), size_t(piece.width()) * 4);
    TBoardHighlight::BlendRing(&bitmap, piece.width() - 1, piece.height() - 1, recipe.strength,
                               clYellow, recipe.bright);
    // A deep copy, so the result does not depend on the local bitmap.
    return bitmap.Image().copy();
}

// Counts the pixels of expected that differ from the screen when its top-left corner is put at the
// given point. The covered rectangles are in screen coordinates, and pixels under them count as
// matching.
int Mismatches(const QImage& screen, QPoint at, const QImage& expected,
               const QList<QRect>& covered) {
    int count = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            bool hidden = false;
            for (const QRect& r : covered)
                hidden = hidden || r.contains(p);
            if (hidden)
                continue;
            // A pixel beyond the screen's edge counts as a mismatch; testing that first also keeps
            // pixel() within the image. The mask drops the alpha byte.
            if (!screen.rect().contains(p) ||
                ((screen.pixel(p) ^ expected.pixel(x, y)) & 0xFFFFFF) != 0)
                ++count;
        }
    }
    return count;
}

} // namespace

const char* LookName(Look look) {
    switch (look) {
    case Look::Normal:
        return "normal";
    case Look::Lit:
        return "lit";
    case Look::Bright:
        return "bright";
    case Look::Photo:
        return "bare photograph";
    case Look::Unknown:
        break;
    }
    return "unknown";
}

BoardLooks::BoardLooks(const QString& photoPath) {
    QFile file(photoPath);
    if (!file.open(QIODevice::ReadOnly)) {
        FError = QStringLiteral("cannot read ") + photoPath;
        return;
    }
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(file.readAll());
    } catch (const Exception& e) {
        FError = e.Message();
        return;
    }
    FPhoto = jpeg.Bitmap().Image().copy();
    // Without this check an unusable layout would leave tests with no ring to look at, or with -1
    // as a ring number.
    if (Rings.size() == 0 || HighRing() < 0) {
        FError = QStringLiteral("the stored layout has no rings, or no logic-high ring");
        return;
    }
    FRingLooks.resize(Rings.size());
    for (size_t ring = 0; ring < Rings.size(); ++ring) {
        const QImage piece = PhotoPiece(FPhoto, Rings[ring].bounds);
        for (const LookRecipe& recipe : Recipes)
            FRingLooks[ring][size_t(recipe.look)] = Blended(piece, recipe);
        FRingLooks[ring][size_t(Look::Photo)] = piece;
    }
}

// The look is the array index, so Unknown, which has no image, must not be passed.
const QImage& BoardLooks::RingImage(int ring, Look look) const {
    return FRingLooks[size_t(ring)][size_t(look)];
}

// Tries every offset at which the whole photograph fits: 300 rows on a screen of 1024 give oy from
// 0 to 724. A screen smaller than the photograph gives nothing. The search goes on after a match,
// since a second one makes the answer ambiguous.
std::optional<QPoint> BoardLooks::FindBoard(const QImage& screen) const {
    std::optional<QPoint> found;
    for (int oy = 0; oy + FPhoto.height() <= screen.height(); ++oy) {
        for (int ox = 0; ox + FPhoto.width() <= screen.width(); ++ox) {
            bool all = true;
            for (const QPoint& s : BoardSamples) {
                if ((screen.pixel(ox + s.x(), oy + s.y()) & 0xFFFFFF) != PhotoRgb(s.x(), s.y())) {
                    all = false;
                    break;
                }
            }
            if (!all)
                continue;
            if (found)
                return std::nullopt; // two places: the samples do not tell
            found = QPoint(ox, oy);
        }
    }
    return found;
}

// The first look without a mismatch wins, so a ring wholly under covered windows is reported as
// Normal. The detail text is written only when all four looks fail.
Look BoardLooks::RingLook(const QImage& screen, QPoint board, int ring, const QList<QRect>& covered,
                          QString* detail) const {
    const QPoint at = board + Rings[size_t(ring)].bounds.topLeft();
    QStringList misses;
    for (const Look look : {Look::Normal, Look::Lit, Look::Bright, Look::Photo}) {
        const int count = Mismatches(screen, at, RingImage(ring, look), covered);
        if (count == 0)
            return look;
        misses << QStringLiteral("%1 pixels off %2").arg(count).arg(QLatin1String(LookName(look)));
    }
    if (detail)
        *detail = QString::fromStdString(Rings[size_t(ring)].name) + QStringLiteral(": ") +
                  misses.join(QStringLiteral(", "));
    return Look::Unknown;
}

int BoardLooks::MismatchesOutsideRings(const QImage& screen, QPoint board) const {
    QList<QRect> rings;
    // Ring bounds are in board coordinates: with the board at (100, 50), a ring at (10, 20) is
    // skipped from (110, 70) on.
    for (const RingPlace& place : Rings)
        rings.append(place.bounds.translated(board));
    return Mismatches(screen, board, FPhoto, rings);
}

} // namespace e2e
