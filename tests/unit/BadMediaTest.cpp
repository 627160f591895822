// The player on the GStreamer device under broken files (scripts/make-bad-media): each one,
// played with Play and reached by the tick's advance, shows "Error" or plays what it can; no
// Play or tick blocks for long, the tick goes on after an advance into it, and nothing crashes.
// Skipped when YARVIK_MEDIA_DIR lacks the good fixtures the corpus is cut from.
#include "FormsFixture.h"
#include "MediaFixtures.h"
#include "platform/media/OpenDeadline.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// An open gives up 3 s after its pipeline last made progress and at the latest kOpenCap after it
// began; a Play or a tick that opens a file takes no longer than that, and a little to build and
// stop the pipeline. How long a file that hangs blocks depends on the progress before it hangs.
constexpr qint64 kPlayLimitMs = std::chrono::milliseconds(kOpenCap).count() + 2000;

enum class Expect { Error, ErrorOrPlays };

struct BadFile {
    const char* name;
    Expect expect;
};

// The corpus: every file that scripts/make-bad-media writes, and what each may give. Names
// that start with "/" are used as they are. "removed.wav" is a good file deleted after it was
// put in the playlist; "replaced.wav" a good file overwritten with random bytes as it plays.
const BadFile kCorpus[] = {
    {"empty.wav", Expect::Error},
    {"empty.mp3", Expect::Error},
    {"empty.avi", Expect::Error},
    {"empty.mpg", Expect::Error},
    {"empty.mid", Expect::Error},
    {"empty.wma", Expect::Error},
    {"cut-head.wav", Expect::ErrorOrPlays},
    {"cut-head.mp3", Expect::ErrorOrPlays},
    {"cut-head.avi", Expect::ErrorOrPlays},
    {"cut-head.mpg", Expect::ErrorOrPlays},
    {"cut-head.mid", Expect::ErrorOrPlays},
    {"cut-head.wma", Expect::ErrorOrPlays},
    {"cut-third.wav", Expect::ErrorOrPlays},
    {"cut-third.mp3", Expect::ErrorOrPlays},
    {"cut-third.avi", Expect::ErrorOrPlays},
    {"cut-third.mpg", Expect::ErrorOrPlays},
    {"cut-third.mid", Expect::ErrorOrPlays},
    {"cut-third.wma", Expect::ErrorOrPlays},
    {"cut-two-thirds.wav", Expect::ErrorOrPlays},
    {"cut-two-thirds.mp3", Expect::ErrorOrPlays},
    {"cut-two-thirds.avi", Expect::ErrorOrPlays},
    {"cut-two-thirds.mpg", Expect::ErrorOrPlays},
    {"cut-two-thirds.mid", Expect::ErrorOrPlays},
    {"cut-two-thirds.wma", Expect::ErrorOrPlays},
    {"random.wav", Expect::ErrorOrPlays},
    {"random.mp3", Expect::ErrorOrPlays},
    {"random.avi", Expect::ErrorOrPlays},
    {"random.mpg", Expect::ErrorOrPlays},
    {"random.mid", Expect::ErrorOrPlays},
    {"random.wma", Expect::ErrorOrPlays},
    {"id3-20mb.mp3", Expect::ErrorOrPlays},
    {"id3-oversized.mp3", Expect::ErrorOrPlays},
    {"fifo.mp3", Expect::Error},
    {"folder.mp3", Expect::Error},
    {"loop-self.mp3", Expect::Error},
    {"loop-a.mp3", Expect::Error},
    {"unreadable.mp3", Expect::Error},
    {"mid-random-after-hdr.mid", Expect::Error},
    {"mid-65535-tracks.mid", Expect::Error},
    {"mid-division-0.mid", Expect::Error},
    {"mid-no-status.mid", Expect::Error},
    {"rmid-data-too-long.mid", Expect::Error},
    {"wav-sizes-4gb.wav", Expect::ErrorOrPlays},
    {"wav-no-channels.wav", Expect::ErrorOrPlays},
    {"avi-header-lies.avi", Expect::ErrorOrPlays},
    {"mpg-header-lies.mpg", Expect::ErrorOrPlays},
    {"wma-header-size.wma", Expect::ErrorOrPlays},
    {"wma-object-count.wma", Expect::ErrorOrPlays},
    {"sparse-4gb.wav", Expect::ErrorOrPlays},
    {"sparse-4gb.mp3", Expect::ErrorOrPlays},
    {"sparse-4gb.mid", Expect::Error},
    {"dev-zero.mp3", Expect::Error},
    {"dev-urandom.wav", Expect::Error},
    {"proc-self-mem.mid", Expect::Error},
    {"/dev/zero", Expect::Error},
    {"/dev/urandom", Expect::Error},
    {"/proc/self/mem", Expect::Error},
    {"removed.wav", Expect::Error},
    {"replaced.wav", Expect::ErrorOrPlays},
};

// A WAV file of 0.3 s of silence (8 kHz, mono, 16 bit): short enough that the first tick after
// it was loaded finds 0 whole seconds of 0 and moves on.
QByteArray TinyWav() {
    const quint32 samples = 2400;
    const quint32 dataBytes = samples * 2;
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](quint16 v) {
        wav.append(static_cast<char>(v & 0xFF));
        wav.append(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(dataBytes);
    wav.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
    return wav;
}

// What one attempt at a file gave.
struct Attempt {
    bool error = false;  // "Error" was shown
    bool played = false; // a track was open and playing or at its end
    int otherBoxes = 0;  // boxes with any other text
    qint64 playMs = 0;   // how long Play took
};

} // namespace

class BrokenFile : public FormsFixture, public testing::WithParamInterface<BadFile> {
  protected:
    static void SetUpTestSuite() {
        corpus_ = new ScratchFolder;
        const QByteArray command = QByteArray("bash '") + YARVIK_SOURCE_DIR +
                                   "/scripts/make-bad-media' '" + corpus_->Path() + "' '" +
                                   qgetenv("YARVIK_MEDIA_DIR") + "' >/dev/null";
        made_ = !qEnvironmentVariableIsEmpty("YARVIK_MEDIA_DIR") &&
                QFile::exists(QString::fromLocal8Bit(Media("tone.wav"))) &&
                std::system(command.constData()) == 0;
    }
    static void TearDownTestSuite() {
        delete corpus_;
        corpus_ = nullptr;
    }

    void SetUp() override {
        FormsFixture::SetUp();
        if (!made_)
            GTEST_SKIP() << "no corpus: YARVIK_MEDIA_DIR lacks the fixtures (scripts/make-media)";
        SetMediaDeviceFactory(nullptr);
        tiny_ = own_.Write("tiny.wav", TinyWav());
        // Every tick is counted and timed on its way to the main window's handler.
        Form1->Timer1.OnTimer = [this] {
            QElapsedTimer clock;
            clock.start();
            Form1->Timer1Timer();
            ++ticks_;
            longestTick_ = std::max(longestTick_, clock.elapsed());
        };
    }
    void TearDown() override {
        Form1->MediaPlayer1.Close();
        FormsFixture::TearDown();
    }

    // The path of a corpus entry; "removed.wav" and "replaced.wav" are made here.
    QByteArray PathOf(const BadFile& file) {
        const std::string name = file.name;
        if (name.front() == '/')
            return file.name;
        if (name == "removed.wav" || name == "replaced.wav") {
            std::filesystem::copy_file(Media("short1.wav").constData(),
                                       (own_ / file.name).constData(),
                                       std::filesystem::copy_options::overwrite_existing);
            return own_ / file.name;
        }
        return *corpus_ / file.name;
    }
    // Called once the file has been opened: overwrites "replaced.wav" in place.
    void Disturb(const BadFile& file, const QByteArray& path) {
        if (std::string(file.name) != "replaced.wav")
            return;
        QFile replaced(QString::fromLocal8Bit(path));
        ASSERT_TRUE(replaced.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray noise(64 * 1024, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>((i * 7919) >> 3);
        replaced.write(noise);
    }
    // Called after the playlist was filled and before the file is played.
    void Prepare(const BadFile& file, const QByteArray& path) {
        if (std::string(file.name) == "removed.wav")
            std::filesystem::remove(path.constData());
    }

    void NewPlaylist(const std::vector<QByteArray>& paths) {
        Form1->MediaPlayer1.Close();
        Form1->MediaPlayer1.FileName.clear();
        Form2->ListBox1->Items.Clear();
        Form2->ListBox2->Items.Clear();
        Form2->ListBox3->Items.Clear();
        Fill(paths);
        dialogs.boxes.clear();
        PlayingIndex = 0;
    }

    // Pumps events for ms, the timer ticking as it will.
    static void Pump(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QTest::qWait(10);
    }

    // Reads what the player shows after a try at the file on `row`.
    Attempt Observe(int row) {
        Attempt attempt;
        for (const ShownBox& box : dialogs.boxes) {
            if (box.text == "Error")
                attempt.error = true;
            else
                ++attempt.otherBoxes;
        }
        TMediaPlayer& player = Form1->MediaPlayer1;
        const TMPModes mode = player.Mode();
        attempt.played = !player.FileName.isEmpty() && player.DeviceOpen() && player.Length() > 0 &&
                         (mode == TMPModes::mpPlaying || mode == TMPModes::mpStopped);
        if (attempt.error) {
            EXPECT_TRUE(player.FileName.isEmpty());
            EXPECT_FALSE(player.DeviceOpen());
            EXPECT_EQ(Form2->ListBox3->ItemIndex(), row) << "the current row stays on the file";
        }
        return attempt;
    }

    // Play on the file as the only row: "Error" with the timer off, or playing with it on.
    Attempt PlayAlone(const BadFile& file) {
        const QByteArray path = PathOf(file);
        NewPlaylist({path});
        Prepare(file, path);
        Form2->ListBox3->SetItemIndex(0);
        QElapsedTimer clock;
        clock.start();
        Form1->Image3Click();
        const qint64 playMs = clock.elapsed();
        Disturb(file, path);
        EXPECT_LT(playMs, kPlayLimitMs) << "Play blocked";
        const bool errorAtOnce = !dialogs.boxes.empty();
        Pump(errorAtOnce ? 100 : 600); // streaming errors arrive, and a tick runs, meanwhile
        Attempt attempt = Observe(0);
        attempt.playMs = playMs;
        if (errorAtOnce)
            EXPECT_FALSE(Form1->Timer1.Enabled()) << "a failed Play leaves the timer off";
        else
            EXPECT_TRUE(Form1->Timer1.Enabled());
        return attempt;
    }

    // The tick's advance from a 0.3 s track into the file: the timer's ticks run until one finds
    // the track at its end, and go on afterwards.
    Attempt ReachByTick(const BadFile& file) {
        const QByteArray path = PathOf(file);
        NewPlaylist({tiny_, path});
        Prepare(file, path);
        Form2->ListBox3->SetItemIndex(0);
        Form1->Image3Click();
        EXPECT_TRUE(dialogs.boxes.empty()) << "the 0.3 s track did not play";
        QElapsedTimer played;
        played.start();
        while (Form2->ListBox3->ItemIndex() == 0 && played.elapsed() < 5000)
            QTest::qWait(10);
        EXPECT_EQ(Form2->ListBox3->ItemIndex(), 1) << "the tick did not move on";
        Disturb(file, path);
        const int ticksBefore = ticks_;
        QElapsedTimer clock;
        clock.start();
        while (ticks_ == ticksBefore && clock.elapsed() < 1000)
            QTest::qWait(10);
        EXPECT_GT(ticks_, ticksBefore) << "the tick stopped";
        EXPECT_TRUE(Form1->Timer1.Enabled());
        return Observe(1);
    }

    static ScratchFolder* corpus_;
    static bool made_;
    ScratchFolder own_;
    QByteArray tiny_;
    int ticks_ = 0;
    qint64 longestTick_ = 0;
};

ScratchFolder* BrokenFile::corpus_ = nullptr;
bool BrokenFile::made_ = false;

TEST_P(BrokenFile, ShowsErrorOrPlaysWithoutBlockingAndTheTickGoesOn) {
    const BadFile& file = GetParam();
    if (std::string(file.name) == "unreadable.mp3" &&
        !std::filesystem::is_symlink((*corpus_ / file.name).constData()))
        GTEST_SKIP() << "no file that root cannot read was found on this system";
    const Attempt byPlay = PlayAlone(file);
    const Attempt byTick = ReachByTick(file);
    for (const Attempt& attempt : {byPlay, byTick}) {
        EXPECT_EQ(attempt.otherBoxes, 0);
        EXPECT_NE(attempt.error, attempt.played) << "neither Error nor playing, or both";
        if (file.expect == Expect::Error) {
            EXPECT_TRUE(attempt.error);
        }
    }
    EXPECT_LT(longestTick_, kPlayLimitMs) << "a tick blocked";
    EXPECT_FALSE(Application->Terminated());
    RecordProperty("play", byPlay.error ? "Error" : "plays");
    RecordProperty("tick", byTick.error ? "Error" : "plays");
    std::printf("  %-20s Play: %-6s (%4lld ms)  tick: %s\n", file.name,
                byPlay.error ? "Error" : "plays", static_cast<long long>(byPlay.playMs),
                byTick.error ? "Error" : "plays");
}

INSTANTIATE_TEST_SUITE_P(BadMedia, BrokenFile, testing::ValuesIn(kCorpus),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
