// How the jumpers and the radio panel behave: defaults, setters and
// repaints, click cycles, OnClick order and the radio group.

#include "JumperTestSupport.h"
#include "common/CaseNames.h"

#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

// A descendant of the two-pin jumper under its own class name; radio
// groups go by exact class name and must leave it alone.
class TMarkedTwoJumper : public TTwoJumper {
    Q_OBJECT

public:
    explicit TMarkedTwoJumper(TComponent* owner) : TTwoJumper(owner) {}
};

// A descendant of the radio panel: its jumpers find no radio group.
class TMarkedRadioPanel : public TRadioPanel {
    Q_OBJECT

public:
    explicit TMarkedRadioPanel(TComponent* owner) : TRadioPanel(owner) {}
};

namespace {

using cases::PrintTo;

// A null sender is logged as "nil" instead of being dereferenced, so an event fired without one
// shows up as a readable mismatch in the log.
std::string NameOf(TObject* o) {
    return o ? o->objectName().toStdString() : "nil";
}

// ---------------------------------------------------------------- setters repaint only on change

struct SetterCase {
    // RowName() labels the test instances from the rows.
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Taking
    // the common base class lets one row run on both the two-pin and the three-pin jumper.
    void (*apply)(TJumperControl*);
    bool repaints;
};
// The "Same" rows pass the value a jumper already holds after construction, so they also pin the
// defaults: grey base, yellow pins, maroon jumper, single border, orientation up. Changing a
// default means changing its row here, or that row sees a repaint it does not expect.
const SetterCase SetterCases[] = {
    {"SameBaseColor", [](TJumperControl* j) { j->SetBaseColor(clGray); }, false},
    {"NewBaseColor", [](TJumperControl* j) { j->SetBaseColor(clNavy); }, true},
    {"SamePinColor", [](TJumperControl* j) { j->SetPinColor(clYellow); }, false},
    {"NewPinColor", [](TJumperControl* j) { j->SetPinColor(clWhite); }, true},
    {"SameJumperColor", [](TJumperControl* j) { j->SetJumperColor(clMaroon); }, false},
    {"NewJumperColor", [](TJumperControl* j) { j->SetJumperColor(clRed); }, true},
    {"SameBorderStyle", [](TJumperControl* j) { j->SetBorderStyle(bsSingle); }, false},
    {"NewBorderStyle", [](TJumperControl* j) { j->SetBorderStyle(bsNone); }, true},
    {"SameOrientation", [](TJumperControl* j) { j->SetOrientation(otUp); }, false},
    {"HalfTurn", [](TJumperControl* j) { j->SetOrientation(otDown); }, true},
    {"QuarterTurn", [](TJumperControl* j) { j->SetOrientation(otLeft); }, true},
};

class JumperSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(JumperSetter, RepaintsOnlyOnARealChange) {
    const SetterCase& c = GetParam();
    Counting<TTwoJumper> two(nullptr);
    Counting<TThreeJumper> three(nullptr);
    c.apply(&two);
    c.apply(&three);
    // The check is for some repaint, not for exactly one, so a setter that invalidates several
    // times for one change, as a turn might, still passes.
    EXPECT_EQ(two.invalidations > 0, c.repaints);
    EXPECT_EQ(three.invalidations > 0, c.repaints);
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumperSetter, ::testing::ValuesIn(SetterCases), RowName());

// A new jumper is open, so the first SetClosed(false) changes nothing. Of the three calls just the
// middle one alters the value, which is why the count goes 0, 1, 1.
TEST(TwoJumper, SettingClosedRepaintsOnlyOnChangeAndFiresNoClick) {
    Counting<TTwoJumper> j(nullptr);
    int clicks = 0;
    j.SetOnClick(TNotifyEvent(nullptr, [&](TObject*) { ++clicks; }));
    j.SetClosed(false);
    EXPECT_EQ(j.invalidations, 0);
    j.SetClosed(true);
    EXPECT_TRUE(j.Closed());
    EXPECT_EQ(j.invalidations, 1);
    j.SetClosed(true);
    EXPECT_EQ(j.invalidations, 1);
    EXPECT_EQ(clicks, 0);
}

// ---------------------------------------------------------------- three-pin states

struct CycleCase {
    const char* name;
    bool clearAllowOpen;
    // The state expected once the optional clearing of AllowOpen is done. The test checks it and
    // does not set it.
    TJumperState start;
    // One entry for each click, so the length of this list also decides how many clicks the test
    // makes.
    std::vector<TJumperState> afterEachClick;
};
// The first row goes once round the cycle and one step further: open, left, right, open, left. The
// second row starts at left because clearing AllowOpen pushes the open shunt there, and then the
// clicks alternate between right and left.
const CycleCase CycleCases[] = {
    {"WithOpen", false, jsOpen, {jsLeft, jsRight, jsOpen, jsLeft}},
    {"WithoutOpen", true, jsLeft, {jsRight, jsLeft, jsRight, jsLeft}},
};

class ThreeJumperCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ThreeJumperCycle, ClicksStepTheShuntAndReportTheNewState) {
    const CycleCase& c = GetParam();
    TThreeJumper j(nullptr);
    std::vector<TJumperState> seen;
    // The handler reads the state from the jumper at the moment of the event. If OnClick fired
    // before the shunt moved, seen would lag one step behind the expected list.
    j.SetOnClick(TNotifyEvent(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, &j);
        seen.push_back(j.JumperState());
    }));
    // This comes after the handler is attached on purpose: the forced move from open to left is a
    // state change too, and the check that seen is empty covers it.
    if (c.clearAllowOpen)
        j.SetAllowOpen(false);
    EXPECT_EQ(j.JumperState(), c.start);
    EXPECT_TRUE(seen.empty()) << "setters fire no OnClick";

    std::vector<TJumperState> states;
    for (size_t i = 0; i < c.afterEachClick.size(); ++i) {
        j.Click();
        states.push_back(j.JumperState());
    }
    EXPECT_EQ(states, c.afterEachClick);
    // Once per click, and each time after the state had moved.
    EXPECT_EQ(seen, c.afterEachClick);
}

INSTANTIATE_TEST_SUITE_P(Jumpers, ThreeJumperCycle, ::testing::ValuesIn(CycleCases), RowName());

struct AllowOpenCase {
    const char* name;
    TJumperState before;
    TJumperState afterClearing;
};
// Left is the fallback for a shunt that may no longer stay open. The other two rows guard against
// clearing that resets a shunt already on a pair of pins.
const AllowOpenCase AllowOpenCases[] = {
    {"ClearedWhileOpen", jsOpen, jsLeft},
    {"ClearedInLeft", jsLeft, jsLeft},
    {"ClearedInRight", jsRight, jsRight},
};

class ThreeJumperAllowOpen : public ::testing::TestWithParam<AllowOpenCase> {};

TEST_P(ThreeJumperAllowOpen, ClearingMovesOnlyAnOpenShunt) {
    const AllowOpenCase& c = GetParam();
    Counting<TThreeJumper> j(nullptr);
    // For the jsOpen row this changes nothing, since a new three-pin jumper is already open.
    j.SetJumperState(c.before);
    j.SetAllowOpen(false);
    EXPECT_FALSE(j.AllowOpen());
    EXPECT_EQ(j.JumperState(), c.afterClearing);

    // Open is refused silently: no change, no repaint.
    j.invalidations = 0;
    // The counter was zeroed just before because clearing AllowOpen may itself have repainted, as
    // it does when it moves an open shunt to the left.
    j.SetJumperState(jsOpen);
    EXPECT_EQ(j.JumperState(), c.afterClearing);
    EXPECT_EQ(j.invalidations, 0);

    // Allowing it again leaves the shunt where it is.
    j.SetAllowOpen(true);
    EXPECT_EQ(j.JumperState(), c.afterClearing);
    // Proves that the permission really came back; the unchanged state checked above would look
    // the same if SetAllowOpen(true) had done nothing.
    j.SetJumperState(jsOpen);
    EXPECT_EQ(j.JumperState(), jsOpen);
}

INSTANTIATE_TEST_SUITE_P(Jumpers, ThreeJumperAllowOpen, ::testing::ValuesIn(AllowOpenCases),
                         RowName());

TEST(ThreeJumper, SettingTheStateRepaintsOnlyOnChangeAndFiresNoClick) {
    Counting<TThreeJumper> j(nullptr);
    int clicks = 0;
    j.SetOnClick(TNotifyEvent(nullptr, [&](TObject*) { ++clicks; }));
    // Open, with open allowed, is how the jumper starts, so neither this call nor the next one is
    // a change.
    j.SetJumperState(jsOpen);
    j.SetAllowOpen(true);
    EXPECT_EQ(j.invalidations, 0);
    j.SetJumperState(jsRight);
    EXPECT_EQ(j.invalidations, 1);
    // Clearing the permission with the shunt at right leaves the state alone, unlike clearing it
    // while open.
    j.SetAllowOpen(false);
    EXPECT_EQ(j.JumperState(), jsRight);
    EXPECT_EQ(clicks, 0);
}

// ---------------------------------------------------------------- two-pin clicks off a radio group

enum class Host { None, PlainPanel, RadioPanelOff, DescendantPanelOn };

struct ToggleCase {
    const char* name;
    Host host;
};
// Four surroundings in which a click must be a plain toggle. The last is the subtle one: radio is
// switched on, but the panel's class is a descendant of TRadioPanel, and the jumper looks for that
// exact class.
const ToggleCase ToggleCases[] = {
    {"NoParent", Host::None},
    {"PlainPanel", Host::PlainPanel},
    {"RadioPanelWithRadioOff", Host::RadioPanelOff},
    {"DescendantPanelWithRadioOn", Host::DescendantPanelOn},
};

class TwoJumperToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(TwoJumperToggle, ClickTogglesThenReportsTheNewValue) {
    const ToggleCase& c = GetParam();
    std::unique_ptr<TCustomPanel> host;
    if (c.host == Host::PlainPanel)
        host = std::make_unique<TCustomPanel>(nullptr);
    else if (c.host == Host::RadioPanelOff)
        host = std::make_unique<TRadioPanel>(nullptr);
    else if (c.host == Host::DescendantPanelOn) {
        // The flag is set through a pointer of the panel's own type before the move, because host
        // knows the panel just as a TCustomPanel.
        auto marked = std::make_unique<TMarkedRadioPanel>(nullptr);
        marked->RadioEnabled = true;
        host = std::move(marked);
    }
    auto* j = new Counting<TTwoJumper>(host.get());
    // With a host, the panel is the jumper's owner and frees it, so this pointer stays null;
    // holding the jumper here as well would delete it twice. Without a host nothing owns it, and
    // this pointer does.
    std::unique_ptr<TTwoJumper> orphan(host ? nullptr : j);
    auto* other = new TTwoJumper(host.get());
    std::unique_ptr<TTwoJumper> otherOrphan(host ? nullptr : other);
    // Closed beforehand as a probe: a radio step run by the click on j would open it, and the last
    // check of the test would fail.
    other->SetClosed(true);
    if (host) {
        j->SetParent(host.get());
        other->SetParent(host.get());
    }
    std::vector<bool> seen;
    j->SetOnClick(TNotifyEvent(nullptr, [&](TObject*) { seen.push_back(j->Closed()); }));

    j->Click();
    EXPECT_TRUE(j->Closed());
    EXPECT_GE(j->invalidations, 1);
    j->Click();
    EXPECT_FALSE(j->Closed());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(other->Closed()) << "no radio step outside a radio-enabled panel";
}

INSTANTIATE_TEST_SUITE_P(Jumpers, TwoJumperToggle, ::testing::ValuesIn(ToggleCases), RowName());

// A press and release over the jumper reach it as a click through its panel.
TEST(TwoJumper, MouseClickOnThePanelReachesTheJumper) {
    TRadioPanel panel(nullptr);
    auto* j = new TTwoJumper(&panel);
    j->SetParent(&panel);
    j->SetBounds(20, 10, 34, 18);
    // The jumper covers x 20 to 53 and y 10 to 27. Press and release are one pixel apart but both
    // inside, so a click does not need the same point twice.
    panel.HandleMousePress(30, 15);
    panel.HandleMouseRelease(31, 16);
    EXPECT_TRUE(j->Closed());
    // The point (5, 5) lies outside the bounds. Had this click reached the jumper, it would have
    // toggled back to open.
    panel.HandleMousePress(5, 5);
    panel.HandleMouseRelease(5, 5);
    EXPECT_TRUE(j->Closed()) << "a click beside the jumper is not its click";
}

// ---------------------------------------------------------------- radio panel

TEST(RadioPanel, NewPanelStartsAsDeclared) {
    TRadioPanel p(nullptr);
    EXPECT_EQ(p.Width(), 194);
    EXPECT_EQ(p.Height(), 100);
    EXPECT_FALSE(p.Visible());
    EXPECT_EQ(p.BevelOuter(), bvNone);
    EXPECT_EQ(p.BevelInner(), bvNone);
    EXPECT_EQ(p.Anchors(), TAnchors(akLeft) | akTop);
    EXPECT_EQ(p.FinalAnchors(), TAnchors(akLeft) | akTop);
    EXPECT_EQ(p.MemoHeight, 58);
    EXPECT_EQ(p.Lines()->Count(), 0);
    EXPECT_FALSE(p.RadioEnabled);
    EXPECT_FALSE(p.InPopup());
    EXPECT_EQ(p.Color(), clBtnFace);
    EXPECT_FALSE(p.ParentColor());
    EXPECT_FALSE(p.ControlStyle() & csSetCaption) << "the panel never takes its name as caption";
    EXPECT_FALSE(p.OnRadioChange);
    EXPECT_FALSE(p.OnActivate);
    EXPECT_FALSE(p.OnDeactivate);
}

struct AnchorCase {
    const char* name;
    bool inPopup;
    TAnchors anchorsAfter;
};
// Must stay above AnchorCases, which copies it: objects at namespace scope in one source file are
// initialised in the order they are defined.
const TAnchors AllSides = TAnchors(akLeft) | akTop | akRight | akBottom;

const AnchorCase AnchorCases[] = {
    {"OnTheMainForm", false, TAnchors(akLeft) | akTop},
    {"InAPopup", true, AllSides},
};

class RadioPanelAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RadioPanelAnchors, FinalAnchorsApplyOnlyInAPopup) {
    const AnchorCase& c = GetParam();
    TRadioPanel p(nullptr);
    // The popup flag goes first, since SetFinalAnchors looks at it when it is called. This test
    // says nothing about the opposite order.
    if (c.inPopup)
        p.SetInPopup();
    p.SetFinalAnchors(AllSides);
    // The value is stored in both cases; being in a popup decides just whether it also becomes the
    // anchors in force.
    EXPECT_EQ(p.FinalAnchors(), AllSides);
    EXPECT_EQ(p.Anchors(), c.anchorsAfter);
}

INSTANTIATE_TEST_SUITE_P(Jumpers, RadioPanelAnchors, ::testing::ValuesIn(AnchorCases), RowName());

TEST(RadioPanel, AssigningLinesCopiesThem) {
    TRadioPanel p(nullptr);
    TStringList source;
    source.Add(QStringLiteral("first"));
    source.Add(QStringLiteral("second"));
    p.SetLines(&source);
    // Editing one line and adding another would both show through if the panel kept a reference to
    // the source or shared its contents.
    source.Put(0, QStringLiteral("changed"));
    source.Add(QStringLiteral("third"));
    EXPECT_NE(p.Lines(), &source);
    EXPECT_EQ(p.Lines()->List(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(source.Count(), 3);
}

// Three two-pin jumpers on a panel, with a log of the events in the order
// they fire.
class RadioGroup : public ::testing::Test {
protected:
    void SetUp() override {
        panel = std::make_unique<TRadioPanel>(nullptr);
        // The panel and the jumpers write to the same log, which is what makes the order between
        // OnRadioChange and OnClick visible.
        panel->OnRadioChange = TRadioPanelChangeEvent(
            nullptr, [this](TObject* sender) { log.push_back("radio " + NameOf(sender)); });
        for (int i = 0; i < 3; ++i) {
            auto* j = new Counting<TTwoJumper>(panel.get());
            j->SetName(QStringLiteral("J%1").arg(i));
            j->SetParent(panel.get());
            j->SetBounds(10 + 40 * i, 10, 34, 18);
            j->SetOnClick(TNotifyEvent(nullptr, [this](TObject* sender) {
                log.push_back("click " + NameOf(sender));
                // A snapshot taken inside the handler, so a test can tell whether the other
                // jumpers had already been opened when OnClick ran. Each click overwrites it.
                closedAtClick = States();
            }));
            jumpers[size_t(i)] = j;
        }
    }

    std::array<bool, 3> States() const {
        return {jumpers[0]->Closed(), jumpers[1]->Closed(), jumpers[2]->Closed()};
    }

    std::unique_ptr<TRadioPanel> panel;
    // Plain pointers into the panel, which owns the jumpers; they are valid for as long as the
    // panel lives.
    std::array<Counting<TTwoJumper>*, 3> jumpers{};
    std::vector<std::string> log;
    std::array<bool, 3> closedAtClick{};
};

struct RadioCase {
    const char* name;
    bool radioEnabled;
    std::array<bool, 3> before;
    int clicked;
    std::array<bool, 3> after;
    // Whether the panel's OnRadioChange is expected ahead of the jumper's OnClick.
    bool radioChange;
};
// With radio on, the clicked jumper ends up as the one closed, even if it was closed before, where
// a plain toggle would open it. The panel's event is expected when some jumper was closed before
// the click, the clicked one included: {false, true, false} with a click on 1 reports a change
// though nothing moved, while all open reports none.
const RadioCase RadioCases[] = {
    {"OpenOneWhileAnotherClosed", true, {false, true, false}, 0, {true, false, false}, true},
    {"OpenOneWhileAllOpen", true, {false, false, false}, 1, {false, true, false}, false},
    {"TheClosedOneStaysClosed", true, {false, true, false}, 1, {false, true, false}, true},
    {"SeveralClosedBecomeOne", true, {true, true, false}, 2, {false, false, true}, true},
    {"RadioOffOnlyToggles", false, {false, true, false}, 0, {true, true, false}, false},
    {"RadioOffOpensTheClosedOne", false, {false, true, false}, 1, {false, false, false}, false},
};

// RadioGroup is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class RadioGroupCase : public RadioGroup, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioGroupCase, ClickSelectsThenReports) {
    const RadioCase& c = GetParam();
    panel->RadioEnabled = c.radioEnabled;
    for (size_t i = 0; i < 3; ++i)
        jumpers[i]->SetClosed(c.before[i]);
    // The start is set with SetClosed, because clicks would run the radio step and could not leave
    // two jumpers closed. Clearing here makes the log hold the events of the single click below.
    log.clear();

    jumpers[size_t(c.clicked)]->Click();

    EXPECT_EQ(States(), c.after);
    const std::string name = "J" + std::to_string(c.clicked);
    std::vector<std::string> expected;
    if (c.radioChange)
        expected.push_back("radio " + name);
    // The click is reported in every row, after the radio change if there is one: the first row
    // expects "radio J0", then "click J0".
    expected.push_back("click " + name);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(closedAtClick, c.after) << "OnClick sees the state after the radio step";
}

INSTANTIATE_TEST_SUITE_P(Jumpers, RadioGroupCase, ::testing::ValuesIn(RadioCases), RowName());

// Jumpers that already hold the value the radio step gives them are not
// repainted.
TEST_F(RadioGroup, UnchangedJumpersAreNotRepainted) {
    panel->RadioEnabled = true;
    jumpers[1]->SetClosed(true);
    for (auto* j : jumpers)
        j->invalidations = 0;
    // J1 goes from closed to open and must repaint, while J2 is open before and after. The
    // counters were zeroed first because closing J1 had already counted.
    jumpers[0]->Click();
    EXPECT_EQ(jumpers[2]->invalidations, 0);
    EXPECT_GE(jumpers[1]->invalidations, 1);
}

TEST_F(RadioGroup, OtherControlsOnThePanelAreLeftAlone) {
    panel->RadioEnabled = true;
    auto* three = new Counting<TThreeJumper>(panel.get());
    three->SetParent(panel.get());
    three->SetJumperState(jsRight);
    auto* label = new Counting<TLabel>(panel.get());
    label->SetParent(panel.get());
    label->SetCaption(QStringLiteral("Pins"));
    auto* combo = new TComboBox(panel.get());
    combo->SetParent(panel.get());
    combo->Items()->Add(QStringLiteral("a"));
    combo->Items()->Add(QStringLiteral("b"));
    combo->SetItemIndex(1);
    // A cast to TTwoJumper would accept this object, so it catches a radio step that picks its
    // group by cast instead of by exact class name.
    auto* marked = new TMarkedTwoJumper(panel.get());
    marked->SetParent(panel.get());
    marked->SetClosed(true);
    // Gives the radio step a real group member to open, which is also why the log below expects a
    // radio event.
    jumpers[1]->SetClosed(true);
    three->invalidations = 0;
    label->invalidations = 0;
    log.clear();

    jumpers[0]->Click();

    EXPECT_EQ(States(), (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(marked->Closed()) << "a descendant class is not part of the group";
    EXPECT_EQ(three->JumperState(), jsRight);
    EXPECT_EQ(three->invalidations, 0);
    EXPECT_EQ(label->invalidations, 0);
    EXPECT_EQ(label->Caption(), QStringLiteral("Pins"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"radio J0", "click J0"}));
}

} // namespace

#include "JumperBehaviourTests.moc"
