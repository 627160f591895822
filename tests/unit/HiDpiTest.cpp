// Painting at the screen's own resolution. CTest runs these, with the window tests, again at
// several scale factors; at each one the skins show their set for that ratio pixel for pixel,
// scaling never blends the key colour into kept pixels, video frames keep their detail, and
// text is drawn at the font's scaled size rather than blown up.
#include "FormsFixture.h"
#include "platform/forms/Artwork.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Label.h"
#include "platform/forms/VideoSurface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cmath>

namespace {

double Ratio() {
    return qApp->devicePixelRatio();
}

QImage Grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first and last rows that hold a pixel unlike pixel (0, 0), or -1, -1.
std::pair<int, int> InkRows(const QImage& image) {
    const QRgb ground = image.pixel(0, 0);
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

TEST(HiDpi, TheRunHasTheRatioItAsksFor) {
    double expected = 1.0;
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        expected *= qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (!qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
        expected *= qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS").toDouble();
    EXPECT_DOUBLE_EQ(Ratio(), expected);
}

// Keyed scaling: a black square on the white key, at ratios between the sets, gives only
// black and white pixels, never a grey blend of the two.
TEST(HiDpi, ScalingAKeyedPictureNeverBlendsTheKeyIn) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QImage twice(16, 16, QImage::Format_RGB32);
    twice.fill(Qt::white);
    for (int y = 5; y < 11; ++y)
        for (int x = 3; x < 13; ++x)
            twice.setPixel(x, y, qRgb(0, 0, 0));
    for (double ratio : {1.25, 1.5, 3.0}) {
        SCOPED_TRACE(ratio);
        const QImage keyed = PictureAtRatio(picture, twice, ratio, true);
        EXPECT_EQ(keyed.size(), QSize(std::lround(8 * ratio), std::lround(8 * ratio)));
        EXPECT_DOUBLE_EQ(keyed.devicePixelRatio(), ratio);
        for (int y = 0; y < keyed.height(); ++y)
            for (int x = 0; x < keyed.width(); ++x) {
                const QRgb c = keyed.pixel(x, y) & 0xFFFFFF;
                ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y;
            }
    }
    EXPECT_EQ(PictureAtRatio(picture, twice, 2.0, true), twice);
    EXPECT_EQ(PictureAtRatio(picture, twice, 1.0, true), picture);
}

class HiDpiWindows : public FormsFixture {};

TEST_F(HiDpiWindows, SkinsShowTheirSetForTheRatioPixelForPixel) {
    for (TImage* skin : {Form1->Image1, Form2->Image1}) {
        const QImage shown = Grabbed(skin);
        const QImage expected = PictureAtRatio(skin->Picture(), skin->Picture2x(), Ratio(), true)
                                    .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(skin->size(), skin->Picture().size()) << "window pixels";
    }
}

// A frame as large as the panel in device pixels is shown pixel for pixel: a one-pixel
// checkerboard survives, neither averaged nor thinned out.
TEST_F(HiDpiWindows, VideoFramesAreShownAtThePanelsDeviceResolution) {
    VideoSurface surface;
    surface.resize(40, 30);
    const QSize device(std::lround(40 * Ratio()), std::lround(30 * Ratio()));
    QImage frame(device, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, (x + y) % 2 ? qRgb(250, 250, 250) : qRgb(5, 5, 5));
    surface.Video()->ShowFrame(frame);
    EXPECT_EQ(Grabbed(&surface), frame);
}

// The title's glyphs stand as tall in device pixels as the font's size times the ratio, and
// at twice the size they are drawn afresh, not as 2 x 2 blocks of the small ones.
TEST_F(HiDpiWindows, TextIsDrawnAtTheFontsScaledSize) {
    const DesignFace face("Verdana", 8, true);
    const QFont font = face.Font();
    QImage small(60, 14, QImage::Format_RGB32);
    small.fill(Qt::black);
    {
        QPainter painter(&small);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, QFontMetrics(font).ascent(), "About Hg");
    }
    const auto [smallTop, smallBottom] = InkRows(small);
    ASSERT_GE(smallTop, 0);

    TLabel label(nullptr);
    label.SetFont(face);
    label.SetFontColor(Qt::white);
    label.SetCaption("About Hg");
    label.setAutoFillBackground(true);
    QPalette pal = label.palette();
    pal.setColor(QPalette::Window, Qt::black);
    label.setPalette(pal);
    const QImage shown = Grabbed(&label);
    const auto [top, bottom] = InkRows(shown);
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top + 1, (smallBottom - smallTop + 1) * Ratio(), 2 * Ratio());
    if (Ratio() == 2.0) {
        int split = 0;
        for (int y = 0; y + 1 < shown.height(); y += 2)
            for (int x = 0; x + 1 < shown.width(); x += 2) {
                const QRgb c = shown.pixel(x, y);
                split += shown.pixel(x + 1, y) != c || shown.pixel(x, y + 1) != c ||
                         shown.pixel(x + 1, y + 1) != c;
            }
        EXPECT_GT(split, 10);
    }
}

} // namespace
