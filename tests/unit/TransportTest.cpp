// The transport commands on the fake device: which row each one loads, whether it plays, where
// PlayingIndex and the timer end up, and the device errors that reach the user.
#include "playback/Transport.h"
#include "FormsFixture.h"
#include "platform/forms/Dispatcher.h"
#include "playlist/PathParts.h"

#include <algorithm>

namespace {

const QByteArray kA = "/music/a.mp3";
const QByteArray kB = "/music/b.mp3";
const QByteArray kC = "/music/c.mp3";

class Transport : public FormsFixture {
  protected:
    // The base SetUp comes first because Fill works on the forms. After Fill no row is current,
    // which the first test below relies on.
    void SetUp() override {
        FormsFixture::SetUp();
        Fill({kA, kB, kC});
    }
    TListBox& Paths() { return *Form2->ListBox3; }
    TMediaPlayer& Player() { return Form1->MediaPlayer1; }
    bool TimerOn() { return Form1->Timer1.Enabled(); }
    // Setting the row alone loads nothing; the click on Image3 opens it and starts it.
    void PlayRow(int row) {
        Paths().SetItemIndex(row);
        Form1->Image3Click();
    }
    // Looks for the exact call name in everything recorded since world.calls was last cleared.
    bool Called(const std::string& call) {
        return std::find(world.calls.begin(), world.calls.end(), call) != world.calls.end();
    }
};

} // namespace

TEST_F(Transport, PlayWithNoCurrentRowAsksForFilesAndShowsThePlaylist) {
    Form1->Image3Click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Add file!");
    EXPECT_EQ(dialogs.boxes[0].caption, "YarvikMP");
    EXPECT_EQ(dialogs.boxes[0].icon, TMsgIcon::None);
    EXPECT_TRUE(Form2->Showing());
    // The timer runs even though nothing was opened.
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(world.opened.empty());
    EXPECT_TRUE(Player().FileName.isEmpty());
    EXPECT_EQ(Player().Display(), Form4->Panel1->Video());
}

TEST_F(Transport, PlayReopensTheCurrentRowFromTheStartWithTheVideoPanel) {
    PlayRow(1);
    Device()->Advance(4000);
    Form1->Image3Click();
    // The same path appears twice because the second click opens the file anew instead of going on
    // from 4000, which is why the position is back at 0.
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kB, kB}));
    EXPECT_EQ(Player().Position(), 0);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, 1);
    EXPECT_EQ(world.display, Form4->Panel1->Video());
    EXPECT_TRUE(TimerOn());
}

TEST_F(Transport, PrevOnRowZeroWhilePlayingKeepsTheTrackButMarksRowZero) {
    PlayRow(1);
    // Moves the current row away from the playing one, so Prev has no row above to go to while
    // b.mp3 is still playing.
    Paths().SetItemIndex(0);
    Form1->Image2Click();
    EXPECT_EQ(world.opened, std::vector<QByteArray>{kB});
    EXPECT_EQ(Player().FileName, kB);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    // PlayingIndex follows the current row here and no longer names the row of the loaded file.
    EXPECT_EQ(PlayingIndex, 0);
    EXPECT_TRUE(TimerOn());
}

TEST_F(Transport, PrevAndNextWhilePausedEndedOrStoppedLoadWithoutPlaying) {
    enum class State { Paused, Ended, Stopped };
    for (const State state : {State::Paused, State::Ended, State::Stopped}) {
        for (const bool next : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(state)) + (next ? " Next" : " Prev"));
            // Starting from the middle row gives both Prev and Next a neighbour to load.
            PlayRow(1);
            if (state == State::Paused)
                Form1->Image6Click();
            else if (state == State::Ended)
                Device()->Advance(20000);
            else
                Form1->Image4Click();
            // PlayRow has recorded a "play" of its own, which would make the check on Called below
            // fail.
            world.calls.clear();
            next ? Form1->Image5Click() : Form1->Image2Click();
            const int row = next ? 2 : 0;
            EXPECT_EQ(Paths().ItemIndex(), row);
            EXPECT_EQ(Player().FileName, next ? kC : kA);
            EXPECT_EQ(Player().Mode(), TMPModes::mpStopped);
            EXPECT_FALSE(Called("play"));
            EXPECT_EQ(PlayingIndex, row);
            EXPECT_TRUE(TimerOn());
            // The time labels are read after a tick, which brings them up to the newly loaded
            // track.
            Tick();
            EXPECT_EQ(Form1->Label4->Caption(), "0:00");
            EXPECT_EQ(Form1->Label5->Caption(), "0:10");
        }
    }
}

TEST_F(Transport, PrevWithNoCurrentRowLeavesNoPlayingRow) {
    PlayRow(1);
    Paths().SetItemIndex(-1);
    Form1->Image2Click();
    EXPECT_EQ(PlayingIndex, -1);
    EXPECT_EQ(world.opened.size(), 1u);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_TRUE(TimerOn());
}

TEST_F(Transport, NextOnTheLastRowOnlySwitchesTheTimerOn) {
    PlayRow(2);
    // No row has index 7, so finding it again afterwards proves that Next did not write
    // PlayingIndex.
    PlayingIndex = 7;
    // Switched off first, because PlayRow has left the timer on and the effect of Next could not
    // be seen.
    Form1->Timer1.SetEnabled(false);
    Form1->Image5Click();
    EXPECT_EQ(world.opened, std::vector<QByteArray>{kC});
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, 7);
    EXPECT_TRUE(TimerOn());
}

TEST_F(Transport, NextWhilePlayingPlaysTheNextRow) {
    PlayRow(0);
    Form1->Image5Click();
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kA, kB}));
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, 1);
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), -1) << "only the paths list's row moves";
    EXPECT_TRUE(TimerOn());
}

// A device that does not report playing right after Play makes the second block run as well.
TEST_F(Transport, NextMovesTwoRowsWhenTheNewTrackDoesNotReportPlayingAtOnce) {
    PlayRow(0);
    // Set only after row 0 is playing, so that Next still begins in the playing state.
    world.playReportsPlaying = false;
    world.calls.clear();
    Form1->Image5Click();
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kA, kB, kC}));
    // The first three calls load and play row 1. As the device then does not report playing, the
    // last two load row 2 without a "play".
    EXPECT_EQ(world.calls, (std::vector<std::string>{"close", "open", "play", "close", "open"}));
    EXPECT_EQ(Paths().ItemIndex(), 2);
    EXPECT_EQ(PlayingIndex, 2);
    EXPECT_TRUE(TimerOn());
}

TEST_F(Transport, StopWhilePausedOnlySwitchesTheTimerOffAndPauseResumes) {
    PlayRow(0);
    Form1->Image6Click();
    Form1->Image4Click();
    // Image4 leaves a paused device open, so Image6 can resume it. Resuming does not switch the
    // timer on again.
    EXPECT_FALSE(TimerOn());
    EXPECT_TRUE(Player().DeviceOpen());
    EXPECT_EQ(Player().Mode(), TMPModes::mpPaused);
    Form1->Image6Click();
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_FALSE(TimerOn());
}

TEST_F(Transport, AfterStopWhilePlayingPauseAndSeekReportNoDeviceOpen) {
    PlayRow(0);
    Form1->Image4Click();
    EXPECT_FALSE(Player().DeviceOpen());
    EXPECT_EQ(Player().FileName, kA);
    EXPECT_FALSE(TimerOn());
    // Both commands run through Dispatch, and each leaves one error box. FileName still names
    // a.mp3, but a remembered name does not open the device.
    Dispatch(Form1->Image6->OnClick);
    Dispatch([] { SeekBy(5000); });
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    for (const ShownBox& box : dialogs.boxes) {
        EXPECT_EQ(box.text, "No MCI device open.");
        EXPECT_EQ(box.caption, "YarvikMP");
        EXPECT_EQ(box.icon, TMsgIcon::Error);
    }
    EXPECT_FALSE(TimerOn());
}

TEST_F(Transport, SeeksOutsideTheTrackAreRefusedAndPlaybackGoesOn) {
    struct Case {
        int64_t from;
        int delta;
        int64_t to;
    };
    // The track is 10000 long. 7000 + 5000 = 12000 and 3000 - 5000 = -2000 lie outside, so the
    // position stays; 5000 - 5000 = 0 is the lower edge and is allowed.
    const Case cases[] = {{7000, 5000, 7000},
                          {3000, -5000, 3000},
                          {6000, 3000, 9000},
                          {5000, -5000, 0},
                          {2000, 5000, 7000}};
    PlayRow(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.delta));
        Device()->SetPositionForTest(c.from);
        SeekBy(c.delta);
        EXPECT_EQ(Player().Position(), c.to);
        EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    }
}

TEST_F(Transport, SeekAtTheEndRestartsAndSeekWhilePausedResumes) {
    PlayRow(0);
    // Puts the track exactly at its end, where a seek forward goes to 0 and plays instead of being
    // refused.
    Device()->Advance(10000);
    SeekBy(5000);
    EXPECT_EQ(Player().Position(), 0);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    Form1->Image6Click();
    SeekBy(5000);
    EXPECT_EQ(Player().Position(), 5000);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
}

TEST_F(Transport, SeekWithNoTrackDoesNothing) {
    // Unlike after Stop, no file name is set here, and the seek ends without an error box.
    Dispatch([] { SeekBy(5000); });
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(world.calls.empty());
}

// A file that cannot be opened: "Error" under the title of the last shown track, nothing
// loaded, the current row on the failed row, PlayingIndex kept and the timer left off.
TEST_F(Transport, AFileThatCannotBeOpenedEndsTheCommandWithTheTimerOff) {
    struct Case {
        const char* command;
        int from;
        int failedRow;
        void (TForm1::*click)();
    };
    // Each command reaches row 1 from a different row: Play stays on it, Next comes from 0 and
    // Prev from 2.
    const Case cases[] = {{"Play", 1, 1, &TForm1::Image3Click},
                          {"Next", 0, 1, &TForm1::Image5Click},
                          {"Prev", 2, 1, &TForm1::Image2Click}};
    const QByteArray rows[] = {kA, kB, kC};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The failure of the previous case must be gone before PlayRow, or the starting track of
        // this case might not open.
        world.failing.clear();
        dialogs.boxes.clear();
        PlayRow(c.from);
        // The tick shows the starting track's title, which the error box later uses as its
        // caption.
        Tick();
        // Added only now, since the Play case has to open b.mp3 once before it fails.
        world.failing.insert(kB);
        testing::internal::CaptureStderr();
        (Form1->*c.click)();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "yarvikmp: cannot play \"/music/b.mp3\": the specified file cannot be played\n")
            << "the box says only \"Error\"; stderr tells why";
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, "Error");
        EXPECT_EQ(dialogs.boxes[0].caption, QString::fromLocal8Bit(FileNamePart(rows[c.from])));
        EXPECT_EQ(dialogs.boxes[0].icon, TMsgIcon::None);
        EXPECT_TRUE(Player().FileName.isEmpty());
        EXPECT_FALSE(Player().DeviceOpen());
        EXPECT_EQ(Paths().ItemIndex(), c.failedRow);
        // The current row has moved to the failed one while PlayingIndex still names the row
        // played before; for Next that is 1 against 0.
        EXPECT_EQ(PlayingIndex, c.from);
        EXPECT_FALSE(TimerOn());
    }
}

TEST_F(Transport, ClearNowPlayingForgetsTheTrackAndBlanksTheMainDisplay) {
    PlayRow(1);
    Device()->Advance(5000);
    Tick();
    // Makes sure the marker has left its starting place, so that the return to 90 below is a real
    // change.
    ASSERT_GT(Form1->Image8->Top(), 90);
    ClearNowPlaying();
    EXPECT_FALSE(Player().DeviceOpen());
    EXPECT_TRUE(Player().FileName.isEmpty());
    EXPECT_EQ(Form1->Label1->Caption(), "");
    EXPECT_EQ(Form1->Label4->Caption(), "");
    EXPECT_EQ(Form1->Label5->Caption(), "");
    EXPECT_EQ(Form1->Image8->Top(), 90);
    EXPECT_EQ(PlayingIndex, 1);
    EXPECT_TRUE(TimerOn());
}
