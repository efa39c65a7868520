#include "Application.h"

#include "ControlWidget.h"
#include "Controls.h"
#include "Forms.h"
#include "WindowFrames.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

// Which control the user is at: the registry of the controls' widgets, the
// control under the mouse, and the focus moving between controls.

void TApplication::RegisterWidget(QWidget* widget, TWinControl* control) {
    FWidgets.insert(widget, control);
    QObject::connect(widget, &QObject::destroyed, this,
                     [this, widget] { FWidgets.remove(widget); });
}

TWinControl* TApplication::FindControl(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = FWidgets.constFind(w);
        if (it != FWidgets.constEnd() && *it)
            return *it;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

namespace {

// The form whose window (frame and caption included) is under a screen
// point, topmost first: windows that stay on top stand over the others,
// and the active one over the rest.
TCustomForm* FormAt(const QPoint& pos) {
    TCustomForm* best = nullptr;
    int bestRank = -1;
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TCustomForm* form = Screen->Forms(i);
        if (!form->Showing() || !OuterGeometry(form->Window()).contains(pos))
            continue;
        const int rank = (form->FormStyle() == fsStayOnTop ? 2 : 0) + (form->Active() ? 1 : 0);
        if (rank > bestRank) {
            best = form;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

// The frame and the caption of a window belong to its form, as its client
// area does: while the pointer is on them, the form is the control under
// the mouse.
TControl* TApplication::ControlAtCursor(bool& onFrame) const {
    onFrame = false;
    const QPoint pos = QCursor::pos();
    // A dropped-down menu or list is over every form: nothing of the
    // program's controls is under the mouse then.
    if (QWidget* top = QApplication::widgetAt(pos); top && !FindControl(top))
        return nullptr;
    TCustomForm* form = FormAt(pos);
    if (!form)
        return nullptr;
    QWidget* window = form->Window();
    if (!window->geometry().contains(pos)) {
        onFrame = true;
        return form;
    }
    QWidget* widget = window->childAt(window->mapFromGlobal(pos));
    TWinControl* win = FindControl(widget ? widget : window);
    if (!win)
        return form;
    const QPoint local = win->ClientHandle()->mapFromGlobal(pos);
    TControl* child = win->ControlAtPos(Point(local.x(), local.y()), true);
    return child ? child : win;
}

void TApplication::CheckMouseControl() {
    bool onFrame = false;
    TControl* target = ControlAtCursor(onFrame);
    // No event tells the program that the pointer left a frame for the
    // desktop, so while it is on one, the layer looks again shortly.
    if (onFrame)
        FFramePoll.start();
    else
        FFramePoll.stop();
    if (target == FMouseControl)
        return;
    QPointer<TControl> old = FMouseControl;
    QPointer<TControl> now = target;
    FMouseControl = target;
    if (old)
        Guard(old, [&] { old->Perform(CM_MOUSELEAVE, 0, 0); });
    if (now)
        Guard(now, [&] { now->Perform(CM_MOUSEENTER, 0, 0); });
}

namespace {

// The windowed controls from a widget out to its form, innermost first.
QList<QPointer<TWinControl>> ControlChain(const TApplication* app, QWidget* widget) {
    QList<QPointer<TWinControl>> chain;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        TWinControl* c = app->FindControl(w);
        if (c && qobject_cast<TCustomForm*>(c))
            break;
        if (c && (chain.isEmpty() || chain.last() != c))
            chain.append(c);
        if (w->isWindow())
            break;
    }
    return chain;
}

QHash<TCustomForm*, QPointer<QWidget>> LastFocus;

} // namespace

// Each form remembers where its focus was, so switching windows and coming
// back is not an enter; moving inside a form raises OnExit and OnEnter for
// the controls left and entered, outermost enter first.
void TApplication::FocusChanged(QWidget*, QWidget* now) {
    if (!now)
        return;
    TWinControl* owner = FindControl(now);
    TCustomForm* form = owner ? owner->ParentForm() : nullptr;
    if (!form)
        return;
    QPointer<QWidget>& last = LastFocus[form];
    if (last == now)
        return;
    const auto before = ControlChain(this, last);
    const auto after = ControlChain(this, now);
    last = now;
    for (const auto& c : before) {
        if (c && !after.contains(c))
            Guard(c, [&] { c->DoExit(); });
    }
    for (int i = after.size() - 1; i >= 0; --i) {
        const auto& c = after[i];
        if (c && !before.contains(c))
            Guard(c, [&] { c->DoEnter(); });
    }
}
