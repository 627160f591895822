/*
 * Keeps a source picture and the images derived from it, and paints the one that fits the screen.
 * Setting a picture or the keyed state empties the derived images; paintEvent builds them again at
 * the first paint that needs them and reuses them afterwards. LoadPicture stores just the twin's
 * name, which Picture2x turns into an image on first use.
 */
#include "platform/forms/Image.h"

#include "platform/forms/Artwork.h"
#include "platform/forms/ResourcePicture.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : TControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage& picture, const QImage& picture2x) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    picture2x_ = picture2x.isNull() ? QImage() : picture2x.convertToFormat(QImage::Format_RGB32);
    // A name left by an earlier LoadPicture would otherwise replace the twin given here.
    twinPath_.clear();
    atRatio_ = QImage();
    keyCleared_ = QImage();
    resize(picture_.size());
    update();
}

void TImage::LoadPicture(const QString& path) {
    SetPicture(ResourcePicture(path));
    // Stored after SetPicture, which clears it.
    twinPath_ = TwiceSizeName(path);
}

const QImage& TImage::Picture2x() const {
    if (!twinPath_.isEmpty()) {
        const QImage twin = ResourcePicture(twinPath_);
        picture2x_ = twin.isNull() ? QImage() : twin.convertToFormat(QImage::Format_RGB32);
        // Cleared even when no twin was found, so later paints do not look for it again.
        twinPath_.clear();
    }
    return picture2x_;
}

void TImage::SetKeyed(bool keyed) {
    keyed_ = keyed;
    atRatio_ = QImage();
    keyCleared_ = QImage();
    update();
}

// On a translucent window a keyed picture leaves its key-coloured pixels transparent, so that
// the window shows only its skin also where the compositor ignores the window's shapes.
void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    const bool clearKey = keyed_ && window()->testAttribute(Qt::WA_TranslucentBackground);
    if (ratio <= 1.0 || Picture2x().isNull()) {
        if (!clearKey) {
            painter.drawImage(event->rect(), picture_, event->rect());
            return;
        }
        // The top-left pixel supplies the key colour, and the cleared copy is made once per
        // picture.
        if (keyCleared_.isNull())
            keyCleared_ = KeyColourCleared(picture_, picture_.pixel(0, 0));
        painter.drawImage(event->rect(), keyCleared_, event->rect());
        return;
    }
    if (atRatio_.isNull() || ratio != ratio_ || clearKey != atRatioCleared_) {
        atRatio_ = PictureAtRatio(picture_, Picture2x(), ratio, keyed_);
        if (clearKey) {
            atRatio_ = KeyColourCleared(atRatio_, picture_.pixel(0, 0));
            // The ratio is set on the cleared image so that drawImage measures it in window
            // pixels: at ratio 2, 200 image pixels cover 100.
            atRatio_.setDevicePixelRatio(ratio);
        }
        ratio_ = ratio;
        atRatioCleared_ = clearKey;
    }
    painter.drawImage(QPointF(0, 0), atRatio_);
}
