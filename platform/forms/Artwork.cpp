/*
 * Picks and scales pictures for the screen's pixel ratio. ArtworkPixmap loads a picture and, above
 * a ratio of 1, its twin, and PictureAtRatio chooses between them and sets the ratio on the
 * result. Keyed pictures take a separate scaling path that keeps the key colour out of the
 * averages.
 */
#include "platform/forms/Artwork.h"

#include "platform/forms/ResourcePicture.h"

#include <QGuiApplication>
#include <cmath>

QString TwiceSizeName(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype slash = path.lastIndexOf('/');
    // A dot before the last slash belongs to a folder, so "a.b/c" gives "a.b/c@2x"; with neither
    // present both are -1 and the suffix also goes at the end.
    if (dot <= slash)
        return path + "@2x";
    return path.left(dot) + "@2x" + path.mid(dot);
}

namespace {

// Scales with the key colour's pixels weighing nothing: each scaled pixel takes the average of
// the kept pixels under it, and one with none under it takes the key colour.
QImage ScaledWithoutKey(const QImage& twice, const QSize& size) {
    QImage masked = twice.convertToFormat(QImage::Format_ARGB32);
    // Reading pixel 0, 0 needs a picture that is not null, which PictureAtRatio checks first. The
    // alpha byte is masked off so that only the colour is compared.
    const QRgb key = masked.pixel(0, 0) & 0x00FFFFFFu;
    for (int y = 0; y < masked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == key)
                row[x] = 0;
    }
    // Premultiplied pixels make the average leave the key out: a kept value of 200 beside a
    // cleared pixel scales to about 100 at half alpha, and converting back divides by that alpha
    // to give about 200 again.
    QImage scaled = masked.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    // Partly covered pixels become fully opaque, so the outline stays hard and a later test for
    // the key colour still finds exact matches.
    for (int y = 0; y < scaled.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            row[x] = qAlpha(row[x]) == 0 ? (key | 0xFF000000u) : (row[x] | 0xFF000000u);
    }
    return scaled.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage KeyColourCleared(const QImage& picture, QRgb key) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    key &= 0x00FFFFFFu;
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == key)
                row[x] = 0;
    }
    return result;
}

QImage PictureAtRatio(const QImage& picture, const QImage& twice, double ratio, bool keyed) {
    if (ratio <= 1.0 || twice.isNull() || picture.isNull())
        return picture;
    // Rounded to whole device pixels: a width of 15 at a ratio of 1.5 is 22.5 and becomes 23.
    const QSize size(static_cast<int>(std::lround(picture.width() * ratio)),
                     static_cast<int>(std::lround(picture.height() * ratio)));
    QImage result;
    if (twice.size() == size)
        result = twice;
    else if (keyed)
        result = ScaledWithoutKey(twice, size);
    else
        result = twice.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(ratio);
    return result;
}

QPixmap ArtworkPixmap(const QString& path) {
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QImage picture = ResourcePicture(path);
    const QImage twice = ratio > 1.0 ? ResourcePicture(TwiceSizeName(path)) : QImage();
    return QPixmap::fromImage(PictureAtRatio(picture, twice, ratio, false));
}
