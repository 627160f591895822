#include "platform/forms/Panel.h"

#include "platform/forms/VideoSurface.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {

// The widths in device pixels of the outer and the inner bevel: together the two window pixels
// of the design at the ratio, rounded to the nearest device pixel, the outer bevel taking the
// odd one (at 1.5: 2 and 1; at 2: 2 and 2; at 3: 3 and 3).
std::pair<int, int> BevelWidths(double ratio) {
    const int both = std::max(2, static_cast<int>(std::lround(2 * ratio)));
    const int outer = (both + 1) / 2;
    return {outer, both - outer};
}

} // namespace

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    if (bevels_)
        PaintBevels(painter);
    if (!caption_.isEmpty()) {
        painter.setPen(captionColor_);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

// Two lowered bevels in the system's shadow and highlight colours, the outer one on the panel's
// outermost pixels: each dark above and left, light below and right, the light sides running
// through the top-right and bottom-left corners. Drawn in device pixels, so that at every ratio
// each bevel has one width on all four sides and reaches the panel's edge.
void TPanel::PaintBevels(QPainter& painter) const {
    const double ratio = devicePixelRatioF();
    const auto [outer, inner] = BevelWidths(ratio);
    const int w = static_cast<int>(std::lround(width() * ratio));
    const int h = static_cast<int>(std::lround(height() * ratio));
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    int edge = 0; // device pixels from each side to the bevel
    for (const int band : {outer, inner}) {
        const int right = w - edge;  // one past the bevel's right side
        const int bottom = h - edge; // one past its bottom side
        painter.fillRect(QRect(edge, edge, right - band - edge, band), dark);    // top
        painter.fillRect(QRect(edge, edge, band, bottom - band - edge), dark);   // left
        painter.fillRect(QRect(edge, bottom - band, right - edge, band), light); // bottom
        painter.fillRect(QRect(right - band, edge, band, bottom - edge), light); // right
        edge += band;
    }
    painter.restore();
}
