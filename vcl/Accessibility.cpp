/*
 * Gives assistive technology a view of controls through Qt's accessibility interfaces, including
 * controls that have no widget of their own. Once installed, the factory answers Qt's queries with
 * one of two interfaces: one for a control's widget, which appends the visible windowless controls
 * to the toolkit's children, and one for a windowless control. Parent and child queries then lead
 * from one kind to the other. Answers are mostly read from the control at the time of the call.
 * Each windowless interface registers itself in a shared table, through which a later change
 * notice finds it and raises events for what differs.
 */
#include "Accessibility.h"

#include "ControlWidget.h"
#include "WinControl.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A role not listed here falls through to static text, so a new TAccessibleRole needs its own case
// to be announced as something else.
QAccessible::Role ToolkitRole(TAccessibleRole role) {
    switch (role) {
    case arButton:
        return QAccessible::Button;
    case arCheckBox:
        return QAccessible::CheckBox;
    case arPanel:
        return QAccessible::Grouping;
    case arGraphic:
        return QAccessible::Graphic;
    case arStaticText:
    default:
        return QAccessible::StaticText;
    }
}

// Null gives false, so callers can pass the result of a failed cast straight in.
bool IsWindowless(const TControl* control) {
    return control && !qobject_cast<const TWinControl*>(control);
}

// The visible windowless children of a control, in child-list order
// (back to front, as they are painted).
QList<TControl*> WindowlessChildren(const TWinControl* control) {
    QList<TControl*> children;
    for (int i = 0; i < control->ControlCount(); ++i) {
        TControl* child = control->Controls(i);
        if (IsWindowless(child) && child->Visible())
            children.append(child);
    }
    return children;
}

class TWindowlessAccessible;

// The windowless controls that assistive technology has asked about; only
// those have anything to be told when they change.
QHash<const TControl*, TWindowlessAccessible*>& Known() {
    static QHash<const TControl*, TWindowlessAccessible*> known;
    return known;
}

// A windowless control: no children of its own; its place on screen is
// worked out through its parents, as its painting is.
class TWindowlessAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    // The name and checked state read here are the baseline for Notify; a change made before the
    // interface exists raises no event.
    explicit TWindowlessAccessible(TControl* control)
        : QAccessibleObject(control), FName(control->AccessibleName()),
          FChecked(control->AccessibleChecked()), FControl(control) {
        Known().insert(control, this);
    }
    ~TWindowlessAccessible() override { Known().remove(FControl); }

    // The static cast holds because the constructor accepts only a TControl. The base class tracks
    // its object weakly, so this turns null once the control is destroyed, and callers must test
    // it.
    TControl* Control() const { return static_cast<TControl*>(object()); }

    QWindow* window() const override {
        QWidget* widget = ParentWidget();
        return widget ? widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        QWidget* widget = ParentWidget();
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        TControl* control = Control();
        if (!control)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return control->AccessibleName();
        case QAccessible::Description:
            return control->AccessibleDescription();
        case QAccessible::Value:
            return control->AccessibleValue();
        default:
            return QString();
        }
    }
    QAccessible::Role role() const override {
        TControl* control = Control();
        return control ? ToolkitRole(control->AccessibleRole()) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        TControl* control = Control();
        // With the control gone nothing more can be asked of it, so the state is reported as
        // invisible and returned early.
        if (!control) {
            s.invisible = true;
            return s;
        }
        if (!control->Showing()) {
            s.invisible = true;
            s.offscreen = true;
        }
        s.disabled = !control->Enabled();
        s.checkable = control->AccessibleCheckable();
        // A control that is not checkable never reports checked, whatever AccessibleChecked
        // answers.
        s.checked = s.checkable && control->AccessibleChecked();
        return s;
    }
    QRect rect() const override {
        TControl* control = Control();
        if (!control || !ParentWidget())
            return QRect();
        // Through the parent widget, so a window frame and the menu bar of a
        // form are accounted for as the toolkit places them.
        const QPoint origin = ParentWidget()->mapToGlobal(QPoint(control->Left(), control->Top()));
        // For a parent widget whose origin is at (300, 200) on screen, a control with Left 10 and
        // Top 20 gets its origin at (310, 220).
        return QRect(origin, QSize(control->Width(), control->Height()));
    }

    // Qt finds the action methods only through this cast; without it the control would offer no
    // press.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override {
        TControl* control = Control();
        if (control && control->AccessiblePressable())
            return {pressAction()};
        return {};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // The press runs from the event loop, not inside the call from the
    // screen reader: a click may open a window, and the caller is waiting
    // for its answer meanwhile.
    void doAction(const QString& name) override {
        if (name != pressAction())
            return;
        QPointer<TControl> control = Control();
        if (!control || !control->AccessiblePressable())
            return;
        // The control is also the timer's context object, so destroying it before the event loop
        // gets there cancels the press.
        QTimer::singleShot(0, control.data(), [control] {
            if (control)
                control->AccessiblePress();
        });
    }

    // Compares with what assistive technology was last told, and tells it
    // what changed.
    void Notify() {
        TControl* control = Control();
        if (!control)
            return;
        const QString name = control->AccessibleName();
        if (name != FName) {
            // Stored before the event goes out, so a nested call to Notify finds no difference and
            // does not announce the same name again.
            FName = name;
            QAccessibleEvent event(control, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        const bool checked = control->AccessibleChecked();
        if (checked != FChecked) {
            FChecked = checked;
            QAccessible::State changes;
            // This marks which state bit changed, not its new value; a listener reads the value
            // from state().
            changes.checked = true;
            QAccessibleStateChangeEvent event(control, changes);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    // The widget that paints the control: its parent's client window.
    QWidget* ParentWidget() const {
        TControl* control = Control();
        TWinControl* parent = control ? control->Parent() : nullptr;
        // A parent without a handle has no widget to ask for. The null returned here makes
        // window() and parent() null and rect() empty.
        if (!parent || !parent->HandleAllocated())
            return nullptr;
        return parent->ClientHandle();
    }

    QString FName;
    bool FChecked;
    // The key in Known(), kept for removal after the control is gone.
    const TControl* FControl;
};

// A windowed control's widget: its toolkit children first, then the
// windowless controls it paints.
class TControlWidgetAccessible : public QAccessibleWidget {
public:
    // The role is fixed at construction, while the name and description are read afresh in text().
    TControlWidgetAccessible(TControlWidget* widget, TWinControl* control)
        : QAccessibleWidget(widget, ToolkitRole(control->AccessibleRole())), FControl(control) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + Windowless().size();
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<TControl*> children = Windowless();
        // With 2 toolkit children and 3 windowless ones, index 3 becomes 1 here and picks the
        // second windowless control. indexOfChild must keep the same numbering.
        index -= widgets;
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        auto* control = qobject_cast<TControl*>(child->object());
        if (IsWindowless(control)) {
            // The list holds visible controls only, so a hidden windowless child yields -1, in
            // step with childCount and child.
            const int i = Windowless().indexOf(control);
            return i < 0 ? -1 : QAccessibleWidget::childCount() + i;
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QList<TControl*> children = Windowless();
        // The list runs back to front, so walking it in reverse lets the topmost of overlapping
        // controls win.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return QAccessibleWidget::childAt(x, y);
    }
    QString text(QAccessible::Text t) const override {
        // An empty name or description from the control is returned as it is; the toolkit's text
        // serves only for other kinds of text or once the control is gone.
        if (FControl) {
            if (t == QAccessible::Name)
                return FControl->AccessibleName();
            if (t == QAccessible::Description)
                return FControl->AccessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }

private:
    // Built anew on each call, so showing or hiding a control shifts the indexes after it.
    QList<TControl*> Windowless() const {
        return FControl ? WindowlessChildren(FControl) : QList<TControl*>();
    }

    QPointer<TWinControl> FControl;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* widget = dynamic_cast<TControlWidget*>(object)) {
        if (TWinControl* control = widget->Control())
            return new TControlWidgetAccessible(widget, control);
        // A null result leaves the object to Qt's other factories.
        return nullptr;
    }
    auto* control = qobject_cast<TControl*>(object);
    // A windowed control gets no interface of its own, since its widget stands for it.
    if (IsWindowless(control))
        return new TWindowlessAccessible(control);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void AccessibleControlChanged(TControl* control) {
    // The pointer serves only as a lookup key here, and value() gives null for an unknown control
    // without adding an entry.
    if (TWindowlessAccessible* iface = Known().value(control))
        iface->Notify();
}
