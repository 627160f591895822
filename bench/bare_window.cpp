// The floor for the start-up figure: a bare Qt Widgets program that maps one frameless window
// of the main window's size and runs the event loop. Built with the player's compiler flags.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(640, 480);
    window.show();
    return app.exec();
}
