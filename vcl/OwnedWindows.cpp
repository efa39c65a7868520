#include "OwnedWindows.h"

#include "Forms.h"
#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The forms put away, bottom to top, and whether they are.
struct PutAway {
    bool active = false;
    QList<QPointer<TCustomForm>> forms;
};

PutAway& State() {
    static PutAway state;
    return state;
}

// Maps the window without asking the window manager to give it the
// keyboard (a user time of 0). The toolkit reads the widget's attribute
// only when it makes the native window, so the window's own setting is
// the one that counts for a window made already.
void ShowWithoutActivating(QWidget* widget, bool quiet) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    if (QWindow* window = widget->windowHandle())
        window->setProperty("_q_showWithoutActivating", quiet);
}

} // namespace

void PutAwayOwnedWindows(const TCustomForm* main) {
    PutAway& state = State();
    if (state.active)
        return;
    state.active = true;
    QList<TCustomForm*> shown;
    QList<QWidget*> windows;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form != main && form->Showing()) {
            shown.append(form);
            windows.append(form->Handle());
        }
    }
    const QList<int> places = StackingPlaces(windows);
    QList<qsizetype> order(shown.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return places[a] < places[b]; });
    for (const qsizetype i : order) {
        state.forms.append(shown[i]);
        // The form stays open: only its window goes.
        windows[i]->hide();
    }
}

void BringBackOwnedWindows() {
    PutAway& state = State();
    if (!state.active)
        return;
    state.active = false;
    const QList<QPointer<TCustomForm>> forms = std::exchange(state.forms, {});
    for (const QPointer<TCustomForm>& form : forms) {
        // Closed or freed meanwhile: it stays away.
        if (!form || !form->Visible())
            continue;
        QWidget* window = form->Handle();
        ShowWithoutActivating(window, true);
        form->ComeBack();
        window->raise();
        ShowWithoutActivating(window, false);
    }
}

bool OwnedWindowsPutAway() {
    return State().active;
}

void WaitForTheMainWindow(TCustomForm* form) {
    PutAway& state = State();
    if (!state.forms.contains(form))
        state.forms.append(form);
}
