// The main form as its stored layout makes it: the menu, the board image
// with the photograph, and its highlights, whose groups share one panel.

#include "common/MainFormFixture.h"
#include "common/StoredForm.h"
#include "common/StoredHighlights.h"

#include <gtest/gtest.h>

#include <map>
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
    ASSERT_EQ(MainForm->File1->Count(), 4);
    // Printing the sheet comes after saving it, on Ctrl+P; the check of the
    // installed card after both, on Ctrl+L (the sheet is saved with Ctrl+S,
    // Exit is Ctrl+Q, the help F1).
    EXPECT_EQ(MainForm->PrintSetupSheet1->ShortCut(), 0x4000 + 'P');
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
        {&TMainForm::PrintSetupSheet1, &TMainForm::File1, 1, true},
        {&TMainForm::CheckCard1, &TMainForm::File1, 2, true},
        {&TMainForm::Exit2, &TMainForm::File1, 3, true},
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

// A key works one way only: no two items of the menu bar share a shortcut,
// and no two items of one menu an underlined letter.
TEST_F(MainFormTest, ShortcutsAndUnderlinedLettersAreUnique) {
    std::map<int, QString> shortcuts;
    TMenuItem* root = MainForm->MainMenu1->Items();
    for (int m = 0; m < root->Count(); ++m) {
        TMenuItem* menu = root->Items(m);
        std::map<QChar, QString> letters;
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem* item = menu->Items(i);
            SCOPED_TRACE(item->Caption().toStdString());
            const qsizetype amp = item->Caption().indexOf('&');
            if (amp >= 0 && amp + 1 < item->Caption().size()) {
                const QChar letter = item->Caption()[amp + 1].toLower();
                EXPECT_TRUE(letters.emplace(letter, item->Caption()).second)
                    << "underlined letter shared with " << letters[letter].toStdString();
            }
            if (item->ShortCut() != 0) {
                EXPECT_TRUE(shortcuts.emplace(item->ShortCut(), item->Caption()).second)
                    << "shortcut shared with " << shortcuts[item->ShortCut()].toStdString();
            }
        }
    }
    EXPECT_EQ(shortcuts.size(), 5u) << "F1, Ctrl+S, Ctrl+P, Ctrl+L, Ctrl+Q";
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
