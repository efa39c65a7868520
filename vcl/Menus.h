#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"

#include <memory>

class QAction;
class QMenu;
class QWidget;

// A menu entry. Items with entries of their own open a submenu; top-level
// items are the menus of the menu bar.
class TMenuItem : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int ShortCut READ ShortCut WRITE SetShortCut)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    Q_INVOKABLE explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    String Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // A key that chooses the item from every window of the program, shown
    // beside its caption: a virtual-key code in the low byte, with
    // scShift, scCtrl and scAlt added for the modifiers.
    int ShortCut() const { return FShortCut; }
    void SetShortCut(int value);
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }

    int Count() const { return FItems.size(); }
    TMenuItem* Items(int index) const { return FItems.at(index); }
    int IndexOf(const TMenuItem* item) const {
        return FItems.indexOf(const_cast<TMenuItem*>(item));
    }
    TMenuItem* Parent() const { return FParentItem; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);

    virtual void Click();

    // The toolkit side: the action shown for this item, and the widget that
    // shows its entries (a menu bar for the root of a main menu).
    QAction* Action();
    void AttachContainer(QWidget* container);

private:
    void EnsureSubMenu();
    void SyncAction();
    void PlaceAction(TMenuItem* child, int index);

    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    int FShortCut = 0;
    TNotifyEvent FOnClick;
    QList<TMenuItem*> FItems;
    TMenuItem* FParentItem = nullptr;
    std::unique_ptr<QAction> FAction;
    std::unique_ptr<QMenu> FSubMenu;
    QWidget* FContainer = nullptr;
};

constexpr int scShift = 0x2000;
constexpr int scCtrl = 0x4000;
constexpr int scAlt = 0x8000;

class TMainMenu : public TComponent {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMainMenu(TComponent* AOwner);
    TMenuItem* Items() const { return FItems; }
    // Shows the menu in a window's menu bar.
    void AttachTo(QWidget* menuBar);

private:
    TMenuItem* FItems;
};
