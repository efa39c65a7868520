// The main form as its stored layout makes it: the menu, the board image
// with the photograph, and its highlights, whose groups share one panel.

#include "common/MainFormFixture.h"
#include "common/StoredHighlights.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST_F(MainFormTest, MenuHoldsFileAndHelp) {
    TMainMenu* menu = MainForm->MainMenu1;
    ASSERT_NE(menu, nullptr);
    TMenuItem* root = menu->Items();
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Items(0), MainForm->File1);
    EXPECT_EQ(root->Items(1), MainForm->Help1);
    EXPECT_EQ(MainForm->File1->Caption(), QStringLiteral("&File"));
    ASSERT_EQ(MainForm->File1->Count(), 3);
    EXPECT_EQ(MainForm->File1->Items(0), MainForm->SaveSetupSheet1);
    EXPECT_EQ(MainForm->SaveSetupSheet1->Caption(), QStringLiteral("Save Setup &Sheet..."));
    EXPECT_TRUE(bool(MainForm->SaveSetupSheet1->OnClick()));
    // The check of the installed card comes after the sheet, on Ctrl+L (the
    // sheet has Ctrl+S, Exit Ctrl+Q, the help F1).
    EXPECT_EQ(MainForm->File1->Items(1), MainForm->CheckCard1);
    EXPECT_EQ(MainForm->CheckCard1->Caption(), QStringLiteral("Check &Installed Card..."));
    EXPECT_EQ(MainForm->CheckCard1->ShortCut(), 0x4000 + 'L');
    EXPECT_TRUE(bool(MainForm->CheckCard1->OnClick()));
    EXPECT_EQ(MainForm->File1->Items(2), MainForm->Exit2);
    EXPECT_EQ(MainForm->Exit2->Caption(), QStringLiteral("&Exit"));
    EXPECT_TRUE(bool(MainForm->Exit2->OnClick()));
    EXPECT_EQ(MainForm->Help1->Caption(), QStringLiteral("&Help"));
    // The checklist item comes after the two of the original menu.
    ASSERT_EQ(MainForm->Help1->Count(), 3);
    EXPECT_EQ(MainForm->Help1->Items(0), MainForm->Howtousethisprogram1);
    EXPECT_EQ(MainForm->Help1->Items(1), MainForm->TechnicalSupport1);
    EXPECT_EQ(MainForm->Help1->Items(2), MainForm->WhyNotListed1);
    EXPECT_EQ(MainForm->Howtousethisprogram1->Caption(),
              QStringLiteral("H&ow to use this program"));
    EXPECT_EQ(MainForm->TechnicalSupport1->Caption(), QStringLiteral("&Technical Support"));
    EXPECT_EQ(MainForm->WhyNotListed1->Caption(), QStringLiteral("&Why is my card not listed?"));
}

TEST_F(MainFormTest, BoardImageCarriesThePhotograph) {
    TBoardImage* board = MainForm->BoardImage1;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Parent(), MainForm);
    EXPECT_EQ(MainForm->IndexOfControl(board), 0);
    EXPECT_EQ(board->ClassName(), QStringLiteral("TBoardImage"));
    EXPECT_EQ(board->First(), MainForm->PullHighlight0);
    EXPECT_EQ(board->Menu(), MainForm->MainMenu1);
    EXPECT_EQ(board->Picture()->Width(), 600);
    EXPECT_EQ(board->Picture()->Height(), 270);
    EXPECT_DOUBLE_EQ(board->Aspect(), 0.45);
    EXPECT_EQ(board->BoundsRect(), Rect(96, 242, 696, 512));
    EXPECT_FALSE(board->HomeRecorded());
}

// The board's highlights are the stored ones, each owned by the form, found
// by its name and, on a screen of the layout's resolution, over the part of
// the photograph the layout puts it on; the members of one group (same title) share one radio
// panel and no other group's, so that a popup takes over the right panel.
TEST_F(MainFormTest, HighlightsOfOneGroupShareOnePanel) {
    const std::vector<StoredHighlight> stored = StoredHighlights();
    TBoardImage* board = MainForm->BoardImage1;
    ASSERT_FALSE(stored.empty());
    ASSERT_EQ(board->ControlCount(), int(stored.size()));
    std::set<TRadioPanel*> panels;
    for (int i = 0; i < board->ControlCount(); ++i) {
        SCOPED_TRACE(stored[size_t(i)].name.toStdString());
        auto* h = qobject_cast<TBoardHighlight*>(board->Controls(i));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->Name(), stored[size_t(i)].name);
        EXPECT_EQ(h, MainForm->FindComponent(h->Name()));
        EXPECT_EQ(h->Owner(), MainForm);
        EXPECT_EQ(h->BoundsRect(), stored[size_t(i)].bounds);
        ASSERT_NE(h->RadioPanel(), nullptr);
        panels.insert(h->RadioPanel());
        for (int j = 0; j < board->ControlCount(); ++j) {
            auto* other = qobject_cast<TBoardHighlight*>(board->Controls(j));
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(h->IsGroupMember(other), h->RadioPanel() == other->RadioPanel())
                << "with " << other->Name().toStdString();
        }
    }
    EXPECT_EQ(panels, (std::set<TRadioPanel*>{MainForm->PullPanel, MainForm->HighPanel}));
}

} // namespace
