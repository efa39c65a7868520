// The main form as its stored layout makes it: the window's own
// properties, the menu, and the board image with its seven highlights.

#include "template/MainForm.h"

#include "vcl/Application.h"

#include <gtest/gtest.h>

namespace {

class MainFormTest : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        ASSERT_NE(MainForm, nullptr);
        // Each test's form is the main form: freeing the last one let go of it.
        EXPECT_EQ(Application->MainForm(), MainForm);
    }
    void TearDown() override {
        delete MainForm;
        MainForm = nullptr;
    }
};

TEST_F(MainFormTest, WindowProperties) {
    EXPECT_EQ(MainForm->Name(), QStringLiteral("MainForm"));
    EXPECT_EQ(MainForm->Caption(), QStringLiteral("Setup"));
    EXPECT_EQ(MainForm->Color(), clWhite);
    EXPECT_EQ(MainForm->WindowState(), wsMaximized);
    EXPECT_EQ(MainForm->Menu(), MainForm->MainMenu1);
    EXPECT_EQ(MainForm->Width(), 812);
    EXPECT_EQ(MainForm->Height(), 612);
    EXPECT_EQ(MainForm->Font()->Height(), -11);
    EXPECT_FALSE(MainForm->Visible());
}

TEST_F(MainFormTest, MenuHoldsFileAndHelp) {
    TMainMenu* menu = MainForm->MainMenu1;
    ASSERT_NE(menu, nullptr);
    TMenuItem* root = menu->Items();
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Items(0), MainForm->File1);
    EXPECT_EQ(root->Items(1), MainForm->Help1);
    EXPECT_EQ(MainForm->File1->Caption(), QStringLiteral("&File"));
    ASSERT_EQ(MainForm->File1->Count(), 1);
    EXPECT_EQ(MainForm->File1->Items(0), MainForm->Exit2);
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

struct HighlightRow {
    const char* name;
    int left, top, width, height;
    const char* title;
};

TEST_F(MainFormTest, SevenHighlightsInLayoutOrder) {
    const HighlightRow rows[] = {
        {"PullHighlight0", 80, 0, 24, 193, "&Pull Down/Up"},
        {"PullHighlight1", 136, 0, 33, 193, "&Pull Down/Up"},
        {"PullHighlight2", 300, 0, 33, 193, "&Pull Down/Up"},
        {"PullHighlight3", 368, 0, 33, 193, "&Pull Down/Up"},
        {"PullHighlight4", 436, 0, 33, 193, "&Pull Down/Up"},
        {"HighHighlight", 554, 13, 41, 25, "&High Level"},
        {"PullHighlight5", 500, 0, 33, 193, "&Pull Down/Up"},
    };
    TBoardImage* board = MainForm->BoardImage1;
    ASSERT_EQ(board->ControlCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const HighlightRow& row = rows[i];
        SCOPED_TRACE(row.name);
        auto* h = qobject_cast<TBoardHighlight*>(board->Controls(i));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->ClassName(), QStringLiteral("TBoardHighlight"));
        EXPECT_EQ(h->Name(), QString::fromLatin1(row.name));
        EXPECT_EQ(h->BoundsRect(),
                  Rect(row.left, row.top, row.left + row.width, row.top + row.height));
        EXPECT_EQ(h->Title(), QString::fromLatin1(row.title));
        EXPECT_EQ(h->HighlightType(), htSettings);
        EXPECT_TRUE(h->CreatePopup());
        EXPECT_EQ(h->Owner(), MainForm);
        EXPECT_EQ(h, MainForm->FindComponent(QString::fromLatin1(row.name)));
        const bool high = i == 5;
        EXPECT_EQ(h->RadioPanel(), high ? MainForm->HighPanel : MainForm->PullPanel);
        EXPECT_EQ(h->IsGroupMember(MainForm->PullHighlight0), !high);
    }
    EXPECT_EQ(board->Controls(5), MainForm->HighHighlight);
    EXPECT_NE(MainForm->PullPanel, nullptr);
    EXPECT_NE(MainForm->HighPanel, nullptr);
}

} // namespace
