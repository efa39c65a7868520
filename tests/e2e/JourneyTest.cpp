// One person's whole visit, on one run of the program and in the order a
// person goes: the start screen with its two windows, the tour, the rings
// and their popups by mouse, the jumpers and lists by mouse and keyboard,
// the Settings menu by keyboard, Previous, Next and Done, and Exit. The
// other tests look at each of these on a fresh program; this one shows that
// they still work after everything before them. Each step keeps a numbered
// picture of the screen.

#include "ProgramFixture.h"

namespace e2e {
namespace {

class Journey : public SettingsProgram {
protected:
    Journey() { DismissStartWindows = false; }

    // Keeps the screen as the journey's next picture, "NN-name.png".
    void Picture(const QString& name, const QImage& shot = {}) {
        ++PictureNumber;
        SaveShot(shot.isNull() ? Screenshot() : shot,
                 QStringLiteral("%1-%2").arg(PictureNumber, 2, 10, QLatin1Char('0')).arg(name));
    }

    WindowId Only(const QString& title) const {
        const QList<WindowId> shown = VisibleWindowsTitled(title);
        return shown.size() == 1 ? shown.first() : 0;
    }

    // Straight below a ring, on the white client area under the board: from
    // there the pointer reaches the ring without crossing another one.
    QPoint BelowTheBoard(int ring) const {
        return QPoint(RingCentre(ring).x(), Board.y() + Looks->PhotoSize().height() + 20);
    }

    int InkIn(const QImage& shot, const QRect& area) const {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += IsInk(shot.pixel(x, y));
        return ink;
    }

    // The start screen: the maximised main window with its three menus and
    // the seven rings at rest, where the help window does not cover them.
    // The board's place comes from its centring, as the help window hides
    // too much of it to be found by its pixels.
    void StartScreen() {
        const QStringList state = NetWmState(Main);
        EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
                    state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")))
            << state.join(QLatin1Char(' ')).toStdString();
        const QSize outer = FrameRect(Main).size();
        EXPECT_EQ(outer, ScreenSize());
        ClientTop = MenuBarBottom(StartShot);
        ASSERT_GT(ClientTop, MainClient.top()) << "no menu bar above the white client area";
        Board = QPoint(MainClient.left(), ClientTop) +
                QPoint((outer.width() - Looks->PhotoSize().width()) / 2,
                       (outer.height() - Looks->PhotoSize().height()) / 2);
        EXPECT_TRUE(RingsSettle(std::nullopt));
        EXPECT_EQ(MenuTitles(3).size(), 3) << "File, Settings and Help";
        Picture(QStringLiteral("start"), StartShot);
    }

    // The installed cards are listed at start. The window opens with the
    // focus on its Close button, so Space puts the list away.
    void CardList() {
        const WindowId cards = Only(CardsTitle);
        ASSERT_NE(cards, 0u) << "no installed-card window";
        const QRect client = ClientRect(cards);
        EXPECT_EQ(client.size(), QSize(305, 122));
        EXPECT_GT(InkIn(StartShot, client), 100) << "the card list shows no text";
        Picture(QStringLiteral("card-list"));
        ActivateWindow(cards);
        PressKeys(QStringLiteral("space"));
        EXPECT_TRUE(WaitUntil([&] { return Only(CardsTitle) == 0; }))
            << "Space did not press Close: the focus is elsewhere";
    }

    // The help window greets the user in the middle of the main window.
    void HelpWindow() {
        const WindowId help = Only(HelpTitle);
        ASSERT_NE(help, 0u) << "no help window";
        const QRect frame = FrameRect(help), main = FrameRect(Main);
        EXPECT_NEAR(frame.center().x(), main.center().x(), 2);
        EXPECT_NEAR(frame.center().y(), main.center().y(), 2);
        EXPECT_GT(InkIn(StartShot, ClientRect(help)), 500) << "the help window shows no text";
        Picture(QStringLiteral("help"));
    }

    // Start, which has the focus, opens the first setting's popup, pinned
    // and active, so its rings glow brightest.
    void StartOpensTheTour() {
        ActivateWindow(Only(HelpTitle));
        PressKeys(QStringLiteral("space"));
        EXPECT_TRUE(WaitUntil([&] { return Only(HelpTitle) == 0; }))
            << "Space did not press Start: the focus is elsewhere";
        ASSERT_TRUE(WaitUntil([&] { return PopupShown(PullTitle); })) << "no Pull Down/Up popup";
        ExpectPopupPlaced(PullPopup);
        EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == Only(PullTitle); }))
            << "the tour's popup is not active";
        EXPECT_TRUE(RingsSettle(true));
        Picture(QStringLiteral("tour-popup"), Shot);
    }

    // The tour pinned the popup: the pointer passes through it and out over
    // its title bar, and it stays until Done.
    void LeavingThePinnedPopupKeepsIt() {
        const WindowId popup = Only(PullTitle);
        const QRect client = ClientRect(popup);
        const QPoint inside(client.center().x(), client.top() + 10);
        MoveMouse(inside);
        WalkMouse(inside, QPoint(inside.x(), FrameRect(popup).top() - 3));
        MoveMouse(AwayPoint());
        EXPECT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
            << "the tour's popup closed when the pointer left it";
        Picture(QStringLiteral("tour-popup-left"));
        ClickAt(InPopup(PullTitle, DoneButton));
        EXPECT_TRUE(PopupCloses(PullTitle));
        MoveMouse(AwayPoint());
        EXPECT_TRUE(RingsSettle(std::nullopt));
        Picture(QStringLiteral("tour-done"), Shot);
    }

    // The High Level ring, reached and left in one-pixel steps from below:
    // its popup opens while the pointer is on the ring and closes once it
    // has left.
    void HoverAnotherRingAndLeave() {
        const int ring = HighRing();
        ASSERT_GE(ring, 0);
        MoveMouse(BelowTheBoard(ring));
        WalkMouse(BelowTheBoard(ring), RingCentre(ring));
        ASSERT_TRUE(WaitUntil([&] { return PopupShown(HighTitle); })) << "no High Level popup";
        ExpectPopupPlaced(HighPopup);
        EXPECT_TRUE(RingsSettle(false));
        Picture(QStringLiteral("high-hovered"), Shot);
        WalkMouse(RingCentre(ring), BelowTheBoard(ring));
        EXPECT_TRUE(PopupCloses(HighTitle));
        EXPECT_TRUE(RingsSettle(std::nullopt));
        Picture(QStringLiteral("high-left"), Shot);
    }

    // From a Pull Down/Up ring into its popup: it stays while the pointer is
    // in it.
    void MoveIntoAPopup() {
        ASSERT_TRUE(HoverRing(2, PullTitle));
        MoveMouse(InPopup(PullTitle, PopupEmptySpot));
        EXPECT_TRUE(KeepsHolding([&] { return PopupShown(PullTitle); }))
            << "the popup closed under the pointer";
        EXPECT_TRUE(RingsSettle(true));
        Picture(QStringLiteral("in-pull-popup"), Shot);
    }

    // A click steps the jumper from Up to open, and the list follows.
    void ClickTheJumper() {
        JumperUp = Crop(PullTitle, PullJumperRect);
        const QImage pullUp = Crop(PullTitle, PullComboRect);
        ClickAt(InPopup(PullTitle, PullJumperRect.center()));
        MoveMouse(InPopup(PullTitle, PopupEmptySpot));
        EXPECT_TRUE(WaitUntil([&] {
            JumperOpen = Crop(PullTitle, PullJumperRect);
            return JumperOpen != JumperUp && Crop(PullTitle, PullComboRect) != pullUp;
        })) << "the jumper or the list did not change";
        Picture(QStringLiteral("jumper-clicked"), Shot);
    }

    // "Pull Down" chosen with the mouse puts the jumper on Dn; the arrow keys
    // on the list then walk it through Floating (open) back to Pull Up.
    void ChooseListEntries() {
        const QPoint rest = InPopup(PullTitle, PopupEmptySpot);
        const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
        ClickAt(InPopup(PullTitle, PullComboRect.center()));
        const WindowId dropDown = WaitForNewWindow(before);
        ASSERT_NE(dropDown, 0u) << "the list did not drop down";
        Picture(QStringLiteral("list-dropped-down"));
        ClickAt(ClientRect(dropDown).center()); // "Pull Down", the middle of three
        MoveMouse(rest);
        QImage jumperDown;
        EXPECT_TRUE(WaitUntil([&] {
            jumperDown = Crop(PullTitle, PullJumperRect);
            return jumperDown != JumperUp && jumperDown != JumperOpen;
        })) << "Pull Down did not move the jumper to Dn";
        Picture(QStringLiteral("list-by-mouse"), Shot);

        struct KeyStep {
            const char* key;
            const QImage* jumper;
            const char* choice;
        };
        const KeyStep keys[] = {
            {"Down", &JumperOpen, "Floating"},
            {"Up", &jumperDown, "Pull Down"},
            {"Up", &JumperUp, "Pull Up"},
        };
        for (const KeyStep& step : keys) {
            PressKeys(QString::fromLatin1(step.key));
            EXPECT_TRUE(WaitUntil([&] { return Crop(PullTitle, PullJumperRect) == *step.jumper; }))
                << step.key << " to " << step.choice << " did not move the jumper";
        }
        Picture(QStringLiteral("list-by-keyboard"), Shot);
    }

    // The Settings menu opened by Alt+S on the main window: the bands of
    // its two entries (its upper and lower half), once both are drawn. Opened
    // by keyboard, the first entry is highlighted, so the bands are told by
    // place rather than by their ink.
    QList<QRect> SettingsMenuByKeyboard() {
        ActivateWindow(Main);
        const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
        PressKeys(QStringLiteral("alt+s"));
        const WindowId menu = WaitForNewWindow(before);
        if (menu == 0)
            return {};
        const QRect area = ClientRect(menu).adjusted(3, 3, -3, -3);
        const QRect upper(area.left(), area.top(), area.width(), area.height() / 2);
        const QRect lower(area.left(), upper.bottom() + 1, area.width(), area.height() / 2);
        if (!WaitUntil([&] {
                Shot = Screenshot();
                return InkIn(Shot, upper) > 50 && InkIn(Shot, lower) > 50;
            }))
            return {};
        return {upper, lower};
    }

    // The popup the pointer went into has its Settings entry checked;
    // choosing that entry by keyboard closes the popup and takes the check
    // away; choosing High Level opens its popup pinned.
    void SettingsMenu() {
        const QList<QRect> checked = SettingsMenuByKeyboard();
        ASSERT_EQ(checked.size(), 2) << "the Settings menu did not open with both entries";
        ASSERT_TRUE(PopupShown(PullTitle)) << "the Pull Down/Up popup closed behind the menu";
        const QImage checkedMenu = Shot;
        Picture(QStringLiteral("settings-menu-pull-checked"), Shot);
        PressKeys(QStringLiteral("Return")); // the first entry, "Pull Down/Up"
        EXPECT_TRUE(PopupCloses(PullTitle));
        EXPECT_TRUE(RingsSettle(std::nullopt));

        const QList<QRect> unchecked = SettingsMenuByKeyboard();
        ASSERT_EQ(unchecked.size(), 2);
        Picture(QStringLiteral("settings-menu-unchecked"), Shot);
        // Both openings put the menu in one place: the check mark is the
        // only difference, beside Pull Down/Up.
        EXPECT_NE(Shot.copy(unchecked[0]), checkedMenu.copy(unchecked[0]))
            << "no check mark came or went";
        EXPECT_EQ(Shot.copy(unchecked[1]), checkedMenu.copy(unchecked[1]));
        PressKeys(QStringLiteral("Down"));
        PressKeys(QStringLiteral("Return"));
        ASSERT_TRUE(WaitUntil([&] { return PopupShown(HighTitle); })) << "no High Level popup";
        MoveMouse(AwayPoint());
        EXPECT_TRUE(KeepsHolding([&] { return PopupShown(HighTitle); }))
            << "the popup opened from the menu is not pinned";
        EXPECT_TRUE(RingsSettle(false));
        Picture(QStringLiteral("high-from-menu"), Shot);
    }

    // With two settings, Next and Previous each lead to the other one,
    // pinned in its own place.
    void PreviousAndNext() {
        struct Step {
            const char* name;
            const PopupPlacement* from;
            QPoint button;
            const PopupPlacement* to;
        };
        const Step steps[] = {{"next", &HighPopup, NextButton, &PullPopup},
                              {"previous", &PullPopup, PreviousButton, &HighPopup}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            ClickAt(InPopup(step.from->title, step.button));
            EXPECT_TRUE(PopupCloses(step.from->title));
            ASSERT_TRUE(WaitUntil([&] { return PopupShown(step.to->title); }))
                << "the other popup did not open";
            ExpectPopupPlaced(*step.to);
            MoveMouse(AwayPoint());
            EXPECT_TRUE(KeepsHolding([&] { return PopupShown(step.to->title); }))
                << "the popup opened by the button is not pinned";
            EXPECT_TRUE(RingsSettle(step.to == &PullPopup));
            Picture(QString::fromLatin1(step.name), Shot);
        }
    }

    void Done() {
        ClickAt(InPopup(HighTitle, DoneButton));
        EXPECT_TRUE(PopupCloses(HighTitle));
        MoveMouse(AwayPoint());
        EXPECT_TRUE(RingsSettle(std::nullopt));
        Picture(QStringLiteral("done"), Shot);
    }

    // File, Exit by their underlined letters ends the program cleanly.
    void ExitFromTheFileMenu() {
        ActivateWindow(Main);
        const QList<WindowId> before = VisibleWindowsOfProcess(Program.processId());
        PressKeys(QStringLiteral("alt+f"));
        ASSERT_NE(WaitForNewWindow(before), 0u) << "the File menu did not open";
        Picture(QStringLiteral("file-menu"));
        PressKeys(QStringLiteral("e"));
        ASSERT_TRUE(Program.waitForFinished(5000)) << "the program is still running";
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Program.exitCode(), 0);
        EXPECT_TRUE(VisibleWindowsTitled(MainTitle).isEmpty());
    }

    int PictureNumber = 0;
    QImage JumperUp, JumperOpen;
};

TEST_F(Journey, FromTheStartScreenToExit) {
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    ASSERT_NO_FATAL_FAILURE(CardList());
    ASSERT_NO_FATAL_FAILURE(HelpWindow());
    ASSERT_NO_FATAL_FAILURE(StartOpensTheTour());
    ASSERT_NO_FATAL_FAILURE(LeavingThePinnedPopupKeepsIt());
    ASSERT_NO_FATAL_FAILURE(HoverAnotherRingAndLeave());
    ASSERT_NO_FATAL_FAILURE(MoveIntoAPopup());
    ASSERT_NO_FATAL_FAILURE(ClickTheJumper());
    ASSERT_NO_FATAL_FAILURE(ChooseListEntries());
    ASSERT_NO_FATAL_FAILURE(SettingsMenu());
    ASSERT_NO_FATAL_FAILURE(PreviousAndNext());
    ASSERT_NO_FATAL_FAILURE(Done());
    ASSERT_NO_FATAL_FAILURE(ExitFromTheFileMenu());
}

} // namespace
} // namespace e2e
