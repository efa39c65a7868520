#include "ControlWidget.h"

#include "Accessibility.h"
#include "Application.h"
#include "Forms.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TControlWidget::TControlWidget(TWinControl* control, QWidget* parent)
    : QWidget(parent), FControl(control) {
    // The buffer covers the whole widget, so the toolkit need not erase it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on a panel or on a form's background leaves the focus where it
    // is; only controls with a tab stop take it, and the program can still
    // give it to any control in code.
    setFocusPolicy(control->TabStop() ? Qt::StrongFocus : Qt::NoFocus);
    setMouseTracking(true);
    Application->RegisterWidget(this, control);
    InstallAccessibility();
}

void TControlWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    FControl->HandlePaint(painter, event->rect());
    Application->WindowPainted(FControl);
}

void TControlWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    Application->Guard(FControl, [&] { FControl->HandleMousePress(p.x(), p.y()); });
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    Application->Guard(FControl, [&] { FControl->HandleMouseRelease(p.x(), p.y()); });
}

TFormWindow::TFormWindow(TCustomForm* form, QWidget* parent) : QMainWindow(parent), FForm(form) {
    FClient = new TControlWidget(form, this);
    setCentralWidget(FClient);
    Application->RegisterWidget(this, form);
}

void TFormWindow::closeEvent(QCloseEvent* event) {
    // The form decides: it hides, frees or ends the program itself.
    event->ignore();
    Application->Guard(FForm, [this] { FForm->Close(); });
}

void TFormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        Application->Guard(FForm, [this] { FForm->WindowActivationChanged(isActiveWindow()); });
    else if (event->type() == QEvent::WindowStateChange)
        FForm->WindowGeometryChanged();
}

void TFormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FForm->WindowGeometryChanged();
    Application->MouseMayHaveChanged();
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Application->Guard(FForm, [this] { FForm->WindowGeometryChanged(); });
    Application->MouseMayHaveChanged();
}

void TFormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FForm->WindowGeometryChanged();
    Application->MouseMayHaveChanged();
}

void TFormWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    Application->MouseMayHaveChanged();
}

// Keys that no control used: Enter and Esc go to the form's default and
// cancel buttons, as in a dialog.
void TFormWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & ~(Qt::KeypadModifier)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        bool used = false;
        Application->Guard(FForm, [&] { used = FForm->DialogKey(key == Qt::Key_Escape); });
        if (used) {
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}
