#include "platform/forms/DeviceRegion.h"

#include <cmath>
#include <vector>

namespace {

int Scaled(int edge, double factor) {
    return static_cast<int>(std::lround(edge * factor));
}

} // namespace

QRegion ScaleRegion(const QRegion& region, double factor) {
    if (factor == 1.0)
        return region;
    // The region's rectangles come in bands from the top and from the left within a band, and
    // rounding keeps that order, so each one is appended behind the last.
    QRegion result;
    for (const QRect& r : region) {
        const int left = Scaled(r.left(), factor);
        const int top = Scaled(r.top(), factor);
        const int right = Scaled(r.left() + r.width(), factor);
        const int bottom = Scaled(r.top() + r.height(), factor);
        if (right > left && bottom > top)
            result += QRect(left, top, right - left, bottom - top);
    }
    return result;
}

QRegion DeviceRegion(const QRegion& region, const QRegion& region2x, double ratio) {
    if (ratio > 1.0 && !region2x.isEmpty())
        return ScaleRegion(region2x, ratio / 2.0);
    return ScaleRegion(region, ratio);
}
