/*
 * Keeps a caption, colour and optional face, and resizes the label whenever a change could alter
 * its box. Setters that change the caption or colour return early on an equal value, so repaints
 * and accessibility notices follow real changes only. Fit and Baseline use the face's measures
 * when one is set, otherwise those of the widget's font.
 */
#include "platform/forms/Label.h"

#include "platform/forms/AccessibleNotice.h"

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
    NoticeCaptionChanged(this);
}

void TLabel::SetFontColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
    NoticeColorChanged(this);
}

void TLabel::SetFont(const DesignFace& face) {
    face_ = face;
    // The widget's font is set as well, because paintEvent draws with font() while the face
    // supplies the measures.
    setFont(face.Font());
    Fit();
    update();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

// An empty caption is measured as one space, so an empty label keeps a box of its own.
void TLabel::Fit() {
    if (!autoSize_)
        return;
    const QString measured = caption_.isEmpty() ? QStringLiteral(" ") : caption_;
    if (face_)
        resize(face_->TextWidth(measured), face_->LineHeight());
    else
        resize(QFontMetrics(font()).horizontalAdvance(measured), QFontMetrics(font()).height());
}

int TLabel::Baseline() const {
    return face_ ? face_->Baseline() : QFontMetrics(font()).ascent();
}

void TLabel::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    // drawText takes the baseline as its y, not the top of the line.
    painter.drawText(0, Baseline(), caption_);
}
