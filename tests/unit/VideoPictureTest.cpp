// Drawing decoded pictures into 32-bit pixels: the colours of each planar layout and matrix,
// nearest-neighbour scaling, and the drawing of a part that matches the same part of the whole.
#include "platform/VideoPicture.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A planar picture of one colour (y, u, v) in format, size w x h, with padded strides.
struct Planes {
    std::vector<uint8_t> luma, chroma1, chroma2;
    VideoPicture picture;

    Planes(VideoPicture::Format format, int w, int h, uint8_t y, uint8_t u, uint8_t v) {
        const int lumaStride = w + 16;
        const int chromaStride = (format == VideoPicture::Format::NV12 ? w : w / 2) + 8;
        luma.assign(size_t(lumaStride) * h, y);
        chroma1.resize(size_t(chromaStride) * h / 2);
        chroma2.resize(size_t(chromaStride) * h / 2);
        for (size_t i = 0; i < chroma1.size(); ++i) {
            if (format == VideoPicture::Format::NV12)
                chroma1[i] = i % 2 ? v : u;
            else
                chroma1[i] = format == VideoPicture::Format::I420 ? u : v;
            chroma2[i] = format == VideoPicture::Format::I420 ? v : u;
        }
        picture.format = format;
        picture.size = QSize(w, h);
        picture.planes[0] = luma.data();
        picture.planes[1] = chroma1.data();
        picture.planes[2] = chroma2.data();
        picture.strides[0] = lumaStride;
        picture.strides[1] = chromaStride;
        picture.strides[2] = chromaStride;
        picture.owner = std::make_shared<int>(0);
    }
};

// An RGB32 picture over image's pixels.
VideoPicture RgbPicture(const QImage& image) {
    VideoPicture picture;
    picture.format = VideoPicture::Format::RGB32;
    picture.size = image.size();
    picture.planes[0] = image.constBits();
    picture.strides[0] = int(image.bytesPerLine());
    picture.owner = std::make_shared<QImage>(image);
    return picture;
}

// The part of picture scaled to `scaled`, drawn into an image of the part's size.
QImage Drawn(const VideoPicture& picture, QSize scaled, const QRect& part) {
    QImage image(part.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    std::vector<uint8_t> scratch;
    DrawPicture(picture, scaled, part, image.bits(), int(image.bytesPerLine()), scratch);
    return image;
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A 16 x 12 picture whose every pixel differs: the place is readable from the colour.
QImage Gradient() {
    QImage image(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 20, 100));
    return image;
}

} // namespace

TEST(VideoPicture, EachPlanarLayoutAndMatrixGivesItsColour) {
    using F = VideoPicture::Format;
    using M = VideoPicture::Matrix;
    struct Case {
        F format;
        M matrix;
        bool full;
        uint8_t y, u, v;
        QRgb expected;
    };
    const Case cases[] = {
        {F::I420, M::Bt601, false, 235, 128, 128, qRgb(255, 255, 255)},
        {F::I420, M::Bt601, false, 16, 128, 128, qRgb(0, 0, 0)},
        {F::I420, M::Bt601, true, 255, 128, 128, qRgb(255, 255, 255)},
        {F::I420, M::Bt601, false, 81, 90, 240, qRgb(255, 0, 0)},   // BT.601 red
        {F::YV12, M::Bt601, false, 81, 90, 240, qRgb(255, 0, 0)},   // U and V planes swapped
        {F::NV12, M::Bt601, false, 81, 90, 240, qRgb(255, 0, 0)},   // U and V interleaved
        {F::I420, M::Bt709, false, 63, 102, 240, qRgb(255, 0, 0)},  // BT.709 red
        {F::I420, M::Bt601, false, 145, 54, 34, qRgb(0, 255, 0)},   // BT.601 green
        {F::I420, M::Bt2020, false, 74, 97, 240, qRgb(255, 0, 0)}}; // BT.2020 red
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int(c.format) << " matrix " << int(c.matrix)
                                        << " y " << int(c.y));
        Planes planes(c.format, 8, 6, c.y, c.u, c.v);
        planes.picture.matrix = c.matrix;
        planes.picture.fullRange = c.full;
        const QImage image = PictureImage(planes.picture);
        ASSERT_EQ(image.size(), QSize(8, 6));
        EXPECT_TRUE(Near(image.pixel(3, 2), c.expected, 6))
            << std::hex << image.pixel(3, 2) << " for " << c.expected;
        EXPECT_EQ(Drawn(planes.picture, QSize(8, 6), QRect(0, 0, 8, 6)), image);
    }
}

TEST(VideoPicture, ScalesByNearestNeighbour) {
    const QImage source = Gradient();
    const VideoPicture picture = RgbPicture(source);
    for (const QSize scaled : {QSize(32, 24), QSize(48, 36), QSize(8, 6), QSize(16, 12)}) {
        SCOPED_TRACE(testing::Message() << scaled.width() << "x" << scaled.height());
        const QImage drawn = Drawn(picture, scaled, QRect(QPoint(0, 0), scaled));
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x) {
                const QRgb c = drawn.pixel(x, y);
                // The picture's pixel under this one's centre, or a neighbour of it.
                const double sx = (x + 0.5) * 16 / scaled.width();
                const double sy = (y + 0.5) * 12 / scaled.height();
                ASSERT_LE(std::abs(qRed(c) / 16 - int(sx)), 1) << x << "," << y;
                ASSERT_LE(std::abs(qGreen(c) / 20 - int(sy)), 1) << x << "," << y;
            }
    }
}

// A part drawn alone holds exactly the pixels that the same part of the whole drawing holds,
// also at odd places and for planar pictures, whose chroma is shared by pixel pairs.
TEST(VideoPicture, APartIsThatPartOfTheWhole) {
    const QImage source = Gradient();
    Planes planar(VideoPicture::Format::I420, 16, 12, 0, 0, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            planar.luma[size_t(y * planar.picture.strides[0] + x)] = uint8_t(16 + x * 12 + y);
    for (int i = 0; i < int(planar.chroma1.size()); ++i) {
        planar.chroma1[size_t(i)] = uint8_t(60 + i * 3);
        planar.chroma2[size_t(i)] = uint8_t(200 - i * 2);
    }
    const VideoPicture pictures[] = {RgbPicture(source), planar.picture};
    const QRect parts[] = {QRect(0, 0, 16, 12), QRect(3, 5, 7, 4), QRect(0, 7, 16, 5),
                           QRect(10, 0, 6, 9), QRect(1, 1, 1, 1)};
    for (const VideoPicture& picture : pictures)
        for (const QSize scaled : {QSize(16, 12), QSize(40, 30), QSize(11, 9)})
            for (const QRect& part : parts) {
                if (!QRect(QPoint(0, 0), scaled).contains(part))
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "format " << int(picture.format) << " scaled " << scaled.width()
                             << "x" << scaled.height() << " part " << part.x() << "," << part.y()
                             << " " << part.width() << "x" << part.height());
                const QImage whole = Drawn(picture, scaled, QRect(QPoint(0, 0), scaled));
                EXPECT_EQ(Drawn(picture, scaled, part), whole.copy(part));
            }
}

TEST(VideoPicture, AnRgbImageSharesThePicturesPixelsAndKeepsThemAlive) {
    QImage source = Gradient();
    VideoPicture picture = RgbPicture(source);
    const uint8_t* pixels = picture.planes[0];
    source = QImage();
    const QImage image = PictureImage(picture);
    picture = {};
    EXPECT_EQ(image.constBits(), pixels);
    EXPECT_EQ(image.pixel(15, 11), qRgb(240, 220, 100));
    EXPECT_TRUE(PictureImage(VideoPicture()).isNull());
}
