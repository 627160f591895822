// A path that a playlist file cannot keep (a line break in it would make two rows of it at the
// next start) is refused wherever a path enters the playlist: Open tracks, the command line,
// the media control's OpenUri and a drop. The error box names it, stderr tells it with its
// control characters escaped, nothing is added and nothing plays.
#include "PlaylistLists.h"

#include "app/MprisBinding.h"
#include "platform/files/FolderWalks.h"
#include "platform/forms/Dispatcher.h"
#include "playlist/DroppedFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

using namespace playlist_test;

class UnstorablePaths : public FormsFixture {};

TEST_F(UnstorablePaths, ALineBreakIsRefusedWhereverThePathEntersThePlaylist) {
    ScratchFolder music;
    const QByteArray good = music.Write("good.mp3", "");
    const QByteArray bad = music.Write("two\nlines.mp3", "");
    const std::string shown = AsString(music.Path()) + "/two\\nlines.mp3";
    const std::string reason = "ts name holds a line break, which a playlist file cannot keep";
    ProgramMprisPlayer program;
    const struct {
        const char* entry;
        std::function<void()> run;
        std::vector<std::string> rows; // what the playlist holds afterwards
    } cases[] = {
        {"Open tracks",
         [&] {
             Fill({"/old/a.mp3"});
             dialogs.openAnswers.push_back({good, bad});
             Dispatch([] { Form1->Image7Click(); });
         },
         {"/old/a.mp3"}},
        {"the command line",
         [&] {
             SetStartupArgumentsForTest(std::vector<QByteArray>{bad});
             Form1->Show();
             SetStartupArgumentsForTest(std::vector<QByteArray>{});
         },
         {}},
        {"OpenUri",
         [&] {
             Fill({"/old/a.mp3"});
             Dispatch([&] { program.OpenFile(bad); });
         },
         {"/old/a.mp3"}},
        {"a drop of the folder",
         [&] {
             Fill({"/old/a.mp3"});
             Dispatch([&] { AppendDroppedFiles({music.Path()}); });
             const QDeadlineTimer bound(30000);
             while (FolderWalksPending() && !bound.hasExpired())
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
             QCoreApplication::sendPostedEvents();
             QCoreApplication::processEvents();
         },
         {"/old/a.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Restart();
        testing::internal::CaptureStderr();
        c.run();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].icon, TMsgIcon::Error);
        EXPECT_EQ(dialogs.boxes[0].text.toStdString(),
                  "Cannot add \"" + shown + "\" to the playlist. I" + reason + ".");
        // (Showing a window on the offscreen platform writes lines of its own.)
        EXPECT_NE(
            err.find("yarvikmp: cannot add to the playlist \"" + shown + "\": i" + reason + "\n"),
            std::string::npos)
            << err;
        EXPECT_EQ(Paths(), c.rows);
        EXPECT_EQ(Form2->ListBox1->Items.Count(), static_cast<int>(c.rows.size()));
        EXPECT_TRUE(world.opened.empty()) << "nothing plays";
    }
}
