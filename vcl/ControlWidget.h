#pragma once

// The toolkit side of windowed controls: the widget that paints a control
// (straight into the window's buffer where it can, else through a buffer of
// its own) and feeds it mouse input, and the top-level
// window of a form with its menu bar. Nothing outside vcl/ sees these.

#include <QImage>
#include <QMainWindow>
#include <QWidget>

class TWinControl;
class TCustomForm;

class TControlWidget : public QWidget {
public:
    TControlWidget(TWinControl* control, QWidget* parent);
    TWinControl* Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool DirectTarget(QImage& target, QPoint& origin) const;

    TWinControl* FControl;
};

class TFormWindow : public QMainWindow {
public:
    TFormWindow(TCustomForm* form, QWidget* parent);
    TControlWidget* Client() const { return FClient; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OpenMainMenu(int key);

    TCustomForm* FForm;
    TControlWidget* FClient;
};
