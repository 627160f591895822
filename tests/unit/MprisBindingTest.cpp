// The program behind the media-control service: the state it shows for each situation of the
// player, and each command reaching the same handler as its label or key (the thumb's seek at
// its nearest place, the volume's steps, the toggles only when they differ, Open tracks'
// append followed by Play). The dispatcher's subscription, through which the service notices
// changes, runs after every handler that may change the state, and no longer once it is gone.
#include "app/MprisBinding.h"
#include "FormsFixture.h"
#include "platform/forms/Dispatcher.h"
#include "playback/Sliders.h"

#include <QFile>

#include <stdexcept>

namespace {

const QByteArray kA = "/music/a.mp3";
const QByteArray kB = "/music/b.wav";
const QByteArray kC = "/music/c.mid";

// Joins the program's player to the forms fixture: a test sends commands through program and
// checks what came of them in its State, in the forms' controls and globals, or in world.calls,
// the record of calls made to the device.
class MprisBinding : public FormsFixture {
  protected:
    // The base SetUp has to come first, because the rest builds on the forms and the world. Each
    // test then starts with three rows, row 0 selected and no track loaded, so there is a next row
    // and no previous one.
    void SetUp() override {
        FormsFixture::SetUp();
        // In milliseconds. The thumb's Top runs from 90 to 146, which is 56 places, so 56000 / 56
        // gives 1000 ms for each.
        world.lengths[kA] = 56000; // one second per place of the position thumb
        Fill({kA, kB, kC});
        Form2->ListBox3->SetItemIndex(0);
    }
    TMediaPlayer& Player() { return Form1->MediaPlayer1; }
    ProgramMprisPlayer program;
};

TEST_F(MprisBinding, StateFollowsThePlayerThroughItsStates) {
    TMprisState s = program.State();
    EXPECT_EQ(s.status, TMprisStatus::Stopped);
    EXPECT_FALSE(s.hasTrack);
    EXPECT_TRUE(s.canPlay);
    EXPECT_TRUE(s.canGoNext);
    EXPECT_FALSE(s.canGoPrevious);
    EXPECT_FALSE(s.canPause);
    EXPECT_FALSE(s.canSeek);
    // The level is (120 - Top) / 50 of the volume thumb, so 0.5 belongs to a Top of 95.
    EXPECT_DOUBLE_EQ(s.volume, 0.5);
    EXPECT_EQ(program.PositionUs(), 0);

    program.Play();
    s = program.State();
    EXPECT_EQ(s.status, TMprisStatus::Playing);
    EXPECT_TRUE(s.hasTrack);
    EXPECT_EQ(s.url, "file:///music/a.mp3");
    EXPECT_EQ(s.title, "a.mp3");
    // The world's lengths are in milliseconds and the state's in microseconds: 56000 * 1000.
    EXPECT_EQ(s.lengthUs, 56000000);
    EXPECT_TRUE(s.canPause);
    EXPECT_TRUE(s.canSeek);
    // Advance also counts in milliseconds, so 1500 becomes a position of 1500000 microseconds.
    Device()->Advance(1500);
    EXPECT_EQ(program.PositionUs(), 1500000);

    program.Pause();
    EXPECT_EQ(program.State().status, TMprisStatus::Paused);
    program.Play(); // resumes as the Pause label does
    EXPECT_EQ(program.State().status, TMprisStatus::Playing);

    program.Stop(); // closes the device and keeps the name
    s = program.State();
    EXPECT_EQ(s.status, TMprisStatus::Stopped);
    EXPECT_TRUE(s.hasTrack);
    EXPECT_EQ(s.lengthUs, 56000000) << "a track closed by Stop keeps its length";
    EXPECT_FALSE(s.canPause);
    EXPECT_FALSE(s.canSeek);
    EXPECT_EQ(program.PositionUs(), 0);

    // CanGoNext and CanGoPrevious follow the selected row, not the loaded track: row 2 is the last
    // of three. With no row selected (-1) there is nothing to play either, although a.mp3 is still
    // the loaded name.
    Form2->ListBox3->SetItemIndex(2);
    s = program.State();
    EXPECT_FALSE(s.canGoNext);
    EXPECT_TRUE(s.canGoPrevious);
    Form2->ListBox3->SetItemIndex(-1);
    s = program.State();
    EXPECT_FALSE(s.canPlay);
    EXPECT_FALSE(s.canGoNext);
    EXPECT_FALSE(s.canGoPrevious);
}

TEST_F(MprisBinding, TheTitleIsTheTitleTagElseTheFileNamePart) {
    world.tags.title = "Evening Tune";
    program.Play();
    EXPECT_EQ(program.State().title, "Evening Tune");
    // Cleared before Next, so that b.wav is opened without a title tag and its name has to come
    // from the path.
    world.tags.title.clear();
    program.Next();
    EXPECT_EQ(program.State().url, "file:///music/b.wav");
    EXPECT_EQ(program.State().title, "b.wav");
}

// The tags shown for the loaded track: those the device has, also when they arrive while it
// plays; kept after Stop closes it; forgotten with another track. The cover is the embedded
// picture's copy, else a cover file beside the track.
TEST_F(MprisBinding, TagsAndTheCoverFollowTheLoadedTrack) {
    ScratchFolder album;
    // Only a path: no song.mp3 is written, as the cover search needs just the folder it names. The
    // two pictures are real files in that folder.
    const QByteArray withCover = album / "song.mp3";
    const QByteArray besideCover = album.Write("folder.jpg", "picture");
    const QByteArray embedded = album.Write("embedded.png", "picture");
    Fill({withCover, kB}); // rows 3 and 4, after the fixture's three
    Form2->ListBox3->SetItemIndex(3);

    program.Play();
    TMprisState s = program.State();
    EXPECT_EQ(s.tags.artists, QStringList());
    int announced = 0;
    // The observer holds a reference to the local counter, so it is taken off again at the end of
    // the test; otherwise the player, which outlives the test body, could call it with the counter
    // gone.
    Player().SetTagsObserver([&] { ++announced; });
    TMediaTags tags;
    tags.title = "Evening Tune";
    tags.artists = {"The Testers", "Guest"};
    tags.album = "Fixtures";
    tags.albumArtists = {"Various"};
    tags.trackNumber = 7;
    // Delivers tags to a device that is already playing. The state has to pick them up without the
    // track being opened again.
    Device()->ArriveTags(tags);
    EXPECT_EQ(announced, 1) << "the player tells the service that tags arrived";
    s = program.State();
    EXPECT_EQ(s.title, "Evening Tune");
    EXPECT_EQ(s.tags.artists, QStringList({"The Testers", "Guest"}));
    EXPECT_EQ(s.tags.album, "Fixtures");
    EXPECT_EQ(s.tags.albumArtists, QStringList({"Various"}));
    EXPECT_EQ(s.tags.trackNumber, 7);
    EXPECT_EQ(s.tags.artUrl, "file://" + besideCover) << "the cover beside the track";

    // The same tags with a picture of their own. folder.jpg still lies beside the track, so this
    // shows which of the two wins.
    tags.coverPath = embedded;
    Device()->ArriveTags(tags);
    EXPECT_EQ(program.State().tags.artUrl, "file://" + embedded) << "the embedded picture first";

    program.Stop();
    EXPECT_EQ(program.State().tags.album, "Fixtures") << "a track closed by Stop keeps its tags";
    EXPECT_EQ(program.State().tags.artUrl, "file://" + embedded);

    // Emptied before Next, so whatever tags the state still showed afterwards would be left over
    // from song.mp3. Next goes from row 3 to row 4, which is b.wav.
    world.tags = {};
    program.Next();
    s = program.State();
    EXPECT_EQ(s.url, "file:///music/b.wav");
    EXPECT_EQ(s.tags, TMprisTrackTags{}) << "no tags and no cover beside /music/b.wav";
    Player().SetTagsObserver(nullptr);
}

TEST_F(MprisBinding, PlayPauseIsPauseWhilePlayingOrPausedAndPlayOtherwise) {
    program.PlayPause();
    EXPECT_EQ(program.State().status, TMprisStatus::Playing);
    Device()->Advance(3000);
    program.PlayPause();
    EXPECT_EQ(program.State().status, TMprisStatus::Paused);
    program.PlayPause();
    EXPECT_EQ(program.State().status, TMprisStatus::Playing);
    EXPECT_EQ(program.PositionUs(), 3000000) << "a paused track resumes where it was";
    program.Stop();
    // Drops the calls made so far, so that the front entry is the first one PlayPause causes.
    world.calls.clear();
    program.PlayPause();
    EXPECT_EQ(world.calls.front(), "open") << "Play reopens the current row";
    EXPECT_EQ(program.PositionUs(), 0);
    EXPECT_EQ(program.State().status, TMprisStatus::Playing);
}

// What Play and Pause do in each state of the player: the handler they reach (the device's
// calls it makes) and the position afterwards. Play reopens only a stopped track; a paused one
// resumes where it was, as the Pause label resumes it, and one that plays goes on.
TEST_F(MprisBinding, PlayAndPauseChangeOnlyWhatTheirNameSays) {
    // Stopped means that no track was ever loaded, ClosedByStop that Stop closed one and its name
    // is still known. Both report the status Stopped, and Play opens the row from the start in
    // both.
    enum class From { Stopped, Playing, Paused, ClosedByStop };
    const struct {
        From from;
        bool play; // else Pause
        // The exact device calls expected from the command alone. An empty list means that the
        // command must not touch the device at all.
        std::vector<std::string> calls;
        TMprisStatus status;
        int64_t positionUs;
    } Cases[] = {
        {From::Stopped, true, {"open", "play"}, TMprisStatus::Playing, 0},
        {From::Playing, true, {}, TMprisStatus::Playing, 3000000},
        {From::Paused, true, {"play"}, TMprisStatus::Playing, 3000000},
        {From::ClosedByStop, true, {"open", "play"}, TMprisStatus::Playing, 0},
        {From::Stopped, false, {}, TMprisStatus::Stopped, 0},
        {From::Playing, false, {"pause"}, TMprisStatus::Paused, 3000000},
        {From::Paused, false, {}, TMprisStatus::Paused, 3000000},
        {From::ClosedByStop, false, {}, TMprisStatus::Stopped, 0},
    };
    for (const auto& c : Cases) {
        // Gives each case its own number in a failure message: Paused (2) with Play gives 2 * 2 +
        // 1 = 5, with Pause 4.
        SCOPED_TRACE(static_cast<int>(c.from) * 2 + c.play);
        // Takes the player back to having no device open and no name, whatever the case before
        // left behind. Without clearing FileName, a Stopped case would really be a ClosedByStop
        // one.
        Form1->Image4Click();
        Player().Close();
        Player().FileName.clear();
        // The other three states are all reached by playing for three seconds first; Paused then
        // adds a second PlayPause, and ClosedByStop a Stop.
        if (c.from != From::Stopped) {
            program.PlayPause();
            Device()->Advance(3000);
        }
        if (c.from == From::Paused)
            program.PlayPause();
        if (c.from == From::ClosedByStop)
            program.Stop();
        // The calls that set up the state must not count as calls of the command under test.
        world.calls.clear();
        if (c.play)
            program.Play();
        else
            program.Pause();
        EXPECT_EQ(world.calls, c.calls);
        EXPECT_EQ(program.State().status, c.status);
        EXPECT_EQ(program.PositionUs(), c.positionUs);
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text.toStdString();
    }
}

// A target is rounded to whole places of one second and kept within Top 90 to 146. 10400000 is
// 10.4 places, so the thumb goes to 90 + 10 = 100 and the device seeks to 10000 ms; 10600000
// rounds up to 101. The device gets the thumb's place, not the exact target.
TEST_F(MprisBinding, SeekToReleasesThePositionThumbAtItsNearestPlace) {
    const struct {
        int64_t targetUs;
        int top;
        const char* seek;
    } Cases[] = {
        {0, 90, "seek 0"},
        {10400000, 100, "seek 10000"},
        {10600000, 101, "seek 11000"},
        {55400000, 145, "seek 55000"},
        {70000000, 146, "seek 56000"},
        {INT64_MAX, 146, "seek 56000"},
        {INT64_MIN, 90, "seek 0"},
    };
    program.Play();
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.targetUs);
        // Switched off by hand, so that finding it on below can only come from this seek.
        Form1->Timer1.SetEnabled(false);
        world.calls.clear();
        program.SeekTo(c.targetUs);
        EXPECT_EQ(Form1->Image8->Top(), c.top);
        // An assertion that ends the test, since front() and back() on an empty list are
        // undefined.
        ASSERT_FALSE(world.calls.empty());
        EXPECT_EQ(world.calls.front(), c.seek);
        EXPECT_EQ(world.calls.back(), "play");
        EXPECT_TRUE(Form1->Timer1.Enabled()) << "the thumb's release switches the timer on";
    }
}

// The thumb has 50 steps of two percent, from Top 120 (0) up to 70 (100). 0.333 lies between 32
// and 34 percent and is nearer to 34, so Top is 120 - 17 = 103 and the state reads back 0.34, not
// 0.333. Levels outside 0 to 1 end at the nearer stop.
TEST_F(MprisBinding, SetVolumeStepsTheThumbToTheNearestPercentAndLeavesTheReadoutWhite) {
    const struct {
        double volume;
        int top;
        const char* percent;
    } Cases[] = {{0.8, 80, "80"}, {0.333, 103, "34"}, {1.0, 70, "100"},
                 {0.0, 120, "0"}, {2.0, 70, "100"},   {-1.0, 120, "0"}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.volume);
        program.SetVolume(c.volume);
        EXPECT_EQ(Form1->Image9->Top(), c.top);
        EXPECT_EQ(Form1->Label10->Caption(), c.percent);
        EXPECT_EQ(VolumeWord, VolumeWordForTop(c.top));
        EXPECT_EQ(Form1->Label10->FontColor(), QColor(Qt::white));
        EXPECT_DOUBLE_EQ(program.State().volume, (120 - c.top) / 50.0);
    }
}

TEST_F(MprisBinding, TogglesAreClickedOnlyWhenTheyDiffer) {
    const struct {
        bool on;
        // Clicks counted since the start of the test, not per step: asking for true twice leaves
        // 1, and the change to false makes it 2.
        int clicks;
    } Steps[] = {{true, 1}, {true, 1}, {false, 2}, {false, 2}, {true, 3}};
    for (const auto& step : Steps) {
        program.SetRepeat(step.on);
        program.SetRandom(step.on);
        EXPECT_EQ(RepeatClicks, step.clicks);
        EXPECT_EQ(RandomClicks, step.clicks);
        EXPECT_EQ(program.State().repeat, step.on);
        EXPECT_EQ(program.State().random, step.on);
        const QColor red(255, 0, 0);
        // Compared as a truth value, so the label must be red when the toggle is on and must not
        // be red when it is off.
        EXPECT_EQ(Form1->Label7->FontColor() == red, step.on);
        EXPECT_EQ(Form1->Label13->FontColor() == red, step.on);
    }
}

TEST_F(MprisBinding, OpenFileAppendsTheFileAsTheLastRowAndPlaysIt) {
    const QByteArray kD = "/music/d.mp3";
    program.OpenFile(kD);
    // The fixture's three rows plus one, so the new row has index 3 while its visible number in
    // ListBox2 is 4.
    EXPECT_EQ(Form2->ListBox3->Items.Count(), 4);
    EXPECT_EQ(Form2->ListBox1->Items[3], "d.mp3");
    EXPECT_EQ(Form2->ListBox2->Items[3], "4");
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 3);
    EXPECT_EQ(Player().FileName, kD);
    EXPECT_EQ(PlayingIndex, 3);
    EXPECT_EQ(program.State().status, TMprisStatus::Playing);
}

TEST_F(MprisBinding, QuitWritesThePlaylistAndEndsTheProgram) {
    program.Quit();
    EXPECT_TRUE(Application->Terminated());
    QFile saved(playlistFolder.Path() + "/PlayList.ypl");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // One path per line in row order, with CRLF after the last one as well.
    EXPECT_EQ(saved.readAll(), kA + "\r\n" + kB + "\r\n" + kC + "\r\n");
}

TEST_F(MprisBinding, ADispatchSubscriptionObservesHandlersThatMayChangeStateWhileItLives) {
    std::vector<std::string> order;
    {
        // Lives only as long as the enclosing block; its destruction is what ends the observing
        // before "unobserved" is dispatched.
        const TDispatchSubscription subscription([&] { order.push_back("observer"); });
        Dispatch([&] { order.push_back("handler"); });
        // The exception does not leave Dispatch: it becomes a message box, and the observer still
        // runs, as a handler may have changed the state before it failed.
        Dispatch([&] {
            order.push_back("failing");
            throw std::runtime_error("Write error");
        });
        // A handler dispatched with the Hover effect runs like the others but does not wake the
        // observer.
        Dispatch([&] { order.push_back("hover"); }, TDispatchEffect::Hover);
    }
    Dispatch([&] { order.push_back("unobserved"); });
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "observer", "failing", "observer",
                                               "hover", "unobserved"}));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The box shows the exception's text with a full stop added.
    EXPECT_EQ(dialogs.boxes[0].text, "Write error.");
}

} // namespace
