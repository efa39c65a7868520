#include "HelpForm.h"

#include "SupportWindows.h"

#include "SetupCtrls/board/BoardImage.h"
#include "vcl/Application.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>

namespace {

// The label on top, the text under it and the Start button under the text.
constexpr int HelpTextTop = 24;
constexpr int HelpTextHeight = 72;
constexpr int StartWidth = 172;
constexpr int StartHeight = 24;
// From the text to Start, and from Start to the bottom edge.
constexpr int StartGap = 16;
constexpr int BottomGap = 8;

// The window's laid-out size suits a screen of 800 x 450 (the 16:9 screen
// that is 800 wide); on a larger screen it grows by the smaller of the two
// ratios, so that it keeps its share of the screen in both directions. It
// never shrinks below the laid-out size.
constexpr double DesignScreenWidth = 800;
constexpr double DesignScreenHeight = 450;

} // namespace

THelpForm::THelpForm(TComponent* AOwner) : TForm(AOwner) {}

THelpForm* THelpForm::Build(TComponent* owner, const String& document) {
    auto* help = new THelpForm(owner);
    help->SetName("HelpForm");
    help->SetCaption(Tr("HelpForm", "Instructions for Settings utility"));
    help->SetFormStyle(fsStayOnTop);
    help->SetPosition(poMainFormCenter);

    help->HelpLabel = new TLabel(help);
    help->HelpLabel->SetName("HelpLabel");
    help->HelpLabel->SetAlign(alTop);
    help->HelpLabel->SetAlignment(taCenter);
    help->HelpLabel->SetCaption(Tr("HelpForm", "How to use this program"));
    help->HelpLabel->Font()->SetSize(12);
    help->HelpLabel->Font()->SetName("Verdana");
    help->HelpLabel->Font()->SetStyle(TFontStyles(fsBold));
    help->HelpLabel->SetParent(help);

    help->HelpRich = new TRichEdit(help);
    help->HelpRich->SetName("HelpRich");
    help->HelpRich->SetBounds(0, HelpTextTop, SupportWindow::TextWidth, HelpTextHeight);
    help->HelpRich->SetReadOnly(true);
    help->HelpRich->SetScrollBars(ssVertical);
    help->HelpRich->SetColor(0xDDDDDD);
    help->HelpRich->SetParent(help);

    auto* start = new TButton(help);
    help->StartButton = start;
    start->SetName("StartButton");
    start->SetDefault(true);
    start->SetCancel(true);
    start->SetBounds(start->Left(), help->HelpLabel->Height() + help->HelpRich->Height() + StartGap,
                     StartWidth, StartHeight);
    start->SetCaption(Tr("HelpForm", "Start"));
    start->SetOnClick(TNotifyEvent(help, &THelpForm::StartButtonClick));
    start->SetParent(help);
    start->SetTabOrder(0);

    help->HelpRich->Lines()->LoadFromStream(TStringStream(document));

    help->SetClientWidth(help->HelpRich->Width());
    FitOnceToControls(help);
    help->SetClientHeight(start->Top() + start->Height() + BottomGap);
    help->HelpRich->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    start->SetLeft((help->ClientWidth() - start->Width()) / 2);
    start->SetAnchors(TAnchors(akBottom));
    const double f = std::max(
        1.0, std::min(Screen->Width() / DesignScreenWidth, Screen->Height() / DesignScreenHeight));
    help->SetClientWidth(Round(help->ClientWidth() * f));
    help->SetClientHeight(Round(help->ClientHeight() * f));
    return help;
}

// The tour goes to the first board image among the main form's controls,
// a descendant of the class included.
void THelpForm::StartButtonClick(TObject*) {
    Hide();
    TCustomForm* main = Application->MainForm();
    if (!main)
        return;
    for (int i = 0; i < main->ControlCount(); ++i) {
        if (auto* board = dynamic_cast<TBoardImage*>(main->Controls(i))) {
            board->Perform(WM_STARTTOUR, 0, 0);
            return;
        }
    }
}
