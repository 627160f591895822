// The volume and position thumbs driven by real mouse events on the offscreen platform, the
// level table and the keypad steps.
#include "playback/Sliders.h"
#include "FormsFixture.h"
#include "platform/media/WaveOut.h"

#include <QTest>

namespace {

const QByteArray kA = "/music/a.mp3";
const QColor kRed(255, 0, 0);
const QColor kWhite(Qt::white);

class Sliders : public FormsFixture {
  protected:
    TMediaPlayer& Player() { return Form1->MediaPlayer1; }
    // Loads and plays a 56 s track, so that each thumb place is one second.
    void PlayTrack() {
        // The position thumb travels from top 90 to 146, 56 places, so 56000 ms makes a place 1000
        // ms: top 104 stands for 14000. The length has to be set before the click opens the track.
        world.lengths[kA] = 56000;
        Fill({kA});
        Form2->ListBox3->SetItemIndex(0);
        Form1->Image3Click();
    }
    // True only if both labels have the colour, so one label left behind fails a check for either
    // state.
    bool VolumeLabelsAre(const QColor& colour) {
        return Form1->Label10->FontColor() == colour && Form1->Label11->FontColor() == colour;
    }
};

} // namespace

TEST_F(Sliders, LevelTable) {
    struct Row {
        int top;
        uint32_t word;
        const char* percent;
    };
    // The percentage is twice the distance from the bottom: top 73 gives (120 - 73) * 2 = 94. The
    // level changes in bands, and the rows take both sides of each border, such as 73 and 74. A
    // word holds the same 16-bit level twice, in steps of 6500: 0x32C8 is 13000, level two.
    const Row rows[] = {{70, 0x7EF47EF4, "100"}, {73, 0x7EF47EF4, "94"},  {74, 0x65906590, "92"},
                        {83, 0x65906590, "74"},  {84, 0x4C2C4C2C, "72"},  {93, 0x4C2C4C2C, "54"},
                        {94, 0x32C832C8, "52"},  {95, 0x32C832C8, "50"},  {103, 0x32C832C8, "34"},
                        {104, 0x19641964, "32"}, {113, 0x19641964, "14"}, {114, 0x00000000, "12"},
                        {120, 0x00000000, "0"}};
    // A track must be playing, so that there is an open device whose level can be checked.
    PlayTrack();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.top);
        Form1->Image9->SetTop(row.top);
        ApplyVolume();
        EXPECT_EQ(VolumeWordForTop(row.top), row.word);
        EXPECT_EQ(VolumeWord, row.word);
        EXPECT_EQ(WaveOutGetVolume(), row.word);
        // Both halves of the word are equal, so the low one is enough: 0x32C8 becomes 13000 /
        // 65535, about 0.2.
        EXPECT_DOUBLE_EQ(world.level, (row.word & 0xFFFF) / 65535.0)
            << "the playing device gets the level at once";
        EXPECT_EQ(Form1->Label10->Caption(), row.percent);
    }
}

TEST_F(Sliders, TheInitialVolumeIsLevelTwoAndKeepsTheDesignedPercent) {
    // Starts from the loudest value, so the level checked below can only come from the call.
    WaveOutSetVolume(0xFFFFFFFFu);
    SetInitialVolume();
    EXPECT_EQ(VolumeWord, 0x32C832C8u);
    EXPECT_EQ(WaveOutGetVolume(), 0x32C832C8u);
    EXPECT_EQ(Form1->Label10->Caption(), "50");
    EXPECT_TRUE(VolumeLabelsAre(kWhite));
}

TEST_F(Sliders, VolumeDragStopsAtBothEndsAndTurnsTheReadoutRed) {
    TImage* thumb = Form1->Image9;
    // The thumb stands at top 95 and is held at y 10. Later positions count from the thumb's
    // current place, so y 6 moves it up by four to 91, and (120 - 91) * 2 is 58.
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_TRUE(VolumeThumbDragging);
    EXPECT_TRUE(VolumeLabelsAre(kWhite)) << "a press alone changes nothing";
    QTest::mouseMove(thumb, QPoint(6, 6));
    EXPECT_EQ(thumb->Top(), 91);
    EXPECT_EQ(Form1->Label10->Caption(), "58");
    EXPECT_TRUE(VolumeLabelsAre(kRed));
    // Far above the track the thumb stops at 70, and far below it at 120; the level and the
    // percentage follow the place where it stops.
    QTest::mouseMove(thumb, QPoint(6, -200));
    EXPECT_EQ(thumb->Top(), 70);
    EXPECT_EQ(VolumeWord, 0x7EF47EF4u);
    EXPECT_EQ(Form1->Label10->Caption(), "100");
    QTest::mouseMove(thumb, QPoint(6, 300));
    EXPECT_EQ(thumb->Top(), 120);
    EXPECT_EQ(VolumeWord, 0u);
    EXPECT_EQ(Form1->Label10->Caption(), "0");
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(6, 300));
    // The release ends the drag and turns the labels white, but the thumb and its level stay.
    EXPECT_FALSE(VolumeThumbDragging);
    EXPECT_TRUE(VolumeLabelsAre(kWhite));
    EXPECT_EQ(thumb->Top(), 120);
}

// A level that the desktop's mixer gives the output moves the thumb to its place and the
// percentage with it, in the design's steps, and sends nothing back: the output keeps the mixer's
// level, the next track too, until a key or the thumb sets one of the six levels again.
TEST_F(Sliders, TheThumbShowsALevelFromTheDesktopsMixer) {
    struct Row {
        double level;
        int top;
        const char* percent;
    };
    // The rows fit 650 units of the 65535 to a place: 13000 is 20 places above the bottom, top
    // 100, and 0.3 is about 19660, 30 places, top 90. Half of the range already reaches the top,
    // so 1.5 stops there as well.
    const Row rows[] = {{0.0, 120, "0"},
                        {0.05, 115, "10"},
                        {13000 / 65535.0, 100, "40"},
                        {0.3, 90, "60"},
                        {32500 / 65535.0, 70, "100"},
                        {1.5, 70, "100"}};
    PlayTrack();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        Device()->MixerSets(row.level);
        EXPECT_EQ(Form1->Image9->Top(), row.top);
        EXPECT_EQ(Form1->Label10->Caption(), row.percent);
        EXPECT_TRUE(VolumeLabelsAre(kWhite));
        EXPECT_EQ(VolumeWord, 0x32C832C8u) << "nothing is sent to the wave output";
        EXPECT_DOUBLE_EQ(world.level, row.level);
        EXPECT_DOUBLE_EQ(WaveOutLevel(), row.level);
    }
    // Each of the six levels must survive the way to a thumb place and back. Level two, 13000,
    // goes to top 100, which lies in the band from 94 to 103 and gives 13000 again, in both
    // halves.
    for (uint32_t level = 0; level <= 5; ++level) {
        const uint32_t value = level * 6500;
        EXPECT_EQ(VolumeWordForTop(VolumeTopForLevel(value / 65535.0)), value | value << 16);
    }
    Device()->MixerSets(0.3);
    Form1->Image3Click(); // Play: the track opened afresh, on a new device
    EXPECT_DOUBLE_EQ(world.level, 0.3) << "a new track keeps the mixer's level";
    // One place up from 90 is 89, in the band of 19500. The output therefore drops slightly, from
    // 0.3 to about 0.298, although the thumb rises.
    StepVolume(-1);
    EXPECT_EQ(Form1->Image9->Top(), 89);
    EXPECT_EQ(Form1->Label10->Caption(), "62");
    EXPECT_DOUBLE_EQ(world.level, 19500 / 65535.0) << "a key sends the level of its place";
}

TEST_F(Sliders, ARightPressDoesNotGrabTheVolumeThumb) {
    TImage* thumb = Form1->Image9;
    QTest::mousePress(thumb, Qt::RightButton, {}, QPoint(6, 10));
    // With the left button this move would have taken the thumb to its upper stop at 70; it has to
    // stay at 95.
    QTest::mouseMove(thumb, QPoint(6, -40));
    EXPECT_EQ(thumb->Top(), 95);
    QTest::mouseRelease(thumb, Qt::RightButton, {}, QPoint(6, -40));
    EXPECT_FALSE(VolumeThumbDragging);
}

TEST_F(Sliders, KeypadStepsStopAtTheEndsAndSendTheLevelAgain) {
    Form1->Image9->SetTop(70);
    // Puts the output out of step with the thumb, so that a level sent without any movement can be
    // seen.
    WaveOutSetVolume(1);
    // Minus one is upwards, towards louder. The thumb is already at the top and cannot move, but
    // the level is sent and the labels turn red all the same.
    StepVolume(-1);
    EXPECT_EQ(Form1->Image9->Top(), 70);
    EXPECT_EQ(WaveOutGetVolume(), 0x7EF47EF4u);
    EXPECT_TRUE(VolumeLabelsAre(kRed));
    StepVolume(+1);
    EXPECT_EQ(Form1->Image9->Top(), 71);
    EXPECT_EQ(Form1->Label10->Caption(), "98");
    Form1->Image9->SetTop(120);
    StepVolume(+1);
    EXPECT_EQ(Form1->Image9->Top(), 120);
    EXPECT_EQ(VolumeWord, 0u);
}

TEST_F(Sliders, PositionDragPastBothEndsSeeksWhereTheThumbLands) {
    PlayTrack();
    TImage* thumb = Form1->Image8;
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(6, 10));
    // The press starts the drag and switches the timer off; the release below switches it on
    // again.
    EXPECT_TRUE(TimeThumbDragging);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    QTest::mouseMove(thumb, QPoint(6, -100));
    EXPECT_EQ(thumb->Top(), 90);
    QTest::mouseMove(thumb, QPoint(6, 300));
    EXPECT_EQ(thumb->Top(), 145) << "below the track the thumb lands one place short";
    // Clears the calls made by opening and playing, so that only those of the release are
    // compared.
    world.calls.clear();
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(6, 300));
    EXPECT_FALSE(TimeThumbDragging);
    // Top 145 is place 55, hence 55000 ms, and the seek has to come before the play.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"seek 55000", "play"}));
    EXPECT_EQ(Player().Position(), 55000);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_TRUE(Form1->Timer1.Enabled());
}

TEST_F(Sliders, ARightClickSeeksWhereTheThumbStandsAndPlays) {
    PlayTrack();
    Form1->Image6Click();
    Form1->Image4Click();
    // The start must be a paused player with its timer off, or the checks at the end would prove
    // nothing.
    ASSERT_EQ(Player().Mode(), TMPModes::mpPaused);
    ASSERT_FALSE(Form1->Timer1.Enabled());
    Form1->Image8->SetTop(104);
    // Unlike the volume thumb, this one answers to the right button: the thumb stays put, and the
    // player seeks to place 104 - 90 = 14, which is 14000 ms, and plays.
    QTest::mouseClick(Form1->Image8, Qt::RightButton, {}, QPoint(6, 10));
    EXPECT_EQ(Form1->Image8->Top(), 104);
    EXPECT_EQ(Player().Position(), 14000);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_TRUE(Form1->Timer1.Enabled());
}

TEST_F(Sliders, AReleaseAtTheVeryEndStartsTheTrackAgain) {
    PlayTrack();
    // Place 56 is the track's full length, where nothing is left to play, so a seek to the start
    // comes between the first seek and the play.
    Form1->Image8->SetTop(146);
    world.calls.clear();
    QTest::mouseClick(Form1->Image8, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(Form1->Image8->Top(), 146);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"seek 56000", "seek 0", "play"}));
    EXPECT_EQ(Player().Position(), 0);
}

TEST_F(Sliders, WithNoTrackThePositionThumbTakesNoPress) {
    TImage* thumb = Form1->Image8;
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_FALSE(TimeThumbDragging);
    EXPECT_TRUE(Form1->Timer1.Enabled());
    QTest::mouseMove(thumb, QPoint(6, 40));
    EXPECT_EQ(thumb->Top(), 90);
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(6, 40));
    EXPECT_EQ(thumb->Top(), 90);
    // Neither the press nor the release may reach the device, and no message is shown, unlike
    // after Stop with a track chosen.
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// After Stop the name is set with nothing open: the release finds no device, reports it and
// leaves the timer off, with the drag already over.
TEST_F(Sliders, AfterStopTheReleaseReportsNoDeviceOpen) {
    PlayTrack();
    Form1->Image4Click();
    // Switched on by hand, so that the next check shows the press switching it off.
    Form1->Timer1.SetEnabled(true);
    QTest::mousePress(Form1->Image8, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_FALSE(Form1->Timer1.Enabled());
    QTest::mouseRelease(Form1->Image8, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_FALSE(TimeThumbDragging);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "No MCI device open.");
    EXPECT_EQ(dialogs.boxes[0].icon, TMsgIcon::Error);
    // A release that works switches the timer on again; one that ends in the error does not.
    EXPECT_FALSE(Form1->Timer1.Enabled());
}

// Lengths beyond 2^31 / 56 ms (about 10.6 hours) still seek to the thumb's place.
TEST_F(Sliders, AVeryLongTrackSeeksWhereTheThumbStands) {
    // 43,200,000 ms times 55 places is 2,376,000,000, more than a signed 32-bit number holds, so
    // the product needs 64 bits.
    const int64_t length = 12LL * 3600 * 1000;
    world.lengths[kA] = length;
    Fill({kA});
    Form2->ListBox3->SetItemIndex(0);
    Form1->Image3Click();
    Form1->Image8->SetTop(145);
    QTest::mouseClick(Form1->Image8, Qt::LeftButton, {}, QPoint(6, 10));
    // Top 145 is place 55 of 56, so the expected position is 42,428,571 ms, with the fraction cut
    // off.
    EXPECT_EQ(Player().Position(), length * 55 / 56);
}
