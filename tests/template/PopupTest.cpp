// The popups of the main form as the mouse drives them, and the popup's own
// geometry, placement and group behaviour on small boards built here.

#include "common/CaseNames.h"
#include "common/MainFormFixture.h"

#include <QImage>

namespace {

using cases::PrintTo;

// An empty list gives true here and in NoneLit as well, and a partly lit group gives false in
// both, so one is not the negation of the other.
bool AllLit(const QList<TBoardHighlight*>& group) {
    return std::all_of(group.begin(), group.end(), [](TBoardHighlight* h) { return h->Lit(); });
}

bool NoneLit(const QList<TBoardHighlight*>& group) {
    return std::none_of(group.begin(), group.end(), [](TBoardHighlight* h) { return h->Lit(); });
}

// Walks the whole form list of Screen without asking for visibility, so a hidden duplicate popup
// is counted too. Each comparison adds 0 or 1.
int FormsCaptioned(const String& caption) {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        n += Screen->Forms(i)->Caption() == caption;
    return n;
}

} // namespace

TEST_F(ShownMainForm, HoverLightsTheGroupAndMakesOnePopupOwnedByTheMemberEntered) {
    MoveMouseTo(CentreOf(form->PullHighlight2));
    EXPECT_TRUE(AllLit(PullGroup()));
    EXPECT_FALSE(form->HighHighlight->Lit());
    ASSERT_EQ(PullOwner(), form->PullHighlight2);
    // The popup pointer sits in the entered member alone. The others must stay null although they
    // are lit with it, or the group would have two owners.
    for (TBoardHighlight* h : PullGroup())
        EXPECT_EQ(h->Popup() != nullptr, h == form->PullHighlight2) << h->Name().toStdString();
    TPopupForm* popup = PullPopup();
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Caption(), QStringLiteral("Pull Down/Up"));
    // The tag carries the highlight's type as an int. Caption and tag together are what identifies
    // a group's popup among the forms, so both are checked.
    EXPECT_EQ(popup->Tag(), int(htSettings));
    EXPECT_EQ(popup->Owner(), form->PullHighlight2);
    EXPECT_EQ(FormsCaptioned(QStringLiteral("Pull Down/Up")), 1);
    // The popup took the panel over and gave it the focus, whose OnEnter
    // selected the first row.
    EXPECT_EQ(form->PullPanel->Parent(), popup);
    EXPECT_TRUE(form->PullPanel->InPopup());
    EXPECT_TRUE(form->PullPanel->Visible());
    EXPECT_EQ(form->PullCombo->ItemIndex(), 0);
    // Showing and pinning are separate states: a hover only shows the popup, and it takes a click
    // or a move into the popup to pin it.
    EXPECT_FALSE(form->PullHighlight2->Pinned());
}

TEST_F(ShownMainForm, LeavingOutsideThePopupClosesItAndUnlightsTheGroup) {
    MoveMouseTo(CentreOf(form->PullHighlight0));
    MoveMouseTo(Away());
    // Closing only hides the popup. The owner keeps its pointer, so the popup must still be found
    // here while Visible turns false.
    ASSERT_TRUE(PullPopup());
    EXPECT_FALSE(PullPopup()->Visible());
    EXPECT_TRUE(NoneLit(PullGroup()));
    EXPECT_FALSE(Entry("PullDownUp1")->Checked());
}

TEST_F(ShownMainForm, LeavingIntoThePopupPinsItUntilTheMouseLeavesThePopup) {
    MoveMouseTo(CentreOf(form->PullHighlight1));
    TPopupForm* popup = PullPopup();
    MoveMouseTo(CentreOf(popup));
    EXPECT_TRUE(popup->Visible());
    // Going from the highlight into the popup turns the hover into a pin, and the menu entry is
    // checked from then on. FCloseOnLeave marks this pin as one that ends when the mouse leaves
    // the popup.
    EXPECT_TRUE(form->PullHighlight1->Pinned());
    EXPECT_TRUE(popup->FCloseOnLeave);
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    // Moving over the board again does not count while pinned.
    MoveMouseTo(CentreOf(form->PullHighlight3));
    MoveMouseTo(CentreOf(popup));
    EXPECT_TRUE(popup->Visible());
    MoveMouseTo(Away());
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(NoneLit(PullGroup()));
    // The mark must go with the closing, because the same form is shown again later. Left at true,
    // it would let a later click pin end at the first leave.
    EXPECT_FALSE(popup->FCloseOnLeave);
}

TEST_F(ShownMainForm, AClickPinsThePopupSoThatItStaysWhenTheMouseLeaves) {
    MoveMouseTo(CentreOf(form->PullHighlight4));
    // The hover has already shown the popup, so all the click adds here is the pin.
    form->PullHighlight4->Click();
    MoveMouseTo(Away());
    TPopupForm* popup = PullPopup();
    EXPECT_TRUE(popup->Visible());
    // Through the popup and out of it again: only a hover pin ends there.
    MoveMouseTo(CentreOf(popup));
    MoveMouseTo(Away());
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(popup->FCloseOnLeave);
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(AllLit(PullGroup()));
    // Done closes it, unchecks the entry and unlights every member.
    qobject_cast<TButton*>(popup->FindComponent(QStringLiteral("DoneButton")))->Click();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(NoneLit(PullGroup()));
}

TEST_F(ShownMainForm, AClosedPopupComesBackAsTheUserLeftItAndUnpinned) {
    MoveMouseTo(CentreOf(form->PullHighlight0));
    form->PullHighlight0->Click();
    TPopupForm* popup = PullPopup();
    popup->SetBounds(10, 20, 300, 400);
    popup->Close();
    MoveMouseTo(CentreOf(form->PullHighlight5));
    // The group reuses its hidden form even though another member was entered. PullHighlight0
    // stays the owner, and PullHighlight5 gets no popup of its own.
    EXPECT_EQ(PullPopup(), popup);
    EXPECT_EQ(form->PullHighlight5->Popup(), nullptr);
    EXPECT_TRUE(popup->Visible());
    // SetBounds takes width and height while Rect takes the right and bottom edges: 10 + 300 = 310
    // and 20 + 400 = 420.
    EXPECT_EQ(popup->BoundsRect(), Rect(10, 20, 310, 420));
    // The click pin ended with Close. The popup is back through a hover only, so it would close on
    // leaving like a new one.
    EXPECT_FALSE(form->PullHighlight0->Pinned());
}

// The popup's own leave handler, fed the notification directly with the
// cursor parked far outside every window: a click pin holds, a hover pin
// lets go.
TEST_F(ShownMainForm, ThePopupClosesOnLeavingOnlyWhenHoverPinnedIt) {
    struct Row {
        const char* name;
        bool pinnedByClick;
        bool staysOpen;
    };
    const Row rows[] = {{"pinned by a click", true, true}, {"pinned by hover", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MoveMouseTo(CentreOf(form->PullHighlight1));
        TPopupForm* popup = PullPopup();
        ASSERT_TRUE(popup);
        // Both branches end with a visible, pinned popup. They differ only in FCloseOnLeave, which
        // is what the leave handler has to go by.
        if (row.pinnedByClick) {
            form->PullHighlight1->Click();
        } else {
            MoveMouseTo(CentreOf(popup));
            ASSERT_TRUE(popup->FCloseOnLeave);
        }
        ASSERT_TRUE(popup->Visible());
        ASSERT_TRUE(form->PullHighlight1->Pinned());
        const TPoint far = Point(-5000, -5000);
        QCursor::setPos(far.X, far.Y);
        // The window system may hold the pointer at the screen's edge, so the position read back
        // is tested, not the one asked for. With the pointer still over the popup, the leave below
        // would prove nothing.
        ASSERT_FALSE(PointInForm(popup, GetCursorPos()));
        popup->Perform(CM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(popup->Visible(), row.staysOpen);
        EXPECT_EQ(Entry("PullDownUp1")->Checked(), row.staysOpen);
        EXPECT_EQ(AllLit(PullGroup()), row.staysOpen);
        // Both rows run on the same form and popup. After the click row the popup is still open
        // and pinned, so it is closed and the pointer moved off before the next row hovers afresh.
        popup->Close();
        MoveMouseTo(Away());
    }
}

// The pointer passing over a lit group again changes nothing; above all it
// must not show the popup again and so pull the keyboard focus away from
// the main window that the user went back to.
TEST_F(ShownMainForm, EnteringALitGroupAgainLeavesThePopupAndTheFocusAlone) {
    MoveMouseTo(CentreOf(form->PullHighlight2));
    form->PullHighlight2->Click();
    TPopupForm* popup = PullPopup();
    ASSERT_TRUE(popup->Visible());
    form->SetFocus();
    // A change of active window arrives through the event loop, so the events are let through
    // before the two checks of the starting state.
    Settle();
    ASSERT_EQ(Screen->ActiveForm(), form);
    ASSERT_FALSE(form->PullHighlight2->PopupActive());
    // The owner itself, and a member whose entry reaches the owner by relay.
    for (TBoardHighlight* h : {form->PullHighlight2, form->PullHighlight5}) {
        SCOPED_TRACE(h->Name().toStdString());
        // The pointer has to leave first, since a move within a highlight it is already on would
        // bring no new entry. The click pin keeps the group lit meanwhile, which the ASSERT below
        // confirms.
        MoveMouseTo(Away());
        MoveMouseTo(CentreOf(h));
        ASSERT_TRUE(h->Lit());
        EXPECT_EQ(Screen->ActiveForm(), form);
        EXPECT_FALSE(form->PullHighlight2->PopupActive());
    }
    EXPECT_TRUE(popup->Visible());
}

TEST_F(ShownMainForm, AClickAfterTheKeyboardClosedThePopupOpensItAgain) {
    MoveMouseTo(CentreOf(form->PullHighlight3));
    form->PullHighlight3->Click();
    PullPopup()->Close();
    // The mouse never left the highlight, so no new entry came.
    form->PullHighlight3->Click();
    // Here the click must do the hover's work as well: show the hidden popup and light the group,
    // then pin it.
    EXPECT_TRUE(PullPopup()->Visible());
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(AllLit(PullGroup()));
}

TEST_F(ShownMainForm, PopupsOfDifferentGroupsAreIndependent) {
    MoveMouseTo(CentreOf(form->PullHighlight0));
    form->PullHighlight0->Click();
    MoveMouseTo(CentreOf(form->HighHighlight));
    form->HighHighlight->Click();
    // Both popups are pinned by clicks, so leaving closes neither. Closing one by hand further
    // down must leave the other's window and lights as they were.
    MoveMouseTo(Away());
    EXPECT_TRUE(PullPopup()->Visible());
    EXPECT_TRUE(form->HighHighlight->Popup()->Visible());
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(Entry("HighLevel1")->Checked());
    form->HighHighlight->Popup()->Close();
    EXPECT_TRUE(PullPopup()->Visible());
    EXPECT_TRUE(AllLit(PullGroup()));
}

TEST_F(ShownMainForm, TheStatusMemoKeepsTheLinesTheyHadWhenThePopupWasMade) {
    MoveMouseTo(CentreOf(form->HighHighlight));
    auto* memo = qobject_cast<TMemo*>(
        form->HighHighlight->Popup()->FindComponent(QStringLiteral("StatusMemo")));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->Lines()->List(), form->HighPanel->Lines()->List());
    form->HighPanel->Lines()->Add(QStringLiteral("later"));
    // The memo holds its own copy of the lines, so the one added to the panel does not reach it.
    // As both lists were equal a moment ago, the 1 also says that the panel started with a single
    // line.
    EXPECT_EQ(memo->Lines()->Count(), 1);
}

TEST_F(ShownMainForm, TheTourOpensAndPinsTheFirstHighlightsPopup) {
    // The message goes straight to the board image with no mouse event before it, so showing,
    // pinning and lighting all have to come from its handler.
    form->BoardImage1->Perform(WM_STARTTOUR, 0, 0);
    EXPECT_EQ(PullOwner(), form->PullHighlight0);
    EXPECT_TRUE(PullPopup()->Visible());
    EXPECT_TRUE(form->PullHighlight0->Pinned());
    EXPECT_TRUE(Entry("PullDownUp1")->Checked());
    EXPECT_TRUE(AllLit(PullGroup()));
}

struct GeometryRow {
    const char* name; // the highlight whose popup it is
    int clientWidth, clientHeight;
    TRect status;
    // The buttons are 25 high and end where the status bar begins: 170 + 25 = 195 in the first
    // row, 178 + 25 = 203 in the second.
    int buttonTop;
    int buttonLefts[3];
    // Compared with BoundsRect, so the last two numbers act as right and bottom edges: 6, 106,
    // 211, 164 is a memo 205 wide and 58 high.
    TRect memo; // left, top, width, height
    int dx, dy; // popup position from the board image's position
};

// Each row gets a fresh main form and so a newly made popup. That matters because a reused popup
// keeps the size and place the user gave it.
class PopupGeometry : public ShownMainForm, public testing::WithParamInterface<GeometryRow> {};

TEST_P(PopupGeometry, FollowsThePanelAndTheBoardImagesHomePosition) {
    const GeometryRow& row = GetParam();
    auto* highlight = qobject_cast<TBoardHighlight*>(form->FindComponent(QLatin1String(row.name)));
    MoveMouseTo(CentreOf(highlight));
    TPopupForm* popup = highlight->Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ClientWidth(), row.clientWidth);
    EXPECT_EQ(popup->ClientHeight(), row.clientHeight);
    EXPECT_EQ(popup->PopupStatus->BoundsRect(), row.status);
    const char* names[] = {"PreviousButton", "NextButton", "DoneButton"};
    for (int i = 0; i < 3; ++i) {
        auto* button = qobject_cast<TButton*>(popup->FindComponent(QLatin1String(names[i])));
        EXPECT_EQ(button->BoundsRect(), Rect(row.buttonLefts[i], row.buttonTop,
                                             row.buttonLefts[i] + 58, row.buttonTop + 25))
            << names[i];
    }
    auto* memo = qobject_cast<TControl*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    EXPECT_EQ(memo->BoundsRect(), row.memo);
    // The offsets are added to where the board image stands now, so the rows hold wherever the
    // image has been placed on the form.
    EXPECT_EQ(Placed(popup),
              Point(form->BoardImage1->Left() + row.dx, form->BoardImage1->Top() + row.dy));
    // It may grow, not shrink below its first size, frame included.
    EXPECT_EQ(popup->Constraints()->MinWidth(), popup->Width());
    EXPECT_EQ(popup->Constraints()->MinHeight(), popup->Height());
    EXPECT_GT(popup->Width(), row.clientWidth) << "the outer size leaves out the frame";
}

// The second popup is 8 pixels taller and its parts lie 8 lower: status 195 to 203, buttons 170 to
// 178, memo 106 to 114. The widths and button lefts are the same.
INSTANTIATE_TEST_SUITE_P(MainForm, PopupGeometry,
                         testing::Values(GeometryRow{"PullHighlight0",
                                                     217,
                                                     214,
                                                     Rect(0, 195, 217, 214),
                                                     170,
                                                     {6, 79, 153},
                                                     Rect(6, 106, 211, 164),
                                                     80,
                                                     -194},
                                         GeometryRow{"HighHighlight",
                                                     217,
                                                     222,
                                                     Rect(0, 203, 217, 222),
                                                     178,
                                                     {6, 79, 153},
                                                     Rect(6, 114, 211, 172),
                                                     440,
                                                     -218}),
                         RowName());

// A board of our own on a form of our own: the image stays where it was
// designed, so popups land exactly where the panels were designed.
class SmallBoard : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        board = new TBoardImage(form);
        board->SetCenterOnForm(false);
        board->SetParent(form);
        board->SetBounds(20, 30, 200, 100);
    }

    // The form owns the board, the panels and the highlights, and a highlight owns its popup, so
    // deleting the form ends them all.
    void TearDown() override {
        delete form;
        MainFormTest::Settle();
    }

    // Without a parent the highlight goes onto the board. All get the same bounds and lie on top
    // of each other, so tests drive them by messages or direct calls instead of the mouse. Equal
    // titles on one board make a group.
    TBoardHighlight* AddHighlight(const String& title, TRadioPanel* panel,
                                  TWinControl* parent = nullptr) {
        auto* h = new TBoardHighlight(form);
        h->SetParent(parent ? parent : board);
        h->SetBounds(10, 10, 30, 30);
        h->SetTitle(title);
        h->SetRadioPanel(panel);
        return h;
    }

    TRadioPanel* AddPanel(int left, int top) {
        auto* panel = new TRadioPanel(form);
        panel->SetParent(form);
        panel->SetBounds(left, top, 217, 105);
        return panel;
    }

    // Records the home position as the first paint does.
    void FirstPaint() {
        // Painting into an image of the board's size runs the paint code although SetUp never
        // shows the form.
        QImage image(board->Width(), board->Height(), QImage::Format_RGB32);
        board->PaintTo(image);
    }

    TForm* form = nullptr;
    TBoardImage* board = nullptr;
};

// The popup's outer rectangle, frame included, is what must fit on the
// screen: a popup pushed back from an edge ends exactly at it.
TEST_F(SmallBoard, APopupThatWouldLeaveTheScreenIsMovedBackOntoIt) {
    enum Place { AsDesigned, AgainstFarEdge, AtZero };
    struct Row {
        int panelLeft, panelTop;
        Place x, y;
    };
    const int sw = Screen->Width(), sh = Screen->Height();
    // In the last row 219 pixels are left to the right edge. The 217 wide panel would fit there
    // but the framed popup does not, so a check of the inner size alone would fail this row.
    const Row rows[] = {
        {100, 100, AsDesigned, AsDesigned},                   // fits as it is
        {sw - 100, 50, AgainstFarEdge, AsDesigned},           // past the right edge
        {50, sh - 10, AsDesigned, AgainstFarEdge},            // past the bottom edge
        {-40, -25, AtZero, AtZero},                           // before the left and top edges
        {sw - 219, sh - 214, AgainstFarEdge, AgainstFarEdge}, // within the frame's width of both
    };
    // Popups are placed relative to the board's home position, so it has to be recorded before the
    // first ShowPopup.
    FirstPaint();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.panelLeft << "," << row.panelTop);
        TRadioPanel* panel = AddPanel(row.panelLeft, row.panelTop);
        // The title is made different for each row, T800 for 100, 100 and T-305 for -40, -25. With
        // equal titles the highlights would be one group and share the first row's popup.
        TBoardHighlight* h =
            AddHighlight(QStringLiteral("T%1").arg(row.panelLeft * 7 + row.panelTop), panel);
        h->ShowPopup();
        TPopupForm* popup = h->Popup();
        ASSERT_TRUE(popup);
        // The room is the screen size less the popup's outer size. On a screen 1000 wide with a
        // popup 240 wide, the second row asks for 900 and must get 760.
        const auto expect = [](Place place, int designed, int room) {
            return place == AsDesigned ? designed : place == AtZero ? 0 : room;
        };
        EXPECT_EQ(MainFormTest::Placed(popup),
                  Point(expect(row.x, row.panelLeft, sw - popup->Width()),
                        expect(row.y, row.panelTop, sh - popup->Height())));
        EXPECT_LE(popup->Left() + popup->Width(), sw);
        EXPECT_LE(popup->Top() + popup->Height(), sh);
    }
}

TEST_F(SmallBoard, WithoutARadioPanelThePopupIsSmallAndBelowTheBoard) {
    TBoardHighlight* h = AddHighlight(QStringLiteral("&Lone"), nullptr);
    FirstPaint();
    h->ShowPopup();
    TPopupForm* popup = h->Popup();
    ASSERT_TRUE(popup);
    // 194 x 141 is the window's outer size, frame and caption included.
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_LT(popup->ClientWidth(), 194);
    // The board is at 20, 30 and 100 high, so the popup belongs at 20, 30 + 100 + 38 = 168.
    EXPECT_EQ(MainFormTest::Placed(popup),
              Point(board->Left(), board->Top() + board->Height() + 38));
    auto* memo = qobject_cast<TMemo*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    EXPECT_EQ(memo->Height(), 58);
    EXPECT_EQ(memo->Lines()->Count(), 0);
    // The title's mnemonic mark is dropped from the window caption.
    EXPECT_EQ(popup->Caption(), QStringLiteral("Lone"));
}

TEST_F(SmallBoard, AHighlightOutsideABoardImageActsAloneAndPlacesItsPopupAtItsParent) {
    auto* panelHost = new TCustomPanel(form);
    panelHost->SetParent(form);
    panelHost->SetBounds(50, 60, 100, 100);
    TRadioPanel* panel = AddPanel(5, 5);
    TBoardHighlight* a = AddHighlight(QStringLiteral("&Same"), panel, panelHost);
    TBoardHighlight* b = AddHighlight(QStringLiteral("&Same"), nullptr, panelHost);
    a->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(a->Lit());
    // The titles are equal, yet b stays dark: members are lit together only on a board image.
    EXPECT_FALSE(b->Lit());
    ASSERT_TRUE(a->Popup());
    // The host's own position counts here, not the panel's 5, 5 or the highlight's 10, 10.
    EXPECT_EQ(MainFormTest::Placed(a->Popup()), Point(50, 60));
}

TEST_F(SmallBoard, WithoutCreatePopupAHighlightLightsButMakesNoPopup) {
    TBoardHighlight* h = AddHighlight(QStringLiteral("&Quiet"), nullptr);
    h->SetCreatePopup(false);
    h->Perform(CM_MOUSEENTER, 0, 0);
    h->Perform(CM_MOUSELEAVE, 0, 0);
    // Still lit after the leave. In the other tests the light goes out as the popup closes, and
    // here there is no popup to close.
    EXPECT_TRUE(h->Lit());
    EXPECT_EQ(h->Popup(), nullptr);
}

// A form elsewhere stands in for the group's popup only when both its
// caption and its tag match.
TEST_F(SmallBoard, AFormCountsAsTheGroupsPopupOnlyWithTheSameCaptionAndTag) {
    struct Row {
        const char* caption;
        int tag;
        bool popupMade;
    };
    const Row rows[] = {{"Taken", int(htSettings), false},
                        {"Taken", int(htCalibration), true},
                        {"Taken", int(htOptions), true},
                        {"Other", int(htSettings), true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.caption) + " tag " + std::to_string(row.tag));
        auto* other = new TForm(form);
        other->SetCaption(QLatin1String(row.caption));
        other->SetTag(row.tag);
        TBoardHighlight* h = AddHighlight(QStringLiteral("&Taken"), nullptr);
        // The rows' tags only mean a match or a mismatch if a new highlight has this type, so it
        // is checked first.
        ASSERT_EQ(h->HighlightType(), htSettings);
        h->Perform(CM_MOUSEENTER, 0, 0);
        EXPECT_TRUE(h->Lit());
        EXPECT_EQ(h->Popup() != nullptr, row.popupMade);
        // The null test comes first because the matching row leaves the highlight without a popup.
        // The form that matched is not shown in its place either.
        EXPECT_EQ(h->Popup() && h->Popup()->Visible(), row.popupMade);
        EXPECT_FALSE(other->Visible());
        // Deleting the highlight takes its popup along. Left over from the second row, a popup
        // captioned Taken with the htSettings tag would itself count as the group's popup in the
        // rows after it.
        delete h;
        delete other;
    }
}

TEST_F(SmallBoard, ActivationMovesAGroupSpreadOverTheChildListToTheEndInOrder) {
    // Children: a0 x0 a1 x1 a2 x2, where the a's are one group.
    QList<TBoardHighlight*> a, x;
    for (int i = 0; i < 3; ++i) {
        // Equal titles join the a's into one group, while each x has a title of its own. As the
        // two alternate, moving one member shifts the places of those still to be moved.
        a.append(AddHighlight(QStringLiteral("&A"), nullptr));
        x.append(AddHighlight(QStringLiteral("&X%1").arg(i), nullptr));
    }
    // Set on one member, the state must reach the whole group and no x.
    a[1]->SetPopupActive(true);
    QList<TControl*> order;
    for (int i = 0; i < board->ControlCount(); ++i)
        order.append(board->Controls(i));
    // The activated member leads its group and the rest follow in their old order, so a1 comes
    // before a0 and a2. The x's keep their order in front.
    const QList<TControl*> expected{x[0], x[1], x[2], a[1], a[0], a[2]};
    EXPECT_EQ(order, expected);
    for (TBoardHighlight* h : a)
        EXPECT_TRUE(h->PopupActive());
    for (TBoardHighlight* h : x)
        EXPECT_FALSE(h->PopupActive());
}

TEST(PopupRectangle, TheRightAndBottomEdgesAreOutside) {
    TForm form(nullptr);
    form.SetBounds(100, 200, 50, 40);
    struct Row {
        TPoint p;
        bool inside;
    };
    // The form covers x from 100 to 149 and y from 200 to 239. So 149, 239 is the last point
    // inside, while 150 = 100 + 50 and 240 = 200 + 40 are already out.
    const Row rows[] = {{{100, 200}, true},  {{149, 239}, true}, {{150, 220}, false},
                        {{120, 240}, false}, {{99, 220}, false}, {{120, 199}, false}};
    for (const Row& row : rows)
        EXPECT_EQ(PointInForm(&form, row.p), row.inside) << row.p.X << "," << row.p.Y;
}
