#include "app/Program.h"

#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "playlist/StartupLoad.h"
#include "ui/Unit1.h"

#include <QGuiApplication>

Program::Program(int& argc, char** argv) : playlist_(StartupPlaylistFile()) {
    if (const QByteArray file = StartupMediaFile(); !file.isEmpty())
        media_.emplace(file);
    displayLoss_.emplace([] {
        if (Form1)
            Form1->MediaPlayer1.Close();
    });
    app_.emplace(argc, argv, QStringLiteral("YarvikMP"));
    displayLoss_->WatchApplicationConnection();
    pictures_.DecodeTwinsAt(qApp->devicePixelRatio());
    if (media_)
        media_->BeginOpen();
    families_.emplace(fonts_);
    bus_.emplace();
    Application->SetTitle("YarvikMP");
    icon_.emplace();
    fonts_.Wait();
    CreateFormsForFirstShow();
    // The About and mini windows, and the media control on the session bus: nothing can reach
    // them before the message loop runs, so they are made once the main window is on the screen.
    app_->AfterLoopStarts([this] {
        CreateRemainingForms();
        mediaControl_.emplace();
    });
    Form1->Show();
}

Program::~Program() {
    mediaControl_.reset();
    DestroyForms();
}

int Program::Run() {
    return Application->Run();
}
