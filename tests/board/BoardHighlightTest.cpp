// The highlight's own rules: looks by type, title
// derivations, groups, which radio panel it may take, and setters that do
// nothing on an equal value.

#include "BoardTestSupport.h"
#include "common/CaseNames.h"

#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Descendants take no part in groups: their class names differ.
class TDerivedHighlight : public TBoardHighlight {
    Q_OBJECT

public:
    using TBoardHighlight::TBoardHighlight;
};

// Q_OBJECT gives this descendant a meta-object, and so a class name of its own. That is what lets
// a test tell an exact TBoardImage parent from one that merely inherits from it.
class TDerivedBoardImage : public TBoardImage {
    Q_OBJECT

public:
    using TBoardImage::TBoardImage;
};

namespace {

using cases::PrintTo;

// Counts repaint requests. It has no Q_OBJECT, so its meta-object class name stays that of
// TBoardHighlight.
class TCountingHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    void Invalidate() override {
        ++Invalidates;
        // Forwarding to the base keeps the normal repaint behaviour, so counting doesn't change
        // what is tested.
        TBoardHighlight::Invalidate();
    }
    int Invalidates = 0;
};

struct LookCase {
    THighlightType type;
    TColor color;
    float normal, lit, bright;
};

// The one check of the option ring's lit and bright strengths and the
// calibration ring's normal one, which no worked pixel reaches.
TEST(BoardHighlight, TypeChoosesColourAndStrengths) {
    // The strengths are all exact binary fractions, so the checks below can compare floats with
    // EXPECT_EQ and need no tolerance.
    const LookCase cases[] = {
        {htOptions, clBlue, 0.25f, 0.5f, 1.0f},
        {htSettings, clYellow, 0.5f, 0.75f, 1.0f},
        {htCalibration, clRed, 0.5f, 0.75f, 1.0f},
    };
    TBoardHighlight h(nullptr);
    // Round trip, so that every row is reached by a real change.
    for (int pass = 0; pass < 2; ++pass) {
        // A new highlight starts as htSettings, so the first pass moves away from that type and
        // back to it. The second pass reaches htOptions from htCalibration, which the first pass
        // never does.
        for (const LookCase& c : cases) {
            h.SetHighlightType(c.type);
            EXPECT_EQ(h.RingColor(), c.color) << int(c.type);
            EXPECT_EQ(h.NormalStrength(), c.normal) << int(c.type);
            EXPECT_EQ(h.LitStrength(), c.lit) << int(c.type);
            EXPECT_EQ(h.BrightStrength(), c.bright) << int(c.type);
        }
    }
}

struct TitleCase {
    const char* name;
    QString title;
    QString plain;
    QString ident;
};

class TitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, DerivesPlainTitleAndIdentifier) {
    const TitleCase& c = GetParam();
    TBoardHighlight h(nullptr);
    // No row uses this title, so the next call is a real change even for the Empty row, which
    // might otherwise equal the initial title and return early.
    h.SetTitle(QStringLiteral("something else"));
    h.SetTitle(c.title);
    EXPECT_EQ(h.Title(), c.title);
    // Every ampersand is dropped, doubled ones included: "a&&b" becomes "ab", not "a&b" as a menu
    // caption would show it.
    EXPECT_EQ(h.PlainTitle(), c.plain);
    // The identifier keeps ASCII letters, digits and underscores, but no digit may lead. "&Pull
    // Down/Up" gives "PullDownUp", "9abc" gives "abc", and "123-+" has nothing left to start with
    // and gives an empty string.
    EXPECT_EQ(h.TitleIdent(), c.ident);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    testing::Values(TitleCase{"PullDownUp", QStringLiteral("&Pull Down/Up"),
                              QStringLiteral("Pull Down/Up"), QStringLiteral("PullDownUp")},
                    TitleCase{"HighLevel", QStringLiteral("&High Level"),
                              QStringLiteral("High Level"), QStringLiteral("HighLevel")},
                    TitleCase{"DoubledAmpersand", QStringLiteral("a&&b"), QStringLiteral("ab"),
                              QStringLiteral("ab")},
                    TitleCase{"DigitsAndSigns", QStringLiteral("123-+"), QStringLiteral("123-+"),
                              QString()},
                    TitleCase{"AlreadyAnIdentifier", QStringLiteral("_x1"), QStringLiteral("_x1"),
                              QStringLiteral("_x1")},
                    TitleCase{"Empty", QString(), QString(), QString()},
                    TitleCase{"LeadingDigit", QStringLiteral("9abc"), QStringLiteral("9abc"),
                              QStringLiteral("abc")},
                    TitleCase{"BytesAbove127", QString::fromLatin1("\xE9t\xE9"),
                              QString::fromLatin1("\xE9t\xE9"), QStringLiteral("t")},
                    TitleCase{"InnerNonAscii", QString::fromLatin1("Caf\xE9 2"),
                              QString::fromLatin1("Caf\xE9 2"), QStringLiteral("Caf2")}),
    RowName());

TEST(BoardHighlight, EqualValuesDoNotRepaint) {
    TCountingHighlight h(nullptr);
    h.SetHighlightType(htSettings);
    // No repaint here shows that htSettings is the starting type, so the change to htCalibration
    // below is the first real one.
    EXPECT_EQ(h.Invalidates, 0);
    h.SetHighlightType(htCalibration);
    EXPECT_EQ(h.Invalidates, 1);
    h.SetHighlightType(htCalibration);
    EXPECT_EQ(h.Invalidates, 1);

    // A new title changes the derived names and still does not repaint.
    h.SetTitle(QStringLiteral("&Pull Down/Up"));
    h.SetTitle(QStringLiteral("&Pull Down/Up"));
    EXPECT_EQ(h.PlainTitle(), QStringLiteral("Pull Down/Up"));
    // The count is still the 1 from the type change; neither the new title nor its repetition
    // added to it.
    EXPECT_EQ(h.Invalidates, 1);
}

// ---------------------------------------------------------------- groups

struct GroupCase {
    const char* name;
    bool derived;
    QString title;
    THighlightType type;
    // Whether the other highlight is expected to be in the subject's group.
    bool member;
};

class GroupRuleTest : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupRuleTest, MembersShareClassTitleAndType) {
    const GroupCase& c = GetParam();
    TBoardImage board(nullptr);
    // The subject's type is never set, so it keeps the initial htSettings, which the rows are
    // written against.
    auto* subject = new TBoardHighlight(&board);
    subject->SetParent(&board);
    subject->SetTitle(QStringLiteral("&Pull Down/Up"));
    // The descendant differs from the subject in class name alone, so its row isolates the class
    // part of the rule.
    TBoardHighlight* other =
        c.derived ? new TDerivedHighlight(&board) : new TBoardHighlight(&board);
    other->SetParent(&board);
    other->SetTitle(c.title);
    other->SetHighlightType(c.type);

    EXPECT_EQ(subject->IsGroupMember(other), c.member);
    EXPECT_TRUE(subject->IsGroupMember(subject));
}

// The first row matches in everything, and each later row changes one thing. Titles are compared
// as typed: "Pull Down/Up" without its ampersand has the same plain title and identifier as the
// subject's, yet is not a member.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupRuleTest,
    testing::Values(
        GroupCase{"SameTitleAndType", false, QStringLiteral("&Pull Down/Up"), htSettings, true},
        GroupCase{"TitleDiffersInCase", false, QStringLiteral("&pull down/up"), htSettings, false},
        GroupCase{"TitleWithoutAmpersand", false, QStringLiteral("Pull Down/Up"), htSettings,
                  false},
        GroupCase{"TitleWithTrailingSpace", false, QStringLiteral("&Pull Down/Up "), htSettings,
                  false},
        GroupCase{"OtherType", false, QStringLiteral("&Pull Down/Up"), htCalibration, false},
        GroupCase{"DescendantClass", true, QStringLiteral("&Pull Down/Up"), htSettings, false}),
    RowName());

TEST(BoardHighlight, OnlyABoardImageItselfMakesAGroupParent) {
    TBoardImage board(nullptr);
    TDerivedBoardImage derived(nullptr);
    TCustomPanel panel(nullptr);
    TBoardHighlight h(nullptr);
    EXPECT_FALSE(h.ParentIsBoardImage());
    h.SetParent(&board);
    EXPECT_TRUE(h.ParentIsBoardImage());
    // The parent's class must match exactly; a descendant of TBoardImage counts no more than a
    // plain panel does.
    h.SetParent(&derived);
    EXPECT_FALSE(h.ParentIsBoardImage());
    h.SetParent(&panel);
    EXPECT_FALSE(h.ParentIsBoardImage());
    h.SetParent(nullptr);
}

// ---------------------------------------------------------------- radio panels

// A board with a pull group holding Panel1, a high-level highlight holding
// Panel2, and a descendant holding Panel4; the subject holds Panel0 and
// Panel3 is free. Every message box is recorded and answered.
class RadioPanelRuleTest : public testing::Test {
protected:
    // Each test calls this first, since the fixture starts with null pointers. The parent's class
    // is a parameter because the panel rule has to hold under a plain TCustomPanel too.
    void Build(bool boardParent) {
        parent.reset(boardParent ? static_cast<TCustomPanel*>(new TBoardImage(nullptr))
                                 : new TCustomPanel(nullptr));
        for (int i = 0; i < 5; ++i) {
            panels[i] = new TRadioPanel(parent.get());
            // The names matter: the expected message texts quote them.
            panels[i]->SetName(QStringLiteral("Panel%1").arg(i));
        }
        pull = Add<TBoardHighlight>(QStringLiteral("PullHighlight0"),
                                    QStringLiteral("&Pull Down/Up"), 1);
        high =
            Add<TBoardHighlight>(QStringLiteral("HighHighlight"), QStringLiteral("&High Level"), 2);
        derived = Add<TDerivedHighlight>(QStringLiteral("Derived"), QStringLiteral("&Other"), 4);
        // The subject has the title and type of pull but a different panel, so the group starts
        // out of step. An assignment to the subject can then be seen to leave pull alone or to
        // bring it along.
        subject =
            Add<TBoardHighlight>(QStringLiteral("Subject"), QStringLiteral("&Pull Down/Up"), 0);
        // The hook reads answer when a box is shown, not when it is installed, so a test may still
        // change the reply after Build.
        Application->MessageBoxHook = [this](const String& text, const String&, int flags) {
            boxes.push_back({text, flags});
            return answer;
        };
    }

    template <typename T>
    TBoardHighlight* Add(const QString& name, const QString& title, int panel) {
        auto* h = new T(parent.get());
        h->SetName(name);
        h->SetParent(parent.get());
        // The title goes in before the panel because the check made on assigning a panel compares
        // groups, and the title is part of the group.
        h->SetTitle(title);
        h->SetRadioPanel(panels[panel]);
        return h;
    }

    // The hook captures this fixture, and Application outlives it, so a hook left in place would
    // call into a destroyed object.
    void TearDown() override { Application->MessageBoxHook = nullptr; }

    struct Box {
        String text;
        int flags;
    };
    std::unique_ptr<TCustomPanel> parent;
    // Plain pointers to components created with parent as their owner; the fixture does not delete
    // them itself.
    TRadioPanel* panels[5] = {};
    TBoardHighlight* pull = nullptr;
    TBoardHighlight* high = nullptr;
    TBoardHighlight* derived = nullptr;
    TBoardHighlight* subject = nullptr;
    std::vector<Box> boxes;
    int answer = IDYES;
};

struct AssignCase {
    const char* name;
    bool boardParent;
    QString title;
    THighlightType type;
    int assign; // panel index, -1 for none
    // Panel index expected afterwards, -1 for none. In this table 0 means a refusal, because the
    // subject starts with Panel0.
    int result;
};

class RadioPanelAssignTest : public RadioPanelRuleTest,
                             public testing::WithParamInterface<AssignCase> {};

TEST_P(RadioPanelAssignTest, AcceptsOrKeepsThePreviousPanel) {
    const AssignCase& c = GetParam();
    Build(c.boardParent);
    ASSERT_EQ(subject->RadioPanel(), panels[0]);
    // Title and type change only after Build, so the subject already holds Panel0 when its group
    // changes, and the assignment is judged by the new group.
    subject->SetTitle(c.title);
    subject->SetHighlightType(c.type);

    subject->SetRadioPanel(c.assign < 0 ? nullptr : panels[c.assign]);

    EXPECT_EQ(subject->RadioPanel(), c.result < 0 ? nullptr : panels[c.result]);
    // The others are never touched, and at run time nothing is reported.
    EXPECT_EQ(pull->RadioPanel(), panels[1]);
    EXPECT_EQ(high->RadioPanel(), panels[2]);
    // In the DescendantHolderIgnored row both the subject and derived end up with Panel4.
    EXPECT_EQ(derived->RadioPanel(), panels[4]);
    EXPECT_TRUE(boxes.empty());
}

// Panel1 belongs to pull, so it is shared only while the subject matches pull in title and type;
// changing the title's case or the type to htOptions gets it refused. Panel3 has no holder, so the
// group does not matter, and clearing the panel is accepted from any group.
INSTANTIATE_TEST_SUITE_P(
    Rule, RadioPanelAssignTest,
    testing::Values(
        AssignCase{"SameGroupShares", true, QStringLiteral("&Pull Down/Up"), htSettings, 1, 1},
        AssignCase{"OtherGroupsPanelRefused", true, QStringLiteral("&Pull Down/Up"), htSettings, 2,
                   0},
        AssignCase{"RefusedUnderAnyParentClass", false, QStringLiteral("&Pull Down/Up"), htSettings,
                   2, 0},
        AssignCase{"TitleDifferingInCaseRefused", true, QStringLiteral("&pull down/up"), htSettings,
                   1, 0},
        AssignCase{"OtherTypeRefused", true, QStringLiteral("&Pull Down/Up"), htOptions, 1, 0},
        AssignCase{"FreePanelAccepted", true, QStringLiteral("&High Level"), htCalibration, 3, 3},
        AssignCase{"DescendantHolderIgnored", true, QStringLiteral("&Pull Down/Up"), htSettings, 4,
                   4},
        AssignCase{"NoneAlwaysAccepted", true, QStringLiteral("&Other"), htOptions, -1, -1}),
    RowName());

TEST_F(RadioPanelRuleTest, DesignerReportsARefusal) {
    Build(true);
    subject->SetDesigning(true);
    subject->SetRadioPanel(panels[2]);
    // Design mode adds the message but does not change the outcome: the previous panel stays.
    EXPECT_EQ(subject->RadioPanel(), panels[0]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Panel2 has already been assigned to HighHighlight."));
    // The low four bits of the flags hold the button set; masking them leaves icon and other bits
    // out of the comparison.
    EXPECT_EQ(boxes[0].flags & 0xF, MB_OK);
}

struct SyncCase {
    const char* name;
    int answer;
    // Index of the panel that pull holds once the question has been answered.
    int pullPanelAfter;
};

class RadioPanelSyncTest : public RadioPanelRuleTest,
                           public testing::WithParamInterface<SyncCase> {};

TEST_P(RadioPanelSyncTest, DesignerOffersToSynchroniseTheGroup) {
    Build(true);
    answer = GetParam().answer;
    subject->SetDesigning(true);
    subject->SetRadioPanel(panels[3]);
    EXPECT_EQ(subject->RadioPanel(), panels[3]);
    // One question only: pull is the single other member of the subject's group, and high and
    // derived are not asked about.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].text,
        QStringLiteral(
            "Subject's RadioPanel property changed. Synchronize linked component PullHighlight0?"));
    EXPECT_EQ(boxes[0].flags & 0xF, MB_YESNO);
    // Yes moves pull to Panel3 along with the subject; No leaves it on Panel1. The subject keeps
    // its new panel either way.
    EXPECT_EQ(pull->RadioPanel(), panels[GetParam().pullPanelAfter]);
    EXPECT_EQ(high->RadioPanel(), panels[2]);
}

INSTANTIATE_TEST_SUITE_P(Answers, RadioPanelSyncTest,
                         testing::Values(SyncCase{"Yes", IDYES, 3}, SyncCase{"No", IDNO, 1}),
                         RowName());

// With no parent there are no siblings whose panels could conflict, so the assignment and the
// later clearing both go straight through.
TEST(BoardHighlight, WithoutAParentThePanelIsStored) {
    TRadioPanel panel(nullptr);
    TBoardHighlight h(nullptr);
    h.SetRadioPanel(&panel);
    EXPECT_EQ(h.RadioPanel(), &panel);
    h.SetRadioPanel(nullptr);
    EXPECT_EQ(h.RadioPanel(), nullptr);
}

} // namespace

#include "BoardHighlightTest.moc"
