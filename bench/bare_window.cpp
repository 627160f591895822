// The floors for the start-up figure: a bare Qt Widgets program that maps one frameless window
// of the main window's size and runs the event loop, and, started with "--label", the same
// window drawing one line of text in a label: the least that any window with text costs. Built
// with the player's compiler and link flags.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("YarvikMP"), &window);
        label->move(10, 10);
    }
    window.show();
    return app.exec();
}
