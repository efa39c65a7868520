#include "ControlWidget.h"

#include "Accessibility.h"
#include "Application.h"
#include "Forms.h"
#include "WindowManagerHints.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include <cmath>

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
    QImage target;
    QPoint origin;
    const bool direct = DirectTarget(target, origin);
    if (!direct || !FControl->PaintDirect(target, Point(origin.x(), origin.y()), event->region())) {
        QPainter painter(this);
        FControl->HandlePaint(painter, event->rect());
    }
    Application->WindowPainted(FControl);
}

// The window's own buffer, seen as 32-bit words without alpha, when this
// paint goes straight into it: one word per pixel at a whole-number device
// pixel ratio, and no painter at work on it. A window buffer with alpha holds the same words;
// the window is opaque, so the fourth byte is never shown. A grab into a
// pixmap, or a scaled screen, paints through the control's buffer instead.
bool TControlWidget::DirectTarget(QImage& target, QPoint& origin) const {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image || device->paintingActive())
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const qreal ratio = image->devicePixelRatio();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached())
        return false;
    // At a whole number of device pixels per layout pixel every layout pixel
    // of the widget starts on a device pixel, so the canvas can draw there
    // too; a fractional ratio goes through the buffer.
    if (ratio != 1.0 && (ratio != std::floor(ratio) || ratio > 4))
        return false;
    target = QImage(image->bits(), image->width(), image->height(), image->bytesPerLine(),
                    QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    origin = -offset;
    return true;
}

void TControlWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    Guard(FControl, [&] { FControl->HandleMousePress(p.x(), p.y()); });
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    Guard(FControl, [&] { FControl->HandleMouseRelease(p.x(), p.y()); });
}

TFormWindow::TFormWindow(TCustomForm* form, QWidget* parent) : QMainWindow(parent), FForm(form) {
    FClient = new TControlWidget(form, this);
    setCentralWidget(FClient);
    Application->RegisterWidget(this, form);
}

void TFormWindow::closeEvent(QCloseEvent* event) {
    // The form decides: it hides, frees or ends the program itself.
    event->ignore();
    Guard(FForm, [this] { FForm->Close(); });
}

void TFormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        Guard(FForm, [this] { FForm->WindowActivationChanged(isActiveWindow()); });
    else if (event->type() == QEvent::WindowStateChange) {
        FForm->WindowGeometryChanged();
        const bool wasMinimized =
            static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        if (isMinimized()) {
            Guard(FForm, [this] { FForm->WindowMinimized(); });
            return;
        }
        // Restored, perhaps straight to maximised.
        if (wasMinimized)
            Guard(FForm, [this] { FForm->WindowRestored(); });
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            Guard(FForm, [this] { FForm->WindowMaximized(); });
    }
}

void TFormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FForm->WindowGeometryChanged();
    Application->MouseMayHaveChanged();
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Guard(FForm, [this] { FForm->WindowGeometryChanged(); });
    Application->MouseMayHaveChanged();
}

void TFormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Sent before the window is mapped: the hints go with the mapping.
    if (!event->spontaneous() && FForm != Application->MainForm())
        LeaveOutOfTaskbar(this);
    // The window's exposure is seen before the toolkit paints the frame.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this); // installing again changes nothing
    FForm->WindowGeometryChanged();
    Application->MouseMayHaveChanged();
}

void TFormWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    Application->MouseMayHaveChanged();
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle())
        Guard(FForm, [this] { FForm->PaintAheadOfFirstFrame(); });
    return QMainWindow::eventFilter(watched, event);
}

// Keys that no control used: Enter clicks the focused push button, as on
// the platform the forms follow; otherwise Enter and Esc go to the form's
// default and cancel buttons, as in a dialog. Alt and a letter open the main
// window's menu from every window of the program.
void TFormWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() == Qt::AltModifier && OpenMainMenu(key)) {
        event->accept();
        return;
    }
    if (event->modifiers() & ~(Qt::KeypadModifier)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button && button->isEnabled() && button->isVisible()) {
            event->accept();
            button->click();
            return;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        bool used = false;
        Guard(FForm, [&] { used = FForm->DialogKey(key == Qt::Key_Escape); });
        if (used) {
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// Opens the main window's menu whose underlined letter is the key, when this
// window is another one of the program; answers whether one opened. The
// main window's own menu bar answers its letters itself.
bool TFormWindow::OpenMainMenu(int key) {
    const bool letter =
        (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    TCustomForm* main = Application->MainForm();
    if (!letter || !main || main == FForm || !main->Showing() || !main->Menu())
        return false;
    QMenuBar* bar = main->Window()->menuBar();
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAction* action : bar->actions()) {
        if (action->isVisible() && action->isEnabled() &&
            QKeySequence::mnemonic(action->text()) == wanted) {
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
}
