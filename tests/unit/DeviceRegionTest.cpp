// Window regions in device pixels: whole ratios scale every kept pixel up exactly, fractional
// ones stay within one device pixel of it along the edges, and the outline of the picture drawn
// at twice the size is the one used above a ratio of 1.
#include "platform/forms/DeviceRegion.h"
#include "ui/SkinRegion.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every pixel of the region as an n x n block.
QRegion Blocks(const QRegion& region, int n) {
    QRegion result;
    for (const QRect& r : region)
        result += QRect(r.x() * n, r.y() * n, r.width() * n, r.height() * n);
    return result;
}

// A device pixel lies on an edge of the reference when one of its eight neighbours differs.
bool OnEdge(const QRegion& reference, int x, int y) {
    const bool here = reference.contains(QPoint(x, y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (reference.contains(QPoint(x + dx, y + dy)) != here)
                return true;
    return false;
}

const QRegion& MainSkin() {
    static const QRegion region = *CreateSkinRegion(QImage(":/resources/skin_main.bmp"));
    return region;
}

TEST(DeviceRegion, WholeFactorsScaleEveryPixelExactly) {
    const QRegion small = QRegion(1, 0, 3, 1) + QRegion(0, 1, 1, 2) + QRegion(2, 2, 2, 1);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ScaleRegion(small, n), Blocks(small, n));
        EXPECT_EQ(ScaleRegion(MainSkin(), n), Blocks(MainSkin(), n));
    }
}

TEST(DeviceRegion, FractionalFactorsDifferOnlyAlongEdges) {
    for (double factor : {1.25, 1.5}) {
        SCOPED_TRACE(factor);
        const QRegion scaled = ScaleRegion(MainSkin(), factor);
        // The reference keeps a device pixel when the window pixel under its centre is kept.
        QRegion reference;
        const QRect box = scaled.boundingRect().adjusted(-2, -2, 2, 2);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (MainSkin().contains(QPoint(static_cast<int>(std::floor((x + 0.5) / factor)),
                                               static_cast<int>(std::floor((y + 0.5) / factor)))))
                    reference += QRect(x, y, 1, 1);
        int differing = 0;
        for (const QRect& r : scaled.xored(reference))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    ++differing;
                    ASSERT_TRUE(OnEdge(reference, x, y)) << x << "," << y;
                }
        EXPECT_LT(differing, MainSkin().boundingRect().height() * 4);
    }
}

TEST(DeviceRegion, TheTwiceSizeOutlineServesAboveARatioOfOne) {
    const QRegion region(0, 0, 2, 1);
    const QRegion region2x = QRegion(1, 0, 3, 2);
    struct Case {
        double ratio;
        QRegion twice;
        QRegion expected;
    };
    const Case cases[] = {
        {1.0, region2x, region},
        {2.0, region2x, region2x},
        {3.0, region2x, QRegion(2, 0, 4, 3)},
        {1.5, region2x, QRegion(1, 0, 2, 2)},
        {2.0, QRegion(), QRegion(0, 0, 4, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(DeviceRegion(region, c.twice, c.ratio), c.expected);
    }
}

} // namespace
