// Every highlight group has an entry in the main menu, checked while its
// popup is pinned; Previous and Next walk through the entries.

#include "BoardHighlight.h"
#include "PopupForm.h"
#include "vcl/Menus.h"
#include "vcl/core/Translate.h"

namespace {

struct MenuKind {
    const char* caption;
    const char* stem;
    TList<String> before; // the captions a new top-level menu goes in front of
};

MenuKind KindOf(THighlightType type) {
    switch (type) {
    case htCalibration:
        return {Tr("TMainForm", "&Calibration"),
                "Calibration",
                {String(Tr("TMainForm", "&Options")), String(Tr("TMainForm", "&Help"))}};
    case htOptions:
        return {Tr("TMainForm", "&Options"), "Options", {String(Tr("TMainForm", "&Help"))}};
    case htSettings:
    default:
        return {Tr("TMainForm", "&Settings"),
                "Settings",
                {String(Tr("TMainForm", "&Calibration")), String(Tr("TMainForm", "&Options")),
                 String(Tr("TMainForm", "&Help"))}};
    }
}

// The stem followed by the smallest number the owner has no component for.
// A title without any letter gives no stem; its entries are named after
// what they are instead of by a number alone, which is no valid name.
String FreeName(TComponent* owner, String stem) {
    if (stem.isEmpty())
        stem = String("MenuEntry");
    for (int n = 1;; ++n) {
        const String name = stem + IntToStr(n);
        if (!owner->FindComponent(name))
            return name;
    }
}

} // namespace

String MenuCaptionOf(THighlightType type) {
    return String(KindOf(type).caption);
}

void TBoardHighlight::AddMenuEntry() {
    if (!FBoardMenu)
        return;
    const MenuKind kind = KindOf(FHighlightType);
    const String caption = String(kind.caption);
    TMenuItem* bar = FBoardMenu->Items();
    TComponent* owner = FBoardMenu->Owner() ? FBoardMenu->Owner() : FBoardMenu;

    auto addEntry = [&](TMenuItem* menu) {
        auto* entry = new TMenuItem(owner);
        entry->SetCaption(FTitle);
        entry->SetName(FreeName(owner, FTitleIdent));
        entry->SetOnClick(TNotifyEvent(this, &TBoardHighlight::MenuItemClick));
        menu->Add(entry);
    };

    const int count = bar->Count();
    for (int i = 0; i < count; ++i) {
        TMenuItem* menu = bar->Items(i);
        if (menu->Caption() != caption)
            continue;
        if (!EntryIn(menu) && !FTitle.isEmpty())
            addEntry(menu);
        return;
    }

    auto* menu = new TMenuItem(owner);
    menu->SetCaption(caption);
    menu->SetName(FreeName(owner, String(kind.stem)));
    int index = bar->Count();
    for (int i = 0; i < bar->Count(); ++i) {
        if (kind.before.contains(bar->Items(i)->Caption())) {
            index = i;
            break;
        }
    }
    bar->Insert(index, menu);
    if (!FTitle.isEmpty())
        addEntry(menu);
}

// The group's entry: the first entry captioned with the title under a
// top-level menu of the type's caption.
TMenuItem* TBoardHighlight::FindMenuEntry() const {
    if (!FBoardMenu)
        return nullptr;
    const String caption = String(KindOf(FHighlightType).caption);
    TMenuItem* bar = FBoardMenu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* menu = bar->Items(i);
        if (menu->Caption() != caption)
            continue;
        if (TMenuItem* entry = EntryIn(menu))
            return entry;
    }
    return nullptr;
}

int TBoardHighlight::MenuPlace() const {
    const TMenuItem* entry = FindMenuEntry();
    return entry ? entry->Parent()->IndexOf(entry) : -1;
}

// The entry of a menu captioned with the title, exactly as it is written.
TMenuItem* TBoardHighlight::EntryIn(TMenuItem* menu) const {
    for (int j = 0; j < menu->Count(); ++j) {
        if (menu->Items(j)->Caption() == FTitle)
            return menu->Items(j);
    }
    return nullptr;
}

void TBoardHighlight::CheckMenuEntry(bool value) {
    if (TMenuItem* entry = FindMenuEntry())
        entry->SetChecked(value);
}

// A checked entry closes its group's popup; anything else opens and pins
// it, as pointing at the highlight and clicking it would.
void TBoardHighlight::MenuItemClick(TObject* Sender) {
    auto* item = IsExactly<TMenuItem>(Sender) ? static_cast<TMenuItem*>(Sender) : nullptr;
    if (item && item->Checked()) {
        if (FPopup) {
            FPopup->Close();
        } else if (ParentIsBoardImage()) {
            for (TBoardHighlight* member : GroupMembers()) {
                if (member->FPopup)
                    member->MenuItemClick(Sender);
            }
        }
        return;
    }
    Perform(CM_MOUSEENTER, 0, 0);
    PinGroup();
    Perform(CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::PreviousButtonClick(TObject*) {
    StepMenu(-1);
}

void TBoardHighlight::NextButtonClick(TObject*) {
    StepMenu(+1);
}

// Closes this popup and opens the neighbouring entry's, with wrap-around.
// Entries without a handler (a menu of the stored layout may have them) are
// passed over; the group's own entry always has one.
void TBoardHighlight::StepMenu(int direction) {
    TMenuItem* entry = FindMenuEntry();
    if (!entry)
        return;
    TMenuItem* menu = entry->Parent();
    const int n = menu->Count();
    int target = menu->IndexOf(entry);
    for (int step = 0; step < n; ++step) {
        target = (target + direction + n) % n;
        if (menu->Items(target)->OnClick())
            break;
    }
    if (FPopup)
        FPopup->Close();
    const TNotifyEvent handler = menu->Items(target)->OnClick();
    if (handler)
        handler(this);
}
