// The half-second tick on the fake device: marquees, clocks, the position thumb, the video
// rectangle and time format, and the choice of what plays when a track has reached its end.
#include "FormsFixture.h"
#include "playback/Transport.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Calls the half-second tick by hand on a fake device whose position moves only when a test moves
// it, so each test decides exactly what a tick finds. A test fills the lists, plays a row, sets
// the position or the toggles, ticks, and then reads the labels, the lists and the fake world's
// record of opened files and calls. The current row of the path list decides what comes next,
// while PlayingIndex tells which row was last started. At a track's end Random is considered
// before Repeat, and Repeat before the plain next row.
const QByteArray kA = "/music/a.mp3";
const QByteArray kB = "/music/b.mp3";
const QByteArray kC = "/music/c.mp3";

class Monitor : public FormsFixture {
  protected:
    // The list of full paths. Its selected row is the one that plays and the one the next row is
    // counted from; the other two lists can have different selections.
    TListBox& Paths() { return *Form2->ListBox3; }
    TMediaPlayer& Player() { return Form1->MediaPlayer1; }
    // Selects the row in the path list alone, so tests can tell whether a tick later touched the
    // names list.
    void PlayRow(int row) {
        Paths().SetItemIndex(row);
        Form1->Image3Click();
    }
    // Lets the playing track run to its end and runs the tick that finds it there.
    void EndAndTick() {
        // Advancing by the whole length reaches the end from wherever the track is. Nothing is
        // chosen until the tick looks at the position.
        Device()->Advance(Player().Length());
        Tick();
    }
};

} // namespace

TEST_F(Monitor, AHundredPixelTitlePassesInFortySixTicks) {
    // An hour of length keeps every tick here far from the track's end.
    world.lengths[kA] = 3600000;
    Fill({kA});
    PlayRow(0);
    // Without this the label would take its width from the text and the font, and the number of
    // ticks would vary between machines.
    Form1->Label1->SetAutoSize(false);
    Form1->Label1->resize(100, 13);
    Form1->Label1->SetLeft(376);
    // 45 ticks bring the title from 376 to 376 - 225 = 151; the next one starts it again at 376
    // instead of going to 146.
    for (int tick = 1; tick <= 45; ++tick) {
        Tick();
        ASSERT_EQ(Form1->Label1->Left(), 376 - 5 * tick) << "tick " << tick;
    }
    Tick();
    EXPECT_EQ(Form1->Label1->Left(), 376);
    EXPECT_EQ(Form1->Label1->Caption(), "a.mp3");
}

TEST_F(Monitor, TheMiniTitleComesBackInFromTheMiniWindowsRightEdge) {
    world.lengths[kA] = 3600000;
    Fill({kA});
    PlayRow(0);
    TLabel* mini = Form5->Label1;
    mini->SetAutoSize(false);
    mini->resize(30, 13);
    ASSERT_EQ(mini->Left(), 59);
    // After 17 ticks the title is at 59 - 85 = -26 and its last 4 pixels still show. The next step
    // would be -31, which is past its width of 30, so it starts again at the right edge.
    for (int tick = 1; tick <= 17; ++tick) {
        Tick();
        ASSERT_EQ(mini->Left(), 59 - 5 * tick) << "tick " << tick;
    }
    Tick();
    EXPECT_EQ(mini->Left(), Form5->width());
    EXPECT_EQ(mini->Left(), 121);
    EXPECT_EQ(mini->Caption(), "a.mp3");
    Tick();
    EXPECT_EQ(mini->Left(), 116);
}

TEST_F(Monitor, ClocksAndThumbFollowThePosition) {
    struct Case {
        int64_t position;
        const char* clock;
        int thumb;
    };
    // The thumb travels 56 pixels, from 90 to 146, and fractions are dropped: at 600000 ms it is
    // 56 * 600 / 5000 = 6.72, so 96. Clocks drop fractions as well, so 59900 ms reads 0:59, and
    // minutes run on past 59 without hours. The last position is the end itself; with one row and
    // no toggles the track stays there.
    const Case cases[] = {
        {0, "0:00", 90},         {5000, "0:05", 90},      {59900, "0:59", 90},
        {60000, "1:00", 90},     {600000, "10:00", 96},   {2500000, "41:40", 118},
        {4500000, "75:00", 140}, {4999999, "83:19", 145}, {5000000, "83:20", 146}};
    world.lengths[kA] = 5000000;
    Fill({kA});
    PlayRow(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Device()->SetPositionForTest(c.position);
        Tick();
        EXPECT_EQ(Form1->Label4->Caption(), c.clock);
        EXPECT_EQ(Form1->Label5->Caption(), "83:20");
        EXPECT_EQ(Form1->Image8->Top(), c.thumb);
    }
    EXPECT_EQ(Application->Title(), "a.mp3");
    // The windows that carry the application title, as task switchers show them.
    EXPECT_EQ(Form1->windowTitle(), "a.mp3");
    EXPECT_EQ(Form5->windowTitle(), "a.mp3");
    // The playlist keeps its own title and does not follow the track.
    EXPECT_EQ(Form2->windowTitle(), "Playlist");
}

TEST_F(Monitor, VideoIsScaledToThePanelAndOnlyExactVideoEndingsAskForMilliseconds) {
    struct Case {
        const char* path;
        bool setsMilliseconds;
    };
    // The match is on four exact endings, so mixed case fails, as does a name without the dot. A
    // name that is nothing but the ending still matches.
    const Case cases[] = {{"/v/clip.avi", true},  {"/v/clip.AVI", true},  {"/v/clip.mpg", true},
                          {"/v/clip.MPG", true},  {"/v/clip.Avi", false}, {"/v/clip.mpeg", false},
                          {"/v/clip.wmv", false}, {"C:\\v\\avi", false},  {"/v/.avi", true}};
    // Fill adds to the lists, so the row number is also the index of the case.
    for (const Case& c : cases)
        Fill({c.path});
    // An odd size that no default is likely to have, so the rectangle below must come from the
    // panel.
    Form4->Panel1->resize(321, 203);
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].path);
        PlayRow(row);
        // Set to frames first, so that a tick that asks for milliseconds can be told from one that
        // leaves the format alone.
        Player().SetTimeFormat(TMPTimeFormats::tfFrames);
        Tick();
        EXPECT_EQ(Player().TimeFormat() == TMPTimeFormats::tfMilliseconds,
                  cases[row].setsMilliseconds);
        // Checked for every row: the rectangle is set whatever the file's ending is.
        EXPECT_EQ(world.displayRect, QRect(0, 0, 321, 203));
    }
}

// The last fraction of a second is heard too: the track ends at its full length, not when its
// whole seconds reach the length's.
TEST_F(Monitor, ATrackOf200Point7SecondsAdvancesAtItsFullLength) {
    // At 200000 ms the whole seconds of position and length are both 200, so a comparison in
    // seconds would cut off the last 700 ms. At 200699 one millisecond is still to be heard.
    world.lengths[kA] = 200700;
    Fill({kA, kB});
    Form2->ListBox1->SetItemIndex(0);
    PlayRow(0);
    for (const int64_t position : {200000, 200699}) {
        Device()->SetPositionForTest(position);
        Tick();
        ASSERT_EQ(world.opened.size(), 1u) << position;
    }
    Device()->SetPositionForTest(200700);
    Tick();
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kA, kB}));
    EXPECT_EQ(Paths().ItemIndex(), 1);
    // A plain step to the next row moves the path list only; it is the wrap that resets all three.
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 0) << "the names list keeps its selection";
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, 1);
    EXPECT_TRUE(Form1->Timer1.Enabled());
}

TEST_F(Monitor, RepeatWrapsToTheFirstRowOnAllThreeLists) {
    Fill({kA, kB, kC});
    PlayRow(2);
    // The names and second lists get different rows other than 0, so finding 0 on both proves that
    // the wrap set them.
    Form2->ListBox1->SetItemIndex(2);
    Form2->ListBox2->SetItemIndex(1);
    // Repeat is kept as a count of clicks; three clicks leave it on, as one does.
    RepeatClicks = 3;
    EndAndTick();
    EXPECT_EQ(world.opened.back(), kA);
    EXPECT_EQ(Paths().ItemIndex(), 0);
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 0);
    EXPECT_EQ(Form2->ListBox2->ItemIndex(), 0);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, 0);
}

TEST_F(Monitor, RepeatOnAnInnerRowJustPlaysTheNextRow) {
    Fill({kA, kB, kC});
    PlayRow(0);
    RepeatClicks = 1;
    EndAndTick();
    EXPECT_EQ(world.opened.back(), kB);
    // Still without a selection, because the row was picked in the path list alone. A wrap would
    // have set it to 0.
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), -1);
}

TEST_F(Monitor, RandomWinsOverRepeatAtTheLastRow) {
    Fill({kA, kB, kC});
    PlayRow(2);
    Form2->ListBox1->SetItemIndex(2);
    RepeatClicks = 1;
    RandomClicks = 1;
    EndAndTick();
    // The drawn row may be any of the three, so the test checks that one more file was opened and
    // that the records agree, not which file it is.
    EXPECT_EQ(world.opened.size(), 2u);
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 2) << "a wrap would have reset the names list";
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(PlayingIndex, Paths().ItemIndex());
}

// Random also overrides the next row: ending row 0 again and again draws every row, row 0
// itself (the one that has just ended) and row 2 (not the next one) included.
TEST_F(Monitor, RandomDrawsEveryRowIncludingTheOneThatEnded) {
    Fill({kA, kB, kC});
    RandomClicks = 1;
    std::set<int> drawn;
    // The limit ends the loop if a row is never drawn. With even draws among three rows, missing
    // one of them 200 times in a row is practically impossible.
    for (int end = 0; end < 200 && drawn.size() < 3; ++end) {
        // Starting from row 0 each time makes it the row that has just ended in every round,
        // whatever was drawn before.
        PlayRow(0);
        EndAndTick();
        const int row = Paths().ItemIndex();
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 3);
        ASSERT_EQ(world.opened.back(), Paths().Items.Get(row));
        ASSERT_EQ(PlayingIndex, row);
        ASSERT_EQ(Player().Mode(), TMPModes::mpPlaying);
        drawn.insert(row);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(Monitor, RandomWithOneRowPlaysTheSameTrackAgain) {
    Fill({kA});
    PlayRow(0);
    RandomClicks = 1;
    EndAndTick();
    // The single row is opened a second time; its position of 0 below shows that it starts over.
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kA, kA}));
    EXPECT_EQ(Player().Position(), 0);
    EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
}

TEST_F(Monitor, ATrackShorterThanASecondPlaysToItsEnd) {
    // 600 ms is 0 whole seconds. The thumb must stay at its top for such a length, and the track
    // must not count as ended at position 0.
    world.lengths[kA] = 600;
    Fill({kA, kB});
    PlayRow(0);
    Tick();
    EXPECT_EQ(Form1->Image8->Top(), 90);
    EXPECT_EQ(world.opened, std::vector<QByteArray>{kA});
    // 599 of 600 ms: one short of the end, so nothing new is opened until the next millisecond.
    Device()->Advance(599);
    Tick();
    EXPECT_EQ(world.opened, std::vector<QByteArray>{kA});
    Device()->Advance(1);
    Tick();
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kA, kB}));
}

TEST_F(Monitor, WithNoCurrentRowTheNextInOrderIsRowZero) {
    Fill({kA, kB, kC});
    PlayRow(1);
    // With no selection the row is -1, and the next in order is -1 + 1 = 0.
    Paths().SetItemIndex(-1);
    EndAndTick();
    EXPECT_EQ(world.opened, (std::vector<QByteArray>{kB, kA}));
    EXPECT_EQ(PlayingIndex, 0);
}

TEST_F(Monitor, TheLastRowWithoutTogglesStaysAtItsEnd) {
    world.lengths[kB] = 83000;
    Fill({kA, kB});
    PlayRow(1);
    EndAndTick();
    // Further ticks at the end must change nothing: no second opening, and both clocks at 83 s,
    // which is 1:23.
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_EQ(world.opened, std::vector<QByteArray>{kB});
    EXPECT_EQ(Form1->Label4->Caption(), "1:23");
    EXPECT_EQ(Form1->Label5->Caption(), "1:23");
    EXPECT_EQ(Form1->Image8->Top(), 146);
    EXPECT_EQ(PlayingIndex, 1);
}

TEST_F(Monitor, MiniModeShowsTheMiniWindowWithoutATrack) {
    // The flag is set directly, without the entry, to show that the tick goes by the flag and does
    // so before it needs a track.
    MiniMode = true;
    ASSERT_FALSE(Form5->Showing());
    Tick();
    EXPECT_TRUE(Form5->Showing());
    EXPECT_EQ(Application->Title(), "YarvikMP");
    EXPECT_EQ(Form5->windowTitle(), "YarvikMP");
    EXPECT_EQ(Form1->Label4->Caption(), "");
}

TEST_F(Monitor, AfterClearNowPlayingOnlyTheMainMarqueeIsBlank) {
    Fill({kA});
    PlayRow(0);
    Tick();
    Tick();
    // Taken after two ticks have moved the title, so a later reset or a further step would both
    // show.
    const int miniLeft = Form5->Label1->Left();
    ClearNowPlaying();
    Tick();
    Tick();
    EXPECT_EQ(Form1->Label1->Caption(), "");
    EXPECT_EQ(Form5->Label1->Caption(), "a.mp3");
    EXPECT_EQ(Form5->Label1->Left(), miniLeft);
    // The title keeps the last track's name; clearing does not put the application's own name
    // back.
    EXPECT_EQ(Application->Title(), "a.mp3");
    EXPECT_EQ(Form1->Label4->Caption(), "");
    EXPECT_EQ(Form1->Image8->Top(), 90);
}

// A failed advance shows "Error" once; the timer stays on and the following ticks find no
// track, so both marquees stand still on the last name.
TEST_F(Monitor, AFailedAdvanceLeavesTheTimerOnAndTheMarqueesStill) {
    Fill({kA, kB});
    PlayRow(0);
    world.failing.insert(kB);
    // This tick puts the first track's name into the titles, which is where the error box's
    // caption comes from.
    Tick();
    EndAndTick();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Error");
    EXPECT_EQ(dialogs.boxes[0].caption, "a.mp3");
    // The failed open leaves no file name, and that is how the following ticks know there is no
    // track.
    EXPECT_TRUE(Player().FileName.isEmpty());
    EXPECT_TRUE(Form1->Timer1.Enabled());
    // The selection moves on before the file is opened, but PlayingIndex changes only once a file
    // plays, so the two differ after a failure.
    EXPECT_EQ(Paths().ItemIndex(), 1);
    EXPECT_EQ(PlayingIndex, 0);
    const int mainLeft = Form1->Label1->Left();
    const int miniLeft = Form5->Label1->Left();
    Tick();
    Tick();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(Form1->Label1->Caption(), "a.mp3");
    EXPECT_EQ(Form1->Label1->Left(), mainLeft);
    EXPECT_EQ(Form5->Label1->Caption(), "a.mp3");
    EXPECT_EQ(Form5->Label1->Left(), miniLeft);
}

TEST_F(Monitor, AClosedDeviceWithANameStopsTheTickSilently) {
    Fill({kA});
    PlayRow(0);
    // Leaves 0:03 on the clock, a value that would visibly change if the tick still wrote to it.
    Device()->Advance(3000);
    Tick();
    Form1->Image4Click();
    // Puts the tick in the state under test: the timer is on and the file name is still there, but
    // the device is closed. It must then give up without a message.
    Form1->Timer1.SetEnabled(true);
    Tick();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(Form1->Label4->Caption(), "0:03");
    EXPECT_EQ(Player().FileName, kA);
}

// A name of a megabyte: the titles show its first 4096 bytes, the marquees still run, and the
// video test still reads the name's own ending.
TEST_F(Monitor, AMegabyteNameShowsItsStartInTheTitlesAndKeepsItsEnding) {
    // 1048576 letters and then the ending, which lies far beyond the 4096 bytes that are shown. A
    // video test on the shortened title would miss it.
    const QByteArray name = QByteArray(1 << 20, 'n') + ".avi";
    Fill({"/v/" + name});
    PlayRow(0);
    Player().SetTimeFormat(TMPTimeFormats::tfFrames);
    Tick();
    const QString start = QString(4096, 'n');
    EXPECT_EQ(Application->Title(), start);
    EXPECT_EQ(Form1->Label1->Caption(), start);
    EXPECT_EQ(Form5->Label1->Caption(), start);
    EXPECT_EQ(Player().TimeFormat(), TMPTimeFormats::tfMilliseconds);
    const int left = Form1->Label1->Left();
    Tick();
    // One ordinary step of 5 pixels: the long name does not stop the marquee.
    EXPECT_EQ(Form1->Label1->Left(), left - 5);
    EXPECT_EQ(Form2->ListBox3->Items[0], "/v/" + name) << "the path is kept whole";
}

// The device plays on into the file that the tick chooses; the tick then keeps it playing
// instead of opening it afresh, and records it as an advance that opened it would.
TEST_F(Monitor, ATrackThatPlaysOnIntoTheChosenFileIsKeptPlaying) {
    struct Case {
        const char* name;
        int row;
        int repeat;
        int random;
    };
    const Case cases[] = {
        {"next row", 0, 0, 0}, {"Repeat at the last row", 2, 1, 0}, {"Random", 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh application, so rows, toggles and recorded calls of the
        // case before do not carry over.
        Restart();
        Fill({kA, kB, kC});
        PlayRow(c.row);
        // The toggles must be set before the device is advanced, because it asks what follows as
        // the end comes near.
        RepeatClicks = c.repeat;
        RandomClicks = c.random;
        // Half a second before the end the device has already been handed the following file,
        // though the tick has chosen nothing yet.
        Device()->Advance(Player().Length() - 500);
        const QByteArray handed = Device()->Handed();
        ASSERT_FALSE(handed.isEmpty());
        // Cleared so that the comparison below sees the calls of the ending tick alone. "take" and
        // "play" without an open mean that the running file was kept.
        world.calls.clear();
        EndAndTick();
        EXPECT_EQ(world.calls, (std::vector<std::string>{"take", "play"}));
        EXPECT_EQ(Player().FileName, handed);
        // With Random the file is not known beforehand, so the selected row is checked against
        // what the device was handed.
        EXPECT_EQ(Paths().Items.Get(Paths().ItemIndex()), handed);
        EXPECT_EQ(PlayingIndex, Paths().ItemIndex());
        EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
        Device()->Advance(2000);
        Tick();
        // The first 7 characters are "/music/", so the rest is the bare name. The clock reads 0:02
        // after 2000 ms, counted from the start of the new file.
        EXPECT_EQ(Form1->Label1->Caption(), QString::fromLatin1(handed.mid(7)));
        EXPECT_EQ(Form1->Label4->Caption(), "0:02");
    }
}

// What the user changes after the device has asked what follows: the tick still plays what it
// chooses at the end; a file that is no longer its choice is not played on into.
TEST_F(Monitor, ChangesAfterTheDeviceAskedStillPlayWhatTheTickChooses) {
    struct Case {
        const char* name;
        int row;
        // Runs between the device's question and the track's end, through the same handlers a
        // user's click reaches.
        std::function<void()> change;
        // Files that came to play, in order. One that was played on into is listed too, but one
        // that was handed over and then dropped is not: with the next row deleted, kB is missing.
        std::vector<QByteArray> opened;
        bool kept; // played on into the file without opening it
    };
    // With row 1 deleted, kC moves up to row 1 and is next. With row 1 made current, row 2 is
    // next, again kC. Turning Repeat on at row 0 leaves kB the next row, so the handed file still
    // fits and is kept.
    const Case cases[] = {
        {"the next row deleted",
         0,
         [] {
             Form2->ListBox1->SetItemIndex(1);
             Form2->ListBox2->SetItemIndex(1);
             Form2->Deletetrack1Click();
         },
         {kA, kC},
         false},
        {"another current row", 0, [] { Form2->ListBox3->SetItemIndex(1); }, {kA, kC}, false},
        {"Repeat off at the last row", 2, [] { Form1->Label7Click(); }, {kC}, false},
        {"Repeat on at an inner row", 0, [] { Form1->Label7Click(); }, {kA, kB}, true},
        {"the playlist cleared", 0, [] { Form2->Label2Click(); }, {kA}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Fill({kA, kB, kC});
        PlayRow(c.row);
        // Repeat has to be on before the device asks, or nothing would follow the last row and the
        // change could not take it back.
        if (c.row == 2)
            Form1->Label7Click();
        Device()->Advance(Player().Length() - 500);
        ASSERT_FALSE(Device()->Handed().isEmpty());
        c.change();
        // Clearing the playlist leaves no device to advance, so that case ends without a tick.
        if (Device())
            EndAndTick();
        EXPECT_EQ(world.opened, c.opened);
        // The opened files cannot tell the two ways apart, so the "take" call is looked for.
        const bool taken = std::count(world.calls.begin(), world.calls.end(), "take") > 0;
        EXPECT_EQ(taken, c.kept);
        // With a single file nothing followed the first track, so there is no new track to check.
        if (c.opened.size() > 1) {
            EXPECT_EQ(Player().FileName, c.opened.back());
            EXPECT_EQ(PlayingIndex, Paths().ItemIndex());
            EXPECT_EQ(Player().Mode(), TMPModes::mpPlaying);
        }
    }
}
