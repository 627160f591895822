// The reordering drag of the names list, driven by real mouse events on the list.
#include "PlaylistLists.h"

#include <QTest>

using namespace playlist_test;

namespace {

// Rows are 10 pixels high, so this is the middle of the row: row 3 gives y = 35.
QPoint RowPoint(int row) {
    return QPoint(20, row * 10 + 5);
}

} // namespace

// The helpers send events to the names list, and a drag is Press, then MoveTo for each row
// crossed, then Release. Each call is one event, so skipping rows between two MoveTo calls acts
// like a fast pointer.
class PlaylistDrag : public FormsFixture {
  protected:
    TListBox* names() { return Form2->ListBox1; }
    void Press(int row) { QTest::mousePress(names(), Qt::LeftButton, {}, RowPoint(row)); }
    void MoveTo(int row) { QTest::mouseMove(names(), RowPoint(row)); }
    void Release(int row) { QTest::mouseRelease(names(), Qt::LeftButton, {}, RowPoint(row)); }
    void Click(int row) { QTest::mouseClick(names(), Qt::LeftButton, {}, RowPoint(row)); }
    // The paths in the order that the given indexes of `paths` name.
    static std::vector<std::string> Order(const std::vector<QByteArray>& paths,
                                          const std::vector<int>& order) {
        // With order {3, 1, 2, 0, 4} the result begins with paths[3] and has paths[0] in its
        // fourth place.
        std::vector<std::string> result;
        for (int i : order)
            result.push_back(AsString(paths[static_cast<size_t>(i)]));
        return result;
    }
};

TEST_F(PlaylistDrag, EachMoveSwapsWithTheRowUnderThePointer) {
    struct DragCase {
        const char* name;
        int press;
        std::vector<int> moves;
        std::vector<int> order;
    };
    // A slow drag from row 1 swaps 1 with 2, 2 with 3 and 3 with 4, so the tracks between each
    // move up by one. The fast one gets a single move from 0 to 3, which exchanges just those two
    // rows and leaves 1 and 2 alone.
    const DragCase cases[] = {
        {"slowly from row 1 over 2, 3 and 4", 1, {2, 3, 4}, {0, 2, 3, 4, 1}},
        {"fast from row 0 to row 3", 0, {3}, {3, 1, 2, 0, 4}},
        {"down and back up", 1, {2, 3, 2, 1}, {0, 1, 2, 3, 4}},
        {"upwards from row 4 to row 2", 4, {3, 2}, {0, 1, 4, 2, 3}},
        {"staying on the pressed row", 2, {2, 2}, {0, 1, 2, 3, 4}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New forms for each case keep rows and selections of the last one out.
        DestroyForms();
        CreateForms();
        const std::vector<QByteArray> paths = Tracks(5);
        Fill(paths);
        PlayingIndex = 7; // names no row: nothing to follow
        // A current row that no drag here ends on, so the selection check below shows whether the
        // drop changed it.
        Form2->ListBox3->SetItemIndex(3);
        Press(c.press);
        EXPECT_TRUE(ListDragging);
        for (int row : c.moves)
            MoveTo(row);
        const int last = c.moves.back();
        Release(last);
        EXPECT_FALSE(ListDragging);

        const std::vector<std::string> order = Order(paths, c.order);
        EXPECT_EQ(Paths(), order);
        // Each name must still be the part of its path after the last slash, which fails if only
        // one of the two lists was swapped.
        for (size_t row = 0; row < order.size(); ++row)
            EXPECT_EQ(Names()[row], order[row].substr(order[row].rfind('/') + 1));
        // The numbers belong to the places, not to the tracks, so they stay 1 to 5 in order.
        EXPECT_EQ(Numbers(), NumbersUpTo(5));
        EXPECT_EQ(Selection(), (std::array<int, 3>{last, last, 3}))
            << "the current row keeps its number";
        EXPECT_EQ(PlayingIndex, 7);
    }
}

TEST_F(PlaylistDrag, ThePlayingTrackIsFollowedRowByRowAndBecomesCurrentWhereDropped) {
    const std::vector<QByteArray> paths = Tracks(5);
    Fill(paths);
    PlayingIndex = 1;
    Form2->ListBox3->SetItemIndex(0);
    Press(1);
    EXPECT_TRUE(PressedOnPlaying);
    EXPECT_EQ(AsString(PlayingPath), AsString(paths[1]));
    // One step at a time, since PlayingIndex and the yellow row must be right during the drag and
    // not just after the drop.
    for (int row : {2, 3}) {
        MoveTo(row);
        EXPECT_EQ(PlayingIndex, row);
        EXPECT_EQ(YellowRows(), std::vector<int>{row});
    }
    Release(3);
    EXPECT_EQ(Paths(), Order(paths, {0, 2, 3, 1, 4}));
    // The current row was 0 before the press, so it is the release that moves it to 3.
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 3);
}

TEST_F(PlaylistDrag, DraggingAnotherTrackOverThePlayingOneKeepsTheMarkOnItsTrack) {
    const std::vector<QByteArray> paths = Tracks(5);
    Fill(paths);
    PlayingIndex = 2;
    Press(1);
    MoveTo(2);
    // The swap of rows 1 and 2 puts the playing track in row 1, and the index goes with it
    // although another track is being dragged.
    EXPECT_EQ(PlayingIndex, 1);
    EXPECT_EQ(AsString(Form2->ListBox3->Items[1]), AsString(paths[2]));
    Release(2);
    EXPECT_FALSE(PressedOnPlaying);
    // No row was current before, and a drag that didn't begin on the playing row leaves it so.
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), -1);
}

TEST_F(PlaylistDrag, APressOnThePlayingRowMakesEveryLaterReleaseChooseTheCurrentRow) {
    Fill(Tracks(5));
    PlayingIndex = 2;
    Click(4);
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), -1) << "not yet pressed on the playing row";
    Click(2);
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 2);
    // Row 0 isn't the playing row, yet its release now sets the current row, because the earlier
    // press on row 2 still has its effect.
    Click(0);
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 0);
    QTest::mouseClick(names(), Qt::RightButton, {}, RowPoint(3));
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 0) << "a right press leaves the selection on 0";
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(PlaylistDrag, TracksWithTheSameFileNameDoNotSwap) {
    const std::vector<QByteArray> paths = {"/x/song.mp3", "/y/song.mp3", "/z/other.mp3"};
    Fill(paths);
    Press(0);
    MoveTo(1);
    // Rows 0 and 1 are both named song.mp3, so the move between them changes nothing.
    EXPECT_EQ(Paths(), AsStrings(paths));
    MoveTo(2);
    Release(2);
    // The refused swap leaves the drag at row 0, so the move to row 2 exchanges rows 0 and 2 and
    // passes over row 1.
    EXPECT_EQ(Paths(), Order(paths, {2, 1, 0}));
}

TEST_F(PlaylistDrag, ADuplicatedPlayingPathIsFoundAtItsLastRow) {
    Fill({"/a/p.mp3", "/b/q.mp3", "/a/p.mp3", "/c/r.mp3"});
    PlayingIndex = 0;
    Press(3);
    MoveTo(1);
    // After rows 3 and 1 are swapped, /a/p.mp3 is in rows 0 and 2. The playing track is looked up
    // by its path, so the index goes to 2 although row 0 never moved.
    EXPECT_EQ(PlayingIndex, 2);
}

TEST_F(PlaylistDrag, PressesThatFindNoRowOrNoPlayingTrack) {
    Fill(Tracks(3));
    // With PlayingIndex past the end there is no playing path to record.
    PlayingIndex = 9;
    // A leftover value, so that the check below proves the press cleared it.
    PlayingPath = "stale";
    Press(1);
    EXPECT_TRUE(ListDragging);
    EXPECT_TRUE(PlayingPath.isEmpty());
    Release(1);

    // Without a selected name the press starts nothing and a move swaps nothing.
    Form2->ListBox1->SetItemIndex(-1);
    // Calling the handler directly keeps the selection at -1, with no mouse event that could
    // change it.
    Form2->ListBox1MouseDown(TMouseButton::mbLeft, 20, 5);
    EXPECT_FALSE(ListDragging);
    // Set by hand, as the press above started no drag. The move then points at row 1 (y = 15) with
    // no selected row to swap it with.
    ListDragging = true;
    Form2->ListBox1MouseMove(20, 15);
    EXPECT_EQ(Paths(), AsStrings(Tracks(3)));
    ListDragging = false;

    // A right press does not start a drag.
    QTest::mousePress(names(), Qt::RightButton, {}, RowPoint(2));
    EXPECT_FALSE(ListDragging);
    QTest::mouseRelease(names(), Qt::RightButton, {}, RowPoint(2));
}
