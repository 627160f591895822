// The start-up load at the main window's first showing: PlayList.ypl, or the file that the
// command line names.
#include "PlaylistLists.h"

#include "platform/files/FileHandle.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistPreload.h"
#include "playlist/StartupLoad.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace playlist_test;

// Each test prepares the files first and shows the window last, because the load happens inside
// the first Show of newly created forms. A test that needs a second start destroys and creates the
// forms again.
class PlaylistStartup : public FormsFixture {
  protected:
    // Holds the files that arguments name, apart from playlistFolder, where PlayList.ypl is looked
    // for.
    ScratchFolder media;
    // The arguments must be in place before Show, which reads them during its first run. Without
    // any, the load falls back to PlayList.ypl.
    void ShowMainWindow(const std::vector<QByteArray>& args = {}) {
        SetStartupArgumentsForTest(args);
        Form1->Show();
    }
    // Builds a new copy of the texts at each call, so a result taken earlier does not grow with
    // later boxes. The icon is not included and is checked through dialogs.boxes.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const ShownBox& box : dialogs.boxes)
            texts.push_back(box.text.toStdString());
        return texts;
    }
};

// Covers how the bytes of the file become rows. CR LF, CR alone and LF alone each end a line, a
// last line needs no ending, and an ending after the last line adds no row. An empty line in the
// middle keeps its row, so that the numbers still count it.
TEST_F(PlaylistStartup, PlayListYplBesideTheProgram) {
    struct {
        const char* name;
        // nullopt means that no file is written at all, a case of its own beside a file without
        // lines.
        std::optional<QByteArray> file;
        std::vector<std::string> paths;
        std::vector<std::string> names;
    } cases[] = {
        {"no file", std::nullopt, {}, {}},
        {"empty file", "", {}, {}},
        {"three lines, no final CR LF",
         "C:\\M\\a.mp3\r\n/m/b.wav\r\n/m/c.mid",
         {"C:\\M\\a.mp3", "/m/b.wav", "/m/c.mid"},
         {"a.mp3", "b.wav", "c.mid"}},
        {"an empty line in the middle",
         "/m/a.mp3\r\n\r\n/m/b.mp3\r\n",
         {"/m/a.mp3", "", "/m/b.mp3"},
         {"a.mp3", "", "b.mp3"}},
        {"Ctrl-Z is part of a path, CR and LF alone end lines",
         "/m/x\x1ay.mp3\r/m/z.mp3\n",
         {"/m/x\x1ay.mp3", "/m/z.mp3"},
         {"x\x1ay.mp3", "z.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old forms have already had their first showing and would not load again, so each
        // case gets new ones. The file of the case before is removed too, or the case without a
        // file would find it; remove does not mind a missing file.
        DestroyForms();
        std::filesystem::remove((playlistFolder / "PlayList.ypl").constData());
        if (c.file)
            playlistFolder.Write("PlayList.ypl", *c.file);
        CreateForms();
        ShowMainWindow();
        const int n = static_cast<int>(c.paths.size());
        EXPECT_EQ(Paths(), c.paths);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Numbers(), NumbersUpTo(n));
        // A filled playlist starts with row 0 selected in all three lists, an empty one with -1.
        EXPECT_EQ(Selection(), All(n > 0 ? 0 : -1));
        // Three rows give 40, no rows give 10.
        EXPECT_EQ(Heights(), (std::array<int, 2>{n * 10 + 10, n * 10 + 10}));
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(world.opened.empty()) << "nothing plays";
    }
}

// The playing row is not carried over: index 2 was playing when the list was written, and the next
// start marks row 0.
TEST_F(PlaylistStartup, CloseAndStartAgainGivesTheSameTracksWithRowZeroCurrentAndYellow) {
    const std::vector<QByteArray> paths = Tracks(4);
    Fill(paths);
    PlayingIndex = 2;
    WritePlaylist(AutoPlaylistPath());
    DestroyForms();
    CreateForms();
    ShowMainWindow();
    EXPECT_EQ(Paths(), AsStrings(paths));
    EXPECT_EQ(Selection(), All(0));
    EXPECT_EQ(PlayingIndex, 0);
    EXPECT_EQ(YellowRows(), std::vector<int>{0});
}

TEST_F(PlaylistStartup, APlayListYplThatCannotBeReadIsReportedAndTheWindowStillShows) {
    // A directory cannot be read as a file by any user, root included, while cleared permission
    // bits would not stop root.
    std::filesystem::create_directory((playlistFolder / "PlayList.ypl").constData());
    ShowMainWindow();
    // The count must hold before the first text is indexed below.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("PlayList.ypl"), std::string::npos) << BoxTexts()[0];
    EXPECT_EQ(dialogs.boxes[0].icon, TMsgIcon::Error);
    EXPECT_TRUE(Paths().empty());
    EXPECT_TRUE(Form1->Showing());
}

// The row added by hand is the witness: a second load on Show would drop it or repeat the two rows
// from the file.
TEST_F(PlaylistStartup, OnlyTheFirstShowingLoads) {
    playlistFolder.Write("PlayList.ypl", "/m/a.mp3\r\n/m/b.mp3\r\n");
    ShowMainWindow();
    Form2->ListBox3->Items.Add("/m/added.mp3");
    Form1->SetVisible(false);
    Form1->Show(); // the return from mini mode
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3", "/m/added.mp3"}));

    const QByteArray song = media.Write("song.mp3", "");
    DestroyForms();
    // A new world empties the record of opened files, so one entry in it means exactly one play
    // since this start.
    world = FakeMediaWorld{};
    CreateForms();
    ShowMainWindow({song});
    Form1->SetVisible(false);
    Form1->Show();
    EXPECT_EQ(Paths(), std::vector<std::string>{AsString(song)});
    EXPECT_EQ(world.opened, std::vector<QByteArray>{song}) << "played once";
}

// Only the last argument counts. The file goes into the three lists and is played, unlike a
// playlist, which is loaded without playing.
TEST_F(PlaylistStartup, AMediaFileArgumentBecomesAOneRowPlaylistAndPlays) {
    const QByteArray song = media.Write("song.mp3", "");
    ShowMainWindow({"/ignored/first.mp3", song});
    EXPECT_EQ(Paths(), std::vector<std::string>{AsString(song)});
    EXPECT_EQ(Names(), std::vector<std::string>{"song.mp3"});
    EXPECT_EQ(Numbers(), std::vector<std::string>{"1"});
    EXPECT_EQ(Selection(), All(0));
    // By the rule of 10 px a row and 10 more, one row would give 20, so this differs from a loaded
    // playlist.
    EXPECT_EQ(Heights(), (std::array<int, 2>{10, 10})) << "heights stay as created";
    EXPECT_EQ(world.opened, std::vector<QByteArray>{song});
    ASSERT_FALSE(world.calls.empty());
    EXPECT_EQ(world.calls.back(), "play");
    EXPECT_EQ(PlayingIndex, 0);
}

// The argument is used whole if such a file exists; otherwise the text after the comma is the
// path. This is why "a,b.mp3" is created on disk while "/tmp/a,b/song.mp3" is cut to "b/song.mp3".
// The ending that marks a playlist is matched by case, so "MIX.YPL" goes to the player.
TEST_F(PlaylistStartup, WhichPartOfTheLastArgumentIsUsed) {
    const QByteArray withComma = media.Write("a,b.mp3", "");
    struct {
        const char* name;
        QByteArray arg;
        QByteArray path;
        QByteArray name_;
    } cases[] = {
        {"a comma: the text after it", "C:\\a,b\\song.mp3", "b\\song.mp3", "song.mp3"},
        {"the registration's form", ",/music/x.mp3", "/music/x.mp3", "x.mp3"},
        {"an existing file with a comma is used whole", withComma, withComma, "a,b.mp3"},
        {"a missing path with a comma", "/tmp/a,b/song.mp3", "b/song.mp3", "song.mp3"},
        {"capitals: MIX.YPL is taken for media", "/music/MIX.YPL", "/music/MIX.YPL", "MIX.YPL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyForms();
        // The expectation on opened compares the whole record, so plays from earlier cases must
        // not remain in it.
        world = FakeMediaWorld{};
        dialogs = ScriptedDialogs{};
        CreateForms();
        ShowMainWindow({c.arg});
        EXPECT_EQ(Paths(), std::vector<std::string>{AsString(c.path)});
        EXPECT_EQ(Names(), std::vector<std::string>{AsString(c.name_)});
        EXPECT_EQ(world.opened, std::vector<QByteArray>{c.path});
    }
}

// The row is added whether or not the player can open the file, and the failure does not take it
// out again.
TEST_F(PlaylistStartup, AMediaFileThatCannotPlayReportsErrorAndStays) {
    world.failing.insert("/music/MIX.YPL");
    ShowMainWindow({"/music/MIX.YPL"});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error"});
    EXPECT_EQ(Paths(), std::vector<std::string>{"/music/MIX.YPL"});
}

// The argument wins over PlayList.ypl, whose track must not show up. The prefix is dropped at the
// comma, since no file has the joined name. The lists get their full height, 2 * 10 + 10 = 30, and
// nothing plays.
TEST_F(PlaylistStartup, AYplArgumentIsLoadedLikePlayListYpl) {
    playlistFolder.Write("PlayList.ypl", "/not/this.mp3\r\n");
    const QByteArray list = media.Write("mix.ypl", "/m/a.mp3\r\n/m/b.mp3");
    ShowMainWindow({"--some-option", "prefix," + list});
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_EQ(Numbers(), NumbersUpTo(2));
    EXPECT_EQ(Selection(), All(0));
    EXPECT_EQ(Heights(), (std::array<int, 2>{30, 30}));
    EXPECT_TRUE(world.opened.empty());
}

// The path is only put together here and the file is not created, so opening it fails.
TEST_F(PlaylistStartup, AYplArgumentThatCannotBeReadIsReported) {
    ShowMainWindow({media / "gone.ypl"});
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("gone.ypl"), std::string::npos) << BoxTexts()[0];
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(Selection(), All(-1));
}

TEST_F(PlaylistStartup, AnEmptyArgumentNamesNothingSoPlayListYplLoads) {
    playlistFolder.Write("PlayList.ypl", "/m/a.mp3\r\n");
    DestroyForms();
    CreateForms();
    ShowMainWindow({""});
    EXPECT_EQ(Paths(), std::vector<std::string>{"/m/a.mp3"});
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(world.opened.empty()) << "nothing plays";
}

// A FIFO (with a writer that never closes it) or a device named as PlayList.ypl or on the
// command line is refused at once with its reason, in the box and on stderr; the lists stay
// empty and the main window shows.
// A FIFO, a device or a file larger than the readers take (a sparse 1.5 GiB and a byte) is
// refused at once, before anything is read or allocated for it.
TEST_F(PlaylistStartup, AFifoADeviceOrAHugePlaylistIsRefusedAtOnce) {
    const QByteArray fifo = media / "fifo.ypl";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Opening a FIFO for both reading and writing does not wait for another side on Linux. As long
    // as this handle is open, a reader would find neither data nor an end and would wait forever,
    // so a player that tried to read would hang the test.
    const FileHandle writer(::open(fifo.constData(), O_RDWR | O_CLOEXEC));
    ASSERT_GE(writer.Get(), 0);
    const QByteArray zero = media / "zero.ypl";
    // The link gives the endless device a name ending in .ypl, which is needed for the argument to
    // be taken as a playlist.
    ASSERT_EQ(::symlink("/dev/zero", zero.constData()), 0);
    const QByteArray huge = media.Write("huge.ypl", "/m/a.mp3\r\n");
    // truncate lengthens the file to one byte over the limit without writing data, so the test
    // needs hardly any disk space.
    ASSERT_EQ(::truncate(huge.constData(), kMostReadBytes + 1), 0);
    const char* tooLarge = "It is larger than 1.5 GiB, the largest file the player reads";
    const QByteArray autoList = playlistFolder / "PlayList.ypl";
    struct {
        const char* name;
        std::vector<QByteArray> args;
        QByteArray link; // what PlayList.ypl links to, if anything
        QByteArray path;
        const char* reason;
    } cases[] = {
        {"PlayList.ypl a FIFO", {}, fifo, autoList, "It is a FIFO, not a file"},
        {"PlayList.ypl a device", {}, "/dev/zero", autoList, "It is a device, not a file"},
        {"a FIFO argument", {fifo}, "", fifo, "It is a FIFO, not a file"},
        {"a device argument", {zero}, "", zero, "It is a device, not a file"},
        {"PlayList.ypl a huge file", {}, huge, autoList, tooLarge},
        {"a huge argument", {huge}, "", huge, tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyForms();
        dialogs = ScriptedDialogs{};
        // This removes the link itself and not what it points to, so the FIFO and the huge file
        // are still there for the argument cases.
        std::filesystem::remove(autoList.constData());
        if (!c.link.isEmpty()) {
            ASSERT_EQ(::symlink(c.link.constData(), autoList.constData()), 0);
        }
        CreateForms();
        // Capturing begins just before Show, so that the text holds only what the load reports.
        testing::internal::CaptureStderr();
        ShowMainWindow(c.args);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string reason = c.reason;
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot open file \"" + AsString(c.path) +
                                                       "\". " + reason + "."});
        // The box has the reason as a sentence of its own, while on stderr it follows a colon and
        // starts in lower case. Each reason begins with "It", so replacing the first letter is
        // enough.
        std::string lowered = reason;
        lowered[0] = 'i';
        EXPECT_NE(err.find("yarvikmp: cannot load playlist \"" + AsString(c.path) +
                           "\": " + lowered + "\n"),
                  std::string::npos)
            << err;
        EXPECT_TRUE(Paths().empty());
        EXPECT_EQ(Selection(), All(-1));
        EXPECT_TRUE(Form1->Showing());
    }
}

// The playlist read ahead at the start of the process is what the first showing shows, with
// the same rows, names and file errors as a showing that reads the file itself; a read ahead
// of another file is not used.
TEST_F(PlaylistStartup, APlaylistReadAheadIsShownAsIfReadAtTheShowing) {
    const QByteArray autoList = playlistFolder / "PlayList.ypl";
    const QByteArray other = media.Write("other.ypl", "/o/ther.mp3\r\n");
    // Mixes the line endings and has an empty line and a byte outside ASCII, so that both ways of
    // reading must split and keep the bytes alike.
    playlistFolder.Write("PlayList.ypl", "/m/a.mp3\r\n\r\nC:\\M\\\xe9.wma\r/m/c.mid");
    const std::vector<std::string> paths = {"/m/a.mp3", "", "C:\\M\\\xe9.wma", "/m/c.mid"};
    const std::vector<std::string> names = {"a.mp3", "", "\xe9.wma", "c.mid"};
    struct {
        const char* name;
        // The file handed to the preload, which need not be the one that the showing asks for. In
        // the second case they differ, and the rows must come from PlayList.ypl.
        QByteArray readAhead;
        std::vector<QByteArray> args;
        std::vector<std::string> paths;
    } cases[] = {
        {"PlayList.ypl read ahead", autoList, {}, paths},
        {"another file read ahead", other, {}, paths},
        {"the argument read ahead", other, {other}, {"/o/ther.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyForms();
        CreateForms();
        // Created before the showing and alive until the end of the case, so its result is there
        // when Show looks for it.
        PlaylistPreload preload(c.readAhead);
        ShowMainWindow(c.args);
        EXPECT_EQ(Paths(), c.paths);
        EXPECT_EQ(Names(), c.args.empty() ? names : std::vector<std::string>{"ther.mp3"});
        EXPECT_EQ(Numbers(), NumbersUpTo(static_cast<int>(c.paths.size())));
        EXPECT_EQ(Selection(), All(0));
        EXPECT_TRUE(dialogs.boxes.empty());
    }

    // A PlayList.ypl that cannot be read: the same box and message with and without.
    std::filesystem::remove(autoList.constData());
    std::filesystem::create_directory(autoList.constData());
    // Index 0 holds the report without reading ahead and index 1 the one with it.
    std::vector<std::string> reports[2];
    for (const bool readAhead : {false, true}) {
        DestroyForms();
        CreateForms();
        dialogs = ScriptedDialogs{};
        PlaylistPreload preload(readAhead ? autoList : QByteArray());
        testing::internal::CaptureStderr();
        ShowMainWindow();
        reports[readAhead] = BoxTexts();
        // The stderr text is appended after the box texts, so one comparison covers both. One box
        // and one message make the size of 2 checked below.
        reports[readAhead].push_back(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(Paths().empty());
        EXPECT_TRUE(Form1->Showing());
    }
    ASSERT_EQ(reports[0].size(), 2u);
    EXPECT_NE(reports[0][0].find(AsString(autoList)), std::string::npos) << reports[0][0];
    EXPECT_EQ(reports[1], reports[0]);
}
