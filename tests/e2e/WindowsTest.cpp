// Every window of the program as a user meets it: whatever is open, the
// ways out of the program end it at once; closing any other window does
// not; the keyboard reaches the menus and the buttons from every window; a
// modal window comes above the windows that stay on top; and the popups are
// tool windows with a close button only.

#include "ProgramFixture.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cctype>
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

    // The program's windows, bottom to top, as the window manager stacks
    // them.
    static QList<WindowId> Stacking() {
        const CommandResult list =
            RunCommand(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                                 QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QList<WindowId> order;
        const QString text = QString::fromLatin1(list.output);
        const qsizetype hash = text.indexOf(QLatin1Char('#'));
        if (hash < 0)
            return order;
        for (const QString& item : text.mid(hash + 1).split(QLatin1Char(','))) {
            bool ok = false;
            const WindowId id = item.trimmed().toULongLong(&ok, 16);
            if (ok)
                order.append(id);
        }
        return order;
    }

    // Whether the window manager stacks `upper` above `lower`. Stacking
    // lists name the frames' clients, which are the ids xdotool gives.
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
            const QList<QRect> lines = OpenMenu(FileTitle(), 3);
            ASSERT_EQ(lines.size(), 3) << "the File menu did not open with three entries";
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
// program (the card list, at start): the Settings menu is still one key
// away from there.
TEST_F(Windows, AfterTheToursDoneTheSettingsMenuIsOneKeyAway) {
    KeysIn(Only(HelpTitle), "Return");
    ASSERT_TRUE(Opens(PullTitle));
    ClickAt(InPopup(PullTitle, DoneButton));
    ASSERT_TRUE(PopupCloses(PullTitle));
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() != 0; })) << "no window has the focus";
    const WindowId focused = ActiveWindow();
    EXPECT_NE(focused, Main) << "the main window got the focus: the case is not the one to try";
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
