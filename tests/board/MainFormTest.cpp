// The main form as its stored layout makes it: the menu, the board image
// with the photograph, and its highlights, whose groups share one panel.

#include "common/MainFormFixture.h"
#include "common/StoredForm.h"
#include "common/StoredHighlights.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each item where the layout puts it, with the caption the layout gives it
// still on it once the form is made; the File commands have handlers.
TEST_F(MainFormTest, MenuHoldsFileAndHelp) {
    TMainMenu* menu = MainForm->MainMenu1;
    ASSERT_NE(menu, nullptr);
    TMenuItem* root = menu->Items();
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Items(0), MainForm->File1);
    EXPECT_EQ(root->Items(1), MainForm->Help1);
    ASSERT_EQ(MainForm->File1->Count(), 3);
    // The check of the installed card comes after the sheet, on Ctrl+L (the
    // sheet has Ctrl+S, Exit Ctrl+Q, the help F1).
    EXPECT_EQ(MainForm->CheckCard1->ShortCut(), 0x4000 + 'L');
    // The checklist item comes after the two of the original menu.
    ASSERT_EQ(MainForm->Help1->Count(), 3);
    struct Entry {
        TMenuItem* TMainForm::*item;
        TMenuItem* TMainForm::*menu; // none for a top-level menu
        int index;
        bool command;
    };
    const Entry entries[] = {
        {&TMainForm::File1, nullptr, 0, false},
        {&TMainForm::SaveSetupSheet1, &TMainForm::File1, 0, true},
        {&TMainForm::CheckCard1, &TMainForm::File1, 1, true},
        {&TMainForm::Exit2, &TMainForm::File1, 2, true},
        {&TMainForm::Help1, nullptr, 1, false},
        {&TMainForm::Howtousethisprogram1, &TMainForm::Help1, 0, false},
        {&TMainForm::TechnicalSupport1, &TMainForm::Help1, 1, false},
        {&TMainForm::WhyNotListed1, &TMainForm::Help1, 2, false},
    };
    const auto stored = StoredMainForm();
    for (const Entry& e : entries) {
        TMenuItem* item = MainForm->*e.item;
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(item->Name().toStdString());
        TMenuItem* parent = e.menu ? MainForm->*e.menu : root;
        EXPECT_EQ(parent->Items(e.index), item);
        const String caption = (stored.get()->*e.item)->Caption();
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_EQ(item->Caption(), caption);
        if (e.command) {
            EXPECT_TRUE(bool(item->OnClick()));
        }
    }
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
