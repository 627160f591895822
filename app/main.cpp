// The program's entry: the application object, its title, the five windows in their order,
// and the message loop, which first shows the main window.
#include "app/Forms.h"
#include "app/MprisBinding.h"
#include "app/ShellRegistration.h"
#include "app/UsageText.h"
#include "platform/files/ExecutablePath.h"
#include "platform/forms/Application.h"
#include "platform/forms/ApplicationObject.h"
#include "platform/forms/DisplayLoss.h"
#include "platform/forms/FontConfigLoad.h"
#include "platform/forms/FontFamilies.h"
#include "platform/forms/MainThread.h"
#include "platform/forms/ProgramIcon.h"
#include "platform/forms/ResourcePicture.h"
#include "platform/forms/SessionBusConnect.h"
#include "platform/forms/XDisplayCheck.h"
#include "platform/media/MediaPreload.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/XdgFolders.h"
#include "playlist/PlaylistPreload.h"
#include "playlist/StartupLoad.h"
#include "ui/Unit1.h"

#include <QGuiApplication>
#include <cstdio>
#include <optional>

// The work that needs no window (the shell registration, the decoding of the skins, the reading
// of the playlist that the start-up load shows, the font configuration, the session bus connection
// and, for a file opened at start-up, the media framework and the file's open) runs on threads of
// its own while the application object and the windows are made. The About and mini windows, and
// the media control on the session bus, are made once the main window is on the screen: nothing can
// reach them before the message loop runs.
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
        std::fwrite(noDisplay->constData(), 1, static_cast<size_t>(noDisplay->size()), stderr);
        return 1;
    }
    StartFileTypeRegistration();
    BitmapPreload pictures;
    PlaylistPreload playlist(StartupPlaylistFile());
    std::optional<MediaPreload> media;
    if (const QByteArray file = StartupMediaFile(); !file.isEmpty())
        media.emplace(file);
    FontConfigLoad fonts;
    TApplicationObject app(argc, argv, QStringLiteral("YarvikMP"));
    const TDisplayLossEnd displayLoss([] {
        if (Form1)
            Form1->MediaPlayer1.Close();
    });
    pictures.DecodeTwinsAt(qApp->devicePixelRatio());
    if (media)
        media->BeginOpen();
    const DesignFamilyLookup families(fonts);
    SessionBusConnect bus;
    Application->SetTitle("YarvikMP");
    StartProgramIconLoad();
    fonts.Wait();
    CreateFormsForFirstShow();
    app.AfterLoopStarts([] {
        CreateRemainingForms();
        StartMediaControl();
    });
    Form1->Show();
    const int code = Application->Run();
    StopMediaControl();
    DestroyForms();
    return code;
}
