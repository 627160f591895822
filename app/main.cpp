// The program's entry: the application object, its title, the five windows in their order,
// and the message loop, which first shows the main window.
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "ui/Unit1.h"

#include <QApplication>

namespace {

// The windows place themselves (drags, the mini window's corner), which only X11 allows: on a
// Wayland session the program runs through XWayland unless the user chose a platform.
void PreferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

int main(int argc, char** argv) {
    PreferX11();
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
