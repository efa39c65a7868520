#include "Menus.h"

#include "vcl/core/Guard.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// The key sequence of a short-cut value; none for a key this layer does not
// name (letters, digits, function keys, Insert and Delete are named).
QKeySequence KeySequenceOf(int shortCut) {
    const int vk = shortCut & 0xFF;
    int key = 0;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = vk;                      // the toolkit's codes for these are their characters
    else if (vk >= 0x70 && vk <= 0x87) // F1 to F24
        key = Qt::Key_F1 + (vk - 0x70);
    else if (vk == 0x2D)
        key = Qt::Key_Insert;
    else if (vk == 0x2E)
        key = Qt::Key_Delete;
    if (key == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut & scShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & scAlt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

} // namespace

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

void TMenuItem::SetShortCut(int value) {
    if (value == FShortCut)
        return;
    FShortCut = value;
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
            Guard(this, [this] { Click(); });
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
    // The key works wherever the focus is in the program, as long as no
    // modal window is up.
    action->setShortcut(KeySequenceOf(FShortCut));
    action->setShortcutContext(Qt::ApplicationShortcut);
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
