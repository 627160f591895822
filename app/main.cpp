// The program's entry: the application object, its title, the five windows in their order,
// and the message loop, which first shows the main window.
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Application->Title = "YarvikMP";
    QApplication::setApplicationName("YarvikMP");
    CreateForms();
    Form1->Show();
    const int code = Application->Run();
    DestroyForms();
    return code;
}
