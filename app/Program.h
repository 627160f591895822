#pragma once
// The running player: the application object, the work begun ahead on threads of its own, the
// five windows and the media control, made in one order and gone in the reverse one. Which
// object outlives which is decided here, by the order of the members, and nowhere else.
//
// The order, as a contract (each step is an error before the one it names):
//  1. ClaimQtMainThread comes first: making a Program, or starting any thread, before it is an
//     error (Qt would take that thread for its main thread and sleep through the window's
//     events).
//  2. The preloads that need no application object begin: the shell registration, the skins'
//     bitmaps, the start-up playlist, GStreamer for a file opened at start-up, the font
//     configuration.
//  3. The display-loss watch, made before the application object (the server may go while that
//     is being made) and gone before it.
//  4. The application object. Beginning the start-up file's open, decoding the twice-size
//     bitmaps, looking up the design's font families, connecting to the session bus or loading
//     the icon before it exists is an error: each asks the application object, or posts to it.
//  5. The windows for the first showing, once the font configuration is loaded (a font used
//     before that is an error); they take what the preloads made (the registration's outcome,
//     the icon, the bitmaps, the playlist, the begun open), each once.
//  6. Once the message loop runs: the About and mini windows, then the media control. Making
//     the media control before the windows is an error.
//  7. At the end, in the reverse order: the media control, the windows, then every preload
//     (a thread still at work is waited for, a begun open that nobody took is closed), and
//     the application object last of all. Destroying the application object while a preload
//     lives is an error (a pipeline's streaming thread would post to it): the members' order
//     below rules it out.
// Nothing of this outlives the Program: no global or function-static holds an object that needs
// Qt's, D-Bus's or GStreamer's own state (a window, a picture, a cursor, a bus connection, a
// pipeline), so the libraries' teardown at exit() finds nothing of ours to destroy after them.
// UI thread only; one at a time.
#include "app/MprisBinding.h"
#include "app/ShellRegistration.h"
#include "platform/forms/ApplicationObject.h"
#include "platform/forms/DisplayLoss.h"
#include "platform/forms/FontConfigLoad.h"
#include "platform/forms/FontFamilies.h"
#include "platform/forms/ProgramIcon.h"
#include "platform/forms/ResourcePicture.h"
#include "platform/forms/SessionBusConnect.h"
#include "platform/media/MediaPreload.h"
#include "playlist/PlaylistPreload.h"

#include <optional>

class Program {
  public:
    // Steps 2 to 5, and the main window's showing asked for.
    Program(int& argc, char** argv);
    // Step 7.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the message loop (step 6 first) until Close ends it; the exit status.
    int Run();

  private:
    // Declared first, so that it goes last; made in the constructor's body, after step 2.
    std::optional<TApplicationObject> app_;
    std::optional<TDisplayLossEnd> displayLoss_;
    FileTypeRegistration registration_;
    BitmapPreload pictures_;
    PlaylistPreload playlist_;
    std::optional<MediaPreload> media_;
    FontConfigLoad fonts_;
    std::optional<DesignFamilyLookup> families_;
    std::optional<SessionBusConnect> bus_;
    std::optional<ProgramIconLoad> icon_;
    std::optional<MediaControl> mediaControl_;
};
