// The skin region: one-pixel-high runs of pixels that differ from the top-left pixel, and the
// shaping of a window from its skin.
#include "ui/SkinRegion.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture from rows of characters: 'k' the key colour of the first character's row, and any
// other letter a colour of the table below.
QImage Picture(const std::vector<std::string>& rows) {
    const auto colour = [](char c) -> QRgb {
        switch (c) {
        case 'w':
            return qRgb(255, 255, 255);
        case 'b':
            return qRgb(0, 0, 0);
        case 'o':
            return qRgb(40, 50, 60);
        case 'n':
            return qRgb(255, 255, 254); // one unit away from white
        // The 'x' in the stacked rows ends up here and gives one more colour that is not the key.
        default:
            return qRgb(200, 0, 0);
        }
    };
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. The format has no alpha, so only the colours can differ.
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
    return image;
}

// Regions compare by the area they cover, so the order in which the runs are added does not
// matter, nor whether touching runs merge.
QRegion Union(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    return region;
}

struct SmallCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<QRect> runs;
};

TEST(SkinRegion, RunsOfNonKeyPixelsPerRow) {
    // The key is taken once, from the picture's top-left pixel. In "wn", "nw" the second row
    // begins with 'n', yet it is that pixel which stays, at x 0. In "wooo" no key pixel ends the
    // run, so the row's end has to close it, giving x 1 to 3. In "wowoo" the key at x 2 splits the
    // row into runs of one and two pixels.
    const std::vector<SmallCase> cases = {
        {"one pixel between keys", {"wow"}, {QRect(1, 0, 1, 1)}},
        {"run open at the row's end", {"wooo", "wwww"}, {QRect(1, 0, 3, 1)}},
        {"two runs in a row", {"wowoo"}, {QRect(1, 0, 1, 1), QRect(3, 0, 2, 1)}},
        {"one unit off the key stays", {"wn", "nw"}, {QRect(1, 0, 1, 1), QRect(0, 1, 1, 1)}},
        {"black key keeps the white",
         {"bwb", "wbw"},
         {QRect(1, 0, 1, 1), QRect(0, 1, 1, 1), QRect(2, 1, 1, 1)}},
        {"rows stack",
         {"wooow", "woxow", "wwoww"},
         {QRect(1, 0, 3, 1), QRect(1, 1, 3, 1), QRect(2, 2, 1, 1)}},
    };
    for (const SmallCase& c : cases) {
        const std::optional<QRegion> region = CreateSkinRegion(Picture(c.rows));
        ASSERT_TRUE(region.has_value()) << c.name;
        EXPECT_EQ(*region, Union(c.runs)) << c.name;
    }
}

TEST(SkinRegion, ASingleRunIsOneRectangle) {
    const std::optional<QRegion> region = CreateSkinRegion(Picture({"wooo", "wwww"}));
    ASSERT_TRUE(region.has_value());
    // Three neighbouring pixels must come out as one rectangle, not three.
    EXPECT_EQ(region->rectCount(), 1);
    // Built from two corners, a QRect includes both, so this is three pixels wide and one high.
    EXPECT_EQ(region->boundingRect(), QRect(QPoint(1, 0), QPoint(3, 0)));
}

TEST(SkinRegion, NoRegionWithoutANonKeyPixel) {
    EXPECT_FALSE(CreateSkinRegion(Picture({"www", "www"})).has_value());
    EXPECT_FALSE(CreateSkinRegion(Picture({"bb"})).has_value());
    // A null image has no top-left pixel to take the key from, and must give no region too.
    EXPECT_FALSE(CreateSkinRegion(QImage()).has_value());
}

// The region of a shipped skin covers exactly the pixels that differ from pixel (0, 0).
void ExpectRegionIsTheNonKeyPixels(const QImage& skin) {
    const std::optional<QRegion> region = CreateSkinRegion(skin);
    ASSERT_TRUE(region.has_value());
    const int w = skin.width();
    std::vector<bool> covered(static_cast<size_t>(w * skin.height()), false);
    // The bottom and right of a QRect are its last row and column, hence the loops run up to and
    // including them.
    for (const QRect& r : *region)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                covered[static_cast<size_t>(y * w + x)] = true;
    // The alpha byte is masked off, here and below, so that only the colour decides.
    const QRgb key = skin.pixel(0, 0) & 0xFFFFFFu;
    // Mismatches in both directions are counted, pixels wrongly cut and pixels wrongly kept, and
    // reported as one number instead of a failure for each pixel.
    int wrong = 0;
    for (int y = 0; y < skin.height(); ++y)
        for (int x = 0; x < skin.width(); ++x)
            if (((skin.pixel(x, y) & 0xFFFFFFu) != key) != covered[static_cast<size_t>(y * w + x)])
                ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST(SkinRegion, ShippedSkinsAreCutAtTheirKeyPixels) {
    for (const char* name : {":/resources/skin_main.bmp", ":/resources/skin_playlist.bmp"}) {
        SCOPED_TRACE(name);
        const QImage skin(name);
        // Stops at a picture that did not load, which would otherwise look like a fault of the
        // region.
        ASSERT_FALSE(skin.isNull());
        ExpectRegionIsTheNonKeyPixels(skin);
    }
}

TEST(SkinRegion, MainSkinKeepsTheConsoleAndClipsTheTitleRow) {
    const std::optional<QRegion> region = CreateSkinRegion(QImage(":/resources/skin_main.bmp"));
    ASSERT_TRUE(region.has_value());
    // The bounds only have to lie within this rectangle, not fill it.
    EXPECT_TRUE(QRect(QPoint(195, 58), QPoint(456, 383)).contains(region->boundingRect()));
    // Across the full width of 640 pixels, row 357 keeps a single run from x 283 to 377, which is
    // 95 pixels.
    EXPECT_EQ(*region & QRect(0, 357, 640, 1), QRegion(QRect(QPoint(283, 357), QPoint(377, 357))));
    EXPECT_TRUE((*region & QRect(304, 408, 253, 30)).isEmpty()) << "the media player's bar";
}

TEST(SkinRegion, ShapingMakesTheWindowFramelessAndThePictureItsOutline) {
    TForm form("Shaped", TBorderStyle::bsDialog);
    TImage image(&form);
    image.LoadPicture(":/resources/skin_playlist.bmp");
    // Taken from the image control, so the checks compare with the very picture that shapes the
    // form.
    const QImage skin = image.Picture();
    ShapeFromSkin(form, image);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.size(), skin.size());
    EXPECT_EQ(form.mask(), CreateSkinRegion(skin).value());
    // The form is shown only after shaping. With a frame the outer size would exceed the skin's,
    // so equal sizes mean that none was added.
    form.SetVisible(true);
    EXPECT_EQ(form.frameGeometry().size(), skin.size());
}

TEST(SkinRegion, AnAllKeySkinLeavesTheWindowUnclipped) {
    TForm form("Unshaped", TBorderStyle::bsDialog);
    TImage image(&form);
    image.SetPicture(Picture({"www", "www"}));
    ShapeFromSkin(form, image);
    EXPECT_EQ(form.size(), QSize(3, 2));
    // In Qt an empty mask means no clipping, so the whole 3 by 2 window stays visible; the size
    // still follows the picture.
    EXPECT_TRUE(form.mask().isEmpty());
}

} // namespace
