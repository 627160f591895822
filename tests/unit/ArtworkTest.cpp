// Checks the shipped artwork against the layout the windows rely on: picture formats and
// sizes, the key colour, which areas the skins keep or cut away, the grounds under the
// texts, the slider tracks, and the cursors' size and hot spot. Every rule holds for the
// pictures as shipped and for their twins drawn at twice the size ("@2x"), in whose pixels
// every place of the layout is twice as far from the origin and twice as large.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

QByteArray resourceBytes(const char* name) {
    QFile file(QStringLiteral(":/resources/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage resourceImage(const char* name) {
    return QImage(QStringLiteral(":/resources/") + QString::fromLatin1(name));
}

// The parameter's name in a test's name, "x1" or "x2". Built by append: GCC 12 at -O2 warns
// falsely (-Wrestrict) on `"x" + std::to_string(...)`.
std::string scaleName(const testing::TestParamInfo<int>& info) {
    return std::string("x").append(std::to_string(info.param));
}

// The file of the picture set at scale 1 or 2: "a.bmp" or "a@2x.bmp".
std::string atScale(const char* name, int scale) {
    std::string file(name);
    if (scale > 1)
        file.insert(file.rfind('.'), std::string("@").append(std::to_string(scale)).append("x"));
    return file;
}

QImage resourceImage(const char* name, int scale) {
    return resourceImage(atScale(name, scale).c_str());
}

QRect scaled(const QRect& r, int scale) {
    return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

uint32_t le32(const QByteArray& b, int at) {
    auto u = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

uint16_t le16(const QByteArray& b, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

const QRgb Key = qRgb(255, 255, 255);

int luminance(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The first pixel of rect that fails pred, as "x,y", or empty when all pass.
std::string firstFailure(const QImage& img, const QRect& rect,
                         const std::function<bool(QRgb)>& pred) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!img.rect().contains(x, y) || !pred(img.pixel(x, y)))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

bool kept(QRgb c) {
    return (c & 0xFFFFFF) != (Key & 0xFFFFFF);
}

struct BitmapCase {
    const char* file;
    int width;
    int height;
};

const BitmapCase Bitmaps[] = {
    {"skin_main.bmp", 640, 480},  {"skin_playlist.bmp", 300, 710}, {"thumb_position.bmp", 13, 22},
    {"thumb_volume.bmp", 13, 21}, {"thumb_scroll.bmp", 13, 21},    {"menu_play.bmp", 20, 20},
    {"menu_stop.bmp", 20, 20},    {"menu_pause.bmp", 20, 20},      {"menu_prev.bmp", 20, 20},
    {"menu_next.bmp", 22, 20},
};

class ArtworkAtScale : public testing::TestWithParam<int> {
  protected:
    int scale = GetParam();
};

INSTANTIATE_TEST_SUITE_P(Sets, ArtworkAtScale, testing::Values(1, 2), scaleName);

TEST_P(ArtworkAtScale, BitmapsAreUncompressed24BitBottomUpOfTheirSize) {
    for (const auto& plain : Bitmaps) {
        const std::string file = atScale(plain.file, scale);
        const BitmapCase c{file.c_str(), plain.width * scale, plain.height * scale};
        SCOPED_TRACE(c.file);
        const QByteArray b = resourceBytes(c.file);
        ASSERT_GE(b.size(), 54);
        EXPECT_EQ(b.left(2), QByteArray("BM"));
        EXPECT_EQ(le32(b, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(static_cast<int32_t>(le32(b, 18)), c.width);
        EXPECT_EQ(static_cast<int32_t>(le32(b, 22)), c.height) << "positive height: bottom-up";
        EXPECT_EQ(le16(b, 26), 1);
        EXPECT_EQ(le16(b, 28), 24);
        EXPECT_EQ(le32(b, 30), 0u) << "BI_RGB";
        const int stride = (c.width * 3 + 3) & ~3;
        EXPECT_GE(b.size(), static_cast<int>(le32(b, 10)) + stride * c.height);
        const QImage img = resourceImage(c.file);
        EXPECT_EQ(img.size(), QSize(c.width, c.height));
    }
}

TEST_P(ArtworkAtScale, SkinsAreKeyedOnWhiteAtTheOrigin) {
    for (const char* file : {"skin_main.bmp", "skin_playlist.bmp"}) {
        SCOPED_TRACE(file);
        const QImage img = resourceImage(file, scale);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, Key & 0xFFFFFF);
    }
}

enum class Ground { Dark, Light, Any };

struct Area {
    const char* name;
    QRect rect;
    Ground ground;
    int slack; // extra columns to the right that must share the ground
};

// Text labels size themselves to their caption; the skin keeps a little room to the right
// of each so that a slightly wider font still lands on the same ground.
constexpr int TextSlack = 3;

const Area MainAreas[] = {
    {"Label2 Open PL", {240, 104, 38, 10}, Ground::Dark, TextSlack},
    {"Label3 Close PL", {232, 115, 39, 10}, Ground::Dark, TextSlack},
    {"Label4 position clock", {300, 188, 33, 13}, Ground::Dark, TextSlack},
    {"Label5 length clock", {339, 188, 40, 10}, Ground::Dark, TextSlack},
    {"Label6 Close", {312, 64, 25, 10}, Ground::Light, TextSlack},
    {"Label7 Repeat", {288, 102, 31, 10}, Ground::Dark, TextSlack},
    {"Label8 Show clip", {228, 126, 46, 10}, Ground::Dark, TextSlack},
    {"Label10 volume", {368, 136, 25, 13}, Ground::Dark, TextSlack},
    {"Label11 percent", {378, 136, 9, 11}, Ground::Dark, TextSlack},
    {"Label12 Minimize", {292, 74, 41, 10}, Ground::Light, TextSlack},
    {"Label9 About", {296, 84, 28, 10}, Ground::Light, TextSlack},
    {"Image3 Play", {368, 176, 17, 10}, Ground::Dark, TextSlack},
    {"Image2 Prev", {376, 192, 18, 10}, Ground::Dark, TextSlack},
    {"Image6 Pause", {368, 184, 24, 10}, Ground::Dark, TextSlack},
    {"Image5 Next", {376, 200, 19, 10}, Ground::Dark, TextSlack},
    {"Image4 Stop", {376, 208, 18, 10}, Ground::Dark, TextSlack},
    {"Image7 Open", {376, 216, 21, 10}, Ground::Dark, TextSlack},
    {"Label13 Random", {286, 112, 37, 10}, Ground::Dark, TextSlack},
    {"Label1 title band", {283, 357, 95, 10}, Ground::Dark, 0},
    {"Image8 position thumb travel", {396, 90, 13, 146 - 90 + 22}, Ground::Any, 0},
    {"Image9 volume thumb travel", {356, 70, 13, 120 - 70 + 21}, Ground::Any, 0},
};

const Area PlaylistAreas[] = {
    {"Label2 Clear playlist", {80, 584, 81, 13}, Ground::Dark, TextSlack},
    {"Label3 Delete track", {80, 576, 73, 13}, Ground::Dark, TextSlack},
    {"Label4 Save playlist", {169, 576, 73, 13}, Ground::Dark, TextSlack},
    {"Label5 Load playlist", {168, 584, 59, 10}, Ground::Dark, TextSlack},
    {"Panel1", {80, 404, 145, 160}, Ground::Dark, 0},
    {"Image2 scroll thumb travel", {226, 392, 13, 552 - 392 + 21}, Ground::Any, 0},
};

// Dark ground carries white, lime and yellow text; light ground carries black text.
void expectAreas(const QImage& img, int scale, const Area* begin, const Area* end) {
    for (const Area* a = begin; a != end; ++a) {
        SCOPED_TRACE(a->name);
        const QRect r = scaled(a->rect.adjusted(0, 0, a->slack, 0), scale);
        EXPECT_EQ(firstFailure(img, r, kept), "") << "control on cut-away pixels";
        if (a->ground == Ground::Dark) {
            EXPECT_EQ(firstFailure(img, r, [](QRgb c) { return luminance(c) < 100; }), "");
        } else if (a->ground == Ground::Light) {
            EXPECT_EQ(firstFailure(img, r, [](QRgb c) { return luminance(c) > 170; }), "");
        }
    }
}

class ArtworkMainSkin : public ArtworkAtScale {
  protected:
    QImage img = resourceImage("skin_main.bmp", scale);
};

INSTANTIATE_TEST_SUITE_P(Sets, ArtworkMainSkin, testing::Values(1, 2), scaleName);

TEST_P(ArtworkMainSkin, ControlsLieOnKeptPixelsOfTheRightGround) {
    ASSERT_EQ(img.size(), QSize(640, 480) * scale);
    expectAreas(img, scale, std::begin(MainAreas), std::end(MainAreas));
}

TEST_P(ArtworkMainSkin, MediaPlayerBarIsCutAway) {
    EXPECT_EQ(
        firstFailure(img, scaled({304, 408, 253, 30}, scale), [](QRgb c) { return !kept(c); }), "");
}

// The player's mark left of the clocks is no control, so it must not look like one: no
// pictogram in the controls' accent colours, only the face's own greys.
TEST_P(ArtworkMainSkin, TheMarkLeftOfTheClocksIsDrawnInGreysOnly) {
    const auto grey = [](QRgb c) {
        return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) <
               24;
    };
    EXPECT_EQ(firstFailure(img, scaled({230, 190, 41, 41}, scale), grey), "");
}

TEST_P(ArtworkMainSkin, KeptPixelsStayWithinTheConsoleBounds) {
    QRect bounds;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (kept(img.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    EXPECT_TRUE(scaled(QRect(QPoint(195, 58), QPoint(456, 383)), scale).contains(bounds))
        << bounds.left() << "," << bounds.top() << " .. " << bounds.right() << ","
        << bounds.bottom();
}

TEST_P(ArtworkMainSkin, TitleRowIsKeptExactlyFrom283To377) {
    for (int y = 357 * scale; y < 358 * scale; ++y)
        for (int x = 0; x < img.width(); ++x)
            EXPECT_EQ(kept(img.pixel(x, y)), x >= 283 * scale && x < 378 * scale) << "x " << x;
}

// The twice-size skins keep exactly the pixels of the shipped ones, each as a 2 x 2 block, so
// that a window's outline and every place on it are the same in both sets.
TEST(ArtworkTwins, TwiceSizeSkinsKeepTheSamePixels) {
    for (const char* file : {"skin_main.bmp", "skin_playlist.bmp"}) {
        SCOPED_TRACE(file);
        const QImage one = resourceImage(file, 1);
        const QImage two = resourceImage(file, 2);
        ASSERT_EQ(two.size(), one.size() * 2);
        int wrong = 0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x)
                wrong += kept(two.pixel(x, y)) != kept(one.pixel(x / 2, y / 2));
        EXPECT_EQ(wrong, 0);
    }
}

// Drawn afresh, not blown up: somewhere inside a 2 x 2 block the twice-size skin has pixels
// that differ, where the shipped one has a single colour (round edges, fine lines).
TEST(ArtworkTwins, TwiceSizePicturesAreDrawnNotDoubled) {
    for (const char* file :
         {"skin_main.bmp", "skin_playlist.bmp", "thumb_volume.bmp", "menu_play.bmp"}) {
        SCOPED_TRACE(file);
        const QImage two = resourceImage(file, 2);
        int split = 0;
        for (int y = 0; y + 1 < two.height(); y += 2)
            for (int x = 0; x + 1 < two.width(); x += 2) {
                const QRgb c = two.pixel(x, y);
                split += two.pixel(x + 1, y) != c || two.pixel(x, y + 1) != c ||
                         two.pixel(x + 1, y + 1) != c;
            }
        EXPECT_GT(split, two.width() * two.height() / 400);
    }
}

// Each thumb rides a one-pixel dark line: darker than the column on either side of it.
// One pixel wide in window pixels: at twice the size, two columns.
TEST_P(ArtworkMainSkin, ThumbTracksAreOnePixelDarkLines) {
    struct Line {
        int x, top, bottom;
    };
    for (const Line l : {Line{362, 79, 135}, Line{402, 94, 161}}) {
        SCOPED_TRACE(l.x);
        const int left = l.x * scale, right = (l.x + 1) * scale - 1;
        for (int y = l.top * scale; y < (l.bottom + 1) * scale; ++y) {
            for (int x = left; x <= right; ++x) {
                const int mid = luminance(img.pixel(x, y));
                EXPECT_LT(mid, 40) << "y " << y;
                EXPECT_GT(luminance(img.pixel(left - 1, y)), mid + 10) << "y " << y;
                EXPECT_GT(luminance(img.pixel(right + 1, y)), mid + 10) << "y " << y;
            }
        }
    }
}

class ArtworkPlaylistSkin : public ArtworkAtScale {
  protected:
    QImage img = resourceImage("skin_playlist.bmp", scale);
};

INSTANTIATE_TEST_SUITE_P(Sets, ArtworkPlaylistSkin, testing::Values(1, 2), scaleName);

TEST_P(ArtworkPlaylistSkin, ControlsLieOnKeptPixelsOfTheRightGround) {
    ASSERT_EQ(img.size(), QSize(300, 710) * scale);
    expectAreas(img, scale, std::begin(PlaylistAreas), std::end(PlaylistAreas));
}

TEST_P(ArtworkPlaylistSkin, PanelIsBlackInsideAFrame) {
    const QRect panel = scaled({80, 404, 145, 160}, scale);
    EXPECT_EQ(firstFailure(img, panel, [](QRgb c) { return (c & 0xFFFFFF) == 0; }), "");
    const QRect ring = panel.adjusted(-scale, -scale, scale, scale);
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x)
            if (!panel.contains(x, y)) {
                EXPECT_TRUE(kept(img.pixel(x, y)) && (img.pixel(x, y) & 0xFFFFFF) != 0)
                    << "frame at " << x << "," << y;
            }
}

TEST_P(ArtworkPlaylistSkin, ScrollTrackIsARedLineUnderTheThumbCentre) {
    auto red = [](QRgb c) { return qRed(c) >= 180 && qGreen(c) < 80 && qBlue(c) < 80; };
    const int left = 232 * scale, right = 233 * scale - 1;
    for (int y = 393 * scale; y < 563 * scale; ++y) {
        for (int x = left; x <= right; ++x)
            EXPECT_TRUE(red(img.pixel(x, y))) << "y " << y;
        EXPECT_FALSE(red(img.pixel(left - 1, y))) << "y " << y;
        EXPECT_FALSE(red(img.pixel(right + 1, y))) << "y " << y;
    }
}

struct CursorCase {
    const char* name;
    bool tipAtOrigin;
};

const CursorCase Cursors[] = {{"QWE", true}, {"RTY", false}, {"UIO", false}};

TEST(ArtworkCursors, CurFilesAreMonochrome32x32WithHotSpotAtOrigin) {
    for (const auto& c : Cursors) {
        SCOPED_TRACE(c.name);
        const QByteArray b = resourceBytes((std::string("cursor_") + c.name + ".cur").c_str());
        ASSERT_GE(b.size(), 22 + 40);
        EXPECT_EQ(le16(b, 2), 2) << "type: cursor";
        EXPECT_EQ(le16(b, 4), 1) << "one image";
        EXPECT_EQ(static_cast<uint8_t>(b[6]), 32);
        EXPECT_EQ(static_cast<uint8_t>(b[7]), 32);
        EXPECT_EQ(le16(b, 10), 0) << "hot spot x";
        EXPECT_EQ(le16(b, 12), 0) << "hot spot y";
        const int image = static_cast<int>(le32(b, 18));
        ASSERT_GE(b.size(), image + 40);
        EXPECT_EQ(le16(b, image + 14), 1) << "one bit per pixel";
    }
}

// The PNG twin of each cursor must show the same shape as the .cur: Qt reads the .cur
// through its icon plugin, and the two must agree on which pixels are opaque.
TEST(ArtworkCursors, PngTwinsMatchTheCurShapes) {
    const bool curReadable = QImageReader::supportedImageFormats().contains("cur");
    for (const auto& c : Cursors) {
        SCOPED_TRACE(c.name);
        const QImage png = resourceImage((std::string("cursor_") + c.name + ".png").c_str());
        ASSERT_EQ(png.size(), QSize(32, 32));
        EXPECT_TRUE(png.hasAlphaChannel());
        EXPECT_EQ(qAlpha(png.pixel(0, 0)) == 255, c.tipAtOrigin);
        if (!curReadable)
            continue;
        const QImage cur = resourceImage((std::string("cursor_") + c.name + ".cur").c_str());
        ASSERT_EQ(cur.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(qAlpha(cur.pixel(x, y)) > 0, qAlpha(png.pixel(x, y)) > 0)
                    << x << "," << y;
                if (qAlpha(png.pixel(x, y)) > 0) {
                    ASSERT_EQ(cur.pixel(x, y) & 0xFFFFFF, png.pixel(x, y) & 0xFFFFFF)
                        << x << "," << y;
                }
            }
    }
}

// Each size is the same picture: transparent corners, an opaque middle, and the screen's
// yellow play mark where the 128-px drawing has it.
// The twice-size cursors: 64 x 64 with alpha, the hot spot at the origin as in the shipped ones,
// and opaque about where those are.
TEST(ArtworkCursors, TwiceSizeTwinsKeepTheHotSpotAndTheShape) {
    for (const auto& c : Cursors) {
        SCOPED_TRACE(c.name);
        const QImage one = resourceImage((std::string("cursor_") + c.name + ".png").c_str());
        const QImage two = resourceImage((std::string("cursor_") + c.name + "@2x.png").c_str());
        ASSERT_EQ(two.size(), QSize(64, 64));
        EXPECT_TRUE(two.hasAlphaChannel());
        EXPECT_EQ(qAlpha(two.pixel(0, 0)) == 255, c.tipAtOrigin);
        int opaqueOne = 0, opaqueTwo = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                opaqueTwo += qAlpha(two.pixel(x, y)) > 0;
                opaqueOne += qAlpha(one.pixel(x / 2, y / 2)) > 0;
            }
        EXPECT_NEAR(opaqueTwo, opaqueOne, opaqueOne / 10);
    }
}

TEST(ArtworkIcon, EverySizeIsASquareOfTheSamePicture) {
    const struct {
        const char* file;
        int size;
    } Icons[] = {{"icon_16.png", 16},
                 {"icon_32.png", 32},
                 {"icon_48.png", 48},
                 {"icon.png", 128},
                 {"icon@2x.png", 256}};
    for (const auto& c : Icons) {
        SCOPED_TRACE(c.file);
        const QImage icon = resourceImage(c.file);
        ASSERT_EQ(icon.size(), QSize(c.size, c.size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(c.size - 1, c.size - 1)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(c.size / 2, c.size * 3 / 4)), 255);
        const QRgb play = icon.pixel(c.size * 53 / 128, c.size * 51 / 128);
        EXPECT_GT(qRed(play), 120);
        EXPECT_GT(qGreen(play), 100);
        EXPECT_LT(qBlue(play), 60);
    }
}

} // namespace
