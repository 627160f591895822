#include "platform/forms/Label.h"

#include <QPainter>

TLabel::TLabel(QWidget* parent) : TControl(parent) {
    Fit();
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Fit();
    update();
}

void TLabel::SetFontColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TLabel::SetFont(const QFont& font) {
    setFont(font);
    Fit();
    update();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

void TLabel::Fit() {
    if (!autoSize_)
        return;
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption_), metrics.height());
}

void TLabel::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(0, QFontMetrics(font()).ascent(), caption_);
}
