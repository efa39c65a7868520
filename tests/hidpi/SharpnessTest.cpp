// The program on a high-resolution screen (QT_SCALE_FACTOR in its
// environment), read from screenshots in device pixels: the photograph and
// the rings come from the 2x photograph at the screen's pixels, and the
// edges of the drawn jumpers and labels are no wider than at scale 1.

#include "BoardLooks.h"
#include "Desktop.h"
#include "ProgramFixture.h"
#include "common/EdgeWidths.h"

#include "SetupCtrls/board/BoardHighlight.h"
#include "vcl/graphics/Jpeg.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace e2e {
namespace {

// The program at one scale, its Pull Down/Up popup opened by the tour, and
// the screen once it has settled.
struct Scene {
    QImage shot;
    QRect popupClient; // device pixels
};

class ProgramAtScale {
public:
    explicit ProgramAtScale(const QString& scale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOBRIX_PCI_SYSFS"), TestTree());
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        FProgram.setProcessEnvironment(env);
        FProgram.setProgram(QStringLiteral(TAVLEN_SETTINGS_PATH));
        FProgram.setProcessChannelMode(QProcess::ForwardedChannels);
        FProgram.start();
    }
    ~ProgramAtScale() {
        FProgram.kill();
        FProgram.waitForFinished(5000);
        WaitUntil([] { return VisibleWindowsTitled(MainTitle).isEmpty(); }, 3000);
    }

    // Dismisses the help window with Esc, which starts the tour at the
    // first setting, and waits until the screen stops changing.
    std::optional<Scene> OpenFirstPopup() {
        if (!WaitUntil([] { return VisibleWindowsTitled(HelpTitle).size() == 1; }, 10000))
            return std::nullopt;
        ActivateWindow(VisibleWindowsTitled(HelpTitle).first());
        PressKeys(QStringLiteral("Escape"));
        if (!WaitUntil([] { return VisibleWindowsTitled(PullTitle).size() == 1; }, 10000))
            return std::nullopt;
        MoveMouse(QPoint(5, ScreenSize().height() - 5));
        Scene scene;
        QImage last;
        const bool settled = WaitUntil(
            [&] {
                scene.shot = Screenshot();
                const bool same = !last.isNull() && scene.shot == last;
                last = scene.shot;
                return same;
            },
            10000);
        const QList<WindowId> popup = VisibleWindowsTitled(PullTitle);
        if (!settled || popup.size() != 1)
            return std::nullopt;
        scene.popupClient = ClientRect(popup.first());
        return scene;
    }

private:
    QProcess FProgram;
};

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// An edge drawn at the screen's pixels has at most a pixel or two of
// in-between runs, one blown up from layout pixels twice as many.
std::vector<int> EdgeWidths(const QImage& shot, const QRect& area, QRgb background,
                            const std::function<bool(QRgb)>& ink) {
    return EdgeWidths(shot, area, [&](QRgb p) {
        return ink(p)                    ? TPixelKind::Ink
               : Near(p, background, 12) ? TPixelKind::Background
                                         : TPixelKind::InBetween;
    });
}

QRgb MostCommon(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y) & 0xFFFFFF];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

QRect Scaled(const QRect& logical, int scale, QPoint origin) {
    return QRect(origin + logical.topLeft() * scale, logical.size() * scale);
}

// The edges of one scene: the jumper's outline (the left border of the Pull
// jumper, on its middle rows) and the strokes of the labels above it.
struct Edges {
    std::vector<int> outline;
    std::vector<int> label;
};

Edges EdgesOf(const Scene& scene, int scale) {
    const QPoint client = scene.popupClient.topLeft();
    const QRect jumper = Scaled(PullJumperRect, scale, client);
    // From a little left of the jumper to a little inside it, over its
    // middle third.
    const QRect cut(jumper.left() - 3 * scale, jumper.top() + jumper.height() / 3, 5 * scale,
                    jumper.height() / 3);
    const QRgb panel = scene.shot.pixel(cut.topLeft()) & 0xFFFFFF;
    Edges edges;
    edges.outline = EdgeWidths(scene.shot, cut, panel, [](QRgb p) { return qGray(p) < 40; });
    const QRect labels = Scaled(QRect(60, 4, 100, 38), scale, client);
    edges.label = EdgeWidths(scene.shot, labels, MostCommon(scene.shot, labels),
                             [](QRgb p) { return qGray(p) < 70; });
    return edges;
}

// Where the 2x photograph's top-left corner is on the screen: the place
// where pixels spread over its lower half (which no window covers) match.
std::optional<QPoint> FindDenseBoard(const QImage& shot, const QImage& photo) {
    const QPoint samples[] = {{20, 520},  {600, 500}, {1180, 520}, {300, 460},
                              {900, 470}, {60, 300},  {1150, 300}};
    std::optional<QPoint> found;
    for (int y = 0; y + photo.height() <= shot.height(); ++y) {
        for (int x = 0; x + photo.width() <= shot.width(); ++x) {
            bool all = true;
            for (const QPoint& s : samples) {
                if ((shot.pixel(x + s.x(), y + s.y()) & 0xFFFFFF) != (photo.pixel(s) & 0xFFFFFF)) {
                    all = false;
                    break;
                }
            }
            if (all) {
                if (found)
                    return std::nullopt; // two places: no answer
                found = QPoint(x, y);
            }
        }
    }
    return found;
}

QImage DecodeDensePhoto() {
    QFile file(QStringLiteral(CARD_PHOTO_2X_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file.readAll());
    return jpeg.Bitmap().Image().copy();
}

// The resting look of a ring at scale 2: the ring blend over the piece of
// the 2x photograph under it, at the device size.
QImage DenseNormalLook(const QImage& photo, const QRect& deviceBounds) {
    const QImage piece = photo.copy(deviceBounds).convertToFormat(QImage::Format_ARGB32);
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(piece.width(), piece.height());
    for (int row = 0; row < piece.height(); ++row)
        std::memcpy(bitmap.ScanLine(row), piece.constScanLine(row), size_t(piece.width()) * 4);
    TBoardHighlight::BlendRing(&bitmap, piece.width() - 1, piece.height() - 1, 0.5f, clYellow,
                               false);
    return bitmap.Image().copy();
}

TEST(HighResolution, EdgesAtScaleTwoAreNoWiderThanAtScaleOne) {
    Edges one, two;
    {
        ProgramAtScale program(QStringLiteral("1"));
        const std::optional<Scene> scene = program.OpenFirstPopup();
        ASSERT_TRUE(scene) << "no settled popup at scale 1";
        SaveShot(scene->shot, QStringLiteral("hidpi-scale-1"));
        one = EdgesOf(*scene, 1);
    }
    {
        ProgramAtScale program(QStringLiteral("2"));
        const std::optional<Scene> scene = program.OpenFirstPopup();
        ASSERT_TRUE(scene) << "no settled popup at scale 2";
        SaveShot(scene->shot, QStringLiteral("hidpi-scale-2"));
        two = EdgesOf(*scene, 2);
    }
    ASSERT_FALSE(one.outline.empty());
    ASSERT_FALSE(two.outline.empty());
    ASSERT_GE(two.label.size(), one.label.size()) << "the labels show fewer edges at scale 2";
    const int outlineOne = *std::max_element(one.outline.begin(), one.outline.end());
    const int outlineTwo = *std::max_element(two.outline.begin(), two.outline.end());
    std::printf("jumper outline: widest edge %d px at scale 1, %d px at scale 2\n", outlineOne,
                outlineTwo);
    std::printf("label strokes: median edge %d px at scale 1, %d px at scale 2 (%zu, %zu edges)\n",
                Median(one.label), Median(two.label), one.label.size(), two.label.size());
    EXPECT_LE(outlineTwo, std::max(outlineOne, 1));
    EXPECT_LE(Median(two.label), Median(one.label));
    EXPECT_LE(Median(two.label), 2);
}

TEST(HighResolution, PhotographAndRingsAreTheDenseOnesAtScaleTwo) {
    const QImage photo = DecodeDensePhoto();
    ASSERT_EQ(photo.size(), QSize(1200, 540));
    ProgramAtScale program(QStringLiteral("2"));
    const std::optional<Scene> scene = program.OpenFirstPopup();
    ASSERT_TRUE(scene) << "no settled popup at scale 2";
    const std::optional<QPoint> board = FindDenseBoard(scene->shot, photo);
    ASSERT_TRUE(board) << "the 2x photograph is not on the screen pixel for pixel";
    // The logic-high ring rests while the Pull popup is open; its look is
    // the blend at device size, so its outer edge falls off over device
    // pixels, not over blown-up layout pixels.
    const QRect device = Scaled(Rings[size_t(HighRing())].bounds, 2, QPoint());
    const QImage expected = DenseNormalLook(photo, device);
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            wrong += (scene->shot.pixel(*board + device.topLeft() + QPoint(x, y)) & 0xFFFFFF) !=
                     (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "of " << expected.width() * expected.height()
                        << " pixels of the ring differ from the blend at device size";
}

} // namespace
} // namespace e2e
