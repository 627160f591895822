// The main window: what its creation leaves, which control a click at a point reaches, the
// window drag, the toggles, the window commands and the popup menu, driven with real mouse
// events through the window on the offscreen platform.
#include "FormsFixture.h"
#include "app/ShellRegistration.h"
#include "platform/forms/Artwork.h"
#include "platform/forms/Screen.h"
#include "platform/media/WaveOut.h"
#include "ui/SkinRegion.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// qRgb packs full alpha, 0xff, into the value, and QColor::rgb() does too, so a label's font
// colour can be compared with these constants by plain equality.
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QPoint BareSkin(260, 160); // on kept skin pixels, under no label or thumb

// The events go to Form1's native window instead of to a widget, so Qt's own hit test decides
// which control gets them. The overlap and drag tests rest on that.
class MainWindow : public FormsFixture {
  protected:
    // The base set-up comes first because Form1 is used right after it. Show() creates the native
    // window that Window() hands out. A failed ASSERT here makes gtest skip the test body, so no
    // test sends events to a window that is not exposed.
    void SetUp() override {
        FormsFixture::SetUp();
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    // Fetched anew at each call instead of being kept, because the handle belongs to the present
    // Form1 and a test may destroy the forms and create them again.
    QWindow* Window() const { return Form1->windowHandle(); }
    // The point is in the window's own coordinates, and whichever control lies topmost there gets
    // both the press and the release.
    void ClickAt(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Window(), button, {}, p);
    }
    // geometry() is relative to the control's parent, so this suits controls placed directly on
    // Form1. The click lands on the control only if nothing lies over its centre.
    void ClickOn(TControl* control) { ClickAt(control->geometry().center()); }
    QPoint Position() const { return {Form1->Left(), Form1->Top()}; }
    // Counts the entries equal to the whole string. The log grows through a test, so a count
    // covers everything since the set-up and not just the last click.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(world.calls.begin(), world.calls.end(), call));
    }
};

TEST_F(MainWindow, CreationShapesTheWindowFromItsSkin) {
    const QImage skin(":/resources/skin_main.bmp");
    EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A frameless window has no borders, so its frame rectangle is the client area itself: 640 by
    // 480 at (217, 153).
    EXPECT_EQ(Form1->frameGeometry(), QRect(217, 153, 640, 480));
    // The expected region is computed again from the same bitmap, so a change of the skin's
    // outline needs no change here.
    EXPECT_EQ(Form1->mask(), CreateSkinRegion(skin).value());
    EXPECT_FALSE(MiniMode);
    EXPECT_EQ(Form1->MediaPlayer1.TimeFormat(), TMPTimeFormats::tfMilliseconds);
    // The value holds one 16-bit level for each channel. Both halves are 0x32C8, which is 13000 of
    // at most 65535, so left and right are equally loud.
    EXPECT_EQ(WaveOutGetVolume(), 0x32C832C8u) << "level 2 for the thumb's designed top 95";
    EXPECT_EQ(Form1->Label10->Caption(), "50");
}

TEST_F(MainWindow, CreationFillsTheCursorSlotsAndGivesThemOut) {
    for (int slot = 1; slot <= 3; ++slot) {
        const QCursor cursor = Screen->Cursors(slot);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << slot;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << slot;
        EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0)) << slot;
    }
    // Copies of a pixmap that share their contents have the same cacheKey(). Equal keys therefore
    // show that a control was given the slot's own cursor and not another one that looks alike.
    const auto key = [](const QCursor& c) { return c.pixmap().cacheKey(); };
    EXPECT_NE(key(Screen->Cursors(1)), key(Screen->Cursors(3)));
    EXPECT_EQ(key(Form1->cursor()), key(Screen->Cursors(1)));
    EXPECT_EQ(key(Form1->Image8->cursor()), key(Screen->Cursors(3)));
    EXPECT_EQ(key(Form1->Image9->cursor()), key(Screen->Cursors(3)));
    // Labels and the skin keep no cursor of their own and show the window's.
    for (QWidget* w : {static_cast<QWidget*>(Form1->Image1), static_cast<QWidget*>(Form1->Label7),
                       static_cast<QWidget*>(Form1->Image3)})
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor)) << w->metaObject()->className();
}

// The registration runs within the creation, or (as the program starts it) on its own thread
// from the start of the process; either way its failure is shown by the main window's creation.
TEST_F(MainWindow, FailedRegistrationIsShownAndTheWindowIsShapedAllTheSame) {
    for (const bool begunEarly : {false, true}) {
        SCOPED_TRACE(begunEarly ? "begun at the start of the process" : "within the creation");
        // The set-up has already created the forms with the usual data home, so they must go
        // before the creation can run again under the broken one. The boxes are cleared so that
        // the count below covers this round alone.
        DestroyForms();
        dialogs.boxes.clear();
        // If the variable was not set, this is empty, and setting it back leaves an empty value,
        // which the XDG rules treat like an unset one.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/dev/null/data"); // a data home that cannot be created
        // Optional, so that one loop body serves both rounds: it stays empty when the creation
        // does the registration itself. It is filled after the data home is changed, since a
        // registration begun earlier could still see the good one.
        std::optional<FileTypeRegistration> early;
        if (begunEarly)
            early.emplace();
        CreateForms();
        // Put back before the first ASSERT, which leaves the test at once when it fails and would
        // otherwise pass the broken data home on to later tests.
        qputenv("XDG_DATA_HOME", saved);
        // Exactly one box: a registration begun early must not be reported a second time by the
        // creation. The ASSERT also guards the index 0 used below.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "YarvikMP");
        EXPECT_EQ(dialogs.boxes[0].text, "Failed to create key .ypl.");
        EXPECT_EQ(dialogs.boxes[0].icon, TMsgIcon::Error);
        EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_FALSE(Form1->mask().isEmpty());
        EXPECT_EQ(WaveOutGetVolume(), 0x32C832C8u);
        EXPECT_EQ(Form1->Image9->cursor().pixmap().cacheKey(),
                  Screen->Cursors(3).pixmap().cacheKey());
    }
}

// Overlapping transport labels: the later one in the design gets the click.
TEST_F(MainWindow, ClickAtAPointRunsTheTopmostLabel) {
    Fill({"/music/a.wav"});
    // Play takes the selected row, so the one file must be selected for it to be opened.
    Form2->ListBox3->SetItemIndex(0);
    // Play covers x 368 to 384 and y 176 to 185, Pause x 368 to 391 and y 184 to 193. The point
    // (370, 184) lies in both, while (388, 184) further down lies in Pause alone.
    ClickAt({370, 184});
    EXPECT_EQ(Count("play"), 1) << "Play lies over Pause in rows 184 and 185";
    EXPECT_EQ(Count("pause"), 0);
    ASSERT_EQ(world.opened.size(), 1u);
    EXPECT_EQ(world.opened[0], "/music/a.wav");
    ClickAt({388, 184});
    EXPECT_EQ(Count("pause"), 1) << "beyond Play's 17 pixels only Pause is there";
    EXPECT_EQ(Count("play"), 1);
}

// Labels that size themselves take the design font's box whatever face draws them: its line
// height and the caption's width in it (an empty caption measures as one space).
TEST_F(MainWindow, LabelsTakeTheDesignFontsBoxes) {
    // Each box is x, y, width and height, in pixels of the label's own window. The three labels
    // that are 3 pixels wide are those with an empty caption, measured as one space.
    const struct {
        const char* name;
        const TLabel* label;
        QRect box;
    } labels[] = {
        {"Label2 Open PL", Form1->Label2, {240, 104, 38, 10}},
        {"Label3 Close PL", Form1->Label3, {232, 115, 39, 10}},
        {"Label4 position clock", Form1->Label4, {300, 188, 33, 13}},
        {"Label5 length clock", Form1->Label5, {339, 188, 3, 10}},
        {"Label6 Close", Form1->Label6, {312, 64, 25, 10}},
        {"Label7 Repeat", Form1->Label7, {288, 102, 31, 10}},
        {"Label8 Show clip", Form1->Label8, {228, 126, 46, 10}},
        {"Label10 volume", Form1->Label10, {368, 136, 25, 13}},
        {"Label11 percent", Form1->Label11, {378, 136, 9, 11}},
        {"Label12 Minimize", Form1->Label12, {292, 74, 41, 10}},
        {"Label9 About", Form1->Label9, {296, 84, 28, 10}},
        {"Image2 Prev", Form1->Image2, {376, 192, 18, 10}},
        {"Image6 Pause", Form1->Image6, {368, 184, 24, 10}},
        {"Image5 Next", Form1->Image5, {376, 200, 19, 10}},
        {"Image4 Stop", Form1->Image4, {376, 208, 18, 10}},
        {"Image7 Open", Form1->Image7, {376, 216, 21, 10}},
        {"Label1 title", Form1->Label1, {299, 357, 3, 10}},
        {"Label13 Random", Form1->Label13, {286, 112, 37, 10}},
        {"Image3 Play", Form1->Image3, {368, 176, 17, 10}},
        {"playlist Label5 Load playlist", Form2->Label5, {168, 584, 59, 10}},
        {"mini Label1 title", Form5->Label1, {59, 16, 3, 10}},
        {"mini Label2 Maximize", Form5->Label2, {16, 2, 42, 10}},
        {"mini Label3 Close", Form5->Label3, {80, 2, 25, 10}},
    };
    for (const auto& [name, label, box] : labels)
        EXPECT_EQ(label->geometry(), box) << name;
    // A caption that changes keeps the design's line: the clocks and the title.
    Form1->Label5->SetCaption("0:02");
    // Capitals with dots above them reach higher than plain letters, so this caption would show a
    // line height taken from the drawing font. The height must stay 10 while the width follows the
    // text.
    Form1->Label1->SetCaption(QString::fromUtf8("Ärger über Öl.wav"));
    EXPECT_EQ(Form1->Label5->height(), 10);
    EXPECT_EQ(Form1->Label1->height(), 10);
    EXPECT_GT(Form1->Label1->width(), Form1->Label5->width());
}

// Where transport labels overlap the later one gets the mouse, and every label takes the
// mouse down to its bottom row and out to its right column.
TEST_F(MainWindow, OverlapRowsAndBottomRowsReachTheRightLabel) {
    // A box covers x to x + width - 1 and y to y + height - 1. About's, at (296, 84) and 28 by 10,
    // thus ends at column 323 and row 93, and one pixel further would miss it. The transport
    // labels stand 8 rows apart but are 10 high, so neighbours share two rows, such as 192 and 193
    // for Pause and Prev.
    const struct {
        QPoint point;
        const TLabel* label;
        const char* why;
    } cases[] = {
        {{370, 184}, Form1->Image3, "Play over Pause, row 184"},
        {{370, 185}, Form1->Image3, "Play over Pause, row 185"},
        {{370, 186}, Form1->Image6, "Pause below Play"},
        {{388, 184}, Form1->Image6, "Pause beyond Play's width"},
        {{380, 192}, Form1->Image6, "Pause over Prev, row 192"},
        {{380, 193}, Form1->Image6, "Pause over Prev, row 193"},
        {{370, 193}, Form1->Image6, "Pause's bottom row left of Prev"},
        {{380, 194}, Form1->Image2, "Prev below Pause"},
        {{380, 200}, Form1->Image5, "Next over Prev, row 200"},
        {{380, 201}, Form1->Image5, "Next over Prev, row 201"},
        {{380, 208}, Form1->Image4, "Stop over Next, row 208"},
        {{380, 209}, Form1->Image4, "Stop over Next, row 209"},
        {{380, 216}, Form1->Image7, "Open over Stop, row 216"},
        {{380, 217}, Form1->Image7, "Open over Stop, row 217"},
        {{380, 225}, Form1->Image7, "Open's bottom row"},
        {{305, 93}, Form1->Label9, "About's bottom row"},
        {{323, 93}, Form1->Label9, "About's bottom right pixel"},
        {{320, 73}, Form1->Label6, "Close's bottom row"},
        {{300, 83}, Form1->Label12, "Minimize's bottom row"},
        {{273, 135}, Form1->Label8, "Show clip's bottom right pixel"},
        {{250, 113}, Form1->Label2, "Open PL's bottom row"},
        {{250, 124}, Form1->Label3, "Close PL's bottom row"},
        {{300, 111}, Form1->Label7, "Repeat's bottom row"},
        {{300, 121}, Form1->Label13, "Random's bottom row"},
    };
    // childAt() gives the topmost visible child at the point, by the same stacking that a mouse
    // event follows, so many points can be checked without running their handlers.
    for (const auto& [point, label, why] : cases)
        EXPECT_EQ(Form1->childAt(point), label) << why;
    // A real click on a bottom row runs the label: About's shows the About window.
    ClickAt({305, 93});
    EXPECT_TRUE(Form3->Showing());
}

// With no file to play, the click must end in the message and must not reach the player, hence the
// empty call log.
TEST_F(MainWindow, PlayWithAnEmptyPlaylistAsksForFiles) {
    ClickAt({370, 184});
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Add file!");
    EXPECT_TRUE(world.calls.empty());
}

// Mouse points are relative to the window, which itself moves during the drag. After the move by
// (5, -2) the pressed point (260, 160) is under the pointer again. An offset taken from the
// window's start instead of its present place would make the window jump back on the next event.
TEST_F(MainWindow, DraggingTheBareSkinMovesTheWindow) {
    const QPoint start = Position();
    QTest::mousePress(Window(), Qt::LeftButton, {}, BareSkin);
    QTest::mouseMove(Window(), BareSkin + QPoint(5, -2));
    EXPECT_TRUE(Form1->WindowDrag.Dragging());
    EXPECT_EQ(Position(), start + QPoint(5, -2));
    // The pressed point is back under the pointer, so the same screen point moves nothing.
    QTest::mouseMove(Window(), BareSkin);
    EXPECT_EQ(Position(), start + QPoint(5, -2));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, BareSkin);
    EXPECT_FALSE(Form1->WindowDrag.Dragging());
    // The release has ended the drag, so this offset of (30, 30) must not be added to the
    // position.
    QTest::mouseMove(Window(), BareSkin + QPoint(30, 30));
    EXPECT_EQ(Position(), start + QPoint(5, -2)) << "moves without a press do nothing";
}

// Checks the two conditions apart: first the wrong button on the right place, then the right
// button on a label.
TEST_F(MainWindow, OnlyALeftPressOnTheBareSkinStartsADrag) {
    const QPoint start = Position();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(Window(), button, {}, BareSkin);
        QTest::mouseMove(Window(), BareSkin + QPoint(7, 7));
        QTest::mouseRelease(Window(), button, {}, BareSkin + QPoint(7, 7));
        // A right click on the skin opens the popup menu. Left open, it would take the mouse
        // events of the next round, so it is closed here; with no menu showing the pointer is
        // null.
        if (QMenu* menu = Form1->PopupMenu1.Shown())
            menu->close();
        EXPECT_EQ(Position(), start) << "button " << button;
    }
    // The label takes the press, so the skin's mouse handler does not see it and the moves that
    // follow have no drag to continue.
    const QPoint onLabel = Form1->Label7->geometry().center();
    QTest::mousePress(Window(), Qt::LeftButton, {}, onLabel);
    QTest::mouseMove(Window(), onLabel + QPoint(6, 3));
    EXPECT_FALSE(Form1->WindowDrag.Dragging());
    EXPECT_EQ(Position(), start) << "a press on a label starts no drag";
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, onLabel + QPoint(6, 3));
}

// The handlers are called directly so that the press and the release can name different buttons.
// Were the drag still on, the move from (10, 20) to (15, 18) would shift the window by (5, -2).
TEST_F(MainWindow, AnyReleaseEndsTheDrag) {
    Form1->Image1MouseDown(TMouseButton::mbLeft, 10, 20);
    Form1->Image1MouseUp(TMouseButton::mbRight, 10, 20);
    EXPECT_FALSE(Form1->WindowDrag.Dragging());
    const QPoint start = Position();
    Form1->Image1MouseMove(15, 18);
    EXPECT_EQ(Position(), start);
}

TEST_F(MainWindow, TogglesCountClicksAndAreRedWhileOn) {
    struct Toggle {
        TLabel* label;
        // A reference, so that the checks after the clicks read the counter as it then stands. A
        // copy would keep the value from before them.
        const int32_t& clicks;
    };
    for (const Toggle& t :
         {Toggle{Form1->Label7, RepeatClicks}, Toggle{Form1->Label13, RandomClicks}}) {
        SCOPED_TRACE(t.label->Caption().toStdString());
        EXPECT_EQ(t.label->FontColor().rgb(), White);
        // Three clicks turn the label red, white and red again, so an odd count goes with red and
        // an even one with white. The counter goes on to 4 and does not fall back to 0.
        for (int i = 0; i < 3; ++i)
            ClickOn(t.label);
        EXPECT_EQ(t.clicks, 3);
        EXPECT_EQ(t.label->FontColor().rgb(), Red);
        ClickOn(t.label);
        EXPECT_EQ(t.clicks, 4);
        EXPECT_EQ(t.label->FontColor().rgb(), White);
    }
}

// The colour decides the next colour, not the count. One click on a white label gives red, but
// here red is 254 instead of 255, so the label counts as not white and the first click makes it
// white, though the counter still goes to 1.
TEST_F(MainWindow, ToggleTurnsAnyColourOtherThanWhiteWhite) {
    Form1->Label7->SetFontColor(QColor(254, 255, 255));
    Form1->Label7Click();
    EXPECT_EQ(Form1->Label7->FontColor().rgb(), White);
    EXPECT_EQ(RepeatClicks, 1);
}

TEST_F(MainWindow, ShowClipLabelTogglesAndTheMenuItemOnlyShows) {
    ClickOn(Form1->Label8);
    EXPECT_TRUE(Form4->Showing());
    ClickOn(Form1->Label8);
    EXPECT_FALSE(Form4->Showing());
    // The second call is the one that tells the menu item from the label: a toggle would hide the
    // window again.
    Form1->Showclip1Click();
    EXPECT_TRUE(Form4->Showing());
    Form1->Showclip1Click();
    EXPECT_TRUE(Form4->Showing());
}

TEST_F(MainWindow, PlaylistAndAboutLabelsShowAndHideTheirWindows) {
    ClickOn(Form1->Label2);
    EXPECT_TRUE(Form2->Showing());
    ClickOn(Form1->Label2);
    EXPECT_TRUE(Form2->Showing()) << "Open PL with the playlist showing leaves it showing";
    ClickOn(Form1->Label3);
    EXPECT_FALSE(Form2->Showing());
    // Closing the playlist when it is already hidden must leave it hidden and not bring it back.
    ClickOn(Form1->Label3);
    EXPECT_FALSE(Form2->Showing());
    ClickOn(Form1->Label9);
    EXPECT_TRUE(Form3->Showing());
    EXPECT_TRUE(Form1->Showing());
}

// Whether the picture stands somewhere in the image pixel for pixel.
bool Contains(const QImage& image, const QImage& picture) {
    // Both images are brought to one format first, because images of different formats do not
    // compare equal even when they look the same.
    const QImage in = image.convertToFormat(QImage::Format_RGB32);
    const QImage part = picture.convertToFormat(QImage::Format_RGB32);
    // The bounds include the last place where the picture still fits: a 20-pixel picture in a
    // 100-pixel image is tried at x 0 to 80. A picture larger than the image is not tried at all
    // and gives false. Each try copies a part, which is slow but fine for a menu.
    for (int y = 0; y + part.height() <= in.height(); ++y)
        for (int x = 0; x + part.width() <= in.width(); ++x)
            if (in.copy(x, y, part.width(), part.height()) == part)
                return true;
    return false;
}

// The submenu's pictures are drawn at their own size (20 x 20, Next 22 x 20), from the set for
// the screen's ratio, not shrunk to the style's 16 x 16.
TEST_F(MainWindow, MenuPicturesAreDrawnAtTheirOwnSize) {
    Form1->PopupMenu1.Popup(Form1->mapToGlobal(BareSkin));
    // Operations is the fifth item of the menu, index 4. The test of the menu's order below checks
    // that place.
    QMenu* operations = Form1->PopupMenu1.Shown()->actions().at(4)->menu();
    ASSERT_NE(operations, nullptr);
    operations->popup(Form1->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(operations));
    const QImage shown = operations->grab().toImage();
    const double ratio = operations->devicePixelRatioF();
    for (const char* name : {"play", "stop", "pause", "next", "prev"}) {
        const QPixmap picture = ArtworkPixmap(QString(":/resources/menu_%1.bmp").arg(name));
        // The size is in device-independent pixels, the pixmap's own size divided by its ratio, so
        // the same numbers hold on every screen.
        EXPECT_EQ(picture.deviceIndependentSize().toSize(),
                  QString(name) == "next" ? QSize(22, 20) : QSize(20, 20))
            << name;
        // At a fraction such as 1.5 the edges may fall between device pixels and be blended in
        // drawing, so an exact match is asked for at whole ratios alone.
        if (ratio == std::floor(ratio)) {
            EXPECT_TRUE(Contains(shown, picture.toImage())) << name << " at ratio " << ratio;
        }
    }
}

TEST_F(MainWindow, RightClickOnTheSkinOpensTheMenuWithItsItemsInOrder) {
    ClickAt(BareSkin, Qt::RightButton);
    QMenu* menu = Form1->PopupMenu1.Shown();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), Form1->mapToGlobal(BareSkin));

    // Besides collecting the texts it checks each item, so a separator or a disabled item is
    // reported with its caption.
    const auto captions = [](const QMenu* m) {
        std::vector<std::string> out;
        for (const QAction* a : m->actions()) {
            EXPECT_FALSE(a->isSeparator()) << a->text().toStdString();
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
            out.push_back(a->text().toStdString());
        }
        return out;
    };
    // The order matters beyond its look: the tests reach items by index, with Operations at 4,
    // Repeat at 6 and the decorative last one at 9.
    const std::vector<std::string> top = {
        "Close",       "Minimize", "Open playlist", "Close playlist", "Operations",
        "Open tracks", "Repeat",   "Random",        "Show clip",      "..::.:Yarvik:.::.."};
    EXPECT_EQ(captions(menu), top);
    QMenu* operations = menu->actions().at(4)->menu();
    ASSERT_NE(operations, nullptr);
    EXPECT_EQ(captions(operations),
              (std::vector<std::string>{"Play", "Stop", "Pause", "Next", "Prev", "......)))"}));
    // The first five, Play to Prev, carry pictures. The sixth is decorative and is left out of the
    // check.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(operations->actions().at(i)->icon().isNull()) << i;

    // The two decorative items can be chosen and do nothing.
    menu->actions().at(9)->trigger();
    // Doing nothing is checked by what a command could leave behind: player calls, message boxes,
    // toggle counts and shown or hidden windows.
    operations->actions().at(5)->trigger();
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(RepeatClicks + RandomClicks, 0);
    EXPECT_FALSE(Form2->Showing() || Form3->Showing() || Form4->Showing() || Form5->Showing());
    EXPECT_TRUE(Form1->Showing());

    // A command's menu item runs the handler bound to its label.
    menu->actions().at(6)->trigger();
    // The counter and the colour change just as on a click on the Repeat label, so the menu and
    // the label cannot drift apart.
    EXPECT_EQ(RepeatClicks, 1);
    EXPECT_EQ(Form1->Label7->FontColor().rgb(), Red);
    menu->close();
}

} // namespace
