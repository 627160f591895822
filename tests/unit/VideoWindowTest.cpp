// The video window: zoom toggle and menu states with the display rectangles they set, hiding,
// minimizing, and the drag. The window is shown so that its panel follows its size at once.
#include "FormsFixture.h"

#include "platform/forms/Screen.h"
#include "ui/FourThree.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

class VideoWindow : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Form4->Show();
        screen = QGuiApplication::primaryScreen()->geometry();
    }
    QRect Rect() const { return Form1->MediaPlayer1.DisplayRect(); }
    QRect screen;
};

TEST(VideoWindowRect, FourThreeHeightRoundsHalvesToEven) {
    const std::pair<int, int> cases[] = {{1366, 1024}, {1370, 1028}, {1024, 768}, {640, 480},
                                         {1, 1},       {2, 2},       {3, 2},      {6, 4},
                                         {10, 8},      {1280, 960},  {1920, 1440}};
    for (const auto& [width, height] : cases)
        EXPECT_EQ(FourThreeHeight(width), height) << "width " << width;
}

TEST_F(VideoWindow, DesignAndCreation) {
    EXPECT_EQ(Form4->geometry(), QRect(180, 106, 640, 480));
    EXPECT_TRUE(Form4->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form4->Panel1->geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(Form4->Panel1->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(Form4->Panel1->cursor().shape(), Screen->Cursors(1).shape());
    EXPECT_EQ(ZoomClicks, 0);
    EXPECT_EQ(Form4->WindowState(), TWindowState::wsNormal);
    // The chancery face of the caption, where no face of the design's name is installed: the
    // URW one, which is installed from more than one foundry.
    if (!QFontDatabase::hasFamily("Monotype Corsiva") && QFontDatabase::hasFamily("Z003")) {
        const QString face = QFontInfo(Form4->Panel1->font()).family();
        EXPECT_TRUE(face.startsWith("Z003")) << face.toStdString();
    }
    EXPECT_EQ(Form4->Panel1->font().pixelSize(), 133);
}

// Each step is an action, then the zoom counter, the state and the rectangle that follow.
TEST_F(VideoWindow, ZoomToggleAndMenuSequences) {
    const QRect wide(0, 0, screen.width(), FourThreeHeight(screen.width()));
    const QRect normal(0, 0, 640, 480);
    struct Step {
        char action; // D double-click, M "Maximize", N "Normal"
        int zoomClicks;
        TWindowState state;
        QRect rect;
    };
    using W = TWindowState;
    const std::vector<std::vector<Step>> sequences = {
        {{'D', 1, W::wsMaximized, wide}, {'D', 2, W::wsNormal, normal}},
        {{'M', 0, W::wsMaximized, wide},
         {'D', 1, W::wsMaximized, wide},
         {'D', 2, W::wsNormal, normal}},
        {{'D', 1, W::wsMaximized, wide},
         {'N', 1, W::wsNormal, normal},
         {'D', 2, W::wsNormal, normal},
         {'D', 3, W::wsMaximized, wide}},
    };
    for (const auto& sequence : sequences) {
        ResetUnit4Globals();
        Form4->SetWindowState(TWindowState::wsNormal);
        std::string done;
        for (const Step& step : sequence) {
            done += step.action;
            SCOPED_TRACE("after " + done);
            Form1->MediaPlayer1.SetDisplayRect(QRect());
            if (step.action == 'D')
                Form4->Panel1DblClick();
            else if (step.action == 'M')
                Form4->Maximizide1Click();
            else
                Form4->Normal1Click();
            EXPECT_EQ(ZoomClicks, step.zoomClicks);
            EXPECT_EQ(Form4->WindowState(), step.state);
            EXPECT_EQ(Rect(), step.rect);
            if (step.state == W::wsMaximized) {
                EXPECT_EQ(Form4->geometry(), screen);
                EXPECT_EQ(Form4->Panel1->size(), screen.size());
            } else {
                EXPECT_EQ(Form4->geometry(), QRect(180, 106, 640, 480));
            }
        }
    }
}

TEST_F(VideoWindow, RealDoubleClickOnThePanelToggles) {
    QTest::mouseDClick(Form4->Panel1, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(ZoomClicks, 1);
    EXPECT_EQ(Form4->WindowState(), TWindowState::wsMaximized);
}

TEST_F(VideoWindow, NormalBringsBackTheLastNormalPlaceAfterADrag) {
    Form4->Panel1MouseDown(TMouseButton::mbLeft, 10, 20);
    Form4->Panel1MouseMove(15, 18);
    Form4->Panel1MouseUp(TMouseButton::mbLeft, 15, 18);
    ASSERT_EQ(Form4->pos(), QPoint(185, 104));
    Form4->Maximizide1Click();
    Form4->Minimize1Click();
    Form4->Normal1Click();
    EXPECT_EQ(Form4->geometry(), QRect(185, 104, 640, 480));
    EXPECT_EQ(Rect(), QRect(0, 0, 640, 480));
}

TEST_F(VideoWindow, DragNeedsTheLeftButtonAndAnyReleaseEndsIt) {
    Form4->Panel1MouseDown(TMouseButton::mbRight, 10, 20);
    Form4->Panel1MouseMove(40, 40);
    EXPECT_EQ(Form4->pos(), QPoint(180, 106));
    Form4->Panel1MouseDown(TMouseButton::mbLeft, 10, 20);
    Form4->Panel1MouseUp(TMouseButton::mbRight, 10, 20);
    Form4->Panel1MouseMove(40, 40);
    EXPECT_EQ(Form4->pos(), QPoint(180, 106));
}

TEST_F(VideoWindow, MinimizeKeepsTheRectangleAndCloseOnlyHides) {
    Form4->Maximizide1Click();
    const QRect wide = Rect();
    Form4->Minimize1Click();
    EXPECT_EQ(Form4->WindowState(), TWindowState::wsMinimized);
    EXPECT_EQ(Rect(), wide);
    Form4->Panel1DblClick();
    Form4->Close1Click();
    EXPECT_FALSE(Form4->Showing());
    EXPECT_EQ(ZoomClicks, 1);
    EXPECT_EQ(Form4->WindowState(), TWindowState::wsMaximized);
    Form4->Show();
    EXPECT_EQ(Form4->geometry(), screen);
}

namespace {

// A line of pixels as runs of named colours, "dark 2, red 956, light 2", to compare whole rows
// and columns at once.
std::string Runs(const QImage& image, QPoint from, QPoint step, int count,
                 const std::map<QRgb, std::string>& names) {
    std::string runs;
    std::string last;
    int length = 0;
    for (int i = 0; i <= count; ++i) {
        std::string name;
        if (i < count) {
            const QRgb c = image.pixel(from + i * step) & 0xFFFFFF;
            name = names.count(c) ? names.at(c) : "other";
        }
        if (name == last) {
            ++length;
            continue;
        }
        if (length)
            runs += (runs.empty() ? "" : ", ") + last + " " + std::to_string(length);
        last = name;
        length = 1;
    }
    return runs;
}

std::string Stretch(const std::string& name, int length) {
    return name + " " + std::to_string(length);
}

} // namespace

// The two lowered bevels frame the panel from its outermost device pixels inwards: shadow on
// the top and left, highlight on the bottom and right (also in the top-right and bottom-left
// corners), red inside. Together they are the design's two window pixels at the ratio, rounded,
// the outer one taking an odd device pixel; each has one width on all four sides.
TEST_F(VideoWindow, LoweredBevelsReachThePanelsEdgesInDevicePixels) {
    struct Widths {
        double ratio;
        int outer, inner;
    };
    const Widths table[] = {{1, 1, 1}, {1.25, 2, 1}, {1.5, 2, 1}, {2, 2, 2}, {3, 3, 3}};
    const double ratio = Form4->Panel1->devicePixelRatioF();
    const Widths* row = std::find_if(std::begin(table), std::end(table),
                                     [&](const Widths& w) { return w.ratio == ratio; });
    ASSERT_NE(row, std::end(table)) << "no widths for the ratio " << ratio;
    const QImage image = Form4->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = static_cast<int>(std::lround(640 * ratio));
    const int h = static_cast<int>(std::lround(480 * ratio));
    ASSERT_EQ(image.size(), QSize(w, h));
    const std::map<QRgb, std::string> names = {
        {Form4->Panel1->palette().color(QPalette::Dark).rgb() & 0xFFFFFF, "dark"},
        {Form4->Panel1->palette().color(QPalette::Light).rgb() & 0xFFFFFF, "light"},
        {qRgb(255, 0, 0) & 0xFFFFFF, "red"}};
    const int outer = row->outer, bevel = row->outer + row->inner;
    const auto across = [&](int length) {
        return Stretch("dark", bevel) + ", " + Stretch("red", length - 2 * bevel) + ", " +
               Stretch("light", bevel);
    };
    // Across the panel, clear of the caption: both bevels on each side.
    EXPECT_EQ(Runs(image, {0, h / 8}, {1, 0}, w, names), across(w));
    EXPECT_EQ(Runs(image, {w / 8, 0}, {0, 1}, h, names), across(h));
    // Along the outermost row and column, the dark sides end at the light corner squares.
    EXPECT_EQ(Runs(image, {0, 0}, {1, 0}, w, names),
              Stretch("dark", w - outer) + ", " + Stretch("light", outer));
    EXPECT_EQ(Runs(image, {0, 0}, {0, 1}, h, names),
              Stretch("dark", h - outer) + ", " + Stretch("light", outer));
    EXPECT_EQ(Runs(image, {0, h - 1}, {1, 0}, w, names), Stretch("light", w));
    EXPECT_EQ(Runs(image, {w - 1, 0}, {0, 1}, h, names), Stretch("light", h));
    // Along the inner bevel's first row: the outer bevel's sides, then its own.
    EXPECT_EQ(Runs(image, {0, outer}, {1, 0}, w, names),
              Stretch("dark", w - bevel) + ", " + Stretch("light", bevel));
}
