// Faults while a playlist is written: a disk that fills up partway (a 64 KB tmpfs), a folder
// that turns read-only (the tmpfs remounted read-only) and the file size limit (RLIMIT_FSIZE),
// each under Close (SaveAndQuit) and Save playlist. The old file stays intact, no temporary
// file is left, the error box shows, and the program stays open and usable: the same command
// then works on a sound folder. The tmpfs cases are skipped where mounting is not permitted.
#include "FormsFixture.h"

#include "platform/forms/Dispatcher.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

const QByteArray kOld = "/old/one.mp3\r\n/old/two.mp3\r\n";

enum class Fault { FullDisk, ReadOnly, FileLimit };
enum class Command { Close, SavePlaylist };

struct FaultCase {
    const char* name;
    Fault fault;
    Command command;
    const char* reason; // the end of the error box's text
};

const FaultCase kCases[] = {
    {"CloseOnAFullDisk", Fault::FullDisk, Command::Close, "No space left on device"},
    {"CloseInAReadOnlyFolder", Fault::ReadOnly, Command::Close, "Read-only file system"},
    {"CloseOverTheFileLimit", Fault::FileLimit, Command::Close, "File too large"},
    {"SavePlaylistOnAFullDisk", Fault::FullDisk, Command::SavePlaylist, "No space left on device"},
    {"SavePlaylistInAReadOnlyFolder", Fault::ReadOnly, Command::SavePlaylist,
     "Read-only file system"},
    {"SavePlaylistOverTheFileLimit", Fault::FileLimit, Command::SavePlaylist, "File too large"},
};

// A 64 KB tmpfs mounted over a fresh folder for as long as the object lives.
class TinyDisk {
  public:
    TinyDisk() {
        mounted_ = ::mount("tmpfs", folder_.Path().constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk() {
        if (mounted_)
            ::umount2(folder_.Path().constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const ScratchFolder& Folder() const { return folder_; }
    bool MakeReadOnly() const {
        return ::mount(nullptr, folder_.Path().constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

  private:
    ScratchFolder folder_;
    bool mounted_ = false;
};

// The names in a folder.
std::vector<std::string> Listing(const QByteArray& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.constData()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class PlaylistWrite : public FormsFixture, public testing::WithParamInterface<FaultCase> {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        if (Application->Terminated())
            GTEST_SKIP() << "an earlier test in this process already ended the application";
        // 2,000 rows of 100 bytes: far more than the tmpfs or the file limit lets through.
        Fill(std::vector<QByteArray>(2000, "/music/" + QByteArray(93, 'x')));
    }

    // The file that the command writes, in folder: PlayList.ypl or the saved "mix.ypl".
    QByteArray TargetIn(const QByteArray& folder) const {
        return folder + (GetParam().command == Command::Close ? "/PlayList.ypl" : "/mix.ypl");
    }

    // Runs the command through the dispatcher, as a click does, writing into folder.
    void Run(const QByteArray& folder) {
        if (GetParam().command == Command::Close) {
            qputenv("YARVIK_PLAYLIST_DIR", folder);
            Dispatch(Form1->Label6->OnClick);
        } else {
            dialogs.saveAnswers.push_back(folder + "/mix");
            Dispatch(Form2->Label4->OnClick);
        }
    }

    // In a forked child: the command fails in the faulty folder, then succeeds in a sound one.
    // Prints the error boxes and exits with 0 when the first run showed an error box and left
    // the program open and the second wrote the whole list (and, for Close, ended the program);
    // else with a bit for each miss: 1 ended, 2 no box, 4 second run failed.
    [[noreturn]] void FailThenSucceed(const QByteArray& faulty, const QByteArray& sound) {
        if (GetParam().fault == Fault::FileLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            Run(faulty);
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        } else {
            Run(faulty);
        }
        int code = Application->Terminated() ? 1 : 0;
        bool shown = false;
        for (const ShownBox& box : dialogs.boxes) {
            shown = shown || box.icon == TMsgIcon::Error;
            std::fprintf(stderr, "error box: %s\n", box.text.toLocal8Bit().constData());
        }
        code |= shown ? 0 : 2;
        const size_t boxes = dialogs.boxes.size();
        Run(sound);
        const bool done = dialogs.boxes.size() == boxes &&
                          ScratchFolder::Read(TargetIn(sound)).size() == 2000 * 102 &&
                          Application->Terminated() == (GetParam().command == Command::Close);
        code |= done ? 0 : 4;
        std::fflush(stderr);
        std::_Exit(code);
    }
};

TEST_P(PlaylistWrite, KeepsTheOldFileShowsTheErrorAndStaysUsable) {
    const FaultCase& c = GetParam();
    TinyDisk disk;
    ScratchFolder plain;
    ScratchFolder sound;
    const bool onDisk = c.fault != Fault::FileLimit;
    if (onDisk && !disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    const QByteArray faulty = onDisk ? disk.Folder().Path() : plain.Path();
    const QByteArray target = TargetIn(faulty);
    std::ofstream(target.constData(), std::ios::binary).write(kOld.constData(), kOld.size());
    if (c.fault == Fault::ReadOnly) {
        ASSERT_TRUE(disk.MakeReadOnly());
    }
    const std::vector<std::string> before = Listing(faulty);

    EXPECT_EXIT(FailThenSucceed(faulty, sound.Path()), testing::ExitedWithCode(0),
                std::string("error box: Cannot create file \"") + target.constData() + "\". " +
                    c.reason);
    EXPECT_EQ(ScratchFolder::Read(target), kOld);
    EXPECT_EQ(Listing(faulty), before) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(WriteFault, PlaylistWrite, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });
