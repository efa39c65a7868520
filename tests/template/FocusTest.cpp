// Where the keyboard focus goes: clicks on panels and drawn controls leave
// it where it was, entering a panel raises OnEnter only from outside it, and
// Tab follows the stored tab order.

#include "common/MainFormFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

QWidget* FocusWidget() {
    return QApplication::focusWidget();
}

// Clicks a point of a windowed control's client area as the mouse does.
void ClickIn(TWinControl* control, TPoint point) {
    QTest::mouseClick(control->ClientHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(point.X, point.Y));
    MainFormTest::Settle();
}

TPoint CentreIn(TControl* control) {
    return Point(control->Left() + control->Width() / 2, control->Top() + control->Height() / 2);
}

} // namespace

class FocusTest : public ShownMainForm {
protected:
    // Opens the High Level popup pinned, as its menu entry does.
    TPopupForm* OpenHighPopup() {
        Entry("HighLevel1")->Click();
        Settle();
        return form->HighHighlight->Popup();
    }

    int enters = 0;
};

// With "High 3.3V" chosen, the user clicks in the memo and then on the
// closed 3.3 V jumper, or on the panel's background: the focus stays in the
// memo, the panel is not entered again, and the list keeps its row.
TEST_F(FocusTest, ClicksOnJumpersAndPanelsLeaveTheFocusWhereItWas) {
    TPopupForm* popup = OpenHighPopup();
    ASSERT_TRUE(popup);
    form->HighCombo->UserSelected(1);
    ASSERT_TRUE(form->High33Jumper->Closed());
    const TNotifyEvent onEnter = form->HighPanel->OnEnter();
    form->HighPanel->SetOnEnter(TNotifyEvent(form, [this, onEnter](TObject* sender) {
        ++enters;
        onEnter(sender);
    }));

    auto* memo = qobject_cast<TMemo*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    ASSERT_TRUE(memo);
    memo->SetFocus();
    Settle();
    QWidget* inMemo = FocusWidget();
    ASSERT_TRUE(memo->ContainsFocus());

    const TPoint clicks[] = {CentreIn(form->High33Jumper), Point(4, 4), CentreIn(form->Label1)};
    for (const TPoint& at : clicks) {
        SCOPED_TRACE(testing::Message() << at.X << "," << at.Y);
        ClickIn(form->HighPanel, at);
        EXPECT_EQ(FocusWidget(), inMemo);
        EXPECT_EQ(enters, 0);
        EXPECT_EQ(form->HighCombo->ItemIndex(), 1);
        EXPECT_TRUE(form->High33Jumper->Closed());
    }
    // A click on the popup's own background takes no focus either.
    ClickIn(popup, Point(popup->ClientWidth() - 3, form->HighPanel->Height() + 2));
    EXPECT_EQ(FocusWidget(), inMemo);

    // Moving to the list is a real entry into the panel from outside it.
    form->HighCombo->SetFocus();
    Settle();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(form->HighCombo->ItemIndex(), 1) << "the list no longer matches the jumpers";
}

TEST_F(FocusTest, TabFollowsTheStoredTabOrder) {
    auto* dialog = new TForm(form);
    dialog->SetBounds(10, 10, 300, 200);
    TButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new TButton(dialog);
        buttons[i]->SetName(QStringLiteral("B%1").arg(i));
        buttons[i]->SetBounds(10 + 80 * i, 10, 70, 25);
        buttons[i]->SetParent(dialog);
    }
    // Created in order 0, 1, 2; the last is moved to the front of the order
    // and the others make room, as a stored layout does it.
    buttons[2]->SetTabOrder(0);
    EXPECT_EQ(buttons[2]->TabOrder(), 0);
    EXPECT_EQ(buttons[0]->TabOrder(), 1);
    EXPECT_EQ(buttons[1]->TabOrder(), 2);

    dialog->Show();
    Settle();
    buttons[2]->SetFocus();
    Settle();
    const int expected[] = {0, 1, 2};
    for (int next : expected) {
        QTest::keyClick(FocusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(buttons[next]->Focused()) << "Tab should reach B" << next;
    }
}

// The stored layout's orders: the board image, then the logic-high panel,
// then the pull panel, each list first inside its panel.
TEST_F(FocusTest, TheMainFormKeepsItsStoredTabOrders) {
    EXPECT_EQ(form->BoardImage1->TabOrder(), 0);
    EXPECT_EQ(form->HighPanel->TabOrder(), 1);
    EXPECT_EQ(form->PullPanel->TabOrder(), 2);
    EXPECT_EQ(form->HighCombo->TabOrder(), 0);
    EXPECT_EQ(form->PullCombo->TabOrder(), 0);
}

// A highlight whose parent is not a board image walks no group, not even
// itself: pinning it gives its popup no focus of its own.
TEST_F(FocusTest, AHighlightOutsideABoardImageDoesNotVisitItself) {
    auto* host = new TCustomPanel(form);
    host->SetParent(form);
    host->SetBounds(5, 5, 100, 100);
    auto* h = new TBoardHighlight(form);
    h->SetParent(host);
    h->SetBounds(10, 10, 30, 30);
    h->SetTitle(QStringLiteral("&Alone"));
    EXPECT_TRUE(h->GroupMembers().isEmpty());

    h->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    ASSERT_TRUE(h->Popup());
    form->SetFocus();
    Settle();
    ASSERT_FALSE(h->Popup()->Active());
    h->PinGroup();
    Settle();
    EXPECT_TRUE(h->Pinned());
    EXPECT_FALSE(h->Popup()->Active()) << "PinGroup visited the highlight itself";
}
