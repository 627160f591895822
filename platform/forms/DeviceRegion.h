#pragma once
// Window regions in device pixels. A window's outline is given in window pixels, and may also be
// given in the pixels of its picture drawn at twice the size; the X shapes need it in the pixels
// of the screen, which has `ratio` device pixels per window pixel.
#include <QRegion>

// Each rectangle's edges times factor, rounded to the nearest pixel; a rectangle that rounds to
// nothing drops out. At a whole factor this is every pixel of the region scaled up exactly.
QRegion ScaleRegion(const QRegion& region, double factor);
// The outline in device pixels: from region at ratios up to 1, from region2x above 1 when it is
// given (so that the edges follow the picture in use), else from region.
QRegion DeviceRegion(const QRegion& region, const QRegion& region2x, double ratio);
