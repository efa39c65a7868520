// What a screen reader is told about windowless controls: they appear as
// children of the widget that paints them, with the names, roles, states,
// rectangles and Press action that the controls give.

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/CustomPanel.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Delivers queued events for 30 ms: showing the form, and the press that doAction leaves for
// later, both need a running loop. The timer is started before exec(), so the loop ends even when
// nothing else happens.
void RunLoopBriefly() {
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// A drawn switch: a button that says its state and records the mouse.
class TSwitch : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Public so that a test can change the state directly, without a click and without an entry in
    // the log.
    bool on = false;
    QStringList log;
    String AccessibleName() const override { return on ? "Switch, on" : "Switch, off"; }
    TAccessibleRole AccessibleRole() const override { return arButton; }
    bool AccessibleCheckable() const override { return true; }
    bool AccessibleChecked() const override { return on; }
    // Coordinates are logged as received, so the tests can check that they are relative to the
    // switch and not to the panel or the screen.
    void MouseDown(int x, int y) override {
        log.append(QStringLiteral("down %1,%2").arg(x).arg(y));
    }
    void MouseUp(int x, int y) override { log.append(QStringLiteral("up %1,%2").arg(x).arg(y)); }
    // The state is turned over before the inherited Click runs, so whatever that calls already
    // sees the new value.
    void Click() override {
        log.append(QStringLiteral("click"));
        on = !on;
        TGraphicControl::Click();
    }
};

class Accessibility : public ::testing::Test {
protected:
    // Creation order matters: the label comes before the switch, and the tests expect them as
    // child 0 and child 1. The interface is asked for last, once the form is shown and its events
    // are handled. A failed ASSERT here keeps the test body from running with a null iface.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(40, 30, 300, 200);
        panel = new TCustomPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(20, 10, 200, 150);
        label = new TLabel(form.get());
        label->SetParent(panel);
        // Covers x 5 to 64 and y 5 to 34 of the panel, clear of the switch that starts at (70,
        // 40), so a hit test on one cannot find the other.
        label->SetBounds(5, 5, 60, 30);
        label->SetCaption("&Pull\r\nDn / Up");
        sw = new TSwitch(form.get());
        sw->SetParent(panel);
        sw->SetBounds(70, 40, 34, 18);
        hidden = new TLabel(form.get());
        hidden->SetParent(panel);
        hidden->SetCaption("hidden");
        hidden->SetVisible(false);
        form->Show();
        RunLoopBriefly();
        iface = QAccessible::queryAccessibleInterface(panel->Handle());
        ASSERT_NE(iface, nullptr);
    }

    // The child interface with the given name, or none.
    QAccessibleInterface* ChildNamed(const QString& name) const {
        // Names are compared as they are now: once the switch is on, "Switch, off" finds nothing.
        // Tests that change the state therefore look the interface up first and keep the pointer.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (child && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }

    // The controls are made with the form as their owner, so the fixture does not delete the raw
    // pointers below.
    std::unique_ptr<TForm> form;
    TCustomPanel* panel = nullptr;
    TLabel* label = nullptr;
    TSwitch* sw = nullptr;
    TLabel* hidden = nullptr;
    QAccessibleInterface* iface = nullptr;
};

} // namespace

TEST(AccessibleText, CaptionsAreSpokenWithoutAccessKeysAndLineBreaks) {
    // A single '&' is dropped, even at the end, while "&&" leaves one real '&'. A line break
    // counts as a blank, runs of blanks become one and the ends are trimmed: "  two   blanks "
    // gives "two blanks".
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"&Pull Down/Up", "Pull Down/Up"},   {"Save && &Exit", "Save & Exit"},
        {"Pull\r\nDn / Up", "Pull Dn / Up"}, {"  two   blanks ", "two blanks"},
        {"trailing&", "trailing"},           {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(AccessibleText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.spoken));
    }
}

TEST_F(Accessibility, VisibleWindowlessControlsAreChildrenOfTheWidgetThatPaintsThem) {
    // The panel has no windowed children: exactly the two visible drawn ones.
    ASSERT_EQ(iface->childCount(), 2);
    QAccessibleInterface* text = iface->child(0);
    QAccessibleInterface* button = iface->child(1);
    ASSERT_TRUE(text && button);
    EXPECT_EQ(text->object(), label);
    EXPECT_EQ(text->text(QAccessible::Name), "Pull Dn / Up");
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_EQ(button->object(), sw);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(ChildNamed("hidden"), nullptr);
    for (int i = 0; i < iface->childCount(); ++i) {
        // Compares pointers and positions both ways, so child(i) has to return the same interface
        // each time it is asked.
        EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
        EXPECT_EQ(iface->child(i)->parent(), iface);
    }
    // Shown again, it is listed again.
    hidden->SetVisible(true);
    // No event loop runs in between: the count has to follow the control's visibility at once.
    EXPECT_EQ(iface->childCount(), 3);
    EXPECT_NE(ChildNamed("hidden"), nullptr);
}

TEST_F(Accessibility, ARectangleIsTheControlsPlaceOnScreen) {
    QAccessibleInterface* button = ChildNamed("Switch, off");
    ASSERT_NE(button, nullptr);
    // (70, 40) is the switch's place in the panel, as given in SetUp.
    const QPoint origin = panel->Handle()->mapToGlobal(QPoint(70, 40));
    EXPECT_EQ(button->rect(), QRect(origin, QSize(34, 18)));
    // The switch is 34 x 18, so offset (33, 17) is its last pixel and x offset 34 is the first one
    // outside.
    EXPECT_EQ(button, iface->childAt(origin.x() + 33, origin.y() + 17));
    EXPECT_NE(button, iface->childAt(origin.x() + 34, origin.y()));
}

TEST_F(Accessibility, StatesFollowTheControl) {
    QAccessibleInterface* button = ChildNamed("Switch, off");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->state().checkable);
    EXPECT_FALSE(button->state().checked);
    EXPECT_FALSE(button->state().invisible);
    EXPECT_FALSE(button->state().disabled);
    // Set behind the control's back, with no notice sent: the interface has to read state and name
    // afresh at each question.
    sw->on = true;
    EXPECT_TRUE(button->state().checked);
    EXPECT_EQ(button->text(QAccessible::Name), "Switch, on");
    sw->SetEnabled(false);
    EXPECT_TRUE(button->state().disabled);
    EXPECT_FALSE(ChildNamed("Pull Dn / Up")->state().checkable);
    // The switch's own visibility is untouched; hiding its parent is enough to make it invisible.
    panel->SetVisible(false);
    EXPECT_TRUE(button->state().invisible);
}

TEST_F(Accessibility, PressActsAsAMouseClickInTheMiddleOnceTheCallerHasItsAnswer) {
    QAccessibleInterface* button = ChildNamed("Switch, off");
    ASSERT_NE(button, nullptr);
    QAccessibleActionInterface* action = button->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    // The press is only queued by doAction, so nothing may be logged until the loop runs.
    EXPECT_TRUE(sw->log.isEmpty()) << "pressed inside the call";
    RunLoopBriefly();
    // The middle of 34 x 18 is (34 / 2, 18 / 2) = (17, 9), in the switch's own coordinates.
    EXPECT_EQ(sw->log, (QStringList{"down 17,9", "up 17,9", "click"}));
    EXPECT_TRUE(sw->on);
}

TEST_F(Accessibility, OnlyWhatAClickWouldReachOffersPress) {
    // The action interface exists even when nothing can be pressed; the list of names is then
    // empty.
    auto names = [](QAccessibleInterface* i) { return i->actionInterface()->actionNames(); };
    QAccessibleInterface* text = ChildNamed("Pull Dn / Up");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(names(text).isEmpty()) << "text that nothing handles a click on";
    // An empty handler will do: having one is what makes the label offer the action.
    label->SetOnClick(TNotifyEvent(label, [](TObject*) {}));
    EXPECT_EQ(names(text).size(), 1);

    QAccessibleInterface* button = ChildNamed("Switch, off");
    sw->SetEnabled(false);
    EXPECT_TRUE(names(button).isEmpty());
    // Asked for although it is not offered; a disabled control must ignore it, also after the loop
    // has run.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    RunLoopBriefly();
    EXPECT_TRUE(sw->log.isEmpty());
}

TEST_F(Accessibility, AControlFreedAfterAPressWasAskedForIsNotTouched) {
    QAccessibleInterface* button = ChildNamed("Switch, off");
    ASSERT_NE(button, nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Deleted between the request and its delivery, so the queued press finds its target gone.
    // From here on button must not be used either.
    delete sw;
    sw = nullptr;
    RunLoopBriefly(); // must not crash
    // Only the label is left, as the hidden one still does not count.
    EXPECT_EQ(iface->childCount(), 1);
}
