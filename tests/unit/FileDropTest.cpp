// Files and folders dragged from a file manager onto the main and the playlist window: which
// drags are taken, and what the drop appends to the playlist.
#include "PlaylistLists.h"

#include "platform/files/FolderWalks.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace playlist_test;

namespace {

// A music folder as a file manager shows it, with what a drop must leave out: a hidden file and
// folder, a picture, a text file, files named as media that hold none, links to the folder
// above, to the music folder, to the root and to a system folder. Its link to an album kept
// elsewhere is followed. Files of a type the open dialog's filter does not name hold the head
// of that type.
struct MusicFolder {
    MusicFolder() {
        const std::pair<const char*, QByteArray> files[] = {
            {"a.mp3", ""},
            {"B.WAV", ""},
            {"notes.txt", "notes"},
            {"\xe9t\xe9.mp3", ""},
            {"song.flac", QByteArray("fLaC\0\0\0\x22", 8)},
            {"album/2 two.mp3", ""},
            {"album/10 ten.mp3", ""},
            {"album/cover.jpg", ""},
            {"album/.hidden.mp3", ""},
            {"album/.git/h.mp3", ""},
            {"album/CD1/x.flac", QByteArray("fLaC\0\0\0\x22", 8)},
            {"album/cd2/y.mp3", ""},
            {"album/suffix_list.dat", "// names\nexample.org\n"},
            {"album/text.flac", "not a flac stream"},
            {"elsewhere/z.mp3", ""},
        };
        for (const auto& [name, content] : files) {
            const QByteArray path = folder / name;
            std::filesystem::create_directories(path.left(path.lastIndexOf('/')).constData());
            folder.Write(name, content);
        }
        for (const auto& [target, link] : {std::pair{"..", "album/CD1/up"},
                                           {"../..", "album/cd2/music"},
                                           {"/", "album/root"},
                                           {"/etc", "album/etc"},
                                           {"../elsewhere", "album/other"}})
            std::filesystem::create_directory_symlink(target, (folder / link).constData());
    }
    ScratchFolder folder;
};

// Runs the UI thread's events until the walks of the drops have handed over their files.
void WaitForWalks() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QDeadlineTimer bound(30000);
    while (FolderWalksPending() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(FolderWalksPending());
}

QUrl FileUrl(const QByteArray& path) {
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

struct DropAnswer {
    bool entered = false;
    bool moved = false;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags the URLs onto the window's middle as a file manager does (enter, a move, the drop when
// the window took the drag), then lets the queued handler run.
DropAnswer DragAndDrop(QWidget* window, const QList<QUrl>& urls, Qt::DropActions possible) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint middle(window->width() / 2, window->height() / 2);
    DropAnswer answer;
    QDragEnterEvent enter(middle, possible, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    answer.entered = enter.isAccepted();
    if (!answer.entered)
        return answer;
    QDragMoveEvent move(middle + QPoint(1, 1), possible, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    answer.moved = move.isAccepted();
    QDropEvent drop(middle + QPoint(1, 1), possible, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    answer.dropped = drop.isAccepted();
    answer.action = drop.dropAction();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    WaitForWalks();
    return answer;
}

constexpr Qt::DropActions kFileManager = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

} // namespace

class FileDrop : public FormsFixture {
  protected:
    MusicFolder music;
    QUrl Url(const char* name) const { return FileUrl(music.folder / name); }
    std::string Path(const char* name) const { return AsString(music.folder / name); }
};

struct DropCase {
    const char* name;
    bool onPlaylist;               // else the main window
    std::vector<const char*> urls; // relative to the music folder, or whole URLs
    Qt::DropActions possible;
    bool taken;
    std::vector<const char*> added; // relative to the music folder
};

TEST_F(FileDrop, DropsAppendThePlayableFilesAsOpenTracksDoes) {
    const std::vector<DropCase> cases = {
        {"files in the drag's order, bytes as they are",
         false,
         {"\xe9t\xe9.mp3", "B.WAV", "a.mp3"},
         kFileManager,
         true,
         {"\xe9t\xe9.mp3", "B.WAV", "a.mp3"}},
        {"a folder: name order, subfolders in place, hidden and unplayable left out, only the "
         "link to an album elsewhere followed",
         true,
         {"album"},
         kFileManager,
         true,
         {"album/2 two.mp3", "album/10 ten.mp3", "album/CD1/x.flac", "album/cd2/y.mp3",
          "album/other/z.mp3"}},
        {"a source that only moves is refused", false, {"a.mp3"}, Qt::MoveAction, false, {}},
        {"URLs that name no local file are refused",
         true,
         {"https://example.org/a.mp3", "file://elsewhere.example/srv/a.mp3", "mailto:x@y"},
         kFileManager,
         false,
         {}},
        {"a mix keeps the local playable files only",
         false,
         {"http://example.org/x.mp3", "notes.txt", "song.flac", "missing.mp3", "album/cd2"},
         kFileManager,
         true,
         {"song.flac", "album/cd2/y.mp3"}},
        {"local files with nothing playable: taken, nothing changes",
         true,
         {"notes.txt"},
         kFileManager,
         true,
         {}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Fill(Tracks(2));
        PlayingIndex = 1;
        Form2->ListBox1->SetItemIndex(1);
        Form2->ListBox2->SetItemIndex(1);
        Form2->ListBox3->SetItemIndex(1);
        QList<QUrl> urls;
        for (const char* u : c.urls)
            urls << (QByteArray(u).contains(':') ? QUrl::fromEncoded(u) : Url(u));

        const DropAnswer answer =
            DragAndDrop(c.onPlaylist ? static_cast<QWidget*>(Form2) : Form1, urls, c.possible);

        EXPECT_EQ(answer.entered, c.taken);
        EXPECT_EQ(answer.moved, c.taken);
        EXPECT_EQ(answer.dropped, c.taken);
        EXPECT_EQ(answer.action, c.taken ? Qt::CopyAction : Qt::IgnoreAction);
        std::vector<std::string> expected = AsStrings(Tracks(2));
        for (const char* name : c.added)
            expected.push_back(Path(name));
        EXPECT_EQ(Paths(), expected);
        std::vector<std::string> names;
        for (const std::string& path : expected)
            names.push_back(path.substr(path.rfind('/') + 1));
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(Numbers(), NumbersUpTo(static_cast<int>(expected.size())));
        EXPECT_EQ(Selection(), All(c.added.empty() ? 1 : 2));
        EXPECT_EQ(PlayingIndex, 1);
        EXPECT_TRUE(world.opened.empty()) << "nothing plays";
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST_F(FileDrop, TheHandlerRunsAfterTheDropIsAnswered) {
    QMimeData data;
    data.setUrls({Url("a.mp3")});
    QDragEnterEvent enter(QPoint(10, 10), kFileManager, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &enter);
    QDropEvent drop(QPoint(10, 10), kFileManager, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(Paths().empty());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    WaitForWalks();
    EXPECT_EQ(Paths(), (std::vector<std::string>{Path("a.mp3")}));
}

TEST_F(FileDrop, DropsMadeWhileAWalkRunsAppendInTheirOrder) {
    const QPoint at(10, 10);
    QMimeData folder, file;
    folder.setUrls({Url("album/cd2")});
    file.setUrls({Url("a.mp3")});
    for (auto [window, data] : {std::pair<QWidget*, QMimeData*>{Form2, &folder}, {Form1, &file}}) {
        QDragEnterEvent enter(at, kFileManager, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent drop(at, kFileManager, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
    }
    WaitForWalks();
    EXPECT_EQ(Paths(), (std::vector<std::string>{Path("album/cd2/y.mp3"), Path("a.mp3")}));
}

TEST_F(FileDrop, TheUIThreadRunsEventsWhileAWalkReads) {
    std::atomic<int> ticks = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    // Each file found holds the walk until the UI thread has ticked once more: a walk that held
    // the UI thread would see no tick and find nothing.
    std::atomic<int> held = 0;
    QList<QByteArray> found;
    WalkFoldersAside(
        {music.folder / "album"},
        [&](const QByteArray&) {
            const int before = ticks;
            const QDeadlineTimer bound(10000);
            while (ticks == before && !bound.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            held += ticks != before;
            return ticks != before;
        },
        [&](const QList<QByteArray>& files) { found = files; });
    WaitForWalks();
    EXPECT_EQ(found.size(), 8) << "every file the folder's tree holds, the walk's rules kept";
    EXPECT_EQ(held, found.size());
}

TEST_F(FileDrop, OtherWindowsTakeNoDrops) {
    for (QWidget* window : std::initializer_list<QWidget*>{Form3, Form4, Form5}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_FALSE(DragAndDrop(window, {Url("a.mp3")}, kFileManager).entered);
    }
    EXPECT_TRUE(Paths().empty());
}
