// How a highlight reacts to the mouse, and how the members of its group
// light, pin and close together around the group's one popup.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Application.h"
#include "vcl/core/Translate.h"

#include <algorithm>

namespace {

// The popup's fixed measures: status bar, button row and the gap above it.
constexpr int StatusHeight = 19;
constexpr int ButtonRow = 32;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int DefaultMemoHeight = 58;
constexpr int MinPopupWidth = 194;
constexpr int MinPopupHeight = 122;

} // namespace

// Entering one member lights the whole group; the first member that needs
// the popup makes it. Relays carry WParam 1 and are not relayed again. The
// members are taken before the relay, because showing the popup can reorder
// the board image's children while it goes on.
void TBoardHighlight::CMMouseEnter(TMessage& message) {
    if (FLit)
        return;
    FLit = true;
    Invalidate();
    if (FCreatePopup)
        ShowPopup();
    if (message.WParam == 1)
        return;
    for (TBoardHighlight* member : GroupMembers())
        member->Perform(CM_MOUSEENTER, 1, 0);
}

// Leaving into the popup pins it until the mouse leaves the popup; leaving
// anywhere else closes it. A member stays lit until the popup closes.
void TBoardHighlight::CMMouseLeave(TMessage& message) {
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        if (PointInForm(FPopup, GetCursorPos())) {
            FPopup->FCloseOnLeave = true;
            PinGroup();
        } else {
            FPopup->Close();
        }
    }
    if (message.WParam == 1)
        return;
    for (TBoardHighlight* member : GroupMembers())
        member->Perform(CM_MOUSELEAVE, 1, 0);
}

// A click pins the group's popup. A click on a group whose popup was
// closed while the mouse stayed on the highlight (by the keyboard, say)
// opens the popup first, so a checked entry always has a popup to show.
void TBoardHighlight::Click() {
    TGraphicControl::Click();
    if (!FLit) {
        TMessage enter{CM_MOUSEENTER, 0, 0, 0};
        CMMouseEnter(enter);
    }
    PinGroup();
}

void TBoardHighlight::PinGroup() {
    if (FPopup) {
        FPinned = true;
        CheckMenuEntry(true);
    }
    for (TBoardHighlight* member : GroupMembers())
        member->PinPopup();
}

void TBoardHighlight::PinPopup() {
    if (!FPopup)
        return;
    FPinned = true;
    CheckMenuEntry(true);
    FPopup->SetFocus();
}

// The group's one popup: shown again as the user left it, or left to the
// member that owns it, or made here around the radio panel.
void TBoardHighlight::ShowPopup() {
    if (FPopup) {
        if (!FPopup->Visible())
            FPinned = false;
        FPopup->Show();
        return;
    }
    if (GroupPopupExists())
        return;
    TPopupForm* popup = MakePopup();
    const TPanelPlace place = TakeOverPanel(popup);
    SizePopup(popup);
    PlacePopup(popup, place);
    popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);
    TButton* done = AddPopupControls(popup, place.memoHeight);
    KeepOnScreen(popup);
    popup->Show();
    if (FRadioPanel)
        popup->FocusControl(FRadioPanel);
    else
        popup->FocusControl(done);
}

// Another member's popup serves the whole group; any form with the group's
// caption and tag counts as that popup.
bool TBoardHighlight::GroupPopupExists() const {
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->Caption() == FPlainTitle && form->Tag() == int(FHighlightType))
            return true;
    }
    return false;
}

TPopupForm* TBoardHighlight::MakePopup() {
    auto* popup = new TPopupForm(this);
    FPopup = popup;
    popup->FHighlight = this;
    popup->SetAutoScroll(false);
    popup->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    popup->SetFormStyle(fsStayOnTop);
    FPinned = false;
    return popup;
}

// The popup takes the radio panel over for good and is sized around it:
// the panel on top, then the button row, the memo and the status bar.
TBoardHighlight::TPanelPlace TBoardHighlight::TakeOverPanel(TPopupForm* popup) {
    TRadioPanel* panel = FRadioPanel;
    if (!panel) {
        popup->SetWidth(MinPopupWidth);
        popup->SetHeight(DefaultMemoHeight + 64 + StatusHeight);
        return {DefaultMemoHeight, 0, 0};
    }
    const TPanelPlace place{panel->MemoHeight, panel->Left(), panel->Top()};
    popup->SetOnActivate(panel->OnActivate);
    popup->SetOnDeactivate(panel->OnDeactivate);
    panel->SetLeft(0);
    panel->SetTop(0);
    panel->SetVisible(true);
    popup->SetClientWidth(panel->Width());
    popup->SetClientHeight(panel->Height() + ButtonRow + place.memoHeight + StatusHeight);
    panel->SetParent(popup);
    panel->SetAnchors(panel->FinalAnchors());
    panel->SetInPopup();
    return place;
}

// The popup may grow, never shrink below its first size.
void TBoardHighlight::SizePopup(TPopupForm* popup) {
    popup->SetCaption(FPlainTitle);
    popup->SetWidth(std::max(MinPopupWidth, popup->Width()));
    popup->SetHeight(std::max(MinPopupHeight, popup->Height()));
    popup->Constraints()->SetMinWidth(popup->Width());
    popup->Constraints()->SetMinHeight(popup->Height());
    popup->SetTag(int(FHighlightType));
    popup->SetPosition(poDesigned);
}

// With a panel, the popup keeps the offset the panel had from the board
// image's designed place. The parent's client coordinates are taken as
// screen coordinates as they stand.
void TBoardHighlight::PlacePopup(TPopupForm* popup, const TPanelPlace& place) {
    int ox = 0, oy = 0;
    if (ParentIsBoardImage()) {
        auto* board = static_cast<TBoardImage*>(Parent());
        ox = board->HomeLeft() - place.designLeft;
        oy = board->HomeTop() - place.designTop;
    }
    if (!FRadioPanel && Parent()) {
        ox = 0;
        oy = -(Parent()->Height() + 38);
    }
    if (Parent())
        popup->SetBounds(Parent()->Left() - ox, Parent()->Top() - oy, popup->Width(),
                         popup->Height());
}

TRect TBoardHighlight::PopupBounds() const {
    TList<TBoardHighlight*> members = GroupMembers();
    if (members.isEmpty())
        members.append(const_cast<TBoardHighlight*>(this));
    for (const TBoardHighlight* member : members)
        if (member->FPopup)
            return Rect(member->FPopup->Left(), member->FPopup->Top(),
                        member->FPopup->Left() + member->FPopup->Width(),
                        member->FPopup->Top() + member->FPopup->Height());
    // As TakeOverPanel, SizePopup, PlacePopup and KeepOnScreen will do it.
    const TRadioPanel* panel = FRadioPanel;
    int width = panel ? panel->Width() : MinPopupWidth;
    int height = panel ? panel->Height() + ButtonRow + panel->MemoHeight + StatusHeight
                       : DefaultMemoHeight + 64;
    if (const TCustomForm* main = Application->MainForm()) {
        width += main->Width() - main->ClientWidth();
        height += main->Height() - main->ClientHeight();
    }
    width = std::max(MinPopupWidth, width);
    height = std::max(MinPopupHeight, height);
    int left = 0, top = 0;
    if (const TWinControl* parent = Parent()) {
        int ox = 0, oy = 0;
        if (ParentIsBoardImage() && panel) {
            const auto* board = static_cast<const TBoardImage*>(parent);
            ox = board->HomeLeft() - panel->Left();
            oy = board->HomeTop() - panel->Top();
        } else if (!panel) {
            oy = -(parent->Height() + 38);
        }
        left = std::clamp(parent->Left() - ox, 0, std::max(0, Screen->Width() - width));
        top = std::clamp(parent->Top() - oy, 0, std::max(0, Screen->Height() - height));
    }
    return Rect(left, top, left + width, top + height);
}

// The status bar, the Previous, Next and Done buttons and the status memo
// with the panel's text; answers the Done button.
TButton* TBoardHighlight::AddPopupControls(TPopupForm* popup, int memoHeight) {
    const int CW = popup->ClientWidth(), CH = popup->ClientHeight();
    auto* status = new TStatusBar(popup);
    status->SetName("PopupStatus");
    status->SetAlign(alNone);
    status->SetBounds(0, CH - StatusHeight, CW, StatusHeight);
    status->SetAnchors(TAnchors(akLeft) | akRight | akBottom);
    status->AddPanel()->Bevel = pbNone;
    status->SetParent(popup);
    popup->PopupStatus = status;

    auto makeButton = [&](const char* name, const char* caption, int left, TAnchors anchors,
                          void (TBoardHighlight::*handler)(TObject*)) {
        auto* button = new TButton(popup);
        button->SetName(name);
        button->SetBounds(left, CH - 44, ButtonWidth, ButtonHeight);
        button->SetAnchors(anchors);
        button->SetCaption(caption);
        button->SetOnClick(TNotifyEvent(this, handler));
        button->SetParent(popup);
        return button;
    };
    makeButton("PreviousButton", Tr("HighlightPopup", "Previous"), 6, TAnchors(akLeft) | akBottom,
               &TBoardHighlight::PreviousButtonClick);
    makeButton("NextButton", Tr("HighlightPopup", "Next"), (CW - ButtonWidth) / 2,
               TAnchors(akBottom), &TBoardHighlight::NextButtonClick);
    TButton* done = makeButton("DoneButton", Tr("HighlightPopup", "Done"), CW - 64,
                               TAnchors(akRight) | akBottom, &TBoardHighlight::DoneButtonClick);

    auto* memo = new TMemo(popup);
    memo->SetName("StatusMemo");
    memo->SetBounds(6, done->Top() - 6 - memoHeight, CW - 12, memoHeight);
    memo->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(popup);
    memo->Lines()->Clear();
    if (FRadioPanel)
        memo->SetLines(FRadioPanel->Lines());
    return done;
}

// The popup's outer rectangle, frame included, stays on the screen.
void TBoardHighlight::KeepOnScreen(TPopupForm* popup) {
    if (popup->Left() < 0)
        popup->SetLeft(0);
    else if (popup->Left() + popup->Width() > Screen->Width())
        popup->SetLeft(Screen->Width() - popup->Width());
    if (popup->Top() < 0)
        popup->SetTop(0);
    else if (popup->Top() + popup->Height() > Screen->Height())
        popup->SetTop(Screen->Height() - popup->Height());
}

// Activation of the popup shows the whole group in its bright look and
// moves the group to the end of the child list, so it is drawn over the
// other highlights. A member moved to the end is out of the rest of the walk.
void TBoardHighlight::SetPopupActive(bool value, bool wholeGroup) {
    FPopupActive = value;
    BringToFront();
    Invalidate();
    if (!wholeGroup || !ParentIsBoardImage())
        return;
    TWinControl* parent = Parent();
    int i = 0;
    int n = parent->ControlCount();
    while (i < n) {
        TControl* c = parent->Controls(i);
        if (c != this && IsGroupMember(c)) {
            static_cast<TBoardHighlight*>(c)->SetPopupActive(value, false);
            --n;
        } else {
            ++i;
        }
    }
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&) {
    CheckMenuEntry(false);
    if (FPopup)
        FPopup->FCloseOnLeave = false;
    Unlight();
    for (TBoardHighlight* member : GroupMembers())
        member->Unlight();
}

void TBoardHighlight::Unlight() {
    FLit = false;
    Invalidate();
}

void TBoardHighlight::DoneButtonClick(TObject*) {
    if (FPopup)
        FPopup->Close();
}
