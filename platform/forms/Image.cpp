#include "platform/forms/Image.h"

#include "platform/forms/Artwork.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : TControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage& picture, const QImage& picture2x) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    picture2x_ = picture2x.isNull() ? QImage() : picture2x.convertToFormat(QImage::Format_RGB32);
    atRatio_ = QImage();
    resize(picture_.size());
    update();
}

void TImage::LoadPicture(const QString& path) {
    SetPicture(QImage(path), QImage(TwiceSizeName(path)));
}

void TImage::SetKeyed(bool keyed) {
    keyed_ = keyed;
    atRatio_ = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    if (ratio <= 1.0 || picture2x_.isNull()) {
        painter.drawImage(event->rect(), picture_, event->rect());
        return;
    }
    if (atRatio_.isNull() || ratio != ratio_) {
        atRatio_ = PictureAtRatio(picture_, picture2x_, ratio, keyed_);
        ratio_ = ratio;
    }
    painter.drawImage(QPointF(0, 0), atRatio_);
}
