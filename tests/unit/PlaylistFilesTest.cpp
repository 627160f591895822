// Save playlist and Load playlist in both versions, SaveAndQuit and where PlayList.ypl lives.
#include "PlaylistLists.h"

#include "platform/files/ExecutablePath.h"
#include "platform/files/FileHandle.h"
#include "platform/forms/Dispatcher.h"
#include "playlist/PathParts.h"
#include "playlist/PlaylistFiles.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace playlist_test;

namespace {

// Rows that careless text handling would change: bytes that aren't valid UTF-8, backslashes, an
// empty row, and blanks at both ends that must not be trimmed.
const std::vector<QByteArray> kRows = {"/music/a b.mp3", "C:\\Music\\\xe9t\xe9.wma", "",
                                       " /blank/ends.wav "};

} // namespace

class PlaylistFiles : public FormsFixture {
  protected:
    // Holds the files that a test loads or saves through the dialogs. PlayList.ypl goes to
    // playlistFolder instead.
    ScratchFolder folder;
    // The texts of the error boxes shown so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const ShownBox& box : dialogs.boxes)
            if (box.icon == TMsgIcon::Error)
                texts.push_back(box.text.toStdString());
        return texts;
    }
};

TEST_F(PlaylistFiles, SavePlaylistAppendsItsEndingWhateverTheNameEndsWith) {
    // The label and the menu item add different endings, and neither looks at what was typed:
    // "mix.ypl" still gets a second ".ypl".
    struct {
        bool menu;
        QByteArray typed;
        QByteArray written;
    } cases[] = {
        {false, "mix", "mix.ypl"},
        {false, "mix.ypl", "mix.ypl.ypl"},
        {true, "mix", "mix_Playlist.txt"},
        {true, "mix.txt", "mix.txt_Playlist.txt"},
    };
    Fill(kRows);
    for (const auto& c : cases) {
        SCOPED_TRACE(AsString(c.typed));
        // A new folder for each case, so that the count of exactly one entry below holds.
        ScratchFolder target;
        dialogs.saveAnswers.push_back(target / c.typed);
        c.menu ? Form2->Saveplaylist1Click() : Form2->Label4Click();
        // Every row ends in CR LF, the last one too, and the empty row is a bare CR LF.
        EXPECT_EQ(AsString(ScratchFolder::Read(target / c.written)),
                  "/music/a b.mp3\r\nC:\\Music\\\xe9t\xe9.wma\r\n\r\n /blank/ends.wav \r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.Path().constData()),
                                std::filesystem::directory_iterator()),
                  1);
    }
    EXPECT_EQ(dialogs.asked.back().Title, "Save playlist");
    EXPECT_EQ(Paths(), AsStrings(kRows));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlaylistFiles, SavePlaylistCancelledOrFailingLeavesTheListsAndWritesNothing) {
    Fill(kRows);
    // An empty answer stands for a cancelled dialog, which must show no error: the single box
    // expected below belongs to the second save.
    dialogs.saveAnswers.push_back("");
    Form2->Label4Click();
    // A path below a plain file can't be created by any user, root included, so the save fails
    // without relying on permissions.
    const QByteArray blocker = folder.Write("file", "x");
    dialogs.saveAnswers.push_back(blocker + "/mix");
    Dispatch([] { Form2->Label4Click(); });
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("mix.ypl"), std::string::npos) << Errors()[0];
    EXPECT_EQ(Paths(), AsStrings(kRows));
}

TEST_F(PlaylistFiles, LoadPlaylistAppendsWithTheHeightsAndSelectionOfEachVersion) {
    struct {
        bool menu;
        int height;
        std::array<int, 3> selection;
    } cases[] = {{false, 60, All(0)}, {true, 75, {0, 0, 1}}};
    // The lines end in CR LF, in LF and at the end of the file. The lone CR inside the third is
    // dropped, which joins "thr" and "ee" to "three".
    const QByteArray file = folder.Write("three.ypl", "/p/one.mp3\r\n/p/two.mp3\n/p/thr\ree.mp3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu ? "menu" : "label");
        DestroyForms();
        CreateForms();
        Fill({"/old/a.mp3", "/old/b.mp3"});
        Form2->ListBox3->SetItemIndex(1);
        PlayingIndex = 1;
        // Only the first chosen file is loaded: the rows below hold nothing from the second.
        dialogs.openAnswers.push_back({file, "/not/read.ypl"});
        c.menu ? Form2->Openplaylist1Click() : Form2->Label5Click();
        EXPECT_EQ(Paths(), (std::vector<std::string>{"/old/a.mp3", "/old/b.mp3", "/p/one.mp3",
                                                     "/p/two.mp3", "/p/three.mp3"}));
        EXPECT_EQ(Names(),
                  (std::vector<std::string>{"a.mp3", "b.mp3", "one.mp3", "two.mp3", "three.mp3"}));
        EXPECT_EQ(Numbers(), NumbersUpTo(5));
        // The same five rows end with a height of 60 from the label and 75 from the menu.
        EXPECT_EQ(Heights(), (std::array<int, 2>{c.height, c.height}));
        // The label moves all three selections to row 0, while the menu leaves the paths list on
        // row 1, where it was set above.
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(PlayingIndex, 1);
        EXPECT_EQ(dialogs.asked.back().Title, "Load playlist");
    }
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(PlaylistFiles, LoadPlaylistStopsAtCtrlZ) {
    // The byte 0x1A ends the list in the middle of a line. The text before it still counts as a
    // row, "/a/sec", and the rest of that line and the third one are ignored.
    dialogs.openAnswers.push_back({folder.Write("z.ypl", "/a/first.mp3\r\n/a/sec\x1a"
                                                         "ond.mp3\r\n/a/third.mp3\r\n")});
    Form2->Label5Click();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/a/first.mp3", "/a/sec"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"first.mp3", "sec"}));
}

TEST_F(PlaylistFiles, LoadPlaylistThatCannotBeReadAddsNothingAndShowsTheFileError) {
    // On Linux a folder can be opened for reading and fails only when it is read, while the
    // missing file fails at the opening. Both must end in the error box.
    std::filesystem::create_directory((folder / "dir.ypl").constData());
    const QByteArray unreadable[] = {folder / "missing.ypl", folder / "dir.ypl"};
    Fill({"/old/a.mp3"});
    Form2->ListBox1->SetItemIndex(0);
    for (const QByteArray& path : unreadable) {
        dialogs.openAnswers.push_back({path});
        Dispatch([] { Form2->Openplaylist1Click(); });
    }
    ASSERT_EQ(Errors().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NE(Errors()[i].find(AsString(unreadable[i])), std::string::npos) << Errors()[i];
    EXPECT_EQ(Paths(), std::vector<std::string>{"/old/a.mp3"});
    EXPECT_EQ(Heights(), (std::array<int, 2>{20, 20}));
}

// Load playlist takes regular files only, and none larger than the readers take: a FIFO with a
// writer that never closes it, a link to a device, or a sparse file over 1.5 GiB adds nothing
// and shows the file error with its reason, which stderr tells too.
TEST_F(PlaylistFiles, LoadPlaylistOfAFifoADeviceOrAHugeFileAddsNothingAndTellsWhy) {
    const QByteArray fifo = folder / "fifo.ypl";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // On Linux, opening a FIFO with O_RDWR doesn't wait for a reader. The handle must stay open
    // until the loop ends: as long as a writer exists, a plain read of the FIFO would block and
    // never see its end.
    const FileHandle writer(::open(fifo.constData(), O_RDWR | O_CLOEXEC));
    const QByteArray zero = folder / "zero.ypl";
    // The check must follow the link, since reading its target would give zeros without end.
    ASSERT_EQ(::symlink("/dev/zero", zero.constData()), 0);
    const QByteArray huge = folder.Write("huge.ypl", "/m/a.mp3\r\n");
    // Extends the file to one byte over the limit. The added part is a hole, so the test needs
    // hardly any disk space.
    ASSERT_EQ(::truncate(huge.constData(), kMostReadBytes + 1), 0);
    const std::string tooLarge = "t is larger than 1.5 GiB, the largest file the player reads";
    const struct {
        QByteArray path;
        std::string reason; // after its first letter, which stderr writes in lower case
        bool menu;
    } cases[] = {
        {fifo, "t is a FIFO, not a file", false},
        {fifo, "t is a FIFO, not a file", true},
        {zero, "t is a device, not a file", false},
        {zero, "t is a device, not a file", true},
        {huge, tooLarge, false},
        {huge, tooLarge, true},
    };
    Fill({"/old/a.mp3"});
    for (const auto& c : cases) {
        SCOPED_TRACE(AsString(c.path) + (c.menu ? " (menu)" : " (label)"));
        // Drops the boxes of earlier cases, because the check below expects exactly one error.
        dialogs.boxes.clear();
        dialogs.openAnswers.push_back({c.path});
        testing::internal::CaptureStderr();
        Dispatch([&] { c.menu ? Form2->Openplaylist1Click() : Form2->Label5Click(); });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot open file \"" + AsString(c.path) +
                                                     "\". I" + c.reason + "."});
        EXPECT_EQ(err, "yarvikmp: cannot load playlist \"" + AsString(c.path) + "\": i" + c.reason +
                           "\n");
        EXPECT_EQ(Paths(), std::vector<std::string>{"/old/a.mp3"});
    }
}

TEST_F(PlaylistFiles, SavePlaylistThatCannotBeWrittenTellsWhyOnStderr) {
    const QByteArray blocker = folder.Write("file", "x");
    dialogs.saveAnswers.push_back(blocker + "/mix");
    testing::internal::CaptureStderr();
    Dispatch([] { Form2->Label4Click(); });
    // The message names the path with its ending added, "mix.ypl", and not the name as typed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "yarvikmp: cannot save playlist \"" +
                                                          AsString(blocker) +
                                                          "/mix.ypl\": not a directory\n");
    ASSERT_EQ(Errors().size(), 1u);
}

// A NUL byte can be in no path: the line reader keeps a line's text before it, so the rows
// that Load playlist gives are written by Close and read again by the next start, all of them.
TEST_F(PlaylistFiles, ANulByteLosesNoRowThroughLoadCloseAndStart) {
    // The length is given because a QByteArray made from a plain literal would stop at the NUL.
    // The 30 bytes end right after "/m/d.wav", without the literal's last CR LF, so the final row
    // is also one with no line ending.
    dialogs.openAnswers.push_back(
        {folder.Write("nul.ypl", QByteArray("/m/a\0b.wav\r\n/m/c.wav\r\n/m/d.wav\r\n", 30))});
    Form2->Label5Click();
    const std::vector<std::string> rows = {"/m/a", "/m/c.wav", "/m/d.wav"};
    EXPECT_EQ(Paths(), rows);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c.wav", "d.wav"}));
    // Writes the list directly, since Close would end the test program.
    WritePlaylist(AutoPlaylistPath());
    EXPECT_EQ(ScratchFolder::Read(AutoPlaylistPath()), "/m/a\r\n/m/c.wav\r\n/m/d.wav\r\n");
    DestroyForms();
    CreateForms();
    // Showing the main window is what reads PlayList.ypl, as at a start of the player.
    Form1->Show();
    EXPECT_EQ(Paths(), rows);
}

// SaveAndQuit ends the program, so each run happens in a forked child process. The child
// prints the error boxes it showed on its error stream and exits with 1 when the application
// was told to terminate, plus 2 when an error box was shown.
class PlaylistSaveAndQuit : public PlaylistFiles {
  protected:
    void SetUp() override {
        PlaylistFiles::SetUp();
        // In the fast style the child is forked and goes straight on to the statement, with the
        // forms and rows that the test has set up so far.
        GTEST_FLAG_SET(death_test_style, "fast");
        // With the application already terminated, every child would report 1 in its exit code,
        // whether its own Close worked or not.
        if (Application->Terminated())
            GTEST_SKIP() << "an earlier test in this process already ended the application";
    }
    // Clicks Close in the main window (through its binding, as the user would).
    [[noreturn]] void CloseAndReport() {
        Dispatch(Form1->Label6->OnClick);
        for (const std::string& text : Errors())
            std::fprintf(stderr, "error box: %s\n", text.c_str());
        // A list that was saved gives 1, and a failed save that keeps the program open gives 2.
        // _Exit leaves at once, without running the exit handlers and static destructors that the
        // child has copied from the test program.
        std::_Exit((Application->Terminated() ? 1 : 0) + (Errors().empty() ? 0 : 2));
    }
    // Closes with files limited to `bytes`, so that a longer write fails partway.
    [[noreturn]] void CloseWithFilesLimitedTo(rlim_t bytes) {
        // SIGXFSZ would kill the process by default. Ignored, it lets the write fail with EFBIG,
        // whose text is "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        // Call this only inside EXPECT_EXIT: the limit then ends with the child, whereas in the
        // test process it would hold for all later files, and a lowered hard limit can't be raised
        // again without privilege.
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CloseAndReport();
    }
    QByteArray AutoPlaylist() const { return playlistFolder / "PlayList.ypl"; }
};

TEST_F(PlaylistSaveAndQuit, WritesEveryRowWithCrLfAndTerminates) {
    struct {
        std::vector<QByteArray> rows;
        QByteArray bytes;
    } cases[] = {
        {kRows, "/music/a b.mp3\r\nC:\\Music\\\xe9t\xe9.wma\r\n\r\n /blank/ends.wav \r\n"},
        {{"/only.mp3"}, "/only.mp3\r\n"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        // Longer than any of the lists written here, so bytes of an old file that was only partly
        // overwritten would show.
        playlistFolder.Write("PlayList.ypl", "a much longer old playlist\r\n\r\n\r\n");
        Form2->ListBox3->Items.Clear();
        // Only the paths list is filled, since it alone gives the rows of the file.
        for (const QByteArray& row : c.rows)
            Form2->ListBox3->Items.Add(row);
        // The child's changes to memory are lost, so the application in this process isn't
        // terminated and the loop can go on. The file it wrote stays for the checks below.
        EXPECT_EXIT(CloseAndReport(), testing::ExitedWithCode(1), "");
        EXPECT_EQ(AsString(ScratchFolder::Read(AutoPlaylist())), AsString(c.bytes));
        // An empty list must give a file of zero bytes, not remove the file, and comparing empty
        // texts alone might not tell these apart.
        EXPECT_TRUE(std::filesystem::exists(AutoPlaylist().constData()));
    }
}

TEST_F(PlaylistSaveAndQuit, AFolderThatCannotHoldTheFileShowsTheErrorAndStaysOpen) {
    const QByteArray blocker = folder.Write("plainfile", "x");
    // The folder would have to be made below a plain file, which fails for root too. The child
    // inherits the variable.
    qputenv("YARVIK_PLAYLIST_DIR", blocker + "/sub");
    Fill(kRows);
    // Exit code 2 without the 1 means that the box was shown and the application was not told to
    // terminate.
    EXPECT_EXIT(CloseAndReport(), testing::ExitedWithCode(2),
                "error box: Cannot create file \".*/plainfile/sub/PlayList.ypl\". Not a directory");
    EXPECT_EQ(Paths(), AsStrings(kRows));
}

TEST_F(PlaylistSaveAndQuit, AWriteThatFailsPartwayKeepsTheOldFileAndStaysOpen) {
    const QByteArray old = "/old/one.mp3\r\n/old/two.mp3\r\n";
    playlistFolder.Write("PlayList.ypl", old);
    // 200 rows of 100 bytes, each with CR LF, make 20400 bytes, so the limit of 1024 stops the
    // write partway.
    std::vector<QByteArray> rows(200, QByteArray(100, 'x'));
    Fill(rows);
    EXPECT_EXIT(CloseWithFilesLimitedTo(1024), testing::ExitedWithCode(2),
                "error box: Cannot create file .*PlayList.ypl.*File too large");
    // The old list must be whole: a failed write may neither shorten it nor leave part of the new
    // one in its place.
    EXPECT_EQ(AsString(ScratchFolder::Read(AutoPlaylist())), AsString(old));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(playlistFolder.Path().constData()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST_F(PlaylistSaveAndQuit, KeepsAReplacedListOfOtherRowsAsBak) {
    const QByteArray old = "/old/one.mp3\r\n/old/two.mp3\r\n/old/three.mp3\r\n";
    playlistFolder.Write("PlayList.ypl", old);
    ::chmod(AutoPlaylist().constData(), 0600);
    Fill({"/only.mp3"});
    EXPECT_EXIT(CloseAndReport(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(AsString(ScratchFolder::Read(AutoPlaylist())), "/only.mp3\r\n");
    EXPECT_EQ(AsString(ScratchFolder::Read(AutoPlaylist() + ".bak")), AsString(old));
    struct stat info {};
    ::stat(AutoPlaylist().constData(), &info);
    // The mask removes the file type bits from st_mode and keeps the permissions. 0600 was set on
    // the old file, so the new one has taken it over.
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "the list keeps its mode";

    // Closed again on the same rows, the copy stays that of the older list.
    EXPECT_EXIT(CloseAndReport(), testing::ExitedWithCode(1), "");
    // The second Close replaces a list with an equal one. If that made a copy too, "/only.mp3"
    // would overwrite the three older rows.
    EXPECT_EQ(AsString(ScratchFolder::Read(AutoPlaylist() + ".bak")), AsString(old));
}

TEST_F(PlaylistFiles, AutoPlaylistLivesBesideTheExecutableOrInTheDataHome) {
    // The variable overrides every other choice, so it must be gone before the rule for the folder
    // can show.
    qunsetenv("YARVIK_PLAYLIST_DIR");
    EXPECT_EQ(AsString(AutoPlaylistPath()), AsString(ExecutableFolder() + "PlayList.ypl"));

    // With or without a slash at its end, the folder comes back with exactly one.
    EXPECT_EQ(AsString(AutoPlaylistFolder(folder.Path())), AsString(folder.Path() + "/"));
    EXPECT_EQ(AsString(AutoPlaylistFolder(folder.Path() + "/")), AsString(folder.Path() + "/"));

    // Stays null if the variable was unset, which lets the end of the test tell unset from set but
    // empty.
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder / "data");
    // A folder that doesn't exist and an unknown one both lead to the data home.
    const QByteArray unwritable[] = {folder / "no/such/folder/", ""};
    for (const QByteArray& exeFolder : unwritable) {
        EXPECT_EQ(AsString(AutoPlaylistFolder(exeFolder)), AsString(folder / "data/yarvikmp/"));
        // Asking for the folder also creates it, with the missing "data" above it.
        EXPECT_TRUE(std::filesystem::is_directory((folder / "data/yarvikmp").constData()));
    }
    // A folder that someone else owns, though the user may write it: the sticky /tmp for a
    // user, a world-writable folder of nobody's for root.
    QByteArray foreign = "/tmp";
    if (::geteuid() == 0) {
        // The mode is set again after mkdir because the umask may take bits out of the one given
        // there.
        foreign = folder / "nobodys";
        ::mkdir(foreign.constData(), 0777);
        ::chmod(foreign.constData(), 0777);
        ASSERT_EQ(::chown(foreign.constData(), 65534, 65534), 0);
    }
    // Makes sure that writing is allowed, so that only the ownership can send the list to the data
    // home.
    ASSERT_EQ(::access(foreign.constData(), W_OK), 0);
    EXPECT_EQ(AsString(AutoPlaylistFolder(foreign)), AsString(folder / "data/yarvikmp/"));
    savedDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedDataHome);
    qputenv("YARVIK_PLAYLIST_DIR", folder.Path());
    EXPECT_EQ(AsString(AutoPlaylistPath()), AsString(folder / "PlayList.ypl"));
}

// Owner and write access are passed in as plain values, so the folders needn't exist and root's
// cases can be tested as any user.
TEST(PlaylistFolderRule, BesideTheExecutableOnlyInAUsersOwnWritableFolder) {
    struct Case {
        const char* folder;
        bool owned;
        bool writable;
        bool beside;
    };
    // System folders are matched by whole path parts from the root: "/usr" counts even without a
    // slash at its end, while "/usrlocal/player/", "/optional/" and "/home/me/usr/bin/" only look
    // similar.
    const Case cases[] = {
        {"/home/me/player/", true, true, true},
        {"/home/me/player", true, true, true},
        {"/home/me/player/", true, false, false},
        {"/home/me/player/", false, true, false},
        {"/srv/shared/player/", false, false, false},
        {"/root/player/", true, true, true},
        {"/home/me/usr/bin/", true, true, true},
        {"/usrlocal/player/", true, true, true},
        {"/optional/", true, true, true},
        // System folders, even when the user (root) owns and can write them.
        {"/usr/bin/", true, true, false},
        {"/usr", true, true, false},
        {"/usr/local/bin/", true, true, false},
        {"/usr/local/lib/yarvikmp-test/", true, true, false},
        {"/opt/yarvikmp/", true, true, false},
        {"/bin/", true, true, false},
        {"/sbin/", true, true, false},
        {"/lib/x86_64-linux-gnu/", true, true, false},
        {"/lib64/", true, true, false},
        {"/", true, true, false},
        // No folder known, or none that can be placed.
        {"", true, true, false},
        {"player/", true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaylistBesideExecutable(c.folder, c.owned, c.writable), c.beside)
            << c.folder << " owned " << c.owned << " writable " << c.writable;
    }
}

// Rows that point into PlayList.ypl's bytes as read, rows added by Open tracks and rows moved
// by a drag or closed up by a delete are all written back byte for byte.
TEST_F(PlaylistFiles, RowsFromTheReadFileAndFromEditsAreWrittenBackByteForByte) {
    // A row of 300007 bytes, far longer than Linux allows for a path, must pass through whole as
    // well.
    const QByteArray longName = "/m/" + QByteArray(300000, 'n') + ".mp3";
    // The lines end in CR LF, CR LF, a lone CR, LF and nothing, which gives five rows, the second
    // of them empty. Here the lone CR ends a line, while Load playlist drops one inside a line.
    playlistFolder.Write("PlayList.ypl",
                         "/m/\xff\xfe.mp3\r\n\r\nC:\\W\\x.wma\r" + longName + "\n/m/last.mp3");
    Form1->Show();
    dialogs.openAnswers.push_back({"/new/one.mp3", "/new/two.mp3"});
    Form1->Image7Click(); // rows 5 and 6; row 5 selected
    Form2->Label3Click(); // deletes row 5
    Form2->ListBox1->SetItemIndex(0);
    Form2->ListBox1MouseDown(TMouseButton::mbLeft, 20, 5);
    // The selection is set by hand because the handlers are called without real mouse events. The
    // drag began on row 0, and row 3 is now the selected one, which is also where y = 35 points.
    Form2->ListBox1->SetItemIndex(3);
    Form2->ListBox1MouseMove(20, 35); // swaps rows 0 and 3
    Form2->ListBox1MouseUp(TMouseButton::mbLeft, 20, 35);
    const std::vector<QByteArray> rows = {
        longName, "", "C:\\W\\x.wma", "/m/\xff\xfe.mp3", "/m/last.mp3", "/new/two.mp3"};
    // The read rows 0 to 4 have their first and fourth exchanged, and "/new/two.mp3" has moved up
    // from row 6 to row 5.
    EXPECT_EQ(Paths(), AsStrings(rows));
    EXPECT_EQ(Names(), (std::vector<std::string>{AsString(FileNamePart(longName)), "", "x.wma",
                                                 "\xff\xfe.mp3", "last.mp3", "two.mp3"}));
    WritePlaylist(AutoPlaylistPath());
    QByteArray expected;
    for (const QByteArray& row : rows)
        expected += row + "\r\n";
    // Whatever ended the lines that were read, each row is written with CR LF, while the bytes of
    // the rows themselves don't change.
    EXPECT_EQ(ScratchFolder::Read(AutoPlaylistPath()), expected);
}
