// What a screen reader calls the drawn controls of the card: rings by their
// title, jumpers by the label over them and their state, panels by their
// ring's title.

#include "JumperTestSupport.h"

#include "SetupCtrls/board/BoardHighlight.h"
#include "common/MainFormFixture.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using AccessibleNames = MainFormTest;

} // namespace

TEST_F(AccessibleNames, TheCardsControlsAsAScreenReaderSaysThem) {
    const struct {
        TControl* control;
        const char* name;
        TAccessibleRole role;
    } cases[] = {
        {MainForm->PullHighlight0, "Pull Down/Up", arButton},
        {MainForm->HighHighlight, "High Level", arButton},
        {MainForm->High18Jumper, "1.8V jumper, open", arButton},
        {MainForm->High25Jumper, "2.5V jumper, open", arButton},
        {MainForm->High33Jumper, "3.3V jumper, open", arButton},
        {MainForm->High50Jumper, "5V jumper, closed", arButton},
        {MainForm->PullJumper, "Pull jumper: Pull Up", arButton},
        {MainForm->PullPanel, "Pull Down/Up", arPanel},
        {MainForm->HighPanel, "High Level", arPanel},
        {qobject_cast<TControl*>(MainForm->FindComponent("Label2")), "Pull Dn / Up", arStaticText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->AccessibleName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.control->AccessibleRole(), c.role);
    }
    EXPECT_TRUE(MainForm->High50Jumper->AccessibleChecked());
    EXPECT_FALSE(MainForm->High18Jumper->AccessibleChecked());
    EXPECT_TRUE(MainForm->PullHighlight0->AccessibleDescription().startsWith("Each digital port"));
}

// The words are the list's, matched through the form's own table of which
// row stands for which shunt position.
TEST_F(AccessibleNames, ThePullJumperSaysItsStateInTheListsWords) {
    TThreeJumper* jumper = MainForm->PullJumper;
    const struct {
        TJumperState state;
        const char* name;
    } cases[] = {
        {jsRight, "Pull jumper: Pull Up"},
        {jsLeft, "Pull jumper: Pull Down"},
        {jsOpen, "Pull jumper: Floating"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jumper->SetJumperState(c.state);
        EXPECT_EQ(jumper->AccessibleName(), QString::fromUtf8(c.name));
    }
    jumper->Click(); // Floating -> left: the list follows, and so does the name
    EXPECT_EQ(MainForm->PullCombo->Text(), "Pull Down");
    EXPECT_EQ(jumper->AccessibleName(), "Pull jumper: Pull Down");
}

TEST_F(AccessibleNames, APressOnAJumperChangesWhatIsSaid) {
    MainForm->High33Jumper->AccessiblePress();
    EXPECT_EQ(MainForm->High33Jumper->AccessibleName(), "3.3V jumper, closed");
    EXPECT_EQ(MainForm->High50Jumper->AccessibleName(), "5V jumper, open");
}

// The highlight hands its panel the title: when it takes the panel, when
// its title changes, and an empty one when no highlight holds the panel.
TEST_F(AccessibleNames, APanelIsCalledByTheTitleOfTheHighlightThatHoldsIt) {
    MainForm->HighHighlight->SetTitle("&Output Level");
    EXPECT_EQ(MainForm->HighPanel->AccessibleName(), "Output Level");

    std::vector<TBoardHighlight*> holders;
    for (int i = 0; i < MainForm->ComponentCount(); ++i) {
        auto* ring = qobject_cast<TBoardHighlight*>(MainForm->Components(i));
        if (ring && ring->RadioPanel() == MainForm->PullPanel)
            holders.push_back(ring);
    }
    ASSERT_GT(holders.size(), 1u);
    holders.front()->SetRadioPanel(nullptr);
    EXPECT_EQ(MainForm->PullPanel->AccessibleName(), "Pull Down/Up") << "others still hold it";
    for (TBoardHighlight* ring : holders)
        ring->SetRadioPanel(nullptr);
    EXPECT_EQ(MainForm->PullPanel->AccessibleName(), "");
    holders.back()->SetRadioPanel(MainForm->PullPanel);
    EXPECT_EQ(MainForm->PullPanel->AccessibleName(), "Pull Down/Up");
}

// A jumper takes its title from the label whose middle lies over it,
// the nearest one when several do, and its own name when none does.
TEST(JumperTitle, TheLabelOverTheJumperNearestFirstElseTheComponentName) {
    auto panel = std::make_unique<TRadioPanel>(nullptr);
    auto* jumper = new TTwoJumper(panel.get());
    jumper->SetName("LinkJumper");
    jumper->SetParent(panel.get());
    jumper->SetBounds(50, 40, 20, 30); // x 50..69
    auto addLabel = [&](const char* caption, int left, int top, int width) {
        auto* label = new TLabel(panel.get());
        label->SetAutoSize(false);
        label->SetParent(panel.get());
        label->SetBounds(left, top, width, 16);
        label->SetCaption(caption);
        return label;
    };
    addLabel("Beside", 75, 48, 20); // middle 85: not over the jumper
    EXPECT_EQ(jumper->AccessibleName(), "LinkJumper jumper, open");
    addLabel("Far", 40, 120, 30); // middle 55, far below
    EXPECT_EQ(jumper->AccessibleName(), "Far jumper, open");
    TLabel* near = addLabel("&Near\r\nsecond line", 50, 72, 39); // middle 69, just below
    EXPECT_EQ(jumper->AccessibleName(), "Near jumper, open");
    near->SetLeft(51); // middle 70: one pixel past the jumper
    EXPECT_EQ(jumper->AccessibleName(), "Far jumper, open");
}
