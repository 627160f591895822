// The mouse at device pixels: every device pixel of the main window answers for the label or
// thumb drawn on it, at every scale. Events go in as the X11 platform delivers them, at a
// device pixel divided by the ratio, so at scale 2 the lower device row of a window row comes
// at y + 0.5. Window row k holds the device rows from round(k x ratio) to round((k + 1) x
// ratio) - 1, as the window shapes do; CTest runs these again at scales 1.25, 1.5, 2 and 3.
#include "platform/forms/DevicePixelPointer.h"
#include "FormsFixture.h"
#include "platform/forms/Screen.h"

#include <QTest>
#include <QWindow>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(WindowPixelAt, EachDevicePixelBelongsToTheWindowPixelThatHoldsIt) {
    const struct {
        double ratio;
        int device, pixel;
    } cases[] = {
        {1, 83, 83},     {1, 84, 84},     {1.25, 104, 83}, {1.25, 105, 84}, {1.5, 124, 82},
        {1.5, 125, 83},  {1.5, 126, 84},  {2, 166, 83},    {2, 167, 83},    {2, 168, 84},
        {3, 251, 83},    {3, 252, 84},    {2, -1, -1},     {2, -2, -1},     {2, -3, -2},
        {1.5, 499, 332}, {1.5, 500, 333},
    };
    for (const auto& c : cases) {
        const double at = c.device / c.ratio;
        EXPECT_EQ(WindowPixelAt(QPointF(at, at), c.ratio), QPoint(c.pixel, c.pixel))
            << "device pixel " << c.device << " at ratio " << c.ratio;
    }
}

class DevicePixelPointer : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        ratio = Window()->devicePixelRatio();
        const std::pair<TControl*, std::string> labels[] = {
            {Form1->Label6, "Close"}, {Form1->Label12, "Minimize"}, {Form1->Label9, "About"},
            {Form1->Image3, "Play"},  {Form1->Image6, "Pause"},     {Form1->Image2, "Prev"},
            {Form1->Image5, "Next"},  {Form1->Image4, "Stop"},      {Form1->Image7, "Open"}};
        for (const auto& [label, name] : labels)
            label->OnClick = [this, name = name] { clicked.push_back(name); };
    }
    QWindow* Window() const { return Form1->windowHandle(); }
    // The first device pixel of window pixel k.
    int Edge(int k) const { return static_cast<int>(std::lround(k * ratio)); }
    // Sends a mouse event at a device pixel of the target window (the main window's unless a
    // test names another).
    void Send(QPoint device, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QWindow* window = target ? target : Window();
        const QPointF local = QPointF(device) / ratio;
        qt_handleMouseEvent(window, local, QPointF(window->position()) + local, held, button, type,
                            {}, timestamp += 1000);
    }
    void Press(QPoint device) {
        Send(device, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    }
    void MoveHeld(QPoint device) { Send(device, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton); }
    void Move(QPoint device) { Send(device, QEvent::MouseMove, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint device) {
        Send(device, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
    // The label whose click a click at the device pixel ran, "" for none.
    std::string ClickAt(QPoint device) {
        clicked.clear();
        Press(device);
        Release(device);
        EXPECT_LE(clicked.size(), 1u);
        return clicked.empty() ? "" : clicked.front();
    }
    QWidget* At(int x, int y) const { return Form1->childAt(x, y); }

    double ratio = 1;
    QWindow* target = nullptr;
    ulong timestamp = 0;
    std::vector<std::string> clicked;
};

// Where two labels meet, in window pixels: the row (or column) where the second one begins, a
// column (row) across both, and the labels on either side; a later label lies on top of an
// earlier one, so Play keeps its last two rows over Pause, and Pause over Prev.
TEST_F(DevicePixelPointer, EveryDeviceRowAndColumnAtALabelsEdgeClicksTheLabelDrawnThere) {
    struct Boundary {
        bool across; // a row boundary (y) read across at column `at`, else a column boundary
        int edge, at;
        TControl* before;
        std::string beforeName;
        TControl* after;
        std::string afterName;
    };
    const TControl* skin = Form1->Image1;
    const int playRight = Form1->Image3->geometry().right() + 1;
    const Boundary boundaries[] = {
        {true, 74, 315, Form1->Label6, "Close", Form1->Label12, "Minimize"},
        {true, 84, 300, Form1->Label12, "Minimize", Form1->Label9, "About"},
        {true, 186, 370, Form1->Image3, "Play", Form1->Image6, "Pause"},
        {true, 194, 378, Form1->Image6, "Pause", Form1->Image2, "Prev"},
        {true, 200, 378, Form1->Image2, "Prev", Form1->Image5, "Next"},
        {true, 208, 378, Form1->Image5, "Next", Form1->Image4, "Stop"},
        {true, 216, 378, Form1->Image4, "Stop", Form1->Image7, "Open"},
        {false, 368, 178, Form1->Image1, "", Form1->Image3, "Play"},
        {false, playRight, 178, Form1->Image3, "Play", Form1->Image1, ""},
    };
    for (const Boundary& b : boundaries) {
        SCOPED_TRACE(testing::Message() << b.beforeName << " | " << b.afterName << " at " << b.edge
                                        << ", ratio " << ratio);
        // The layout itself: the window pixels on either side hold the two controls.
        const auto pixel = [&](int along) { return b.across ? At(b.at, along) : At(along, b.at); };
        ASSERT_EQ(pixel(b.edge - 1), b.before == skin ? skin : b.before);
        ASSERT_EQ(pixel(b.edge), b.after);
        // Every device row (column) of the two window rows (columns) next to the edge.
        for (int device = Edge(b.edge - 1); device < Edge(b.edge + 1); ++device) {
            const int other = Edge(b.at) + Edge(1) / 2; // inside the crossing window pixel
            const QPoint p = b.across ? QPoint(other, device) : QPoint(device, other);
            EXPECT_EQ(ClickAt(p), device < Edge(b.edge) ? b.beforeName : b.afterName)
                << "device pixel " << p.x() << ", " << p.y();
        }
    }
}

// Each thumb (volume, position, the playlist's scroll thumb) takes the press from its first
// device row on, with the point in its own window pixels, and shows its cursor over exactly its
// device pixels; the skin above it shows the window's arrow.
TEST_F(DevicePixelPointer, ThumbsTakeThePressAndShowTheirCursorFromTheirFirstDeviceRow) {
    for (auto [form, thumb] : {std::pair<TForm*, TImage*>{Form1, Form1->Image9},
                               {Form1, Form1->Image8},
                               {Form2, Form2->Image2}}) {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->windowHandle()));
        target = form->windowHandle();
        std::vector<int> pressedRows;
        thumb->OnMouseDown = [&](TMouseButton, int, int y) { pressedRows.push_back(y); };
        thumb->OnMouseMove = nullptr;
        thumb->OnMouseUp = nullptr;
        const int top = thumb->y();
        const int x = Edge(thumb->x() + thumb->width() / 2);
        const struct {
            int device;
            std::vector<int> pressed; // the thumb's y for a press there, none off the thumb
            int cursorSlot;
        } rows[] = {
            {Edge(top) - 1, {}, 1},
            {Edge(top), {0}, 3},
            {Edge(top + 1) - 1, {0}, 3},
            {Edge(top + 1), {1}, 3},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << "thumb at " << thumb->pos().x() << ", " << top << ": device row "
                         << row.device << ", ratio " << ratio);
            Move({x, row.device});
            EXPECT_EQ(target->cursor().pixmap().cacheKey(),
                      Screen->Cursors(row.cursorSlot).pixmap().cacheKey());
            pressedRows.clear();
            Press({x, row.device});
            Release({x, row.device});
            EXPECT_EQ(pressedRows, row.pressed);
        }
    }
}

// Dragging the skin moves the window by the window pixels between the pressed and the reached
// device pixel: from the last device row of one window row to the first of the next is one.
TEST_F(DevicePixelPointer, TheWindowDragFollowsTheWindowPixelUnderThePointer) {
    const QPoint start(Form1->Left(), Form1->Top());
    const int x = Edge(260);
    Press({x, Edge(161) - 1});
    MoveHeld({x, Edge(161)});
    EXPECT_EQ(QPoint(Form1->Left(), Form1->Top()), start + QPoint(0, 1));
    Release({x, Edge(161)});

    const QPoint after(Form1->Left(), Form1->Top());
    Press({x, Edge(160)});
    MoveHeld({x, Edge(161) - 1});
    EXPECT_EQ(QPoint(Form1->Left(), Form1->Top()), after) << "within one window row";
    Release({x, Edge(161) - 1});
}

// A double-click at a device pixel inside a window pixel: the window leaves out the press that
// made the double-click, as without the move, so the panel sees two presses and one
// double-click (the zoom toggles once).
TEST_F(DevicePixelPointer, ADoubleClickStaysOneDoubleClick) {
    Form4->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4->windowHandle()));
    int presses = 0;
    Form4->Panel1->OnMouseDown = [&](TMouseButton, int, int) { ++presses; };
    Form4->Panel1->OnMouseUp = nullptr;
    QWindow* window = Form4->windowHandle();
    const QPointF local = QPointF(Edge(100) + Edge(1) - 1, Edge(100) + Edge(1) - 1) / ratio;
    const QPointF global = QPointF(window->position()) + local;
    for (int i = 0; i < 2; ++i) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, timestamp += 10);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, timestamp += 10);
    }
    EXPECT_EQ(ZoomClicks, 1);
    EXPECT_EQ(presses, 2);
}

} // namespace
