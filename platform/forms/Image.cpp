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
    twinPath_.clear();
    atRatio_ = QImage();
    resize(picture_.size());
    update();
}

void TImage::LoadPicture(const QString& path) {
    SetPicture(ResourcePicture(path));
    twinPath_ = TwiceSizeName(path);
}

const QImage& TImage::Picture2x() const {
    if (!twinPath_.isEmpty()) {
        const QImage twin = ResourcePicture(twinPath_);
        picture2x_ = twin.isNull() ? QImage() : twin.convertToFormat(QImage::Format_RGB32);
        twinPath_.clear();
    }
    return picture2x_;
}

void TImage::SetKeyed(bool keyed) {
    keyed_ = keyed;
    atRatio_ = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    if (ratio <= 1.0 || Picture2x().isNull()) {
        painter.drawImage(event->rect(), picture_, event->rect());
        return;
    }
    if (atRatio_.isNull() || ratio != ratio_) {
        atRatio_ = PictureAtRatio(picture_, Picture2x(), ratio, keyed_);
        ratio_ = ratio;
    }
    painter.drawImage(QPointF(0, 0), atRatio_);
}
