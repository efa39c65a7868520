// Every window of the program as a user meets it: whatever is open, the
// ways out of the program end it at once; closing any other window does
// not; the keyboard reaches the menus and the buttons from every window; a
// modal window comes above the windows that stay on top; and the popups are
// tool windows with a close button only.

#include "ProgramFixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace e2e {
namespace {

const QString SaveTitle = QStringLiteral("Save Setup Sheet");

// The program with the windows that greet the user still open.
class Windows : public SettingsProgram {
protected:
    Windows() { DismissStartWindows = false; }

    // Keys pressed one after another in the window, as xdotool names them.
    void KeysIn(WindowId window, const char* keys) {
        ActivateWindow(window);
        for (const QString& key : QString::fromLatin1(keys).split(QLatin1Char(' ')))
            PressKeys(key);
    }

    ::testing::AssertionResult Opens(const QString& title) {
        if (WaitUntil([&] { return Only(title) != 0; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << title.toStdString() << "\" did not open";
    }

    ::testing::AssertionResult Closes(const QString& title) {
        if (WaitUntil([&] { return Only(title) == 0; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << title.toStdString() << "\" stayed open";
    }

    // The path typed into the save dialog and confirmed; answers the box that
    // follows (it carries the dialog's title: it is the other window of that
    // name), or 0 when none came.
    WindowId SaveTo(WindowId dialog, const QString& path) {
        ActivateWindow(dialog);
        PressKeys(QStringLiteral("ctrl+a"));
        RunCommand(QStringLiteral("xdotool"),
                   {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), path});
        PressKeys(QStringLiteral("Return"));
        WindowId box = 0;
        WaitUntil([&] {
            const QList<WindowId> shown = VisibleWindowsTitled(SaveTitle);
            box = shown.size() == 1 && shown.first() != dialog ? shown.first() : 0;
            return box != 0;
        });
        return box;
    }

    // The help window covers the middle of the board: a user who wants the
    // rings closes it first.
    void CloseHelpAndFindTheBoard() {
        KeysIn(Only(HelpTitle), "alt+F4");
        ASSERT_TRUE(Closes(HelpTitle));
        WaitForTheRestingBoard();
    }

    // The windows on the screen, bottom to top, as the X server stacks the
    // window managers' frames. (Not every window manager keeps the list it
    // publishes, _NET_CLIENT_LIST_STACKING, in that order: fluxbox keeps it
    // in the order the windows were mapped.) xwininfo lists the root's
    // children top first; a window takes the place of the frame it is in.
    static QList<WindowId> Stacking() {
        const CommandResult tree = RunCommand(QStringLiteral("xwininfo"),
                                              {QStringLiteral("-root"), QStringLiteral("-tree")});
        const QRegularExpression line(QStringLiteral("^( +)(0x[0-9a-fA-F]+) "));
        QList<WindowId> order;
        int rootIndent = -1;
        qsizetype frameStart = 0;
        for (const QByteArray& text : tree.output.split('\n')) {
            const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
            if (!match.hasMatch())
                continue;
            const int indent = int(match.capturedLength(1));
            if (rootIndent < 0 || indent <= rootIndent) {
                rootIndent = indent;
                frameStart = 0; // a new frame, below the ones before it
            }
            bool ok = false;
            const WindowId id = match.captured(2).toULongLong(&ok, 16);
            if (ok)
                order.insert(frameStart++, id);
        }
        return order;
    }

    // Whether `upper` is stacked above `lower` (the ids xdotool gives, which
    // are inside the frames).
    static bool StackedAbove(WindowId upper, WindowId lower) {
        const QList<WindowId> order = Stacking();
        const qsizetype u = order.indexOf(upper), l = order.indexOf(lower);
        return u >= 0 && l >= 0 && u > l;
    }
};

// ------------------------------------------------------------ ways out

enum class State { JustStarted, TourPopupPinned, SupportAndChecklistOpen, PopupHovered };
enum class WayOut { ExitByMouse, ExitByKeyboard, CloseBox, AltF4 };

const char* Name(State s) {
    switch (s) {
    case State::JustStarted:
        return "just started";
    case State::TourPopupPinned:
        return "the tour's popup pinned";
    case State::SupportAndChecklistOpen:
        return "technical support and the checklist open";
    case State::PopupHovered:
        return "a popup open under the pointer";
    }
    return "";
}

const char* Name(WayOut w) {
    switch (w) {
    case WayOut::ExitByMouse:
        return "File > Exit by mouse";
    case WayOut::ExitByKeyboard:
        return "Alt+F, E";
    case WayOut::CloseBox:
        return "the main window's close box";
    case WayOut::AltF4:
        return "Alt+F4 on the main window";
    }
    return "";
}

class WaysOut : public Windows, public ::testing::WithParamInterface<std::tuple<State, WayOut>> {
protected:
    // Puts the program into the state; answers the titles of the windows
    // that must be showing in it, besides the main window.
    QStringList Enter(State state) {
        switch (state) {
        case State::JustStarted:
            return {HelpTitle, CardsTitle};
        case State::TourPopupPinned:
            // Start on the help window opens the first setting, pinned.
            KeysIn(Only(HelpTitle), "Return");
            EXPECT_TRUE(Opens(PullTitle));
            MoveMouse(ParkedPointer);
            return {CardsTitle, PullTitle};
        case State::SupportAndChecklistOpen:
            KeysIn(Main, "alt+h t");
            EXPECT_TRUE(Opens(TechTitle));
            KeysIn(Main, "alt+h w");
            EXPECT_TRUE(Opens(CheckTitle));
            return {HelpTitle, CardsTitle, TechTitle, CheckTitle};
        case State::PopupHovered:
            CloseHelpAndFindTheBoard();
            EXPECT_TRUE(HoverRing(0, PullTitle));
            return {CardsTitle, PullTitle};
        }
        return {};
    }

    void Leave(WayOut way) {
        switch (way) {
        case WayOut::ExitByMouse: {
            ActivateWindow(Main);
            const QList<QRect> lines = OpenMenu(FileTitle(), 5);
            ASSERT_EQ(lines.size(), 5) << "the File menu did not open with five entries";
            ClickAt(lines.last().center()); // "Exit"
            break;
        }
        case WayOut::ExitByKeyboard:
            KeysIn(Main, "alt+f e");
            break;
        case WayOut::CloseBox: {
            // The close box is the last button at the right end of the title
            // bar, as tall as the bar is high less its padding: the middle of
            // the bar's last square is on it, whatever the theme's sizes.
            const QRect frame = FrameRect(Main);
            const int bar = FrameExtents(Main).top();
            ASSERT_GT(bar, 0) << "the main window has no title bar";
            ClickAt(QPoint(frame.right() - bar / 2, frame.top() + bar / 2));
            break;
        }
        case WayOut::AltF4:
            KeysIn(Main, "alt+F4");
            break;
        }
    }

    // The first menu title on the main window's menu bar.
    QRect FileTitle() {
        MainClient = ClientRect(Main);
        ClientTop = MenuBarBottom(Screenshot());
        const QList<QRect> titles = MenuTitles(3);
        return titles.isEmpty() ? QRect() : titles.first();
    }
};

TEST_P(WaysOut, EndTheProgramAtOnceWhateverIsOpen) {
    const auto [state, way] = GetParam();
    const QStringList open = Enter(state);
    ASSERT_FALSE(HasFailure());
    for (const QString& title : open)
        ASSERT_NE(Only(title), 0u) << title.toStdString() << " is not showing";
    SaveShot(Screenshot(), QStringLiteral("way-out-from-%1-%2")
                               .arg(int(std::get<0>(GetParam())))
                               .arg(int(std::get<1>(GetParam()))));
    const qint64 pid = Program.processId();
    Leave(way);
    ASSERT_TRUE(Program.waitForFinished(2000)) << "the program is still running";
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0);
    EXPECT_TRUE(VisibleWindowsOfProcess(pid).isEmpty()) << "a window was left behind";
    for (const QString& title : open + QStringList{MainTitle})
        EXPECT_TRUE(VisibleWindowsTitled(title).isEmpty()) << title.toStdString() << " is left";
}

INSTANTIATE_TEST_SUITE_P(
    EveryStateAndWay, WaysOut,
    ::testing::Combine(::testing::Values(State::JustStarted, State::TourPopupPinned,
                                         State::SupportAndChecklistOpen, State::PopupHovered),
                       ::testing::Values(WayOut::ExitByMouse, WayOut::ExitByKeyboard,
                                         WayOut::CloseBox, WayOut::AltF4)),
    [](const ::testing::TestParamInfo<WaysOut::ParamType>& info) {
        std::string name =
            std::string(Name(std::get<0>(info.param))) + " by " + Name(std::get<1>(info.param));
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Each other window closes by itself: the program and its main window stay.
TEST_F(Windows, ClosingAnyOtherWindowLeavesTheProgramRunning) {
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    KeysIn(Main, "alt+h w");
    ASSERT_TRUE(Opens(CheckTitle));
    for (const QString& title : {CheckTitle, TechTitle, CardsTitle, HelpTitle}) {
        SCOPED_TRACE(title.toStdString());
        KeysIn(Only(title), "alt+F4");
        ASSERT_TRUE(Closes(title));
        EXPECT_TRUE(KeepsHolding([&] { return Program.state() == QProcess::Running; }))
            << "closing it ended the program";
        EXPECT_NE(Only(MainTitle), 0u);
    }
}

// ------------------------------------------------------------ keyboard

// Alt and a menu's letter open the main window's menu from every window of
// the program, as from the main window itself.
TEST_F(Windows, AltLettersOpenTheMainMenusFromEveryWindow) {
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    KeysIn(Main, "alt+h w");
    ASSERT_TRUE(Opens(CheckTitle));
    for (const QString& title : {CardsTitle, TechTitle, CheckTitle, HelpTitle}) {
        SCOPED_TRACE(title.toStdString());
        ActivateWindow(Only(title));
        const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
        PressKeys(QStringLiteral("alt+f"));
        const WindowId menu = WaitForNewWindow(before);
        ASSERT_NE(menu, 0u) << "Alt+F opened no menu";
        // The File menu drops from the main window's menu bar.
        EXPECT_LT(std::abs(ClientRect(menu).left() - ClientRect(Main).left()), 40);
        PressKeys(QStringLiteral("Escape"));
        ASSERT_TRUE(WaitUntil(
            [&] { return !VisibleWindowsOfProcess(Program.processId()).contains(menu); }));
    }
}

// Done on the tour's popup leaves the focus in another window of the
// program, wherever the window manager puts it (the main window, or the
// card list that is open at start): the Settings menu is still one key
// away from there.
TEST_F(Windows, AfterTheToursDoneTheSettingsMenuIsOneKeyAway) {
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    ClickAt(InPopup(PullTitle, DoneButton));
    ASSERT_TRUE(PopupCloses(PullTitle));
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() != 0; })) << "no window has the focus";
    const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
    PressKeys(QStringLiteral("alt+s"));
    const WindowId menu = WaitForNewWindow(before);
    EXPECT_NE(menu, 0u) << "Alt+S opened no menu in the window that got the focus";
    PressKeys(QStringLiteral("Escape"));
}

// Enter on a focused push button clicks it, as Space does.
TEST_F(Windows, EnterClicksTheFocusedButton) {
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    for (const QString& title : {TechTitle, CardsTitle}) {
        SCOPED_TRACE(title.toStdString());
        // Close is the window's first tab stop, and has the focus.
        KeysIn(Only(title), "Return");
        EXPECT_TRUE(Closes(title));
    }
}

// F1, Ctrl+S and Ctrl+Q work from every window of the program, not only
// from the main window's menus.
TEST_F(Windows, TheShortcutsWorkFromEveryWindow) {
    KeysIn(Only(HelpTitle), "alt+F4");
    ASSERT_TRUE(Closes(HelpTitle));
    KeysIn(Only(CardsTitle), "F1");
    ASSERT_TRUE(Opens(HelpTitle)) << "F1 in the card list";
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    KeysIn(Only(PullTitle), "ctrl+s");
    ASSERT_TRUE(Opens(SaveTitle)) << "Ctrl+S in the popup";
    KeysIn(Only(SaveTitle), "Escape");
    ASSERT_TRUE(Closes(SaveTitle));
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    KeysIn(Only(TechTitle), "ctrl+q");
    ASSERT_TRUE(Program.waitForFinished(2000)) << "Ctrl+Q in the support window";
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0);
}

// A popup opened by Start in the help window, by its Settings menu entry or
// by Next takes the keyboard on its list: Down chooses another setting at
// once, without a Tab first.
class OpenedPopup;
struct OpenedBy {
    const char* name;
    std::function<void(OpenedPopup&)> open;
    QString title;
};

void PrintTo(const OpenedBy& c, std::ostream* os) {
    *os << c.name;
}

class OpenedPopup : public Windows, public ::testing::WithParamInterface<OpenedBy> {
public:
    void Start() { KeysIn(Only(HelpTitle), "Return"); }
    void FromTheMenu() {
        CloseHelpAndFindTheBoard();
        KeysIn(Main, "alt+s Return"); // the first entry: Pull Down/Up
    }
    void ByNext() {
        Start();
        ASSERT_TRUE(Opens(PullTitle));
        ClickAt(InPopup(PullTitle, NextButton));
    }
};

TEST_P(OpenedPopup, TakesTheKeyboardOnItsList) {
    const OpenedBy& c = GetParam();
    c.open(*this);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Opens(c.title));
    const WindowId popup = Only(c.title);
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == popup; })) << "the popup is not active";
    // The panel: the jumpers and the list, which show the setting chosen.
    const QRect panel(0, 0, 217, 100);
    const QImage before = Crop(c.title, panel);
    PressKeys(QStringLiteral("Down"));
    EXPECT_TRUE(WaitUntil([&] { return Crop(c.title, panel) != before; }))
        << "Down changed nothing in the popup";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, OpenedPopup,
    ::testing::Values(OpenedBy{"Start", [](OpenedPopup& t) { t.Start(); }, PullTitle},
                      OpenedBy{"SettingsMenu", [](OpenedPopup& t) { t.FromTheMenu(); }, PullTitle},
                      OpenedBy{"Next", [](OpenedPopup& t) { t.ByNext(); }, HighTitle}),
    [](const ::testing::TestParamInfo<OpenedBy>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ stacking

// With a popup pinned, the save dialog comes above it; with the help window
// open (as at start), the error box of a failed save comes above that.
TEST_F(Windows, ModalWindowsComeAboveTheWindowsThatStayOnTop) {
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    KeysIn(Main, "alt+h o");
    ASSERT_TRUE(Opens(HelpTitle));
    KeysIn(Main, "alt+f s");
    ASSERT_TRUE(Opens(SaveTitle));
    const WindowId dialog = Only(SaveTitle);
    for (const QString& title : {PullTitle, HelpTitle, CardsTitle})
        EXPECT_TRUE(StackedAbove(dialog, Only(title)))
            << "the save dialog is under " << title.toStdString();
    SaveShot(Screenshot(), QStringLiteral("save-dialog-above-popup"));

    // A folder that takes no new file, even from the superuser: immutable.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (RunCommand(QStringLiteral("chattr"), {QStringLiteral("+i"), folder.path()}).exitCode != 0) {
        KeysIn(dialog, "Escape");
        GTEST_SKIP() << "this file system cannot make a folder immutable (chattr +i), so no save "
                        "can be made to fail here";
    }
    const auto mutable_again = qScopeGuard([&] {
        RunCommand(QStringLiteral("chattr"), {QStringLiteral("-i"), folder.path()});
    });
    const WindowId box = SaveTo(dialog, folder.filePath(QStringLiteral("tavlen-sheet.pdf")));
    ASSERT_NE(box, 0u) << "no error box";
    SaveShot(Screenshot(), QStringLiteral("save-error-above-help"));
    for (const QString& title : {PullTitle, HelpTitle, CardsTitle})
        EXPECT_TRUE(StackedAbove(box, Only(title)))
            << "the error box is under " << title.toStdString();
    KeysIn(box, "Return");
    EXPECT_TRUE(Closes(SaveTitle));
}

// When a modal window closes, the focus is back in the window the user
// pressed the keys in, also where the modal window belonged to the whole
// program (while a window that stays on top is shown): not in whichever
// window the window manager picks next.
TEST_F(Windows, AfterAModalWindowTheFocusIsBackWhereTheUserWas) {
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    const WindowId popup = Only(PullTitle);
    KeysIn(popup, "ctrl+s");
    ASSERT_TRUE(Opens(SaveTitle));
    const WindowId dialog = Only(SaveTitle);
    KeysIn(dialog, "Escape");
    ASSERT_TRUE(Closes(SaveTitle));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == popup; }))
        << "after the save dialog the focus is in window " << ActiveWindow();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KeysIn(popup, "ctrl+s");
    ASSERT_TRUE(Opens(SaveTitle));
    const WindowId box =
        SaveTo(Only(SaveTitle), folder.filePath(QStringLiteral("tavlen-sheet.pdf")));
    ASSERT_NE(box, 0u) << "no box after the save";
    KeysIn(box, "Return");
    ASSERT_TRUE(Closes(SaveTitle));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == popup; }))
        << "after the box the focus is in window " << ActiveWindow();
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("tavlen-sheet.pdf"))).size() > 0);
}

// A window the user asks for from the Help menu comes to the front, even
// when another window that stays on top covers it.
TEST_F(Windows, AWindowAskedForComesToTheFront) {
    KeysIn(Main, "alt+h w");
    ASSERT_TRUE(Opens(CheckTitle));
    ASSERT_TRUE(StackedAbove(Only(CheckTitle), Only(HelpTitle)));
    KeysIn(Main, "alt+h o");
    EXPECT_TRUE(WaitUntil([&] { return StackedAbove(Only(HelpTitle), Only(CheckTitle)); }))
        << "the help window stayed behind the checklist";
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    KeysIn(Main, "alt+h w");
    EXPECT_TRUE(WaitUntil([&] { return StackedAbove(Only(CheckTitle), Only(TechTitle)); }))
        << "the checklist stayed behind the support window";
}

// ------------------------------------------------------------ window managers

// What depends on the window manager: these run under each of the ones
// users have (the build registers them once per window manager).
class WindowManager : public Windows {
protected:
    // A spot of the main window's own that no other window covers: its
    // bottom-left corner, above any panel of the desktop.
    QPoint MainSpot() const {
        const QRect client = ClientRect(Main);
        return QPoint(client.left() + 5, client.bottom() - 5);
    }

    // A point of the window's client area that none of the others stacked
    // above it covers, or (-1, -1).
    static QPoint UncoveredSpot(WindowId window, const QList<WindowId>& others) {
        const QList<WindowId> order = Stacking();
        QList<QRect> above;
        for (const WindowId w : others)
            if (order.indexOf(w) > order.indexOf(window))
                above.append(FrameRect(w));
        const QRect area = ClientRect(window).adjusted(4, 4, -4, -4);
        for (int y = area.top(); y <= area.bottom(); y += 4)
            for (int x = area.left(); x <= area.right(); x += 4)
                if (std::none_of(above.begin(), above.end(),
                                 [&](const QRect& r) { return r.contains(x, y); }))
                    return QPoint(x, y);
        return QPoint(-1, -1);
    }

    // The highest of the windows in the stacking order, or 0.
    static WindowId Topmost(const QList<WindowId>& windows) {
        const QList<WindowId> order = Stacking();
        WindowId top = 0;
        qsizetype best = -1;
        for (const WindowId w : windows) {
            const qsizetype at = order.indexOf(w);
            if (at > best) {
                best = at;
                top = w;
            }
        }
        return top;
    }
};

// Every window that stays on top stays above the main window, however the
// user works in it; among them the one opened or clicked last is in front.
TEST_F(WindowManager, WindowsThatStayOnTopStayAboveTheMainWindow) {
    KeysIn(Only(HelpTitle), "Return"); // Start: the tour's popup opens
    ASSERT_TRUE(Opens(PullTitle));
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    KeysIn(Main, "alt+h w");
    ASSERT_TRUE(Opens(CheckTitle));
    QList<WindowId> onTop;
    for (const QString& title : {PullTitle, CardsTitle, TechTitle, CheckTitle})
        onTop.append(Only(title));
    EXPECT_EQ(Topmost(onTop), Only(CheckTitle)) << "the window opened last is not in front";

    ClickAt(MainSpot());
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == Main; }))
        << "the click missed the main window";
    for (const QString& title : {PullTitle, CardsTitle, TechTitle, CheckTitle}) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_TRUE(NetWmState(Only(title)).contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
            << "the window manager does not keep it above";
        EXPECT_TRUE(StackedAbove(Only(title), Main)) << "it is under the main window";
    }
    // Brought forward by the program (an activation request, as the tests
    // send), and by a click on a part of it that another window covers.
    for (const WindowId window : onTop) {
        SCOPED_TRACE(window);
        ActivateWindow(window);
        EXPECT_TRUE(WaitUntil([&] { return Topmost(onTop) == window; }))
            << "activated, it is not in front of the other windows that stay on top";
    }
    for (const WindowId window : onTop) {
        SCOPED_TRACE(window);
        if (Topmost(onTop) == window)
            continue;
        const QPoint spot = UncoveredSpot(window, onTop);
        if (spot.x() < 0)
            continue; // the others cover all of it
        ClickAt(spot);
        EXPECT_TRUE(WaitUntil([&] { return Topmost(onTop) == window; }))
            << "a click did not bring it in front of the other windows that stay on top";
    }
    SaveShot(Screenshot(), QStringLiteral("stay-on-top-") + WindowManagerName());
}

// The help window grows with the screen by the smaller of its two ratios to
// 800 x 450, to the nearest pixel (halves to even); the other windows are
// fitted around their text and Close.
TEST_F(WindowManager, WindowsHaveTheirSizesFromTheirFirstShow) {
    const QSize screen = ScreenSize();
    ASSERT_FALSE(screen.isEmpty());
    const double f = std::max(1.0, std::min(screen.width() / 800.0, screen.height() / 450.0));
    const QSize help(int(std::nearbyint(305 * f)), int(std::nearbyint(137 * f)));
    EXPECT_EQ(ClientRect(Only(HelpTitle)).size(), help) << "the help window";
    EXPECT_EQ(ClientRect(Only(CardsTitle)).size(), QSize(305, 122)) << "the installed-card window";
    KeysIn(Main, "alt+h t");
    ASSERT_TRUE(Opens(TechTitle));
    EXPECT_EQ(ClientRect(Only(TechTitle)).size(), QSize(305, 122)) << "the support window";
}

// The program's windows a user has open at once: the tour's popup, pinned
// by Start, the help window asked for again, the installed cards, the
// checklist and the card check, opened last.
class OwnedWindows : public WindowManager {
protected:
    void OpenThemAll() {
        KeysIn(Only(HelpTitle), "Return"); // Start: the tour pins the popup
        ASSERT_TRUE(Opens(PullTitle));
        KeysIn(Main, "F1");
        ASSERT_TRUE(Opens(HelpTitle));
        KeysIn(Main, "alt+h w");
        ASSERT_TRUE(Opens(CheckTitle));
        KeysIn(Main, "ctrl+l");
        ASSERT_TRUE(Opens(LinesTitle));
        for (const QString& title : Titles)
            ASSERT_NE(Only(title), 0u) << title.toStdString() << " is not open";
    }

    // The windows of the list as they are stacked, bottom to top.
    static QList<WindowId> InStackingOrder(const QList<WindowId>& windows) {
        QList<WindowId> order;
        for (const WindowId w : Stacking())
            if (windows.contains(w))
                order.append(w);
        return order;
    }

    static std::string Text(const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    }

    const QList<QString> Titles{PullTitle, HelpTitle, CardsTitle, CheckTitle, LinesTitle};
};

// The taskbar and the pager list the main window alone: the others belong
// to it.
TEST_F(OwnedWindows, OnlyTheMainWindowHasATaskbarEntry) {
    OpenThemAll();
    const QStringList skips{QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"),
                            QStringLiteral("_NET_WM_STATE_SKIP_PAGER")};
    for (const QString& skip : skips) {
        EXPECT_FALSE(NetWmState(Main).contains(skip))
            << "the main window has " << skip.toStdString();
        for (const QString& title : Titles)
            EXPECT_TRUE(NetWmState(Only(title)).contains(skip))
                << title.toStdString() << " lacks " << skip.toStdString();
    }
}

// Minimising the main window takes every other window with it; restoring
// it brings them back where they were, above it and stacked as they were,
// the popup still pinned and the keyboard with the main window.
TEST_F(OwnedWindows, GoAndComeBackWithTheMainWindow) {
    OpenThemAll();
    QList<WindowId> windows;
    QList<QRect> places;
    for (const QString& title : Titles) {
        windows.append(Only(title));
        places.append(ClientRect(windows.last()));
    }
    const QList<WindowId> stacked = InStackingOrder(windows);

    MinimiseWindow(Main);
    ASSERT_TRUE(WaitUntil([&] { return WmState(Main) == QStringLiteral("Iconic"); }))
        << "the window manager did not minimise the main window";
    for (const QString& title : Titles)
        EXPECT_TRUE(WaitUntil([&] { return VisibleWindowsTitled(title).isEmpty(); }))
            << title.toStdString() << " stayed on the screen";
    SaveShot(Screenshot(), QStringLiteral("owned-minimised-") + WindowManagerName());

    ActivateWindow(Main); // as the taskbar's button does
    ASSERT_TRUE(WaitUntil([&] { return WmState(Main) == QStringLiteral("Normal"); }))
        << "the main window did not come back";
    for (qsizetype i = 0; i < Titles.size(); ++i) {
        SCOPED_TRACE(Titles[i].toStdString());
        EXPECT_TRUE(WaitUntil([&] { return Only(Titles[i]) == windows[i]; }))
            << "it did not come back";
        EXPECT_TRUE(WaitUntil([&] { return ClientRect(windows[i]) == places[i]; }))
            << "it came back elsewhere: " << Text(ClientRect(windows[i])) << " instead of "
            << Text(places[i]);
        EXPECT_EQ(WmState(windows[i]), QStringLiteral("Normal"));
    }
    // fluxbox gives the keyboard to each window it maps, whatever the window
    // asks, and raises it: the order among them and the keyboard are then
    // its own. The others keep both.
    const bool focusesWhatItMaps = WindowManagerName() == QStringLiteral("fluxbox");
    if (!focusesWhatItMaps) {
        EXPECT_TRUE(WaitUntil([&] { return InStackingOrder(windows) == stacked; }))
            << "they came back in another stacking order: "
            << ::testing::PrintToString(InStackingOrder(windows)) << " instead of "
            << ::testing::PrintToString(stacked);
        EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == Main; }))
            << "a window that came back took the keyboard";
    }
    for (const WindowId w : windows)
        EXPECT_TRUE(StackedAbove(w, Main)) << "a window came back under the main window";
    SaveShot(Screenshot(), QStringLiteral("owned-restored-") + WindowManagerName());

    // Pinned still: the popup stays when the pointer passes through it.
    const QPoint inPopup = UncoveredSpot(Only(PullTitle), windows);
    ASSERT_GE(inPopup.x(), 0) << "the other windows cover all of the popup";
    MoveMouse(inPopup);
    MoveMouse(MainSpot());
    EXPECT_TRUE(KeepsHolding([&] { return Only(PullTitle) != 0; }))
        << "the popup is no longer pinned";
}

// A window the user minimised and asks for again comes back, in front.
struct AskedFor {
    const char* name;
    QString title;
    const char* window; // the keys are pressed in this window
    const char* keys;
};

void PrintTo(const AskedFor& c, std::ostream* os) {
    *os << c.name;
}

class MinimisedWindow : public WindowManager, public ::testing::WithParamInterface<AskedFor> {};

TEST_P(MinimisedWindow, ComesBackWhenAskedFor) {
    const AskedFor& c = GetParam();
    if (Only(c.title) == 0) {
        KeysIn(Main, c.keys);
        ASSERT_TRUE(Opens(c.title));
    }
    const WindowId window = Only(c.title);
    MinimiseWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return WmState(window) == QStringLiteral("Iconic"); }))
        << "the window manager did not minimise it";
    KeysIn(std::string(c.window) == "main" ? Main : Only(CardsTitle), c.keys);
    EXPECT_TRUE(WaitUntil([&] { return WmState(window) == QStringLiteral("Normal"); }))
        << "it stays minimised";
    EXPECT_TRUE(WaitUntil([&] { return Only(c.title) == window && StackedAbove(window, Main); }))
        << "it is not shown above the main window";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, MinimisedWindow,
                         ::testing::Values(
                             // File > Display Tavlen Cards Installed, the menu's first entry.
                             AskedFor{"InstalledCards", CardsTitle, "main", "alt+f Return"},
                             AskedFor{"HelpByF1", HelpTitle, "cards", "F1"},
                             AskedFor{"TechnicalSupport", TechTitle, "main", "alt+h t"},
                             AskedFor{"Checklist", CheckTitle, "main", "alt+h w"}),
                         [](const ::testing::TestParamInfo<AskedFor>& info) {
                             return std::string(info.param.name);
                         });

// Minimising a popup puts that popup away and nothing else: the main window
// stays, and the popup asked for again comes back as it was, not minimised.
TEST_F(WindowManager, MinimisingAPopupPutsThatPopupAlone) {
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    const WindowId popup = Only(PullTitle);
    MinimiseWindow(popup);
    // A window manager that honours the popup's wish for no minimise button
    // (icewm) refuses the request too: the popup stays as it was.
    const bool refused = KeepsHolding(
        [&] { return Only(PullTitle) == popup && WmState(popup) == QStringLiteral("Normal"); });
    if (refused)
        GTEST_SKIP() << WindowManagerName().toStdString() << " does not minimise a popup";
    ASSERT_TRUE(PopupCloses(PullTitle));
    EXPECT_TRUE(KeepsHolding([&] { return WmState(Main) == QStringLiteral("Normal"); }))
        << "the main window went with it";
    EXPECT_EQ(Only(MainTitle), Main);
    // Settings > Pull Down/Up, the menu's first entry.
    KeysIn(Main, "alt+s Return");
    ASSERT_TRUE(Opens(PullTitle)) << "the popup did not come back";
    EXPECT_EQ(WmState(Only(PullTitle)), QStringLiteral("Normal"));
    EXPECT_TRUE(StackedAbove(Only(PullTitle), Main));
}

// A popup asked to maximise (openbox offers the button whatever the popup
// asks) keeps its own size instead of filling the screen around a panel
// laid out for that size.
TEST_F(WindowManager, AMaximisedPopupKeepsItsSize) {
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    const WindowId popup = Only(PullTitle);
    const QSize size = ClientRect(popup).size();
    MaximiseWindow(popup);
    auto ownSize = [&] {
        const QStringList state = NetWmState(popup);
        return !state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
               !state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
               ClientRect(popup).size() == size;
    };
    EXPECT_TRUE(WaitUntil(ownSize)) << "the popup stayed maximised";
    EXPECT_TRUE(KeepsHolding(ownSize)) << "the popup did not keep its size";
}

// ------------------------------------------------------------ decorations

// What a window asks of the window manager's functions (the Motif hints,
// which window managers read for the buttons of a frame): answers whether
// the hints name the functions at all, and which.
struct Functions {
    bool given = false;
    unsigned bits = 0;
};

Functions RequestedFunctions(WindowId window) {
    const CommandResult props =
        RunCommand(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                             QStringLiteral("_MOTIF_WM_HINTS")});
    const QString text = QString::fromLatin1(props.output);
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    Functions f;
    if (eq < 0)
        return f;
    const QStringList fields = text.mid(eq + 1).split(QLatin1Char(','));
    if (fields.size() < 2)
        return f;
    bool ok1 = false, ok2 = false;
    const unsigned flags = fields[0].trimmed().toUInt(&ok1, 16);
    f.bits = fields[1].trimmed().toUInt(&ok2, 16);
    f.given = ok1 && ok2 && (flags & 0x1);
    return f;
}

constexpr unsigned FuncAll = 0x1, FuncResize = 0x2, FuncMove = 0x4, FuncMinimize = 0x8,
                   FuncMaximize = 0x10, FuncClose = 0x20;

// A popup asks for a frame that moves, sizes and closes, and nothing else:
// no minimise or maximise. (A window manager may still add buttons of its
// own accord: openbox does, on purpose; others honour the request.)
TEST_F(Windows, PopupsAskToCloseButNotToMinimiseOrMaximise) {
    CloseHelpAndFindTheBoard();
    ASSERT_TRUE(HoverRing(0, PullTitle));
    const Functions popup = RequestedFunctions(Only(PullTitle));
    ASSERT_TRUE(popup.given) << "the popup gives no function hints";
    EXPECT_EQ(popup.bits & FuncAll, 0u);
    EXPECT_EQ(popup.bits & (FuncResize | FuncMove | FuncClose), FuncResize | FuncMove | FuncClose);
    EXPECT_EQ(popup.bits & (FuncMinimize | FuncMaximize), 0u);
    // The main window keeps every function of a normal window.
    const Functions main = RequestedFunctions(Main);
    EXPECT_TRUE(!main.given || (main.bits & FuncAll) ||
                (main.bits & (FuncMinimize | FuncMaximize)) == (FuncMinimize | FuncMaximize));
}

} // namespace
} // namespace e2e
