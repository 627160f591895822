// The playlist window's own behaviour: creation, scrolling by thumb and wheel, Enter, the
// drawing of the playing row, and mouse input through the real list events.
#include "FormsFixture.h"

#include "platform/forms/VirtualKeys.h"
#include "playlist/ListOps.h"
#include "playlist/PathParts.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The capital H has a straight stem at its left, which lets the drawing test find where the text
// begins.
std::vector<QByteArray> Paths(int count) {
    std::vector<QByteArray> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back("/music/HHH" + QByteArray::number(i) + ".mp3");
    return paths;
}

// White text fails on its blue part and the darker pixels at the edge of a letter fail on red and
// green, so only nearly full yellow counts.
bool IsYellow(QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60;
}

// Rows are 10 px high, so row 2 covers y 20 to 29. This holds for a list that is not scrolled and
// a picture with one pixel per unit of the widget.
int CountInRow(const QImage& image, int row, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = row * 10; y < row * 10 + 10; ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The first column of row `row` with a pixel that is not `background`, or -1.
int FirstInkColumn(const QImage& image, int row, QRgb background) {
    // Columns are the outer loop, so the first hit is the leftmost one in the whole row.
    for (int x = 0; x < image.width(); ++x)
        for (int y = row * 10; y < row * 10 + 10; ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

} // namespace

class PlaylistWindow : public FormsFixture {
  protected:
    // Drags the thumb with the left button from where it is so that its Top becomes `top`.
    void DragThumbTo(int top) {
        // The coordinates are relative to the thumb, which moves by the difference between the
        // move and the press. From 392 to 472 the move goes to y = 10 + 472 - 392 = 90. The
        // request may lie outside the track, so tests check where the thumb really ends.
        Form2->Image2MouseDown(TMouseButton::mbLeft, 6, 10);
        Form2->Image2MouseMove(6, 10 + top - Form2->Image2->Top());
        Form2->Image2MouseUp(TMouseButton::mbLeft, 6, 10);
    }
    // Leaves the paths list alone, so the current row changes only through what a test does next.
    void Select(int row) {
        Form2->ListBox1->SetItemIndex(row);
        Form2->ListBox2->SetItemIndex(row);
    }
    // Both lists must scroll together, or numbers and names would no longer line up. EXPECT is
    // used because ASSERT cannot return from a function that has a result.
    int ListsTop() const {
        EXPECT_EQ(Form2->ListBox1->Top(), Form2->ListBox2->Top());
        return Form2->ListBox1->Top();
    }
};

TEST_F(PlaylistWindow, CreationShapesTheWindowAndLeavesTheListsAtTheStart) {
    EXPECT_EQ(Form2->width(), 300);
    EXPECT_EQ(Form2->height(), 710);
    EXPECT_TRUE(Form2->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(Form2->mask().isEmpty());
    // The mask cuts away the window's corner and also the place of the paths list, which therefore
    // stays out of sight.
    EXPECT_FALSE(Form2->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(Form2->mask().contains(Form2->ListBox3->geometry().center()));
    EXPECT_EQ(Form2->ListBox1->Height(), 10);
    EXPECT_EQ(Form2->ListBox2->Height(), 10);
    EXPECT_EQ(Form2->ListBox2->ItemIndex(), -1);
    EXPECT_EQ(Form2->Image2->Top(), 392);
    EXPECT_EQ(ListsTop(), 0);
    Form2->Show();
    EXPECT_EQ(Form2->Left(), 0);
    EXPECT_EQ(Form2->Top(), 0);
}

// The panel shows 160 px and the thumb travels 160 px, from 392 to 552. The top is floor(-(height
// - 160) * (thumb - 392) / 160). With 31 rows the height is 320, so a thumb at 472 gives -160 * 80
// / 160 = -80.
TEST_F(PlaylistWindow, ThumbPositionsMapToListTops) {
    struct Case {
        int rows;
        int thumb; // where the drag tries to put the thumb
        int thumbAfter;
        int listsTop;
    };
    const Case cases[] = {
        {10, 552, 392, 0},   // height 110: the thumb does not take the press
        {16, 552, 552, -10}, // rows 1 .. 15 and the empty strip below
        {31, 400, 400, -8},   {31, 472, 472, -80},
        {31, 552, 552, -160}, {31, 700, 552, -160}, // the thumb stops at the end of its track
        {31, 300, 392, 0},                          // and at its start
        {30, 400, 400, -8},                         // floor(-7.5) goes down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, thumb to " << c.thumb);
        Form2->ListBox1->Items.Clear();
        Form2->ListBox2->Items.Clear();
        Form2->ListBox3->Items.Clear();
        // Fill appends and the scroll carries over, so the lists are emptied and the thumb is put
        // back first. At 392 the distance travelled is 0, which maps to a top of 0.
        Form2->Image2->SetTop(392);
        Form2->MapThumbToLists();
        Fill(Paths(c.rows));
        DragThumbTo(c.thumb);
        EXPECT_EQ(Form2->Image2->Top(), c.thumbAfter);
        EXPECT_EQ(ListsTop(), c.listsTop);
        EXPECT_FALSE(ScrollThumbDragging);
    }
}

// Sends events through the widget, while most other thumb tests call the handlers. The move to y
// 90 carries the thumb 80 px down, so the same spot on the screen is then y 10 inside the thumb,
// where the button is released. A move after that has no effect.
TEST_F(PlaylistWindow, ThumbFollowsTheRealMouseWhileHeld) {
    Fill(Paths(31));
    QTest::mousePress(Form2->Image2, Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseMove(Form2->Image2, QPoint(6, 90));
    EXPECT_EQ(Form2->Image2->Top(), 472);
    EXPECT_EQ(ListsTop(), -80);
    QTest::mouseRelease(Form2->Image2, Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseMove(Form2->Image2, QPoint(6, 40));
    EXPECT_EQ(Form2->Image2->Top(), 472);
}

// A press of the right button starts no drag, so the move that follows finds nothing to move.
TEST_F(PlaylistWindow, RightButtonDoesNotDragTheThumb) {
    Fill(Paths(31));
    Form2->Image2MouseDown(TMouseButton::mbRight, 6, 10);
    Form2->Image2MouseMove(6, 90);
    EXPECT_EQ(Form2->Image2->Top(), 392);
}

// With 31 rows a pixel of the thumb is a pixel of the lists. The second notch up would reach 389
// and stops at 392. Sixty notches down would make 180 px, more than the 160 px of the track, so
// they stop at 552.
TEST_F(PlaylistWindow, WheelMovesThreePixelsANotchAndClampsAtEachEnd) {
    Fill(Paths(31));
    Form2->FormMouseWheelDown();
    EXPECT_EQ(Form2->Image2->Top(), 395);
    EXPECT_EQ(ListsTop(), -3);
    Form2->FormMouseWheelUp();
    Form2->FormMouseWheelUp();
    EXPECT_EQ(Form2->Image2->Top(), 392);
    EXPECT_EQ(ListsTop(), 0);
    for (int i = 0; i < 60; ++i)
        Form2->FormMouseWheelDown();
    EXPECT_EQ(Form2->Image2->Top(), 552);
    EXPECT_EQ(ListsTop(), -160);
}

// Ten rows are 110 px high and fit into the 160 px panel.
TEST_F(PlaylistWindow, WheelDoesNothingForAShortList) {
    Fill(Paths(10));
    Form2->FormMouseWheelDown();
    EXPECT_EQ(Form2->Image2->Top(), 392);
    EXPECT_EQ(ListsTop(), 0);
}

TEST_F(PlaylistWindow, ThumbBelowItsEndWheelsUpFromThereAndJumpsBackDown) {
    // 39 rows (height 400) with the thumb where Delete track leaves it: 392 + (400 - 160).
    Fill(Paths(39));
    Form2->Image2->SetTop(632);
    // Up takes off 3 px without first pulling the thumb back to 552, so the lists go past their
    // own end at 160 - 400 = -240. Down limits the thumb to 552, which brings both back to the
    // end.
    Form2->FormMouseWheelUp();
    EXPECT_EQ(Form2->Image2->Top(), 629);
    EXPECT_EQ(ListsTop(), -356); // floor(-240 * 237 / 160) = floor(-355.5), past the end
    Form2->FormMouseWheelDown();
    EXPECT_EQ(Form2->Image2->Top(), 552);
    EXPECT_EQ(ListsTop(), -240);
}

// The row's lower edge is put on the panel's: top = 160 - (row + 1) * 10, so row 20 gives 160 -
// 210 = -50. The thumb follows as 392 + floor(160 * 50 / (320 - 160)) = 442. Enter also makes the
// row current in the paths list, from either list.
TEST_F(PlaylistWindow, EnterScrollsTheRowOntoTheLastVisibleRow) {
    struct Case {
        int rows;
        int row;
        bool numbersList;
        int listsTop;
        int thumb;
    };
    const Case cases[] = {
        {31, 20, false, -50, 442},
        {30, 29, false, -140, 541}, // 392 + floor(149.33)
        {31, 20, true, -50, 442},   // the numbers list scrolls the same way
        {31, 16, false, -10, 402},  // row 15 already ends on the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " of " << c.rows
                                        << (c.numbersList ? " (numbers)" : " (names)"));
        Form2->ListBox1->Items.Clear();
        Form2->ListBox2->Items.Clear();
        Form2->ListBox3->Items.Clear();
        Fill(Paths(c.rows));
        Select(c.row);
        if (c.numbersList)
            Form2->ListBox2KeyDown(VK_RETURN);
        else
            Form2->ListBox1KeyDown(VK_RETURN);
        EXPECT_EQ(Form2->ListBox3->ItemIndex(), c.row);
        EXPECT_EQ(ListsTop(), c.listsTop);
        EXPECT_EQ(Form2->Image2->Top(), c.thumb);
    }
}

// Row 10 ends at y 110 and would be visible without scrolling, so no new top is worked out. The
// thumb returns to its start while the lists keep the -30 from ten notches, so the two do not
// match until the next scroll.
TEST_F(PlaylistWindow, EnterOnAnEarlyRowPutsTheThumbBackAndKeepsTheScroll) {
    Fill(Paths(31));
    for (int i = 0; i < 10; ++i)
        Form2->FormMouseWheelDown();
    ASSERT_EQ(ListsTop(), -30);
    Select(10);
    Form2->ListBox1KeyDown(VK_RETURN);
    EXPECT_EQ(Form2->Image2->Top(), 392);
    EXPECT_EQ(ListsTop(), -30);
}

// The handlers take virtual key codes. Anything but VK_RETURN here must leave the current row at
// -1 and the player unopened.
TEST_F(PlaylistWindow, OtherKeysDoNotPlay) {
    Fill(Paths(3));
    Select(1);
    Form2->ListBox1KeyDown(VK_DOWN);
    Form2->ListBox2KeyDown('P');
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), -1);
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(PlaylistWindow, PlayingRowIsYellowOnBlackAndOnTheHighlightWhenSelected) {
    Fill(Paths(5));
    PlayingIndex = 2;
    const QRgb black = qRgb(0, 0, 0);
    // Taken from the palette, since the highlight colour depends on the platform's style.
    const QRgb highlight = QApplication::palette().color(QPalette::Highlight).rgb();

    QImage names = Form2->ListBox1->grab().toImage();
    EXPECT_GT(CountInRow(names, 2, IsYellow), 10);
    EXPECT_EQ(CountInRow(names, 1, IsYellow), 0);
    // The row beside it shows that other names are drawn in a light colour that is not yellow.
    EXPECT_GT(CountInRow(names, 1, [](QRgb p) { return qGray(p) > 200; }), 10);
    EXPECT_EQ(CountInRow(names, 2, [&](QRgb p) { return p == highlight; }), 0);
    // The text starts at the row's left edge: no margin before the first stem of "HHH".
    const int ink = FirstInkColumn(names, 2, black);
    EXPECT_GE(ink, 0);
    EXPECT_LE(ink, 1);

    Select(2);
    names = Form2->ListBox1->grab().toImage();
    EXPECT_GT(CountInRow(names, 2, IsYellow), 10);
    // The limit is under half of a row of 113 by 10 px, which leaves room for the text. The check
    // for black below shows that the highlight fills the whole background.
    EXPECT_GT(CountInRow(names, 2, [&](QRgb p) { return p == highlight; }), 500);
    EXPECT_EQ(CountInRow(names, 2, [&](QRgb p) { return p == black; }), 0);

    // The mark belongs to the names list only, even though the same row is selected here.
    const QImage numbers = Form2->ListBox2->grab().toImage();
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(CountInRow(numbers, row, IsYellow), 0) << "numbers row " << row;
}

TEST_F(PlaylistWindow, RealMouseDragMovesThePlayingTrackRowByRow) {
    const std::vector<QByteArray> paths = Paths(5);
    Fill(paths);
    PlayingIndex = 1;
    TListBox* names = Form2->ListBox1;
    QTest::mousePress(names, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(names->ItemIndex(), 1);
    // One move for each row passed, as the track changes places with one neighbour at a time: from
    // row 1 over 2 and 3 to 4.
    for (int y : {25, 35, 45})
        QTest::mouseMove(names, QPoint(20, y));
    QTest::mouseRelease(names, Qt::LeftButton, {}, QPoint(20, 45));

    // Entry n is the old row now found at row n: the rows below moved up by one and old row 1 came
    // last. Paths and names must move alike, while the numbers stay 1 to 5.
    const std::vector<int> order = {0, 2, 3, 4, 1};
    for (int row = 0; row < 5; ++row) {
        const QByteArray& path = paths[static_cast<size_t>(order[static_cast<size_t>(row)])];
        EXPECT_EQ(Form2->ListBox3->Items[row], path) << "row " << row;
        EXPECT_EQ(names->Items[row], FileNamePart(path)) << "row " << row;
        EXPECT_EQ(Form2->ListBox2->Items[row], QByteArray::number(row + 1));
    }
    // The playing index, the selection and the current row all follow the dragged track to row 4.
    EXPECT_EQ(PlayingIndex, 4);
    EXPECT_EQ(names->ItemIndex(), 4);
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 4);
}

// The press at y 35 lies on row 3, yet the selection stays on row 1.
TEST_F(PlaylistWindow, RightPressInAListKeepsTheSelection) {
    Fill(Paths(5));
    Select(1);
    QTest::mousePress(Form2->ListBox1, Qt::RightButton, {}, QPoint(20, 35));
    QTest::mouseRelease(Form2->ListBox1, Qt::RightButton, {}, QPoint(20, 35));
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 1);
}

// y 25 is row 2. The double click makes it current, plays it and sends the picture to the panel of
// Form4; both the player's setting and what reached the device are checked.
TEST_F(PlaylistWindow, DoubleClickOnANamePlaysItInTheVideoPanel) {
    const std::vector<QByteArray> paths = Paths(5);
    Fill(paths);
    QTest::mouseDClick(Form2->ListBox1, Qt::LeftButton, {}, QPoint(20, 25));
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 2);
    ASSERT_FALSE(world.opened.empty());
    EXPECT_EQ(world.opened.back(), paths[2]);
    EXPECT_EQ(PlayingIndex, 2);
    EXPECT_EQ(Form1->MediaPlayer1.Display(), Form4->Panel1->Video());
    EXPECT_EQ(world.display, Form4->Panel1->Video());
}

TEST_F(PlaylistWindow, DoubleClickOnANumberPlaysThatRow) {
    const std::vector<QByteArray> paths = Paths(5);
    Fill(paths);
    QTest::mouseDClick(Form2->ListBox2, Qt::LeftButton, {}, QPoint(10, 35));
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), 3);
    ASSERT_FALSE(world.opened.empty());
    EXPECT_EQ(world.opened.back(), paths[3]);
}

// The click at y 35 selects row 3 in the names list, but the menu item goes by the paths list,
// which still has row 1.
TEST_F(PlaylistWindow, PlayTrackPlaysTheCurrentRowNotTheSelectedOne) {
    const std::vector<QByteArray> paths = Paths(5);
    Fill(paths);
    Form2->ListBox3->SetItemIndex(1);
    QTest::mouseClick(Form2->ListBox1, Qt::LeftButton, {}, QPoint(20, 35));
    ASSERT_EQ(Form2->ListBox1->ItemIndex(), 3);
    Form2->Playtrack1Click();
    ASSERT_FALSE(world.opened.empty());
    EXPECT_EQ(world.opened.back(), paths[1]);
}

// The window moves by the distance from the press, (15, 18) - (10, 20) = (5, -2). A release of the
// right button ends the drag too, and a press of the middle button starts none, so both later
// moves leave the window in place.
TEST_F(PlaylistWindow, DraggingTheSkinMovesTheWindow) {
    Form2->Show();
    const QPoint start = Form2->pos();
    Form2->Image1MouseDown(TMouseButton::mbLeft, 10, 20);
    Form2->Image1MouseMove(15, 18);
    EXPECT_EQ(Form2->pos(), start + QPoint(5, -2));
    Form2->Image1MouseUp(TMouseButton::mbRight, 15, 18);
    Form2->Image1MouseMove(30, 30);
    EXPECT_EQ(Form2->pos(), start + QPoint(5, -2));
    Form2->Image1MouseDown(TMouseButton::mbMiddle, 10, 20);
    Form2->Image1MouseMove(30, 30);
    EXPECT_EQ(Form2->pos(), start + QPoint(5, -2));
}

namespace {

// The pixels of row `row` (10 px tall) that differ between two pictures of a list: those on
// the row's edge (top and bottom lines, left and right columns) and those inside it.
std::pair<int, int> RowDifferences(const QImage& a, const QImage& b, int row) {
    // Both pictures must have the same size, since the bounds come from the first alone. A corner
    // pixel counts once, as edge.
    int edge = 0, inside = 0;
    for (int y = row * 10; y < row * 10 + 10; ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool onEdge = y == row * 10 || y == row * 10 + 9 || x == 0 || x == a.width() - 1;
            (onEdge ? edge : inside) += a.pixel(x, y) != b.pixel(x, y);
        }
    return {edge, inside};
}

} // namespace

TEST_F(PlaylistWindow, TheFocusedRowOfTheNamesListHasAFocusFrameWhileTheListHasTheFocus) {
    Fill(Paths(5));
    Form2->Show();
    Form2->activateWindow();
    // A widget has the keyboard focus only in an active window, so the test waits before it
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    QTest::mouseClick(Form2->ListBox1, Qt::LeftButton, {}, QPoint(100, 15));
    ASSERT_EQ(Form2->ListBox1->ItemIndex(), 1);
    // The key moves the selection from row 1 to row 2 and makes sure that the list is working from
    // the keyboard when the picture is taken.
    QTest::keyClick(Form2->ListBox1, Qt::Key_Down);
    ASSERT_EQ(Form2->ListBox1->ItemIndex(), 2);
    ASSERT_TRUE(Form2->ListBox1->hasFocus());
    const QImage focused = Form2->ListBox1->grab().toImage();

    // A click on the scroll thumb, which takes no focus, leaves it with the list.
    QTest::mouseClick(Form2->Image2, Qt::LeftButton, {}, QPoint(6, 10));
    QApplication::processEvents();
    EXPECT_TRUE(Form2->ListBox1->hasFocus());

    Form2->ListBox1->clearFocus();
    const QImage unfocused = Form2->ListBox1->grab().toImage();
    // A dotted frame on the selected row's edge: every other pixel of its edge lines, and
    // nothing else of the list changes with the focus.
    const auto [edge, inside] = RowDifferences(focused, unfocused, 2);
    // The edge of a row W wide and 10 high has 2W + 16 pixels, and every other one makes W + 8.
    // The limits from W - 2 to W + 12 allow for where the dots begin and how the corners fall.
    EXPECT_GE(edge, focused.width() - 2);
    EXPECT_LE(edge, focused.width() + 12);
    EXPECT_EQ(inside, 0);
    for (int row : {0, 1, 3, 4})
        EXPECT_EQ(RowDifferences(focused, unfocused, row), std::make_pair(0, 0)) << "row " << row;
}

// Rows past what a widget can be tall (16,777,215 px, 1,677,721 rows) are drawn where the
// thumb, the wheel and Enter put them.
TEST_F(PlaylistWindow, EveryRowOfAListTallerThanAWidgetCanBeIsReachable) {
    // Gives a height of 20,000,010 px, above the limit. Only names and numbers are filled, so the
    // paths list stays empty through the test.
    constexpr int rows = 2'000'000;
    for (TListBox* list : {Form2->ListBox1, Form2->ListBox2})
        for (int i = 0; i < rows; ++i)
            list->Items.Add("x");
    SetListHeights(rows, 10);
    Form2->Show();
    std::vector<int> drawn;
    // Replaces the drawing with a record of which rows are asked for; grab paints at once, so the
    // record is complete when it returns.
    Form2->ListBox1->OnDrawItem = [&](TCanvas& canvas, int index, const QRect& rect) {
        drawn.push_back(index);
        canvas.FillRect(rect);
    };
    const auto rowsShown = [&] {
        // Cleared first, so that front and back are the first and last row of this picture only.
        drawn.clear();
        Form2->ListBox1->grab();
        return std::make_pair(drawn.front(), drawn.back());
    };

    DragThumbTo(552);
    EXPECT_EQ(ListsTop(), 160 - (int64_t{rows} * 10 + 10));
    // At the very end the 10 px strip below the last row takes one place, so 15 of the 16 places
    // show rows.
    EXPECT_EQ(rowsShown(), std::make_pair(rows - 15, rows - 1)) << "the thumb at its end";
    // The widget itself keeps the size of the panel, while Top reports the scroll position in the
    // full list.
    EXPECT_EQ(Form2->ListBox1->geometry(), QRect(32, 0, 113, 160));

    DragThumbTo(392);
    EXPECT_EQ(rowsShown(), std::make_pair(0, 15));
    // 53 notches make 159 px and the 54th would make 162, which is cut to the 160 px of the track.
    for (int notch = 0; notch < 54; ++notch)
        Form2->FormMouseWheelDown();
    EXPECT_EQ(Form2->Image2->Top(), 552);
    EXPECT_EQ(rowsShown(), std::make_pair(rows - 15, rows - 1)) << "the wheel at its end";

    DragThumbTo(392);
    Select(rows - 1);
    Form2->ListBox1KeyDown(VK_RETURN);
    EXPECT_EQ(Form2->ListBox3->ItemIndex(), -1) << "no paths: nothing becomes current";
    // Enter puts the last row on the panel's lower edge, without the strip, so the top is 10 px
    // less far up than at the thumb's end and 16 rows fit.
    EXPECT_EQ(ListsTop(), 160 - int64_t{rows} * 10);
    // 160 * 19,999,840 / 19,999,850 is just under 160 and rounds down to 159, hence 392 + 159. The
    // product is over 3.1 billion, too much for a signed 32-bit number, so the calculation needs a
    // wider type.
    EXPECT_EQ(Form2->Image2->Top(), 551);
    EXPECT_EQ(rowsShown(), std::make_pair(rows - 16, rows - 1)) << "Enter on the last row";

    // A click on the panel's last row selects the row drawn there.
    QTest::mouseClick(Form2->ListBox1, Qt::LeftButton, {}, QPoint(20, 155));
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), rows - 1);
    QTest::mouseClick(Form2->ListBox1, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), rows - 16);
}
