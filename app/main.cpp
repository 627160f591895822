// The program's entry: the application object, its title, the five windows in their order,
// and the message loop, which first shows the main window.
#include "app/Forms.h"
#include "app/MprisBinding.h"
#include "app/UsageText.h"
#include "app/WindowIcon.h"
#include "platform/files/ExecutablePath.h"
#include "platform/forms/Application.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/XdgFolders.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <cstdio>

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
    KeepProcessArguments(argc, argv);
    // --help and --version answer on the terminal before any window, bus or registration.
    if (const auto answer =
            TerminalAnswer(ProcessArguments(), ExecutableFolder(), XdgDataHome(), IsExistingFile)) {
        std::fwrite(answer->constData(), 1, static_cast<size_t>(answer->size()), stdout);
        return 0;
    }
    PreferX11();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Application->Title = "YarvikMP";
    QApplication::setApplicationName("YarvikMP");
    SetProgramIcon();
    CreateForms();
    StartMediaControl();
    Form1->Show();
    const int code = Application->Run();
    StopMediaControl();
    DestroyForms();
    return code;
}
