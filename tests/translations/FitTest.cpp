// Every window and popup in every language: each text fits its control and
// no control lies on another. The texts are measured as the controls draw
// them, with the control's font: a one-line label of fixed size may shrink
// its caption to the smallest readable size, as labels do; a wrapped label
// needs the height its lines take; a button its caption and a margin; a
// list its longest item beside the arrow. Run once at scale 1 and once with
// QT_SCALE_FACTOR=2.

#include "Language.h"

#include "SetupCtrls/support/CheckForm.h"
#include "SetupCtrls/support/HelpForm.h"
#include "SetupCtrls/support/LampRow.h"
#include "SetupCtrls/support/LinesForm.h"
#include "SetupCtrls/support/PCIForm.h"
#include "SetupCtrls/support/TechForm.h"
#include "common/LineTrees.h"
#include "common/MainFormFixture.h"
#include "vcl/graphics/Graphics.h"

#include <QRegularExpression>

#include <string>
#include <vector>

namespace {

using namespace linetrees;

// A caption's text as drawn: a mnemonic's '&' takes no room.
QString Drawn(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// The smallest pixel height a label shrinks a caption to (as labels do).
constexpr int SmallestCaptionPixels = 8;
// Room a button's frame and padding take beside its caption.
constexpr int ButtonMargin = 8;
// Room a list's frame and arrow take beside its text.
constexpr int ComboMargin = 24;

int Width(const TFont& font, const QString& text) {
    TCanvas measure;
    measure.Font.Assign(font);
    return measure.TextWidth(text);
}

// The one-line caption at the size the label draws it: a pixel clear at
// each side, shrunk a pixel at a time down to the smallest readable size.
int ShrunkWidth(TLabel* label) {
    TCanvas measure;
    measure.Font.Assign(*label->Font());
    const QString text = Drawn(label->Caption());
    while (measure.TextWidth(text) > label->Width() - 2) {
        const int h = measure.Font.Height();
        const int pixels = h < 0 ? -h : h * 3 / 4;
        if (pixels <= SmallestCaptionPixels)
            break;
        measure.Font.SetHeight(h < 0 ? h + 1 : h - 1);
    }
    return measure.TextWidth(text) + 2;
}

bool HasText(TControl* c) {
    return dynamic_cast<TLabel*>(c) || dynamic_cast<TButton*>(c) || dynamic_cast<TComboBox*>(c) ||
           dynamic_cast<TLampRow*>(c) || dynamic_cast<TMemo*>(c) || dynamic_cast<TRichEdit*>(c);
}

std::string Named(TControl* c) {
    const TCustomForm* form = c->ParentForm();
    return (form ? form->Name().toStdString() + "." : std::string()) + c->Name().toStdString();
}

// What of the control's text does not fit it, if anything.
void CheckText(TControl* c, std::vector<std::string>& misfits) {
    auto misfit = [&](const QString& text, int needed, int room) {
        misfits.push_back(Named(c) + ": \"" + text.toStdString() + "\" needs " +
                          std::to_string(needed) + " px, has " + std::to_string(room));
    };
    if (auto* label = dynamic_cast<TLabel*>(c)) {
        const QString text = Drawn(label->Caption());
        if (text.isEmpty() || label->AutoSize())
            return;
        if (label->WordWrap() || text.contains(u'\n')) {
            TCanvas measure;
            measure.Font.Assign(*label->Font());
            const int needed = measure.WrappedTextHeight(label->Width(), text);
            if (needed > label->Height())
                misfit(text, needed, label->Height());
            // A word longer than the line is cut, however tall the label.
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                if (measure.TextWidth(word) > label->Width())
                    misfit(word, measure.TextWidth(word), label->Width());
        } else if (ShrunkWidth(label) > label->Width()) {
            misfit(text, ShrunkWidth(label), label->Width());
        }
    } else if (auto* button = dynamic_cast<TButton*>(c)) {
        const QString text = Drawn(button->Caption());
        const int needed = Width(*button->Font(), text) + ButtonMargin;
        if (needed > button->Width())
            misfit(text, needed, button->Width());
    } else if (auto* combo = dynamic_cast<TComboBox*>(c)) {
        for (int i = 0; i < combo->Items()->Count(); ++i) {
            const QString text = combo->Items()->Strings(i);
            const int needed = Width(*combo->Font(), text) + ComboMargin;
            if (needed > combo->Width())
                misfit(text, needed, combo->Width());
        }
    } else if (auto* lamps = dynamic_cast<TLampRow*>(c)) {
        const int needed = Width(*lamps->Font(), lamps->Title());
        if (needed > TLampRow::TitleWidth - 4)
            misfit(lamps->Title(), needed, TLampRow::TitleWidth - 4);
    }
}

// A control with text lies inside its parent's client area and on no
// sibling.
void CheckPlace(TWinControl* parent, TControl* c, std::vector<std::string>& misfits) {
    const TRect r = c->BoundsRect();
    const TRect client = parent->ClientRect();
    if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right ||
        r.Bottom > client.Bottom)
        misfits.push_back(Named(c) + ": reaches out of " + parent->Name().toStdString());
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* other = parent->Controls(i);
        if (other == c || !other->Visible())
            continue;
        // Each pair once when both hold text.
        if (HasText(other) && parent->IndexOfControl(other) < parent->IndexOfControl(c))
            continue;
        if (!IntersectRect(r, other->BoundsRect()).IsEmpty())
            misfits.push_back(Named(c) + ": lies on " + other->Name().toStdString());
    }
}

void CheckControls(TWinControl* parent, std::vector<std::string>& misfits) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible())
            continue;
        if (HasText(c)) {
            CheckText(c, misfits);
            CheckPlace(parent, c, misfits);
        }
        if (auto* w = dynamic_cast<TWinControl*>(c))
            CheckControls(w, misfits);
    }
}

class Fit : public MainFormTest, public testing::WithParamInterface<const char*> {
protected:
    // Every window the program shows, on a card whose lines give the
    // longest verdicts: each popup pinned from the Settings menu, the help,
    // support, card-list, checklist and card-check windows.
    void ShowEveryWindow() {
        Card(FTree, Slot, 0x300, Bytes(Mixed));
        delete form;
        Application->CreateForm(MainForm);
        form = MainForm;
        ShowForm();
        form->SetSup->BuildSupportWindows();
        form->SetSup->Rescan(nullptr);
        for (TBoardHighlight* h : {form->PullHighlight0, form->HighHighlight}) {
            h->Click();
            ASSERT_TRUE(h->Popup()) << h->Name().toStdString();
        }
        form->SetSup->HelpForm()->Show();
        form->SetSup->TechForm()->Show();
        form->SetSup->PCIForm()->Show();
        form->SetSup->ShowCardCheck(nullptr);
        form->CheckCard1Click(nullptr);
        Settle();
        // The card check's verdicts under each pull choice.
        ASSERT_TRUE(form->LinesForm());
        ASSERT_EQ(form->LinesForm()->Lamps.size(), 8u);
    }

    std::vector<std::string> Misfits() {
        std::vector<std::string> misfits;
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* f = Screen->Forms(i);
            if (f->Visible())
                CheckControls(f, misfits);
        }
        return misfits;
    }

    Tree FTree;
    fakepci::Env FEnv{FTree.Root()};
};

TEST_P(Fit, EveryTextFitsItsControlInEveryWindow) {
    Speaking speaking(GetParam());
    ShowEveryWindow();
    if (HasFatalFailure())
        return;
    int shown = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        shown += Screen->Forms(i)->Visible();
    EXPECT_GE(shown, 8) << "the main form, two popups and five other windows";
    for (int row = 0; row < form->PullCombo->Items()->Count(); ++row) {
        SCOPED_TRACE(form->PullCombo->Items()->Strings(row).toStdString());
        form->PullCombo->SetItemIndex(row);
        form->PullComboChange(form->PullCombo);
        Settle();
        for (const std::string& misfit : Misfits())
            ADD_FAILURE() << misfit;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Fit, testing::ValuesIn(Languages), LanguageName);

} // namespace
