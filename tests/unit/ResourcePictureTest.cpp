// The direct bitmap reader gives the same pixels as Qt's image reader for every shipped bitmap,
// and leaves every other form of bitmap, and bytes that only look like one, to the general
// reader.
#include "platform/forms/ResourcePicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

QByteArray ResourceBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PutLe32(QByteArray& bytes, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void PutLe16(QByteArray& bytes, int at, uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

} // namespace

TEST(ResourcePicture, EveryShippedBitmapReadsAsQtReadsIt) {
    const QStringList names = QDir(":/resources").entryList({"*.bmp"});
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = ":/resources/" + name;
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());
        EXPECT_FALSE(PlainBitmapPicture(ResourceBytes(path)).isNull()) << "the direct reader";
        const QImage picture = ResourcePicture(path);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture, expected);
    }
}

TEST(ResourcePicture, OtherFormsAreLeftToTheGeneralReader) {
    const QByteArray thumb = ResourceBytes(":/resources/thumb_position.bmp");
    ASSERT_FALSE(PlainBitmapPicture(thumb).isNull());
    struct Case {
        const char* what;
        int at;
        int size; // 2 or 4 bytes, or 0 to cut the bytes to at
        int32_t value;
    };
    const Case cases[] = {
        {"not a bitmap", 0, 2, 0x4D42 + 1},
        {"top-down rows", 22, 4, -22},
        {"32 bits a pixel", 28, 2, 32},
        {"run-length encoded", 30, 4, 1},
        {"no width", 18, 4, 0},
        {"two planes", 26, 2, 2},
        {"an older, shorter header", 14, 4, 12},
        {"pixels start past the end", 10, 4, 1 << 20},
        {"pixels start inside the header", 10, 4, 20},
        {"taller than the bytes hold", 22, 4, 23},
        {"far too wide", 18, 4, 1 << 24},
        {"cut inside the pixels", 400, 0, 0},
        {"cut inside the header", 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = thumb;
        if (c.size == 0)
            bytes.truncate(c.at);
        else if (c.size == 2)
            PutLe16(bytes, c.at, static_cast<uint16_t>(c.value));
        else
            PutLe32(bytes, c.at, static_cast<uint32_t>(c.value));
        EXPECT_TRUE(PlainBitmapPicture(bytes).isNull());
    }
}

TEST(ResourcePicture, PicturesOfOtherFormatsAndMissingOnesComeFromTheGeneralReader) {
    const QImage icon = ResourcePicture(":/resources/icon_16.png");
    EXPECT_EQ(icon, QImage(":/resources/icon_16.png"));
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_TRUE(ResourcePicture(":/resources/no_such_picture.bmp").isNull());
    EXPECT_TRUE(ResourcePicture(":/resources/no_such_picture@2x.bmp").isNull());
}

// Decoded ahead or not, every shipped bitmap reads the same, and so does a second reading: with
// the twins left to the readers (scale 1), and with them decoded ahead too (asked for twice, as
// when the environment and then the screens both tell of a larger scale).
TEST(ResourcePicture, BitmapsDecodedAheadAreTheSamePictures) {
    const QStringList names = QDir(":/resources").entryList({"*.bmp"});
    ASSERT_GE(names.size(), 20);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        BitmapPreload preload;
        preload.DecodeTwinsAt(ratio);
        preload.DecodeTwinsAt(ratio);
        for (int reading = 0; reading < 2; ++reading)
            for (const QString& name : names) {
                SCOPED_TRACE(name.toStdString());
                const QString path = ":/resources/" + name;
                EXPECT_EQ(ResourcePicture(path),
                          QImage(path).convertToFormat(QImage::Format_RGB32));
            }
    }
    // A preload whose pictures nobody takes drops them.
    { const BitmapPreload unused; }
    EXPECT_FALSE(ResourcePicture(":/resources/skin_main.bmp").isNull());
}
