// The playlist model: Open tracks, Delete track and Clear playlist in both versions, the
// syncing of the visible selections and RefreshNameRows.
#include "PlaylistLists.h"

#include "playlist/ListOps.h"
#include "playlist/NameRows.h"

#include <QTest>

using namespace playlist_test;

namespace {

std::vector<std::string> Strings(const std::vector<QByteArray>& list) {
    return AsStrings(list);
}

// The name is what follows the last slash. Without a slash lastIndexOf gives -1, so mid(0) keeps
// the whole text. Backslashes are not cut here, so a test with such paths spells its names out.
std::vector<std::string> NamesOf(const std::vector<QByteArray>& paths) {
    std::vector<std::string> names;
    for (const QByteArray& path : paths)
        names.push_back(AsString(path.mid(path.lastIndexOf('/') + 1)));
    return names;
}

} // namespace

class PlaylistModel : public FormsFixture {
  protected:
    // Selects row in the names and numbers lists as the user's click and the syncing would.
    void SelectVisible(int row) {
        // The paths list's index, which is the current row, is left alone, so a test can tell the
        // visible selection from the row that plays.
        Form2->ListBox1->SetItemIndex(row);
        Form2->ListBox2->SetItemIndex(row);
    }
    // Opens a track and plays it so that ClearNowPlaying has something to close.
    void PlayRow(int row) {
        // Image3Click plays the paths list's current row, so that index is set first. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        Form2->ListBox3->SetItemIndex(row);
        Form1->Image3Click();
        ASSERT_FALSE(Form1->MediaPlayer1.FileName.isEmpty());
    }
    // ClearNowPlaying ran after a playing track: the device was closed last and nothing is
    // loaded any more.
    void ExpectNowPlayingCleared() {
        // Stops on an empty call log, because back() on an empty vector is undefined.
        ASSERT_FALSE(world.calls.empty());
        EXPECT_EQ(world.calls.back(), "close");
        EXPECT_TRUE(Form1->MediaPlayer1.FileName.isEmpty());
        EXPECT_FALSE(Form1->MediaPlayer1.DeviceOpen());
    }
};

// Two rows make the lists 30 px high: 10 px a row and 10 more below the last one. Row 0 becomes
// the selected and the current row, yet no track is opened in the player.
TEST_F(PlaylistModel, OpenTracksOnAnEmptyPlaylist) {
    dialogs.openAnswers.push_back({"C:\\Music\\a.mp3", "C:\\Music\\b.mp3"});
    Form1->Image7Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_EQ(Numbers(), NumbersUpTo(2));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\Music\\a.mp3", "C:\\Music\\b.mp3"}));
    EXPECT_EQ(Selection(), All(0));
    EXPECT_EQ(Heights(), (std::array<int, 2>{30, 30}));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].Title, "Open tracks");
    EXPECT_TRUE(world.opened.empty());
}

// The first added row, index 3, becomes the selection in all three lists, while the playing index
// and the scroll stay as they were. Five rows give a height of 5 * 10 + 10 = 60.
TEST_F(PlaylistModel, OpenTracksAppendsAfterExistingRowsAndKeepsThePlayingTrack) {
    const std::vector<QByteArray> old = Tracks(3);
    Fill(old);
    PlayingIndex = 1;
    Form2->ListBox1->SetTop(-20);
    // Rows are bytes: a name in another code page comes back byte for byte.
    const std::vector<QByteArray> added = {"/new/\xe9t\xe9.mp3", "/new/x.wav"};
    dialogs.openAnswers.push_back({added[0], added[1]});
    Form1->Image7Click();

    std::vector<QByteArray> all = old;
    all.insert(all.end(), added.begin(), added.end());
    EXPECT_EQ(Paths(), Strings(all));
    EXPECT_EQ(Names(), NamesOf(all));
    EXPECT_EQ(Numbers(), NumbersUpTo(5));
    EXPECT_EQ(Selection(), All(3));
    EXPECT_EQ(Heights(), (std::array<int, 2>{60, 60}));
    EXPECT_EQ(PlayingIndex, 1);
    EXPECT_EQ(Form2->ListBox1->Top(), -20);
}

// An answer without files stands for the cancelled dialog. The paths list still has the index -1
// that Fill left there.
TEST_F(PlaylistModel, CancelledOpenTracksChangesNothing) {
    Fill(Tracks(3));
    SelectVisible(2);
    dialogs.openAnswers.push_back({});
    Form1->Image7Click();
    EXPECT_EQ(Paths(), Strings(Tracks(3)));
    EXPECT_EQ(Selection(), (std::array<int, 3>{2, 2, -1}));
}

// One deletion and the state it must leave. The height is (rows - 1) * 10 + 10, which equals rows
// * 10: 20 rows become 19 and give 200.
struct DeleteCase {
    const char* name;
    bool menu;
    int rows;
    int selected; // in the names and numbers lists
    int current;  // the paths list's index before
    int height;
    // The short lists here leave the thumb at 392, the start of its track. For the taller ones it
    // is 392 + (height - 160), so 200 gives 432 and 400 gives 632.
    int thumbTop;
    // In the order names, numbers, paths. The label gives the paths list the same index as the
    // other two. The menu keeps the current track instead: index 3 becomes 2 when row 0 goes, and
    // -1 when the current row itself goes.
    std::array<int, 3> selection;
    // The menu puts the lists of 60 px back to 0 and leaves those of 200 px at -30; the label
    // leaves the tops alone in each of its cases.
    int listsTop; // the lists start at -30
};

TEST_F(PlaylistModel, DeleteTrackInBothVersions) {
    const DeleteCase cases[] = {
        {"label, last of 5", false, 5, 4, -1, 50, 392, All(-1), -30},
        {"label, row 1 of 20", false, 20, 1, -1, 200, 432, All(1), -30},
        {"label, row 3 of 40", false, 40, 3, -1, 400, 632, All(3), -30},
        {"label, row 0 with current 3", false, 6, 0, 3, 60, 392, All(0), -30},
        {"menu, row 0 with current 3", true, 6, 0, 3, 60, 392, {0, 0, 2}, 0},
        {"menu, the current row", true, 6, 2, 2, 60, 392, {2, 2, -1}, 0},
        {"menu, row 1 of 20", true, 20, 1, 5, 200, 432, {1, 1, 4}, -30},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, since Fill appends to the rows already there.
        Restart();
        const std::vector<QByteArray> paths = Tracks(c.rows);
        Fill(paths);
        SelectVisible(c.selected);
        Form2->ListBox3->SetItemIndex(c.current);
        Form2->ListBox1->SetTop(-30);
        Form2->ListBox2->SetTop(-30);
        c.menu ? Form2->Deletetrack1Click() : Form2->Label3Click();

        std::vector<QByteArray> left = paths;
        left.erase(left.begin() + c.selected);
        EXPECT_EQ(Paths(), Strings(left));
        EXPECT_EQ(Names(), NamesOf(left));
        EXPECT_EQ(Numbers(), NumbersUpTo(c.rows - 1));
        EXPECT_EQ(Heights(), (std::array<int, 2>{c.height, c.height}));
        EXPECT_EQ(Form2->Image2->Top(), c.thumbTop);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(Form2->ListBox1->Top(), c.listsTop);
        EXPECT_EQ(Form2->ListBox2->Top(), c.listsTop);
        EXPECT_TRUE(world.calls.empty()) << "a remaining playlist keeps its device";
    }
}

// With no row left, either entry also closes the player and empties the caption of Label1. The
// height falls to 0 * 10 + 10 = 10.
TEST_F(PlaylistModel, DeleteTrackOfTheOnlyRowClearsNowPlayingWithEitherEntry) {
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "label");
        Restart();
        Fill({"/music/only.mp3"});
        PlayRow(0);
        SelectVisible(0);
        menu ? Form2->Deletetrack1Click() : Form2->Label3Click();
        EXPECT_TRUE(Paths().empty());
        EXPECT_TRUE(Names().empty());
        EXPECT_TRUE(Numbers().empty());
        EXPECT_EQ(Heights(), (std::array<int, 2>{10, 10}));
        ExpectNowPlayingCleared();
        EXPECT_TRUE(Form1->Label1->Caption().isEmpty());
    }
}

// With no name selected, names and paths keep their four rows while the numbers list loses one.
// The height follows the numbers, 3 * 10 + 10 = 40, where four rows would give 50.
TEST_F(PlaylistModel, DeleteWithoutANameSelectedStillTakesTheNumbersOwnRow) {
    Fill(Tracks(4));
    Form2->ListBox2->SetItemIndex(2);
    Form2->Label3Click();
    EXPECT_EQ(Paths(), Strings(Tracks(4)));
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(Numbers(), NumbersUpTo(3));
    EXPECT_EQ(Heights(), (std::array<int, 2>{40, 40}));
    EXPECT_EQ(Selection(), All(-1));
}

// The mark is a row index and is not tied to a track: once row 1 is gone, t4 moves up from row 4
// to row 3 and is marked in place of t3.
TEST_F(PlaylistModel, DeletingAboveThePlayingRowMovesTheYellowMarkToTheNextTrack) {
    Fill(Tracks(5));
    PlayingIndex = 3;
    SelectVisible(1);
    Form2->Label3Click();
    EXPECT_EQ(PlayingIndex, 3);
    EXPECT_EQ(Paths()[3], "/music/t4.mp3");
    EXPECT_EQ(YellowRows(), std::vector<int>{3});
}

TEST_F(PlaylistModel, ClearPlaylistLabelResetsThePlayingRowAndTheMenuKeepsIt) {
    struct {
        bool menu;
        // Must be larger than yellow, or the reopened playlist would have no row to mark: 6 files
        // reach index 4.
        int files;
        int yellow;
    } cases[] = {{false, 3, 0}, {true, 6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu ? "menu" : "label");
        Restart();
        Fill(Tracks(8));
        PlayRow(4);
        EXPECT_EQ(PlayingIndex, 4);
        // A scrolled state for the clearing to undo: the thumb 58 px below its start at 392 and
        // the lists 58 px up.
        Form2->Image2->SetTop(450);
        Form2->ListBox1->SetTop(-58);
        Form2->ListBox2->SetTop(-58);
        c.menu ? Form2->Clearplaylist1Click() : Form2->Label2Click();

        EXPECT_TRUE(Paths().empty() && Names().empty() && Numbers().empty());
        EXPECT_EQ(Selection(), All(-1));
        EXPECT_EQ(Heights(), (std::array<int, 2>{10, 10}));
        EXPECT_EQ(Form2->Image2->Top(), 392);
        EXPECT_EQ(Form2->ListBox1->Top(), 0);
        EXPECT_EQ(Form2->ListBox2->Top(), 0);
        ExpectNowPlayingCleared();
        EXPECT_EQ(PlayingIndex, c.yellow);

        // The index that was kept or reset shows only once there are rows again, so new tracks are
        // opened before the yellow row is looked for.
        const std::vector<QByteArray> files = Tracks(c.files, "/new/");
        dialogs.openAnswers.push_back(QList<QByteArray>(files.begin(), files.end()));
        Form1->Image7Click();
        EXPECT_EQ(YellowRows(), std::vector<int>{c.yellow});
    }
}

// Rows are 10 px high, so y 25 hits row 2 and y 5 hits row 0; the Down key then goes from 0 to 1.
// The paths list keeps its index 4 through all three steps.
TEST_F(PlaylistModel, RealClicksSyncTheVisibleSelectionsButNotTheCurrentRow) {
    Fill(Tracks(5));
    PlayingIndex = 9; // a click on the playing row would choose the current row
    Form2->ListBox3->SetItemIndex(4);
    QTest::mouseClick(Form2->ListBox2, Qt::LeftButton, {}, QPoint(10, 25));
    EXPECT_EQ(Selection(), (std::array<int, 3>{2, 2, 4}));
    QTest::mouseClick(Form2->ListBox1, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(Selection(), (std::array<int, 3>{0, 0, 4}));
    Form2->ListBox1->setFocus();
    QTest::keyClick(Form2->ListBox1, Qt::Key_Down);
    EXPECT_EQ(Selection(), (std::array<int, 3>{1, 1, 4}));
}

TEST_F(PlaylistModel, RefreshNameRowsKeepsTheNamesAndFinishesRowsThatHoldAPath) {
    // A Load playlist that failed partway leaves its lines in the names list as they were read.
    Fill({"/a/one.mp3"});
    // Sets up the state of such a load by hand: a full path in the names list, and the flag that
    // says the rows are unfinished.
    Form2->ListBox1->Items.Set(0, "/a/one.mp3");
    SetNameRowsUnfinished(true);
    RefreshNameRows();
    EXPECT_EQ(Names(), std::vector<std::string>{"/a/one.mp3"}) << "one row: nothing is written";

    // Fill appends, so the lists now have three rows. Row 2 gets its path back to give
    // RefreshNameRows something to cut.
    Fill({"/b/two.mp3", "/c/three.mp3"});
    Form2->ListBox1->Items.Set(2, "/c/three.mp3");
    RefreshNameRows();
    EXPECT_EQ(Names(), (std::vector<std::string>{"/a/one.mp3", "two.mp3", "three.mp3"}))
        << "row 0 is never written";

    // Open tracks goes further than RefreshNameRows: it finishes row 0 too and lowers the flag.
    dialogs.openAnswers.push_back({"/d/four.mp3"});
    Form1->Image7Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"one.mp3", "two.mp3", "three.mp3", "four.mp3"}));
    EXPECT_FALSE(NameRowsUnfinished());
}
