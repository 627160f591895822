#include "platform/forms/Panel.h"

#include "platform/forms/VideoSurface.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

TPanel::TPanel(QWidget* parent) : TControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_ = new VideoSurface(this);
    surface_->setAttribute(Qt::WA_TransparentForMouseEvents);
    surface_->setGeometry(rect());
    surface_->show();
}

VideoDisplay* TPanel::Video() const {
    return surface_->Video();
}

void TPanel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void TPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::SetCaptionFont(const QFont& font, const QColor& color) {
    setFont(font);
    captionColor_ = color;
    update();
}

void TPanel::SetBevelsLowered(bool lowered) {
    bevels_ = lowered;
    update();
}

void TPanel::SetAlignClient(bool align) {
    alignClient_ = align;
    if (align && parentWidget()) {
        parentWidget()->installEventFilter(this);
        setGeometry(parentWidget()->rect());
    }
}

bool TPanel::eventFilter(QObject* watched, QEvent* event) {
    if (alignClient_ && watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void TPanel::resizeEvent(QResizeEvent*) {
    surface_->setGeometry(rect());
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    if (bevels_) {
        // Two lowered bevels in the system's shadow and highlight colours: dark above and left,
        // light below and right, one pixel each; the outer one on the panel's outermost pixels.
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        for (int i = 0; i < 2; ++i) {
            const QRect r = rect().adjusted(i, i, -i, -i);
            painter.setPen(dark);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(light);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }
    if (!caption_.isEmpty()) {
        painter.setPen(captionColor_);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}
