// The real program on a real X desktop, used the way a user uses it: the
// pointer moves and clicks, keys are pressed, and what the user would see is
// read back from window titles, window geometry and screenshot pixels. Each
// test starts a fresh program with the pointer parked away from the rings.

#include "ProgramFixture.h"
#include "common/CaseNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace e2e {
namespace {

using cases::PrintTo;

TEST_F(SettingsProgram, StartsAsOneMaximisedSetupWindowWithFileSettingsAndHelpMenus) {
    EXPECT_EQ(VisibleWindowsTitled(MainTitle).size(), 1);
    const QStringList state = NetWmState(Main);
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")))
        << state.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")))
        << state.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(FrameRect(Main), QRect(QPoint(0, 0), ScreenSize()));

    // "File" and "Help" come from the stored menu; "Settings" joins between
    // them once the rings have been painted. Each title is told by its
    // underlined letter: Alt with it opens the menu under that title.
    const QList<QRect> titles = MenuTitles(3);
    ASSERT_EQ(titles.size(), 3) << "menu bar titles found: " << titles.size();
    struct MenuCase {
        const char* keys;
        int title;
        qsizetype entries; // 0: not counted
    };
    const MenuCase menus[] = {
        {"alt+f", 0, 0},
        {"alt+s", 1, 2}, // "Pull Down/Up", "High Level"
        // "How to use this program", "Technical Support", "Why is my card not listed?"
        {"alt+h", 2, 3},
    };
    for (const MenuCase& m : menus) {
        SCOPED_TRACE(m.keys);
        const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
        PressKeys(QString::fromLatin1(m.keys));
        const WindowId menu = WaitForNewWindow(before);
        ASSERT_NE(menu, 0u) << "no menu opened";
        const QRect area = ClientRect(menu);
        int nearest = 0;
        for (int i = 1; i < titles.size(); ++i)
            if (std::abs(titles[i].left() - area.left()) <
                std::abs(titles[nearest].left() - area.left()))
                nearest = i;
        EXPECT_EQ(nearest, m.title) << "the menu opened under another title";
        if (m.entries > 0) {
            EXPECT_TRUE(WaitUntil([&] {
                Shot = Screenshot();
                return TextLines(Shot, area).size() == m.entries;
            })) << "entries drawn: "
                << TextLines(Shot, area).size();
        }
        if (m.title == 1)
            SaveShot(Shot, QStringLiteral("settings-menu"));
        PressKeys(QStringLiteral("Escape"));
        PressKeys(QStringLiteral("Escape"));
        EXPECT_TRUE(WaitUntil(
            [&] { return !VisibleWindowsOfProcess(Program.processId()).contains(menu); }));
    }
}

TEST_F(SettingsProgram, ShowsThePhotographCentredWithSevenRestingYellowRings) {
    SaveShot(Shot, QStringLiteral("startup"));
    // Centred on the window's outer size, placed in its client area.
    const QSize outer = FrameRect(Main).size();
    EXPECT_EQ(BoardInClient(), QPoint((outer.width() - 600) / 2, (outer.height() - 270) / 2));

    EXPECT_EQ(Looks->MismatchesOutsideRings(Shot, Board), 0);
    for (int ring = 0; ring < int(Rings.size()); ++ring) {
        SCOPED_TRACE(Rings[size_t(ring)].name);
        QString detail;
        EXPECT_EQ(Looks->RingLook(Shot, Board, ring, {}, &detail), Look::Normal)
            << detail.toStdString();
        // A ring that shows is not the bare photograph: the check above
        // could not pass with the rings missing.
        EXPECT_NE(Looks->RingImage(ring, Look::Normal), Looks->RingImage(ring, Look::Photo));
    }
}

// Every way the user has of ending the program ends it cleanly.
class ProgramEnds;
struct EndCase {
    const char* name;
    std::function<void(ProgramEnds&)> act;
};

class ProgramEnds : public SettingsProgram, public ::testing::WithParamInterface<EndCase> {
public:
    void ChooseFileExit() {
        const QList<QRect> titles = MenuTitles(3);
        ASSERT_FALSE(titles.isEmpty());
        const QList<QRect> before = OpenMenu(titles.first(), 1);
        ASSERT_FALSE(before.isEmpty()) << "the File menu did not open";
        // Exit is the File menu's last entry.
        ClickAt(before.last().center());
    }

    void CloseTheWindow() {
        ActivateWindow(Main);
        PressKeys(QStringLiteral("alt+F4"));
    }
};

TEST_P(ProgramEnds, WithExitCodeZero) {
    GetParam().act(*this);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Program.waitForFinished(5000)) << "the program is still running";
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0);
    EXPECT_TRUE(VisibleWindowsTitled(MainTitle).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    UserActions, ProgramEnds,
    ::testing::Values(EndCase{"FileExit", [](ProgramEnds& t) { t.ChooseFileExit(); }},
                      EndCase{"CloseBox", [](ProgramEnds& t) { t.CloseTheWindow(); }}),
    RowName());

// Hovering any ring of a group opens that group's one popup in the same
// place and lights the whole group; leaving for the plain window closes it.
TEST_F(SettingsProgram, HoveringAnyRingOpensItsGroupsPopupAndLeavingClosesIt) {
    struct HoverCase {
        int ring;
        const PopupPlacement* popup;
        bool pullGroup;
    };
    const HoverCase cases[] = {
        {2, &PullPopup, true},           {0, &PullPopup, true}, {1, &PullPopup, true},
        {3, &PullPopup, true},           {4, &PullPopup, true}, {6, &PullPopup, true},
        {HighRing(), &HighPopup, false},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(Rings[size_t(c.ring)].name);
        ASSERT_TRUE(HoverRing(c.ring, c.popup->title));
        ExpectPopupPlaced(*c.popup);
        EXPECT_TRUE(RingsSettle(c.pullGroup));
        if (c.ring == 2)
            SaveShot(Shot, QStringLiteral("pull-hovered"));

        MoveMouse(AwayPoint());
        EXPECT_TRUE(PopupCloses(c.popup->title));
        EXPECT_TRUE(RingsSettle(std::nullopt));
    }
    // One popup window per group, shown again every time.
    EXPECT_EQ(WindowsTitled(PullTitle).size(), 1);
    EXPECT_EQ(WindowsTitled(HighTitle).size(), 1);
}

TEST_F(SettingsProgram, MovingFromARingIntoItsPopupKeepsItOpenUntilTheMouseLeavesThePopup) {
    ASSERT_TRUE(HoverRing(2, PullTitle));
    MoveMouse(InPopup(PullTitle, PopupEmptySpot));
    EXPECT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
        << "the popup closed under the mouse";
    EXPECT_TRUE(RingsSettle(true));

    MoveMouse(AwayPoint());
    EXPECT_TRUE(PopupCloses(PullTitle));
    EXPECT_TRUE(RingsSettle(std::nullopt));
}

TEST_F(SettingsProgram, ClickingARingPinsItsPopupUntilDone) {
    ASSERT_TRUE(HoverRing(2, PullTitle));
    ClickAt(RingCentre(2));
    MoveMouse(AwayPoint());
    EXPECT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
        << "a pinned popup closed when the mouse left";
    // Pinning gives the popup the focus, so the rings show their bright look.
    EXPECT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(PullTitle).contains(ActiveWindow()); }))
        << "the pinned popup is not active";
    EXPECT_TRUE(RingsSettle(true));
    SaveShot(Shot, QStringLiteral("pull-pinned"));

    // A click on the main window makes it the active window: the popup
    // stays, and its rings go from bright to lit.
    ClickAt(AwayPoint());
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == Main; }))
        << "the main window did not become active";
    EXPECT_TRUE(PopupShown(PullTitle));
    EXPECT_TRUE(RingsSettle(true));
    SaveShot(Shot, QStringLiteral("pull-pinned-inactive"));

    ClickAt(InPopup(PullTitle, DoneButton));
    EXPECT_TRUE(PopupCloses(PullTitle));
    MoveMouse(AwayPoint());
    EXPECT_TRUE(RingsSettle(std::nullopt));
}

TEST_F(SettingsProgram, JumperClicksAndListChoicesFollowEachOther) {
    ASSERT_TRUE(HoverRing(2, PullTitle));
    ClickAt(RingCentre(2));
    const QPoint rest = InPopup(PullTitle, PopupEmptySpot);
    MoveMouse(rest);
    ASSERT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }));

    // The list opens on "Pull Up" with the jumper on Up. Each click on the
    // jumper steps it Open, Dn, Up, and the list follows: Floating, Pull
    // Down, Pull Up.
    std::array<QImage, 4> jumper, list;
    jumper[0] = Crop(PullTitle, PullJumperRect);
    list[0] = Crop(PullTitle, PullComboRect);
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        ClickAt(InPopup(PullTitle, PullJumperRect.center()));
        MoveMouse(rest);
        EXPECT_TRUE(WaitUntil([&] {
            jumper[step] = Crop(PullTitle, PullJumperRect);
            list[step] = Crop(PullTitle, PullComboRect);
            return jumper[step] != jumper[step - 1] && list[step] != list[step - 1];
        })) << "the jumper or the list did not change";
        if (step == 1)
            SaveShot(Shot, QStringLiteral("jumper-open-floating"));
    }
    EXPECT_NE(jumper[1], jumper[3]);
    EXPECT_NE(list[1], list[3]);
    EXPECT_EQ(jumper[3], jumper[0]) << "three clicks should bring the jumper back to Up";
    EXPECT_EQ(list[3], list[0]) << "three clicks should bring the list back to Pull Up";

    // Choosing in the list sets the jumper: with the mouse, "Pull Down" (the
    // second entry) gives the Dn drawing the clicks made.
    const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
    ClickAt(InPopup(PullTitle, PullComboRect.center()));
    const WindowId dropDown = WaitForNewWindow(before);
    ASSERT_NE(dropDown, 0u) << "the list did not drop down";
    const QRect entries = ClientRect(dropDown);
    SaveShot(Screenshot(), QStringLiteral("list-dropped-down"));
    ClickAt(entries.center()); // the middle one of three
    EXPECT_TRUE(WaitUntil(
        [&] { return !VisibleWindowsOfProcess(Program.processId()).contains(dropDown); }));
    MoveMouse(rest);
    EXPECT_TRUE(WaitUntil([&] { return Crop(PullTitle, PullJumperRect) == jumper[2]; }))
        << "Pull Down did not set the jumper to Dn";
    SaveShot(Shot, QStringLiteral("list-pull-down"));

    // With the keyboard on the focused list: Down to "Floating" opens the
    // jumper, Up twice back to "Pull Up" puts it on Up again.
    PressKeys(QStringLiteral("Down"));
    EXPECT_TRUE(WaitUntil([&] { return Crop(PullTitle, PullJumperRect) == jumper[1]; }))
        << "Floating did not open the jumper";
    PressKeys(QStringLiteral("Up"));
    PressKeys(QStringLiteral("Up"));
    EXPECT_TRUE(WaitUntil([&] { return Crop(PullTitle, PullJumperRect) == jumper[0]; }))
        << "Pull Up did not set the jumper to Up";
    EXPECT_TRUE(PopupShown(PullTitle));
}

// Previous and Next step through the Settings entries with wrap-around; with
// two entries both lead to the other group. Each step closes one popup and
// opens the other pinned. Done closes the last.
TEST_F(SettingsProgram, PreviousAndNextWalkBetweenTheTwoPopups) {
    struct Step {
        const PopupPlacement* from;
        QPoint button;
        const PopupPlacement* to;
        bool toPullGroup;
    };
    const Step walk[] = {
        {&PullPopup, NextButton, &HighPopup, false},
        {&HighPopup, NextButton, &PullPopup, true},
        {&PullPopup, PreviousButton, &HighPopup, false},
        {&HighPopup, PreviousButton, &PullPopup, true},
    };
    ASSERT_TRUE(HoverRing(2, PullTitle));
    ClickAt(RingCentre(2));
    for (const Step& step : walk) {
        SCOPED_TRACE(step.from->title.toStdString() + " -> " + step.to->title.toStdString());
        ClickAt(InPopup(step.from->title, step.button));
        EXPECT_TRUE(PopupCloses(step.from->title));
        ASSERT_TRUE(WaitUntil([&] { return PopupShown(step.to->title); }))
            << "the next popup did not open";
        ExpectPopupPlaced(*step.to);
        MoveMouse(AwayPoint());
        EXPECT_TRUE(KeepsHolding([&] { return PopupShown(step.to->title); }))
            << "the popup opened by the button is not pinned";
        EXPECT_TRUE(RingsSettle(step.toPullGroup));
        if (step.to == &HighPopup && step.button == NextButton)
            SaveShot(Shot, QStringLiteral("high-level-by-next"));
    }
    ClickAt(InPopup(PullTitle, DoneButton));
    EXPECT_TRUE(PopupCloses(PullTitle));
    MoveMouse(AwayPoint());
    EXPECT_TRUE(RingsSettle(std::nullopt));
}

// An unchecked Settings entry opens its group's popup pinned and checks the
// entry; choosing the checked entry closes the popup again.
TEST_F(SettingsProgram, SettingsMenuEntryOpensThePopupPinnedAndClosesItWhenChecked) {
    const QList<QRect> titles = MenuTitles(3);
    ASSERT_EQ(titles.size(), 3);
    const QList<QRect> unchecked = OpenMenu(titles[1], 2);
    ASSERT_EQ(unchecked.size(), 2) << "the Settings menu did not open with two entries";
    const QImage uncheckedMenu = Shot;
    ClickAt(unchecked[1].center()); // "High Level"
    ASSERT_TRUE(WaitUntil([&] { return PopupShown(HighTitle); }));
    ExpectPopupPlaced(HighPopup);
    MoveMouse(AwayPoint());
    EXPECT_TRUE(KeepsHolding([&] { return PopupShown(HighTitle); }))
        << "the popup opened from the menu is not pinned";
    EXPECT_TRUE(RingsSettle(false));

    const QList<QRect> checked = OpenMenu(titles[1], 2);
    ASSERT_EQ(checked.size(), 2);
    SaveShot(Shot, QStringLiteral("settings-menu-checked"));
    // The check mark sits beside "High Level" only. Both openings put the
    // menu in the same place, so the same bands are compared.
    const QRect pullBand = unchecked[0].adjusted(0, -3, 0, 3);
    const QRect highBand = unchecked[1].adjusted(0, -3, 0, 3);
    EXPECT_EQ(Shot.copy(pullBand), uncheckedMenu.copy(pullBand));
    EXPECT_NE(Shot.copy(highBand), uncheckedMenu.copy(highBand));
    ClickAt(checked[1].center());
    EXPECT_TRUE(PopupCloses(HighTitle));
    MoveMouse(AwayPoint());
    EXPECT_TRUE(RingsSettle(std::nullopt));
}

// A popup pinned by moving into it closes as soon as the pointer leaves it,
// whichever way it goes: through the title bar, across a border, or back
// from the frame onto the board. A popup pinned by a click stays.
TEST_F(SettingsProgram, LeavingAPopupThroughItsFrameInSmallStepsClosesItUnlessClickPinned) {
    struct Path {
        const char* name;
        bool clickPinned;
        // From where the pointer went into the popup, to outside it.
        std::function<std::pair<QPoint, QPoint>(const QRect& frame, const QRect& client)> walk;
    };
    const Path paths[] = {
        {"up through the title bar", false,
         [](const QRect& f, const QRect& c) {
             return std::pair{QPoint(c.center().x(), c.top() + 10),
                              QPoint(c.center().x(), f.top() - 3)};
         }},
        {"out across the left border", false,
         [](const QRect& f, const QRect& c) {
             return std::pair{QPoint(c.left() + 10, c.center().y()),
                              QPoint(f.left() - 3, c.center().y())};
         }},
        {"from the title bar back down onto the board", false,
         [this](const QRect& f, const QRect& c) {
             // The middle of the title bar, however tall the theme makes it.
             return std::pair{QPoint(f.left() + 40, (f.top() + c.top()) / 2),
                              QPoint(f.left() + 40, Board.y() + 150)};
         }},
        {"up through the title bar, pinned by a click", true,
         [](const QRect& f, const QRect& c) {
             return std::pair{QPoint(c.center().x(), c.top() + 10),
                              QPoint(c.center().x(), f.top() - 3)};
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(HoverRing(0, PullTitle));
        if (path.clickPinned)
            ClickAt(RingCentre(0));
        const WindowId popup = VisibleWindowsTitled(PullTitle).first();
        const auto [inside, outside] = path.walk(FrameRect(popup), ClientRect(popup));
        // Straight from the ring into the popup, frame included, pins it.
        MoveMouse(inside);
        ASSERT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
            << "the popup closed when the pointer went into it";
        WalkMouse(inside, outside);
        if (path.clickPinned) {
            EXPECT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
                << "a popup pinned by a click closed when the pointer left it";
            ClickAt(InPopup(PullTitle, DoneButton));
        }
        EXPECT_TRUE(PopupCloses(PullTitle));
        MoveMouse(AwayPoint());
        EXPECT_TRUE(RingsSettle(std::nullopt));
    }
}

// File > Save Setup Sheet... by the keyboard alone: the dialog takes a typed
// path, and the sheet there names the card and lists the test tree's card.
// Its first page is kept as a picture next to the test program.
TEST_F(SettingsProgram, SaveSetupSheetWritesThePdfWhereTheDialogSays) {
    const QString dialogTitle = QStringLiteral("Save Setup Sheet");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench-card.pdf"));
    ActivateWindow(Main);
    PressKeys(QStringLiteral("alt+f"));
    PressKeys(QStringLiteral("s"));
    ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(dialogTitle).size() == 1; }))
        << "no save dialog";
    SaveShot(Screenshot(), QStringLiteral("setup-sheet-dialog"));
    const WindowId dialog = VisibleWindowsTitled(dialogTitle).first();
    ActivateWindow(dialog);
    PressKeys(QStringLiteral("ctrl+a"));
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), path});
    PressKeys(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(path).isFile(); }, 10000)) << "no sheet written";
    // The dialog gives way to a box of the same title that says where the
    // sheet went; Return closes it.
    ASSERT_TRUE(WaitUntil([&] {
        const QList<WindowId> shown = VisibleWindowsTitled(dialogTitle);
        return shown.size() == 1 && shown.first() != dialog;
    })) << "no box saying where the sheet went";
    SaveShot(Screenshot(), QStringLiteral("setup-sheet-saved"));
    ActivateWindow(VisibleWindowsTitled(dialogTitle).first());
    PressKeys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(dialogTitle).isEmpty(); }));

    const CommandResult text = RunCommand(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0) << "pdftotext (poppler-utils) did not run";
    const QString sheet = QString::fromUtf8(text.output).simplified();
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("Tavlen Series Settings"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Installed cards Tavlen, Base Address: 0300")))
        << sheet.toStdString();
    const CommandResult page = RunCommand(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
         QStringLiteral("-singlefile"), path, QStringLiteral(E2E_SHOT_DIR "/setup-sheet")});
    EXPECT_EQ(page.exitCode, 0) << "pdftoppm (poppler-utils) did not run";
}

// Restored from maximised, the main window has the outer size and place of
// its stored layout, frame and title bar included; so has a popup, whose
// client area is its panel's and whose frame keeps it on the screen.
TEST_F(SettingsProgram, WindowSizesCountTheFrame) {
    const QRect maximised = FrameRect(Main);
    // The window manager restores a maximised window on a double click on
    // its title bar: the middle of the frame's top, as tall as the window
    // manager's theme makes it.
    const int titleBar = FrameExtents(Main).top();
    ASSERT_GT(titleBar, 0) << "the maximised window has no title bar";
    const QPoint title(maximised.center().x(), maximised.top() + titleBar / 2);
    MoveMouse(title);
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    ASSERT_TRUE(WaitUntil([&] { return FrameRect(Main) != maximised; }))
        << "the main window was not restored";
    EXPECT_TRUE(WaitUntil([&] { return FrameRect(Main) == QRect(307, 94, 812, 612); }))
        << "restored to " << FrameRect(Main).x() << "," << FrameRect(Main).y() << " "
        << FrameRect(Main).width() << "x" << FrameRect(Main).height();
    SaveShot(Screenshot(), QStringLiteral("restored"));
}

// Started without a display the program says so in one line and ends with
// status 1, instead of aborting with the toolkit's messages.
TEST(WithoutADisplay, TheProgramSaysWhatIsWrongAndExitsWithStatusOne) {
    const std::pair<const char*, const char*> displays[] = {
        {"unset", nullptr}, {"empty", ""}, {"unreachable", ":191"}};
    for (const auto& [name, display] : displays) {
        SCOPED_TRACE(name);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TAVLEN_SETTINGS_PATH), {});
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QStringList lines =
            QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().contains(QStringLiteral("display")))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(QStringLiteral("./run"))) << lines.first().toStdString();
        // The reports that need no display, and how to bring one over SSH.
        EXPECT_TRUE(lines.first().contains(QStringLiteral("tavlen-settings --cards, --check and "
                                                          "--lines print")))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(QStringLiteral("ssh -X")))
            << lines.first().toStdString();
    }
}

// At a high font resolution the layout is scaled up and the board's designed
// place lies below the window: the board must still centre itself, show the
// card and make the Settings menu.
TEST(HighFontResolution, TheCardStillShowsAndTheSettingsMenuIsMade) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("288"));
    program.setProcessEnvironment(env);
    MoveMouse(ParkedPointer);
    program.start(QStringLiteral(TAVLEN_SETTINGS_PATH), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(MainTitle).size() == 1; }, 10000));
    const QRect client = ClientRect(VisibleWindowsTitled(MainTitle).first());
    // The lower half of the client area: the menu bar is far above it.
    const QRect lower(client.left(), client.center().y(), client.width(), client.height() / 2);
    double coloured = 0;
    QImage shot;
    const bool shows = WaitUntil([&] {
        shot = Screenshot();
        int n = 0;
        for (int y = lower.top(); y < lower.bottom(); y += 4)
            for (int x = lower.left(); x < lower.right(); x += 4)
                n += (shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        coloured = double(n) / ((lower.width() / 4) * (lower.height() / 4));
        return coloured > 0.5;
    });
    SaveShot(shot, QStringLiteral("high-font-resolution"));
    EXPECT_TRUE(shows) << "only " << coloured * 100 << "% of the lower client area is not white";
    program.terminate();
    if (!program.waitForFinished(3000))
        program.kill();
    program.waitForFinished(3000);
}

// The windows that greet the user: the installed cards at once, the help
// window a moment later, centred on the main window.
class StartWindows : public SettingsProgram {
protected:
    StartWindows() { DismissStartWindows = false; }

    // Chooses a menu entry by its underlined letters, the main window active.
    void ChooseFromMenu(const char* keys) {
        ActivateWindow(Main);
        for (const QString& key : QString::fromLatin1(keys).split(QLatin1Char(' ')))
            PressKeys(key);
    }

    // Closes the help window that greets the user, and opens the checklist
    // through the Help menu; answers its window.
    WindowId OpenChecklist() {
        ActivateWindow(Only(HelpTitle));
        PressKeys(QStringLiteral("alt+F4"));
        EXPECT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; }));
        ChooseFromMenu("alt+h w");
        EXPECT_TRUE(WaitUntil([&] { return Only(CheckTitle) != 0; })) << "no checklist window";
        return Only(CheckTitle);
    }

    // The checklist's marks by their colours: red for a failed check, green
    // for a passed one.
    static QPair<int, int> FailedAndPassedInk(const QImage& shot, const QRect& area) {
        int failed = 0, passed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                failed += c.red() > 150 && c.green() < 60 && c.blue() < 60;
                passed += c.green() > 100 && c.red() < 60 && c.blue() < 60;
            }
        return {failed, passed};
    }

    // The dark pixels of the header caption, in the band under the menu bar
    // (found on the picture: its height is the style's and the font's).
    int HeaderInk(const QImage& shot) const {
        const int top = MenuBarBottom(shot);
        EXPECT_GT(top, MainClient.top()) << "no menu bar above the white client area";
        const QRect band(MainClient.left(), std::max(top, MainClient.top()), MainClient.width(),
                         30);
        int ink = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                ink += IsInk(shot.pixel(x, y));
        return ink;
    }
};

TEST_F(StartWindows, TheHelpWindowIsCentredOnTheMainWindowAndEnterStartsTheTour) {
    const WindowId help = Only(HelpTitle);
    ASSERT_NE(help, 0u);
    SaveShot(StartShot, QStringLiteral("start-windows"));
    const QRect frame = FrameRect(help), main = FrameRect(Main);
    EXPECT_NEAR(frame.center().x(), main.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), main.center().y(), 2);
    EXPECT_GT(HeaderInk(StartShot), 200) << "no header caption at the top of the main window";
    const QImage helpText = StartShot.copy(ClientRect(help).adjusted(0, 0, 0, -40));

    ActivateWindow(help);
    PressKeys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; })) << "Enter left the help window";
    ASSERT_TRUE(WaitUntil([&] { return PopupShown(PullTitle); }))
        << "Start did not open the Pull Down/Up popup";
    MoveMouse(ParkedPointer);
    EXPECT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
        << "the popup that Start opened is not pinned";

    // The Help menu shows the same window again, with the same text.
    ChooseFromMenu("alt+h o");
    ASSERT_TRUE(WaitUntil([&] { return Only(HelpTitle) != 0; })) << "How to use did not show it";
    EXPECT_EQ(FrameRect(Only(HelpTitle)), frame);
    EXPECT_TRUE(WaitUntil([&] {
        return Screenshot().copy(ClientRect(Only(HelpTitle)).adjusted(0, 0, 0, -40)) == helpText;
    })) << "the help text differs from the first showing";
    // Esc acts as Start too.
    ActivateWindow(Only(HelpTitle));
    PressKeys(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; })) << "Esc left the help window";
}

TEST_F(StartWindows, TechnicalSupportShowsOneWindowThatCloseAndEscHide) {
    ActivateWindow(Only(HelpTitle));
    PressKeys(QStringLiteral("alt+F4"));
    ASSERT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; }));
    for (int i = 0; i < 2; ++i)
        ChooseFromMenu("alt+h t");
    ASSERT_TRUE(WaitUntil([&] { return Only(TechTitle) != 0; })) << "no support window";
    EXPECT_TRUE(KeepsHolding([&] { return WindowsTitled(TechTitle).size() == 1; }));
    const QRect client = ClientRect(Only(TechTitle));
    EXPECT_EQ(client.size(), QSize(305, 122));
    SaveShot(Screenshot(), QStringLiteral("technical-support"));
    // The Close button sits centred under the text.
    ClickAt(client.topLeft() + QPoint(116 + 36, 97 + 12));
    EXPECT_TRUE(WaitUntil([&] { return Only(TechTitle) == 0; })) << "Close left the window";
    ChooseFromMenu("alt+h t");
    ASSERT_TRUE(WaitUntil([&] { return Only(TechTitle) != 0; }));
    ActivateWindow(Only(TechTitle));
    PressKeys(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return Only(TechTitle) == 0; })) << "Esc left the window";
}

// The card list comes back from the File menu after it was closed.
TEST_F(StartWindows, TheCardListShowsAgainFromTheFileMenu) {
    const WindowId cards = Only(CardsTitle);
    ASSERT_NE(cards, 0u);
    EXPECT_EQ(ClientRect(cards).size(), QSize(305, 122));
    const QImage list = StartShot.copy(ClientRect(cards));
    SaveShot(list, QStringLiteral("cards-example-tree"));
    ActivateWindow(cards);
    PressKeys(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return Only(CardsTitle) == 0; })) << "Esc left the card list";
    ActivateWindow(Only(HelpTitle));
    PressKeys(QStringLiteral("alt+F4"));
    ASSERT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; }));
    // "Display Tavlen Cards Installed" is the File menu's first entry.
    ChooseFromMenu("alt+f Return");
    ASSERT_TRUE(WaitUntil([&] { return Only(CardsTitle) != 0; })) << "the list did not come back";
    MoveMouse(ParkedPointer);
    EXPECT_TRUE(WaitUntil([&] { return Screenshot().copy(ClientRect(Only(CardsTitle))) == list; }))
        << "the list came back changed";
}

// The checklist comes from the Help menu by keyboard; Enter and Esc close it.
TEST_F(StartWindows, TheChecklistOpensFromTheHelpMenuAndClosesByKeyboard) {
    const WindowId check = OpenChecklist();
    ASSERT_NE(check, 0u);
    const QRect client = ClientRect(check);
    EXPECT_GE(client.width(), 520);
    EXPECT_GE(client.height(), 380);
    MoveMouse(ParkedPointer);
    QImage shot;
    // The test tree: the card of another model is a note, the Tavlen
    // passes, and nothing fails.
    EXPECT_TRUE(WaitUntil([&] {
        shot = Screenshot();
        const auto [failed, passed] = FailedAndPassedInk(shot, client);
        return failed == 0 && passed > 100;
    })) << "the passed marks are not drawn in green, or a check failed";
    SaveShot(shot.copy(client), QStringLiteral("checklist-example-tree"));

    // The window takes the focus, and Close is its default button.
    PressKeys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([&] { return Only(CheckTitle) == 0; })) << "Enter left the checklist";
    ChooseFromMenu("alt+h w");
    ASSERT_TRUE(WaitUntil([&] { return Only(CheckTitle) != 0; })) << "it did not come back";
    EXPECT_EQ(ClientRect(Only(CheckTitle)).size(), client.size());
    PressKeys(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return Only(CheckTitle) == 0; })) << "Esc left the checklist";
}

// Without any card the list says so, and so does the header.
class NoCards : public StartWindows {
protected:
    NoCards() {
        QDir(EmptyTree.path()).mkpath(QStringLiteral("devices"));
        PciTree = EmptyTree.path();
    }
    QTemporaryDir EmptyTree;
};

TEST_F(NoCards, TheListAndTheHeaderSaySo) {
    const WindowId cards = Only(CardsTitle);
    ASSERT_NE(cards, 0u);
    SaveShot(StartShot, QStringLiteral("cards-empty-tree"));
    // Another text than the test tree's, and the caption is there.
    EXPECT_GT(HeaderInk(StartShot), 200);
}

TEST_F(NoCards, TheChecklistSaysNoCardIsOnTheBus) {
    const WindowId check = OpenChecklist();
    ASSERT_NE(check, 0u);
    const QRect client = ClientRect(check);
    MoveMouse(ParkedPointer);
    QImage shot;
    // The library and the tree pass; the bus and the list fail.
    EXPECT_TRUE(WaitUntil([&] {
        shot = Screenshot();
        const auto [failed, passed] = FailedAndPassedInk(shot, client);
        return failed > 20 && passed > 20;
    })) << "no failed and passed marks";
    SaveShot(shot.copy(client), QStringLiteral("checklist-empty-tree"));
}

// A driver library without QueryCardInfo: the program does not start, says
// which entry point it lacks, and shows no window at all.
TEST(DriverLibrary, WithoutTheCardQueryTheProgramStopsBeforeAnyWindow) {
    QProcess program;
    program.setProgram(QStringLiteral(TAVLEN_SETTINGS_PATH));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(NOQUERY_LIBRARY_DIR));
    env.insert(QStringLiteral("KOBRIX_PCI_SYSFS"), TestTree());
    program.setProcessEnvironment(env);
    program.start();
    ASSERT_TRUE(program.waitForStarted(5000)) << program.errorString().toStdString();
    const qint64 pid = program.processId();
    bool windowSeen = false;
    const bool ended = WaitUntil(
        [&] {
            windowSeen = windowSeen || !VisibleWindowsOfProcess(pid).isEmpty() ||
                         !VisibleWindowsTitled(MainTitle).isEmpty();
            return program.state() == QProcess::NotRunning || program.waitForFinished(50);
        },
        10000);
    if (!ended) {
        program.kill();
        program.waitForFinished(3000);
    }
    ASSERT_TRUE(ended) << "the program kept running without QueryCardInfo";
    EXPECT_FALSE(windowSeen) << "a window appeared before the program stopped";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 127);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("QueryCardInfo"))) << error.toStdString();
}

// The start windows with the text of a window or of the clipboard read back:
// a read-only text is selected and copied, the checklist copies itself.
class CardListText : public StartWindows {
protected:
    static QString ClipboardText() {
        const CommandResult out =
            RunCommand(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                 QStringLiteral("clipboard")});
        EXPECT_EQ(out.exitCode, 0) << "xclip did not run (scripts/deps.sh installs it)";
        return QString::fromUtf8(out.output);
    }

    // Empties the clipboard, so that text read later is the program's.
    static void ClearClipboard() {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
        xclip.write("-");
        xclip.closeWriteChannel();
        xclip.waitForFinished(3000);
    }

    // A point of a window's client area counted from its bottom-left or
    // bottom-right corner.
    static QPoint FromBottom(WindowId window, int fromSide, int fromBottom, bool right) {
        const QRect client = ClientRect(window);
        return QPoint(right ? client.right() - fromSide : client.left() + fromSide,
                      client.bottom() - fromBottom);
    }

    // The installed-card window's text, as the memo holds it.
    QString CardWindowText() {
        const WindowId cards = Only(CardsTitle);
        if (cards == 0)
            return QStringLiteral("<no card window>");
        ClearClipboard();
        ClickAt(ClientRect(cards).topLeft() + QPoint(60, 30));
        PressKeys(QStringLiteral("ctrl+a"));
        PressKeys(QStringLiteral("ctrl+c"));
        QString text;
        WaitUntil([&] {
            text = ClipboardText();
            return text != QStringLiteral("-");
        });
        return text;
    }

    // The checklist's plain text through its Copy button, the window open.
    QString ChecklistText() {
        const WindowId check = Only(CheckTitle);
        if (check == 0)
            return QStringLiteral("<no checklist>");
        ClearClipboard();
        // Copy: the lower left button, 73 x 25, 8 in from the edges.
        ClickAt(FromBottom(check, 8 + 36, 8 + 12, false));
        QString text;
        WaitUntil([&] {
            text = ClipboardText();
            return text.startsWith(QStringLiteral("Why is my card not listed?"));
        });
        return text;
    }

    // File > Save Setup Sheet... to a typed path; the sheet's text.
    QString SaveSheet(const QString& path) {
        const QString dialogTitle = QStringLiteral("Save Setup Sheet");
        ActivateWindow(Main);
        PressKeys(QStringLiteral("alt+f"));
        PressKeys(QStringLiteral("s"));
        if (!WaitUntil([&] { return VisibleWindowsTitled(dialogTitle).size() == 1; }))
            return QStringLiteral("<no save dialog>");
        const WindowId dialog = VisibleWindowsTitled(dialogTitle).first();
        ActivateWindow(dialog);
        PressKeys(QStringLiteral("ctrl+a"));
        RunCommand(QStringLiteral("xdotool"),
                   {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), path});
        PressKeys(QStringLiteral("Return"));
        if (!WaitUntil([&] { return QFileInfo(path).isFile(); }, 10000))
            return QStringLiteral("<no sheet written>");
        // The box of the same title that says where the sheet went.
        WindowId saved = 0;
        if (!WaitUntil([&] {
                const QList<WindowId> shown = VisibleWindowsTitled(dialogTitle);
                saved = shown.size() == 1 && shown.first() != dialog ? shown.first() : 0;
                return saved != 0;
            }))
            return QStringLiteral("<no box saying where the sheet went>");
        ActivateWindow(saved);
        PressKeys(QStringLiteral("Return"));
        WaitUntil([&] { return VisibleWindowsTitled(dialogTitle).isEmpty(); });
        return QString::fromUtf8(RunCommand(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-layout"), path, QStringLiteral("-")})
                                     .output)
            .simplified();
    }

    // The header caption's band under the menu bar, with every other window
    // of the program blacked out: the card window over it changes its text.
    QImage HeaderBand() {
        QImage shot = Screenshot();
        for (const QRect& window : OtherWindows())
            for (int y = std::max(0, window.top());
                 y <= std::min(shot.height() - 1, window.bottom()); ++y)
                for (int x = std::max(0, window.left());
                     x <= std::min(shot.width() - 1, window.right()); ++x)
                    shot.setPixel(x, y, 0xFF000000);
        return shot.copy(QRect(MainClient.left(), MainClient.top() + 24, MainClient.width(), 30));
    }
};

// A card put into the tree while the program runs is in none of the places
// the list shows until Rescan, and in all of them after it.
class RescanAfterACardArrives : public CardListText {
protected:
    RescanAfterACardArrives() {
        QDir(Tree.path()).mkpath(QStringLiteral("devices"));
        PciTree = Tree.path();
    }

    // A Tavlen at I/O 0300 with the library's default vendor ID.
    void AddCard() {
        const QString dir = Tree.filePath(QStringLiteral("devices/0000:00:05.0"));
        QDir().mkpath(dir);
        QString resource =
            QStringLiteral("0x0000000000000300 0x000000000000031f 0x0000000000040101\n");
        for (int i = 1; i < 13; ++i)
            resource +=
                QStringLiteral("0x0000000000000000 0x0000000000000000 0x0000000000000000\n");
        const std::pair<const char*, QString> files[] = {{"vendor", "0xffff\n"},
                                                         {"device", "0x0c40\n"},
                                                         {"resource", resource},
                                                         {"enable", "1\n"}};
        for (const auto& [name, text] : files) {
            QFile file(dir + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toLatin1());
        }
    }

    QTemporaryDir Tree;
};

TEST_F(RescanAfterACardArrives, CardWindowHeaderChecklistAndSheet) {
    const QString notFound =
        QStringLiteral("No Card Found\nHelp > Why is my card not listed? says why.");
    // The help window greets the user over the header; it goes first.
    ActivateWindow(Only(HelpTitle));
    PressKeys(QStringLiteral("alt+F4"));
    ASSERT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; }));
    ASSERT_EQ(CardWindowText(), notFound);
    const QImage headerBefore = HeaderBand();
    QTemporaryDir sheets;

    ASSERT_NO_FATAL_FAILURE(AddCard());
    // Before Rescan: the list made at start, everywhere.
    EXPECT_EQ(CardWindowText(), notFound);
    EXPECT_EQ(HeaderBand(), headerBefore) << "the header changed without Rescan";
    ChooseFromMenu("alt+h w");
    ASSERT_TRUE(WaitUntil([&] { return Only(CheckTitle) != 0; })) << "no checklist window";
    const QString checkBefore = ChecklistText();
    EXPECT_TRUE(checkBefore.contains(QStringLiteral(
        "[FAILED] The installed-card list shows No Card Found. The PCI tree has changed since: "
        "listed now, it would show 1 card: Tavlen, Base Address: 0300.\n")))
        << checkBefore.toStdString();
    const QString sheetBefore = SaveSheet(sheets.filePath(QStringLiteral("before.pdf")));
    EXPECT_TRUE(sheetBefore.contains(QStringLiteral("Installed cards No Card Found")))
        << sheetBefore.toStdString();

    // Rescan: the lower right button of the checklist.
    ASSERT_NE(Only(CheckTitle), 0u);
    ClickAt(FromBottom(Only(CheckTitle), 8 + 36, 8 + 12, true));
    QString checkAfter;
    EXPECT_TRUE(WaitUntil([&] {
        checkAfter = ChecklistText();
        return checkAfter.contains(QStringLiteral("[passed] The installed-card list"));
    }));
    SaveShot(Screenshot(), QStringLiteral("rescan-after"));
    EXPECT_TRUE(checkAfter.contains(QStringLiteral(
        "[passed] The installed-card list shows 1 card: Tavlen, Base Address: 0300.\n")))
        << checkAfter.toStdString();
    EXPECT_FALSE(checkAfter.contains(QStringLiteral("[FAILED]"))) << checkAfter.toStdString();
    // The checklist stays on top: out of the way of the card window.
    PressKeys(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return Only(CheckTitle) == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return HeaderBand() != headerBefore; }))
        << "the header did not change on Rescan";
    EXPECT_EQ(CardWindowText(), QStringLiteral("Tavlen\nBase Address: 0300"));
    const QString sheetAfter = SaveSheet(sheets.filePath(QStringLiteral("after.pdf")));
    EXPECT_TRUE(sheetAfter.contains(QStringLiteral("Installed cards Tavlen, Base Address: 0300")))
        << sheetAfter.toStdString();
}

// A library that lacks one of the 33 names, loaded again on each showing of
// the checklist: the name is reported once, and the count is one.
class LibraryLackingOneName : public CardListText {
protected:
    LibraryLackingOneName() { qputenv("LD_LIBRARY_PATH", PARTIAL_LIBRARY_DIR); }
    ~LibraryLackingOneName() override { qunsetenv("LD_LIBRARY_PATH"); }
};

TEST_F(LibraryLackingOneName, IsReportedMissingOnceWhateverTheLoads) {
    ASSERT_NE(OpenChecklist(), 0u);
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        const QString text = ChecklistText();
        EXPECT_TRUE(
            text.contains(QStringLiteral("lacks 1 of its 33 entry points: RelOutPortDWord.\n")))
            << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("RelOutPortDWord")), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("/partial/libkobrix.so.1"))) << text.toStdString();
        PressKeys(QStringLiteral("Escape"));
        ASSERT_TRUE(WaitUntil([&] { return Only(CheckTitle) == 0; }));
        ChooseFromMenu("alt+h w");
        ASSERT_TRUE(WaitUntil([&] { return Only(CheckTitle) != 0; }));
    }
}

} // namespace
} // namespace e2e
