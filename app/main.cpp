// The program's entry: the answers given on the terminal, the choice of the window system, and
// the running player (app/Program.h, which holds the order of the start and of the end).
#include "app/Program.h"
#include "app/UsageText.h"
#include "platform/ReportReason.h"
#include "platform/files/ExecutablePath.h"
#include "platform/forms/MainThread.h"
#include "platform/forms/XDisplayCheck.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/XdgFolders.h"

#include <cstdio>

int main(int argc, char** argv) {
    ClaimQtMainThread();
    KeepProcessArguments(argc, argv);
    // --help and --version answer on the terminal before any window, bus or registration.
    if (const auto answer =
            TerminalAnswer(ProcessArguments(), ExecutableFolder(), XdgDataHome(), IsExistingFile)) {
        std::fwrite(answer->constData(), 1, static_cast<size_t>(answer->size()), stdout);
        return 0;
    }
    if (const auto noDisplay = ChooseWindowPlatform()) {
        ReportReason(std::string_view(noDisplay->constData(), size_t(noDisplay->size())));
        return 1;
    }
    Program program(argc, argv);
    return program.Run();
}
