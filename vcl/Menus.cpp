#include "Menus.h"

#include "Application.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    BeginDestroy();
    if (FParentItem)
        FParentItem->Remove(this);
    for (TMenuItem* child : FItems)
        child->FParentItem = nullptr;
    FItems.clear();
}

void TMenuItem::SetCaption(const String& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    SyncAction();
}

void TMenuItem::SetChecked(bool value) {
    if (value == FChecked)
        return;
    FChecked = value;
    SyncAction();
}

void TMenuItem::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    SyncAction();
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(FItems.size(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this)
        return;
    if (item->FParentItem)
        throw EComponentError(QStringLiteral("Menu inserted twice"));
    if (index < 0 || index > FItems.size())
        throw EComponentError(QStringLiteral("Menu index out of range"));
    FItems.insert(index, item);
    item->FParentItem = this;
    if (!FContainer && FParentItem)
        EnsureSubMenu();
    PlaceAction(item, index);
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = FItems.indexOf(item);
    if (index < 0)
        return;
    FItems.removeAt(index);
    item->FParentItem = nullptr;
    if (FContainer && item->FAction)
        FContainer->removeAction(item->Action());
}

void TMenuItem::Click() {
    if (FOnClick)
        FOnClick(this);
}

QAction* TMenuItem::Action() {
    if (FSubMenu)
        return FSubMenu->menuAction();
    if (!FAction) {
        FAction = std::make_unique<QAction>();
        QObject::connect(FAction.get(), &QAction::triggered, FAction.get(), [this] {
            // The toolkit toggles a checkable action by itself; the item's own
            // state is the one that counts.
            SyncAction();
            Application->Guard(this, [this] { Click(); });
        });
        SyncAction();
    }
    return FAction.get();
}

void TMenuItem::SyncAction() {
    QAction* action = FSubMenu ? FSubMenu->menuAction() : FAction.get();
    if (!action)
        return;
    action->setText(FCaption);
    action->setEnabled(FEnabled);
    action->setCheckable(FChecked);
    action->setChecked(FChecked);
}

// An item that gains its first entry becomes a submenu; if its plain action
// is already shown somewhere, the submenu takes its place there.
void TMenuItem::EnsureSubMenu() {
    if (FSubMenu)
        return;
    FSubMenu = std::make_unique<QMenu>();
    FContainer = FSubMenu.get();
    SyncAction();
    if (FParentItem && FParentItem->FContainer && FAction) {
        FParentItem->FContainer->insertAction(FAction.get(), FSubMenu->menuAction());
        FParentItem->FContainer->removeAction(FAction.get());
    }
    for (int i = 0; i < FItems.size(); ++i)
        PlaceAction(FItems[i], i);
}

void TMenuItem::PlaceAction(TMenuItem* child, int index) {
    if (!FContainer)
        return;
    // Top-level items always open a menu, even while they have no entries.
    if (!FParentItem)
        child->EnsureSubMenu();
    QAction* before = index + 1 < FItems.size() ? FItems[index + 1]->Action() : nullptr;
    if (before && !FContainer->actions().contains(before))
        before = nullptr;
    FContainer->insertAction(before, child->Action());
}

void TMenuItem::AttachContainer(QWidget* container) {
    if (FContainer == container)
        return;
    if (FContainer) {
        for (TMenuItem* child : FItems)
            FContainer->removeAction(child->Action());
    }
    FContainer = container;
    for (int i = 0; i < FItems.size(); ++i)
        PlaceAction(FItems[i], i);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

void TMainMenu::AttachTo(QWidget* menuBar) {
    FItems->AttachContainer(menuBar);
}
