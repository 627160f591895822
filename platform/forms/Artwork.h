#pragma once
// The program's pictures come in two sets drawn from the same drawing: at their own size and at
// twice that size, the twin named "name@2x.ext". Above one device pixel per window pixel the
// twice-size set is used, 1:1 at a ratio of 2 and smoothly scaled to the ratio otherwise, as Qt
// does for "@2x" images.
#include <QImage>
#include <QPixmap>
#include <QString>

// The file name of the twice-size twin: "a/b.bmp" gives "a/b@2x.bmp".
QString TwiceSizeName(const QString& path);
// The picture to paint at a device pixel ratio, its own ratio set so that it covers the size of
// picture in window pixels: picture itself up to a ratio of 1 or without a twin, else twice
// scaled to the ratio. When keyed, pixels of picture's key colour (that of pixel 0, 0) are cut
// away around it, so scaling never blends that colour into the pixels that stay.
QImage PictureAtRatio(const QImage& picture, const QImage& twice, double ratio, bool keyed);
// The picture with every pixel of the key colour (red, green and blue alike) transparent and the
// others opaque and unchanged, premultiplied.
QImage KeyColourCleared(const QImage& picture, QRgb key);
// A resource picture as a pixmap for the application's screens, from its set for that ratio.
QPixmap ArtworkPixmap(const QString& path);
