// Mini mode: entry and return with the windows that were showing, the corner placement, the
// lists' heights after the return, keys of the mini window during mini mode, its drag and its
// Close.
#include "ui/MiniMode.h"
#include "FormsFixture.h"
#include "platform/forms/Screen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <fstream>
#include <iterator>

namespace {

// Drives mini mode through the real forms and compares which of the four ordinary windows show
// before, during and after it. A set of four flags stands for those windows in a fixed order, and
// the same type holds both what is on screen and what mini mode has saved, so the two can be
// compared directly. Entry saves the flags and hides the windows; return shows the saved ones
// again and clears the flags. Mouse events are sent straight to the mini window to test its drag.
struct Shown {
    bool main, playlist, about, video;
    bool operator==(const Shown&) const = default;
};

// GoogleTest uses this to print a failed comparison and the trace of a case. It must stay in the
// namespace of Shown to be found.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "main " << s.main << " playlist " << s.playlist << " about " << s.about
              << " video " << s.video;
}

// The order of the forms must match the order of the fields, since the values are assigned by
// position.
Shown Visible() {
    return {Form1->Showing(), Form2->Showing(), Form3->Showing(), Form4->Showing()};
}

void ShowWindows(const Shown& s) {
    Form1->SetVisible(s.main);
    Form2->SetVisible(s.playlist);
    Form3->SetVisible(s.about);
    Form4->SetVisible(s.video);
}

// A mouse event on the mini window's background at a point of its client area.
void SendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // Qt reports the buttons still down after the event, so a release carries none, while a press
    // or a move carries its button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    // The global point is worked out from where the window is now. After a drag has moved the
    // window, the same client point therefore gives another global point.
    QMouseEvent event(type, at, Form5->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(Form5, &event);
}

} // namespace

using MiniMode_ = FormsFixture;

TEST_F(MiniMode_, EntryHidesTheShowingWindowsAndReturnShowsExactlyThoseAgain) {
    const Shown cases[] = {
        {true, true, false, true},
        {true, false, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Shown& at : cases) {
        SCOPED_TRACE(::testing::PrintToString(at));
        ShowWindows(at);
        // Called through the label's handler, so the test also covers that the label is connected;
        // later tests call the method directly.
        Form1->Label12->OnClick();
        EXPECT_EQ(Visible(), (Shown{false, false, false, false}));
        EXPECT_TRUE(Form5->Showing());
        EXPECT_TRUE(MiniMode);
        // What entry saved must equal what was showing, before return uses it.
        EXPECT_EQ((Shown{MainWasShown, PlaylistWasShown, AboutWasShown, VideoWasShown}), at);

        Form5->Label2->OnClick();
        EXPECT_EQ(Visible(), at);
        EXPECT_FALSE(Form5->Showing());
        EXPECT_FALSE(MiniMode);
        // The flags are cleared on return, so nothing of this round can leak into the next entry.
        EXPECT_EQ((Shown{MainWasShown, PlaylistWasShown, AboutWasShown, VideoWasShown}),
                  (Shown{false, false, false, false}));
        ShowWindows({false, false, false, false});
    }
}

TEST_F(MiniMode_, CornerIsSixtyPixelsClearOfTheScreensRightAndBottomEdges) {
    // 1024 - 121 - 60 = 843 and 768 - 36 - 60 = 672: the window's own size is taken off as well as
    // the gap.
    EXPECT_EQ(MiniModeCorner({1024, 768}, {121, 36}), QPoint(843, 672));
    EXPECT_EQ(MiniModeCorner({1920, 1080}, {121, 36}), QPoint(1739, 984));
}

TEST_F(MiniMode_, EntryPlacesTheMiniWindowAtTheCornerAgainAfterADrag) {
    ASSERT_GT(Screen->Width(), 0);
    // 181 is the width of 121 plus 60, and 96 the height of 36 plus 60.
    const QPoint corner(Screen->Width() - 181, Screen->Height() - 96);
    Form1->Show();
    Form1->Label12Click();
    EXPECT_EQ(QPoint(Form5->Left(), Form5->Top()), corner);
    EXPECT_EQ(Form5->frameGeometry().size(), QSize(121, 36));

    SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {10, 20});
    // The pointer goes from (10, 20) to (15, 18), so the window must follow by 5 to the right and
    // 2 up.
    SendMouse(QEvent::MouseMove, Qt::LeftButton, {15, 18});
    SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {15, 18});
    EXPECT_EQ(QPoint(Form5->Left(), Form5->Top()), corner + QPoint(5, -2));

    // Leaving and entering again forgets the dragged place.
    Form5->Label2Click();
    Form1->Label12Click();
    EXPECT_EQ(QPoint(Form5->Left(), Form5->Top()), corner);
}

TEST_F(MiniMode_, OnlyALeftPressDragsAndAnyReleaseEndsTheDrag) {
    Form5->Show();
    Form5->move(300, 200);
    SendMouse(QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
    SendMouse(QEvent::MouseMove, Qt::RightButton, {30, 30});
    SendMouse(QEvent::MouseButtonRelease, Qt::RightButton, {30, 30});
    SendMouse(QEvent::MouseMove, Qt::NoButton, {40, 40});
    EXPECT_EQ(QPoint(Form5->Left(), Form5->Top()), QPoint(300, 200));

    // The left press starts a drag, but the right button's release ends it, so the left move after
    // it must leave the window alone.
    SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    SendMouse(QEvent::MouseButtonRelease, Qt::RightButton, {10, 10});
    SendMouse(QEvent::MouseMove, Qt::LeftButton, {20, 20});
    EXPECT_EQ(QPoint(Form5->Left(), Form5->Top()), QPoint(300, 200));
}

TEST_F(MiniMode_, ReturnGivesBothListsThirteenPixelsPerRowPlusTen) {
    Fill({"/m/1.wav", "/m/2.wav", "/m/3.wav", "/m/4.wav"});
    Form1->Show();
    Form1->Label12Click();
    Form5->Label2Click();
    // Four rows: 4 * 13 + 10 = 62.
    EXPECT_EQ(Form2->ListBox1->Height(), 62);
    EXPECT_EQ(Form2->ListBox2->Height(), 62);
}

TEST_F(MiniMode_, PlaylistShownByOInMiniModeStaysAfterTheReturn) {
    Form1->Show();
    Form1->Label12Click();
    // The playlist was hidden at entry, so its saved flag is false. Return must therefore not hide
    // a window whose flag is false, or the playlist opened by O would vanish.
    ASSERT_FALSE(Form2->Showing());
    Form5->Show();
    QTest::keyClick(Form5, Qt::Key_O);
    EXPECT_TRUE(Form2->Showing());
    EXPECT_TRUE(MiniMode);
    Form5->Label2Click();
    EXPECT_TRUE(Form2->Showing());
    EXPECT_TRUE(Form1->Showing());
}

TEST_F(MiniMode_, PlaylistShowingAtEntryComesBackEvenWhenHiddenMeanwhile) {
    Form1->Show();
    Form2->Show();
    Form1->Label12Click();
    // Shown again during mini mode so that P has something to hide. Return then goes by the flag
    // saved at entry, not by what P left.
    Form2->Show();
    Form5->Show();
    QTest::keyClick(Form5, Qt::Key_P);
    ASSERT_FALSE(Form2->Showing());
    // The Return key leaves mini mode just as a click on Label2 does.
    QTest::keyClick(Form5, Qt::Key_Return);
    EXPECT_TRUE(Form2->Showing());
    EXPECT_FALSE(Form5->Showing());
    EXPECT_FALSE(MiniMode);
}

TEST_F(MiniMode_, TheTickBringsTheMiniWindowBackWhileMiniModeLasts) {
    Form1->Show();
    Form1->Label12Click();
    // Hidden behind mini mode's back; MiniMode itself is still true, and that is what the tick
    // goes by.
    Form5->SetVisible(false);
    Tick();
    EXPECT_TRUE(Form5->Showing());
    Form5->Label2Click();
    Tick();
    EXPECT_FALSE(Form5->Showing());
}

TEST_F(MiniMode_, CloseWritesThePlaylistAndEndsWithoutBringingBackAnyWindow) {
    Fill({"/m/1.wav", "/m/2.wav"});
    Form1->Show();
    Form2->Show();
    Form1->Label12Click();
    Form5->Label3->OnClick();
    std::ifstream in((playlistFolder / "PlayList.ypl").constData(), std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that is not there reads as an empty
    // text and fails the comparison.
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, "/m/1.wav\r\n/m/2.wav\r\n");
    EXPECT_TRUE(Application->Terminated());
    // Main and playlist were showing at entry, yet closing must not restore them as a return
    // would.
    EXPECT_EQ(Visible(), (Shown{false, false, false, false}));
}
