// The card's configuration content on the real main form: the stored
// values of the two radio panels and how the selection lists and the
// jumpers follow each other.

#include "JumperTestSupport.h"

#include "common/MainFormFixture.h"
#include "common/StoredForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace {

class MainFormContent : public MainFormTest {
protected:
    // The logic-high jumpers by row of the selection list.
    static std::array<TTwoJumper*, 4> HighRows() {
        return {MainForm->High50Jumper, MainForm->High33Jumper, MainForm->High25Jumper,
                MainForm->High18Jumper};
    }
    static std::array<bool, 4> HighClosed() {
        const auto rows = HighRows();
        return {rows[0]->Closed(), rows[1]->Closed(), rows[2]->Closed(), rows[3]->Closed()};
    }
    static std::array<bool, 4> OnlyRow(int row) {
        std::array<bool, 4> r{};
        if (row >= 0)
            r[size_t(row)] = true;
        return r;
    }
};

// ---------------------------------------------------------------- stored layout

// Whatever the layout nests, at any depth, the form owns: freeing the form
// frees it all, and its handlers find every control by name.
TEST_F(MainFormContent, TheFormOwnsEveryControlNestedInIt) {
    std::vector<TWinControl*> parents{MainForm};
    int controls = 0;
    while (!parents.empty()) {
        TWinControl* parent = parents.back();
        parents.pop_back();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* control = parent->Controls(i);
            SCOPED_TRACE(control->Name().toStdString());
            ++controls;
            EXPECT_EQ(control->Owner(), MainForm);
            EXPECT_EQ(MainForm->FindComponent(control->Name()), control);
            if (auto* nested = qobject_cast<TWinControl*>(control))
                parents.push_back(nested);
        }
    }
    EXPECT_GT(controls, 20) << "the board, its rings, both panels and their contents";
}

TEST_F(MainFormContent, PanelChildrenAreInCreationOrder) {
    auto names = [](TWinControl* panel) {
        QStringList result;
        for (int i = 0; i < panel->ControlCount(); ++i)
            result << panel->Controls(i)->Name();
        return result;
    };
    EXPECT_EQ(names(MainForm->HighPanel).join(u' '),
              QStringLiteral("Label1 High18Jumper High25Jumper High33Jumper High50Jumper Label3 "
                             "Label4 Label5 HighCombo"));
    EXPECT_EQ(names(MainForm->PullPanel).join(u' '), QStringLiteral("PullJumper Label2 PullCombo"));
}

struct PanelValues {
    TRadioPanel* TMainForm::*panel;
    int tabOrder;
};

// Each panel's explanation is the one line the layout gives it.
TEST_F(MainFormContent, RadioPanelsHoldTheirTextAndStayHidden) {
    const PanelValues panels[] = {
        {&TMainForm::HighPanel, 1},
        {&TMainForm::PullPanel, 2},
    };
    const auto stored = StoredMainForm();
    for (const PanelValues& v : panels) {
        TRadioPanel* p = MainForm->*v.panel;
        SCOPED_TRACE(p->Name().toStdString());
        const QStringList text = (stored.get()->*v.panel)->Lines()->List();
        ASSERT_EQ(text.size(), 1);
        EXPECT_FALSE(text.first().isEmpty());
        EXPECT_EQ(p->Lines()->List(), text);
        EXPECT_EQ(p->BevelOuter(), bvNone);
        EXPECT_EQ(p->TabOrder(), v.tabOrder);
        EXPECT_FALSE(p->Visible());
        EXPECT_FALSE(p->RadioEnabled);
        EXPECT_EQ(p->MemoHeight, 58);
        EXPECT_EQ(p->Color(), clBtnFace) << "the form's white is not the panel's";
        EXPECT_EQ(p->FinalAnchors(), TAnchors(akLeft) | akTop);
        EXPECT_TRUE(p->OnEnter());
    }
}

TEST_F(MainFormContent, JumpersHoldTheirStoredStates) {
    const auto rows = HighRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->Name().toStdString());
        EXPECT_EQ(rows[i]->Orientation(), otLeft);
        EXPECT_EQ(rows[i]->Closed(), i == 0) << "only the 5 V jumper is stored closed";
        EXPECT_TRUE(rows[i]->OnClick());
        EXPECT_EQ(rows[i]->BorderStyle(), bsSingle);
        EXPECT_EQ(rows[i]->BaseColor(), clGray);
    }
    TThreeJumper* pull = MainForm->PullJumper;
    EXPECT_EQ(pull->JumperState(), jsRight);
    EXPECT_EQ(pull->Orientation(), otUp);
    EXPECT_TRUE(pull->AllowOpen());
    EXPECT_TRUE(pull->OnClick());
}

struct LabelValues {
    const char* name;
    TTextLayout layout;
    bool wordWrap;
};

const LabelValues LabelCases[] = {
    {"Label1", tlTop, false}, {"Label3", tlTop, false},   {"Label4", tlTop, false},
    {"Label5", tlTop, false}, {"Label2", tlBottom, true},
};

TEST_F(MainFormContent, LabelsAreCentredAndKeepTheirStoredSize) {
    const auto stored = StoredMainForm();
    for (const LabelValues& c : LabelCases) {
        SCOPED_TRACE(c.name);
        auto* label = qobject_cast<TLabel*>(MainForm->FindComponent(QString::fromLatin1(c.name)));
        ASSERT_NE(label, nullptr);
        auto* storedLabel =
            qobject_cast<TLabel*>(stored->FindComponent(QString::fromLatin1(c.name)));
        ASSERT_NE(storedLabel, nullptr);
        EXPECT_FALSE(storedLabel->Caption().isEmpty());
        EXPECT_EQ(label->Caption(), storedLabel->Caption());
        EXPECT_EQ(label->Alignment(), taCenter);
        EXPECT_FALSE(label->AutoSize());
        EXPECT_EQ(label->Layout(), c.layout);
        EXPECT_EQ(label->WordWrap(), c.wordWrap);
        EXPECT_TRUE(label->ParentFont());
    }
}

// Each voltage label stands under its jumper, and they run 1.8 V to 5 V
// from left to right.
TEST_F(MainFormContent, VoltageLabelsStandUnderTheirJumpers) {
    const std::pair<TLabel*, TTwoJumper*> pairs[] = {
        {MainForm->Label1, MainForm->High18Jumper},
        {MainForm->Label3, MainForm->High25Jumper},
        {MainForm->Label4, MainForm->High33Jumper},
        {MainForm->Label5, MainForm->High50Jumper},
    };
    int lastLeft = -1;
    for (const auto& [label, jumper] : pairs) {
        SCOPED_TRACE(label->Caption().toStdString());
        const int labelCentre2 = 2 * label->Left() + label->Width();
        const int jumperCentre2 = 2 * jumper->Left() + jumper->Width();
        EXPECT_LE(std::abs(labelCentre2 - jumperCentre2), 2) << "centred within a pixel";
        EXPECT_GE(label->Top(), jumper->Top() + jumper->Height());
        EXPECT_GT(jumper->Left(), lastLeft);
        lastLeft = jumper->Left();
    }
}

// The voltage labels read as four words, not "1.8V2.5V3.3V 5V": each
// label's ink keeps a clear column inside each side of its box, so two
// neighbours are at least two columns apart, and all four stand on one
// baseline (none of the captions has a descender).
TEST_F(MainFormContent, VoltageLabelsAreDrawnApartOnOneBaseline) {
    const QImage image = PaintControl(MainForm->HighPanel);
    int baseline = -1;
    for (TLabel* label : {MainForm->Label1, MainForm->Label3, MainForm->Label4, MainForm->Label5}) {
        SCOPED_TRACE(label->Caption().toStdString());
        const TRect box = label->BoundsRect();
        // A caption wider than its box is cut at the box's edges, so its
        // ink then reaches the first or the last column.
        int left = box.Right, right = -1, bottom = -1;
        for (int y = box.Top; y < box.Bottom; ++y) {
            for (int x = box.Left; x < box.Right; ++x) {
                if (TColor(image.pixel(x, y) & 0xFFFFFF) == FaceRGB)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "the caption is drawn";
        EXPECT_GE(left, box.Left + 1) << "a clear column on the left";
        EXPECT_LE(right, box.Right - 2) << "a clear column on the right";
        if (baseline < 0)
            baseline = bottom;
        EXPECT_EQ(bottom, baseline) << "on the same baseline as 1.8V";
    }
}

struct ComboValues {
    TComboBox* TMainForm::*combo;
    QStringList items;
};

TEST_F(MainFormContent, SelectionListsHoldTheirItemsAndNoSelection) {
    const ComboValues combos[] = {
        {&TMainForm::HighCombo, {"High 5V", "High 3.3V", "High 2.5V", "High 1.8V"}},
        {&TMainForm::PullCombo, {"Pull Up", "Pull Down", "Floating"}},
    };
    for (const ComboValues& v : combos) {
        TComboBox* combo = MainForm->*v.combo;
        SCOPED_TRACE(combo->Name().toStdString());
        EXPECT_EQ(combo->Items()->List(), v.items);
        EXPECT_EQ(combo->Style(), csDropDownList);
        EXPECT_EQ(combo->ItemHeight(), 13);
        EXPECT_EQ(combo->TabOrder(), 0);
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_TRUE(combo->OnChange());
    }
}

// The logic-high jumpers are upright pictures on the panel's face colour:
// pins one above the other, the 5 V one bridged.
TEST_F(MainFormContent, LogicHighJumpersAreDrawnUpright) {
    const QImage image = PaintControl(MainForm->HighPanel);
    const std::vector<TRect> pins{{6, 8, 12, 14}, {6, 20, 12, 26}};
    for (TTwoJumper* j : HighRows()) {
        SCOPED_TRACE(j->Name().toStdString());
        const Picture p = ReadPicture(image, j->BoundsRect());
        ASSERT_EQ(p.W, 18);
        ASSERT_EQ(p.H, 34);
        EXPECT_EQ(p.Blobs(clYellow), pins);
        if (j->Closed()) {
            EXPECT_EQ(p.BoundsOf(clBlack), (TRect{0, 0, 18, 34}));
            EXPECT_EQ(p.BoundsOf(clMaroon), (TRect{1, 1, 17, 33}));
            EXPECT_EQ(p.At(0, 0), clBlack);
        } else {
            EXPECT_EQ(p.At(0, 0), FaceRGB);
            EXPECT_EQ(p.At(1, 1), FaceRGB);
            EXPECT_EQ(p.BoundsOf(clBlack), (TRect{1, 1, 17, 33}));
            EXPECT_EQ(p.At(9, 1), clBlack);
            EXPECT_EQ(p.At(9, 4), clGray);
            EXPECT_TRUE(p.BoundsOf(clMaroon).IsEmpty());
        }
    }
    EXPECT_EQ(MainForm->High18Jumper->Width(), 18) << "a stored orientation keeps the stored size";
}

// ---------------------------------------------------------------- pull list and jumper

struct PullRow {
    int index;
    const char* item;
    TJumperState state;
};

const PullRow PullRows[] = {
    {0, "Pull Up", jsRight},
    {1, "Pull Down", jsLeft},
    {2, "Floating", jsOpen},
};

TEST_F(MainFormContent, ChoosingAPullSettingMovesTheShunt) {
    for (const PullRow& row : PullRows)
        for (const PullRow& start : PullRows) {
            SCOPED_TRACE(std::string(row.item) + " from " + start.item);
            MainForm->PullJumper->SetJumperState(start.state);
            MainForm->PullCombo->UserSelected(row.index);
            EXPECT_EQ(MainForm->PullCombo->Text(), QString::fromLatin1(row.item));
            EXPECT_EQ(MainForm->PullJumper->JumperState(), row.state);
        }
}

TEST_F(MainFormContent, NoPullSelectionLeavesTheShunt) {
    MainForm->PullJumper->SetJumperState(jsLeft);
    MainForm->PullCombo->SetItemIndex(-1);
    MainForm->PullComboChange(MainForm->PullCombo);
    EXPECT_EQ(MainForm->PullJumper->JumperState(), jsLeft);
}

TEST_F(MainFormContent, ClickingThePullJumperWalksTheList) {
    MainForm->PullCombo->UserSelected(2);
    ASSERT_EQ(MainForm->PullJumper->JumperState(), jsOpen);
    for (const PullRow& row : {PullRows[1], PullRows[0], PullRows[2], PullRows[1]}) {
        SCOPED_TRACE(row.item);
        MainForm->PullJumper->Click();
        EXPECT_EQ(MainForm->PullJumper->JumperState(), row.state);
        EXPECT_EQ(MainForm->PullCombo->ItemIndex(), row.index);
        EXPECT_EQ(MainForm->PullCombo->Text(), QString::fromLatin1(row.item));
    }
}

// ---------------------------------------------------------------- logic-high list and jumpers

TEST_F(MainFormContent, ChoosingALogicHighClosesOnlyItsJumper) {
    const char* items[] = {"High 5V", "High 3.3V", "High 2.5V", "High 1.8V"};
    for (int row = 0; row < 4; ++row)
        for (int start : {0, 3, row}) {
            SCOPED_TRACE(std::string(items[row]) + " after row " + std::to_string(start));
            MainForm->HighCombo->UserSelected(start);
            MainForm->HighCombo->UserSelected(row);
            EXPECT_EQ(MainForm->HighCombo->Text(), QString::fromLatin1(items[row]));
            EXPECT_EQ(HighClosed(), OnlyRow(row));
        }
}

TEST_F(MainFormContent, NoLogicHighSelectionOpensAllJumpers) {
    MainForm->HighCombo->SetItemIndex(-1);
    MainForm->HighComboChange(MainForm->HighCombo);
    EXPECT_EQ(HighClosed(), OnlyRow(-1));
}

// Every jumper clicked from every selected row: closing an open one selects
// its row; clicking the closed one is taken back and leaves the list.
TEST_F(MainFormContent, ClickingALogicHighJumperSelectsItsRow) {
    const auto rows = HighRows();
    for (int selected = 0; selected < 4; ++selected)
        for (int clicked = 0; clicked < 4; ++clicked) {
            SCOPED_TRACE("row " + std::to_string(selected) + " selected, row " +
                         std::to_string(clicked) + " clicked");
            MainForm->HighCombo->UserSelected(selected);
            rows[size_t(clicked)]->Click();
            EXPECT_EQ(HighClosed(), OnlyRow(clicked));
            EXPECT_EQ(MainForm->HighCombo->ItemIndex(), clicked);
        }
}

TEST_F(MainFormContent, ClickingTheStoredClosedJumperLeavesTheListUnselected) {
    MainForm->High50Jumper->Click();
    EXPECT_EQ(HighClosed(), OnlyRow(0));
    EXPECT_EQ(MainForm->HighCombo->ItemIndex(), -1);

    MainForm->High33Jumper->Click();
    EXPECT_EQ(HighClosed(), OnlyRow(1));
    EXPECT_EQ(MainForm->HighCombo->ItemIndex(), 1);
    EXPECT_EQ(MainForm->HighCombo->Text(), QStringLiteral("High 3.3V"));
}

// On the shown form with both popups open, so that the lists have their
// widgets and whatever the widgets signal is live: a list that showed a
// change made from code as a user's choice would move the jumpers here.
TEST_F(MainFormContent, SettingAnIndexFromCodeMovesNoJumper) {
    MainForm->Show();
    MainForm->HighHighlight->ShowPopup();
    MainForm->PullHighlight0->ShowPopup();
    QCoreApplication::processEvents();
    for (TComboBox* combo : {MainForm->HighCombo, MainForm->PullCombo}) {
        ASSERT_TRUE(combo->HandleAllocated()) << combo->Name().toStdString();
        ASSERT_TRUE(combo->Handle()->isVisible()) << combo->Name().toStdString();
    }
    for (int index : {3, 1, 2, -1, 0}) {
        SCOPED_TRACE("index " + std::to_string(index));
        MainForm->HighCombo->SetItemIndex(index);
        MainForm->PullCombo->SetItemIndex(std::min(index, 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(qobject_cast<QComboBox*>(MainForm->HighCombo->Handle())->currentIndex(), index);
        EXPECT_EQ(HighClosed(), OnlyRow(0));
        EXPECT_EQ(MainForm->PullJumper->JumperState(), jsRight);
    }
}

// Entering a panel again after the jumpers were set shows the row that the
// jumpers stand for, and touches no jumper.
TEST_F(MainFormContent, EnteringAPanelSelectsTheRowItsJumpersShow) {
    struct Row {
        TJumperState pull;
        int closedHighRow; // 0 = 5 V ... 3 = 1.8 V
        int pullIndex, highIndex;
    };
    const Row rows[] = {{jsLeft, 2, 1, 2}, {jsOpen, 3, 2, 3}, {jsRight, 1, 0, 1}};
    const auto high = HighRows();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pullIndex);
        MainForm->PullJumper->SetJumperState(row.pull);
        for (int i = 0; i < 4; ++i)
            high[size_t(i)]->SetClosed(i == row.closedHighRow);

        MainForm->PullPanel->DoEnter();
        MainForm->HighPanel->DoEnter();

        EXPECT_EQ(MainForm->PullCombo->ItemIndex(), row.pullIndex);
        EXPECT_EQ(MainForm->HighCombo->ItemIndex(), row.highIndex);
        EXPECT_EQ(MainForm->PullJumper->JumperState(), row.pull);
        EXPECT_EQ(HighClosed(), OnlyRow(row.closedHighRow));
    }
}

// On a fresh form the first entry shows item 0, which the stored jumper
// states already agree with.
TEST_F(MainFormContent, FirstEntryAgreesWithTheStoredStates) {
    MainForm->PullPanel->DoEnter();
    MainForm->HighPanel->DoEnter();
    EXPECT_EQ(PullRows[MainForm->PullCombo->ItemIndex()].state,
              MainForm->PullJumper->JumperState());
    EXPECT_EQ(HighClosed(), OnlyRow(MainForm->HighCombo->ItemIndex()));
}

TEST_F(MainFormContent, LogicHighClickFromAnythingButATwoPinJumperIsAnInvalidCast) {
    TObject* senders[] = {MainForm->PullJumper, MainForm->Label1, MainForm->HighCombo,
                          MainForm->HighPanel,  MainForm,         nullptr};
    for (TObject* sender : senders) {
        SCOPED_TRACE(sender ? sender->objectName().toStdString() : "nil");
        EXPECT_THROW(MainForm->HighJumperClick(sender), EInvalidCast);
        EXPECT_EQ(HighClosed(), OnlyRow(0));
        EXPECT_EQ(MainForm->HighCombo->ItemIndex(), -1);
    }
}

} // namespace
