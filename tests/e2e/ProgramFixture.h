#pragma once

// The real program started on the X desktop, and what the end-to-end tests
// share to drive it: where things are, how to wait for the board, the rings
// and the popups, and how to read menus off the screen. Each test starts a
// fresh program with the pointer parked away from the rings.

#include "BoardLooks.h"
#include "Desktop.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace e2e {

const QString MainTitle = QStringLiteral("Setup");
const QString PullTitle = QStringLiteral("Pull Down/Up");
const QString HighTitle = QStringLiteral("High Level");
const QString HelpTitle = QStringLiteral("Instructions for Settings utility");
const QString CardsTitle = QStringLiteral("Tavlen Cards installed");
const QString TechTitle = QStringLiteral("Technical Support");
const QString CheckTitle = QStringLiteral("Why is my card not listed?");
const QString LinesTitle = QStringLiteral("Check Installed Tavlen Card");

// The fake PCI tree the program lists its cards from unless a test makes
// its own: one Tavlen card at 0300 whose lines all read high, and a card of
// another model. run_e2e.sh writes it for the session
// (tests/common/make_pci_tree.sh) and names it in E2E_PCI_TREE.
inline QString TestTree() {
    return qEnvironmentVariable("E2E_PCI_TREE");
}

// Bottom-left corner of the screen, inside the main window but far from the
// board, the menus and the popups.
constexpr QPoint ParkedPointer(5, 795);

// Places inside a popup's client area. The panel fills its top, the memo
// follows, then the three buttons.
constexpr QPoint PopupEmptySpot(10, 60);
constexpr QPoint PreviousButton(6 + 29, 170 + 12);
constexpr QPoint NextButton(79 + 29, 170 + 12);
constexpr QPoint DoneButton(153 + 29, 170 + 12);
constexpr QRect PullJumperRect(88, 44, 43, 18);
constexpr QRect PullComboRect(40, 72, 137, 21);

// Where each group's popup goes relative to the board's position in the
// main window's client area, and the client size it gets from its panel.
struct PopupPlacement {
    QString title;
    QPoint offset;
    QSize clientSize;
};
const PopupPlacement PullPopup{PullTitle, QPoint(80, -194), QSize(217, 214)};
const PopupPlacement HighPopup{HighTitle, QPoint(440, -218), QSize(217, 222)};

// Text is drawn dark on the light menus and buttons.
inline bool IsInk(QRgb pixel) {
    return qGray(pixel) < 110;
}

// Runs of positions in [from, to) that hold ink, joining runs separated by
// fewer than minGap positions without any.
inline QList<std::pair<int, int>> InkRuns(const std::function<bool(int)>& hasInk, int from, int to,
                                          int minGap) {
    QList<std::pair<int, int>> runs;
    for (int i = from; i < to; ++i) {
        if (!hasInk(i))
            continue;
        if (!runs.isEmpty() && i - runs.last().second < minGap)
            runs.last().second = i + 1;
        else
            runs.append({i, i + 1});
    }
    return runs;
}

// The text lines of a menu or drop-down list window, top to bottom, each
// as a rectangle spanning the window's width.
inline QList<QRect> TextLines(const QImage& shot, const QRect& window) {
    const QRect inner = window.adjusted(3, 3, -3, -3);
    const auto rowHasInk = [&](int y) {
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (IsInk(shot.pixel(x, y)))
                return true;
        return false;
    };
    QList<QRect> lines;
    for (const auto& [top, bottom] : InkRuns(rowHasInk, inner.top(), inner.bottom() + 1, 4))
        lines.append(QRect(window.left(), top, window.width(), bottom - top));
    return lines;
}

class SettingsProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Looks = std::make_unique<BoardLooks>(QStringLiteral(CARD_PHOTO_PATH));
    }

    void SetUp() override {
        ASSERT_TRUE(Looks->Error().isEmpty()) << Looks->Error().toStdString();
        ASSERT_TRUE(VisibleWindowsTitled(MainTitle).isEmpty())
            << "a main window is left over from an earlier test";
        // The pointer must not start over a ring, or a popup opens at once.
        MoveMouse(ParkedPointer);
        Program.setProgram(QStringLiteral(TAVLEN_SETTINGS_PATH));
        Program.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOBRIX_PCI_SYSFS"), PciTree);
        // The trees' cards carry the library's default vendor ID; one set in
        // the caller's environment would hide them.
        env.remove(QStringLiteral("KOBRIX_VENDOR_ID"));
        Program.setProcessEnvironment(env);
        Program.start();
        ASSERT_TRUE(Program.waitForStarted(5000)) << Program.errorString().toStdString();

        ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(MainTitle).size() == 1; }, 10000))
            << "no window titled Setup appeared";
        Main = VisibleWindowsTitled(MainTitle).first();

        // At start the program shows the installed cards and, a moment
        // later, the help window. Most tests are about the board: they close
        // both, as a user who has read them does.
        ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(HelpTitle).size() == 1; }, 10000))
            << "the help window did not appear";
        ASSERT_TRUE(VisibleWindowsTitled(CardsTitle).size() == 1)
            << "the installed-card window did not appear";
        StartShot = Screenshot();
        if (!DismissStartWindows) {
            MainClient = ClientRect(Main);
            return;
        }
        {
            for (const QString& title : {HelpTitle, CardsTitle}) {
                ActivateWindow(VisibleWindowsTitled(title).first());
                PressKeys(QStringLiteral("alt+F4"));
                ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(title).isEmpty(); }))
                    << title.toStdString() << " did not close";
            }
        }

        WaitForTheRestingBoard();
    }

    // The board is up once the photograph is on the screen with all seven
    // rings in their resting look, and stays in one place: its very first
    // frame can still show it at its design position, before it has centred
    // itself.
    void WaitForTheRestingBoard() {
        std::optional<QPoint> seen;
        auto seenSince = std::chrono::steady_clock::now();
        QString why;
        ASSERT_TRUE(WaitUntil(
            [&] {
                Shot = Screenshot();
                const std::optional<QPoint> at = Looks->FindBoard(Shot);
                why = QStringLiteral("the photograph is nowhere on the screen");
                if (at) {
                    Board = *at;
                    why = RingFaults(Shot, std::nullopt, Look::Normal);
                }
                if (!at || !why.isEmpty()) {
                    seen.reset();
                    return false;
                }
                if (at != seen) {
                    seen = at;
                    seenSince = std::chrono::steady_clock::now();
                }
                return std::chrono::steady_clock::now() - seenSince >=
                       std::chrono::milliseconds(300);
            },
            10000))
            << "the card photograph with seven resting rings did not appear: " << why.toStdString();
        Board = *seen;
        MainClient = ClientRect(Main);
        ClientTop = MenuBarBottom(Shot);
        ASSERT_GT(ClientTop, MainClient.top()) << "no menu bar above the white client area";
    }

    void TearDown() override {
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            SaveShot(
                Screenshot(),
                QStringLiteral("failed-") +
                    QString::fromLatin1(info->name()).replace(QLatin1Char('/'), QLatin1Char('-')));
        }
        if (Program.state() != QProcess::NotRunning) {
            Program.terminate();
            if (!Program.waitForFinished(3000)) {
                Program.kill();
                Program.waitForFinished(3000);
            }
        }
        WaitUntil([] { return VisibleWindowsTitled(MainTitle).isEmpty(); }, 3000);
    }

    // The first row below the menu bar: the main window's white client area.
    int MenuBarBottom(const QImage& shot) const {
        const int x = MainClient.right() - 10;
        for (int y = MainClient.top(); y < MainClient.top() + 80; ++y)
            if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                return y;
        return -1;
    }

    // The board's position in the main window's client area, which is where
    // the popups are placed from.
    QPoint BoardInClient() const { return Board - QPoint(MainClient.left(), ClientTop); }

    QPoint RingCentre(int ring) const {
        return Rings[size_t(ring)].bounds.translated(Board).center();
    }

    // Well away from the board and from where the popups open.
    QPoint AwayPoint() const { return Board + QPoint(700, 370); }

    // The menu titles on the menu bar, left to right, once there are `count`.
    QList<QRect> MenuTitles(qsizetype count) {
        QList<QRect> titles;
        WaitUntil([&] {
            const QImage shot = Screenshot();
            const auto columnHasInk = [&](int x) {
                for (int y = MainClient.top(); y < ClientTop - 1; ++y)
                    if (IsInk(shot.pixel(x, y)))
                        return true;
                return false;
            };
            titles.clear();
            for (const auto& [left, right] :
                 InkRuns(columnHasInk, MainClient.left(), MainClient.right() + 1, 8))
                titles.append(
                    QRect(left, MainClient.top(), right - left, ClientTop - MainClient.top()));
            return titles.size() == count;
        });
        return titles;
    }

    // Opens a menu by clicking its title and answers its entry lines once
    // `entries` of them are drawn.
    QList<QRect> OpenMenu(const QRect& title, qsizetype entries) {
        const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
        ClickAt(title.center());
        const WindowId menu = WaitForNewWindow(before);
        QList<QRect> lines;
        if (menu == 0)
            return lines;
        const QRect area = ClientRect(menu);
        WaitUntil([&] {
            Shot = Screenshot();
            lines = TextLines(Shot, area);
            return lines.size() == entries;
        });
        return lines;
    }

    // A window of the program that was not there before, or 0.
    WindowId WaitForNewWindow(const QList<WindowId>& before) {
        WindowId found = 0;
        WaitUntil([&] {
            for (const WindowId w : VisibleWindowsOfProcess(Program.processId()))
                if (!before.contains(w))
                    found = w;
            return found != 0;
        });
        return found;
    }

    bool PopupShown(const QString& title) const { return VisibleWindowsTitled(title).size() == 1; }

    // The one shown window of that title, or 0.
    static WindowId Only(const QString& title) {
        const QList<WindowId> shown = VisibleWindowsTitled(title);
        return shown.size() == 1 ? shown.first() : 0;
    }

    // The popup's client area on the screen, once it is shown.
    QRect PopupClient(const QString& title) const {
        const QList<WindowId> shown = VisibleWindowsTitled(title);
        return shown.size() == 1 ? ClientRect(shown.first()) : QRect();
    }

    QPoint InPopup(const QString& title, QPoint client) const {
        return PopupClient(title).topLeft() + client;
    }

    // The frame of every other window of the program: pixels under them are
    // not the board's.
    QList<QRect> OtherWindows() const {
        QList<QRect> covered;
        for (const WindowId w : VisibleWindowsOfProcess(Program.processId()))
            if (w != Main)
                covered.append(FrameRect(w));
        return covered;
    }

    // What is wrong with the rings in a screenshot, or nothing: the rings of
    // one group (pull or not) must show `litLook` and every other ring its
    // resting look; with no group, every ring rests.
    QString RingFaults(const QImage& shot, std::optional<bool> litPullGroup, Look litLook) const {
        const QList<QRect> covered = OtherWindows();
        QStringList wrong;
        for (int ring = 0; ring < int(Rings.size()); ++ring) {
            const bool lit = litPullGroup && Rings[size_t(ring)].pullGroup == *litPullGroup;
            QString detail;
            const Look look = Looks->RingLook(shot, Board, ring, covered, &detail);
            if (look != (lit ? litLook : Look::Normal))
                wrong << (look == Look::Unknown
                              ? detail
                              : QStringLiteral("%1 is %2")
                                    .arg(QString::fromStdString(Rings[size_t(ring)].name),
                                         QLatin1String(LookName(look))));
        }
        return wrong.join(QStringLiteral("; "));
    }

    // Polls until the rings of one group are lit and all other rings rest;
    // with no group, until every ring rests. Lit rings show the bright look
    // while their group's popup is the active window.
    ::testing::AssertionResult RingsSettle(std::optional<bool> litPullGroup) {
        QString why;
        const bool settled = WaitUntil([&] {
            Look litLook = Look::Lit;
            if (litPullGroup && VisibleWindowsTitled(*litPullGroup ? PullTitle : HighTitle)
                                    .contains(ActiveWindow()))
                litLook = Look::Bright;
            Shot = Screenshot();
            why = RingFaults(Shot, litPullGroup, litLook);
            return why.isEmpty();
        });
        if (settled)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why.toStdString();
    }

    // Hovers a ring and waits for its group's popup.
    ::testing::AssertionResult HoverRing(int ring, const QString& popupTitle) {
        MoveMouse(RingCentre(ring));
        if (WaitUntil([&] { return PopupShown(popupTitle); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "hovering " << Rings[size_t(ring)].name << " opened no \""
               << popupTitle.toStdString() << "\" popup";
    }

    ::testing::AssertionResult PopupCloses(const QString& title) {
        if (WaitUntil([&] { return !PopupShown(title); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the \"" << title.toStdString() << "\" popup is still shown";
    }

    void ExpectPopupPlaced(const PopupPlacement& popup) {
        const QList<WindowId> shown = VisibleWindowsTitled(popup.title);
        ASSERT_EQ(shown.size(), 1);
        // The popup's own Left and Top are its outer corner, frame included.
        EXPECT_EQ(FrameRect(shown.first()).topLeft(), BoardInClient() + popup.offset)
            << popup.title.toStdString();
        EXPECT_EQ(ClientRect(shown.first()).size(), popup.clientSize) << popup.title.toStdString();
    }

    QImage Crop(const QString& popupTitle, const QRect& clientRect) {
        Shot = Screenshot();
        return Shot.copy(clientRect.translated(PopupClient(popupTitle).topLeft()));
    }

    static inline std::unique_ptr<BoardLooks> Looks;
    bool DismissStartWindows = true;
    QString PciTree = TestTree();
    QImage StartShot; // the screen once the help window is up
    QProcess Program;
    WindowId Main = 0;
    QRect MainClient;   // the main window below its title bar, menu bar included
    int ClientTop = -1; // the first screen row of the form's client area
    QPoint Board;       // the photograph's top-left corner on the screen
    QImage Shot;        // the latest screenshot
};

// Walks the pointer in one-pixel steps, as a hand moves a mouse, so that
// it passes over every window frame on the way.
inline void WalkMouse(QPoint from, QPoint to) {
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 1; i <= steps; ++i)
        MoveMouse(from + (to - from) * i / steps);
}

} // namespace e2e
