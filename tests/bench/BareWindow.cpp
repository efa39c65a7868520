// The floor for start-up: the smallest Qt Widgets program that shows what
// tavlen-settings shows first, a maximised white "Setup" window with its
// three menus and the card photograph in the middle. startup_vs_bare.sh
// times both side by side; with QT_SCALE_FACTOR set, both at that scale.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Setup"));
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Settings"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* photo = new QLabel;
    // On a high-resolution screen, the 2x photograph at the screen's pixels,
    // as tavlen-settings shows it.
    if (window.devicePixelRatioF() > 1.0) {
        QPixmap dense(QStringLiteral(":/template/CardPhoto@2x.jpg"));
        dense.setDevicePixelRatio(2.0);
        photo->setPixmap(dense);
    } else {
        photo->setPixmap(QPixmap(QStringLiteral(":/template/CardPhoto.jpg")));
    }
    photo->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(photo);
    window.showMaximized();
    return app.exec();
}
