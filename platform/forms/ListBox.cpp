/*
 * Maps a list with 64-bit coordinates onto a small widget and turns input into selection changes.
 * Place fits the widget to the visible part of the list, and Shown then converts between widget
 * and list heights for painting, redrawing and hit testing. Mouse and key handlers go through
 * UserSelect, which calls SetItemIndex and then raises OnClick; program changes call SetItemIndex
 * directly and raise no click. The item calls RowsChanged, RowDeleted and RowsCleared keep the
 * index and the picture in step with the rows.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/AccessibleNotice.h"
#include "platform/forms/Dispatcher.h"
#include "platform/forms/LeadingText.h"
#include "platform/forms/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <algorithm>

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(Painter.font());
    Painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), LineHeight), BrushColor);
    Painter.setPen(FontColor);
    Painter.drawText(x, y + Baseline, text);
}

TListBox::TListBox(QWidget* parent)
    : TControl(parent), baseline_(fontMetrics().ascent()), lineHeight_(fontMetrics().height()) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The visible part depends on the parent's height, so eventFilter watches the parent for
    // resizes.
    if (parent)
        parent->installEventFilter(this);
    height_ = height();
}

void TListBox::SetTop(int64_t top) {
    if (top == top_)
        return;
    top_ = top;
    Place();
}

void TListBox::SetHeight(int64_t height) {
    if (height == height_)
        return;
    height_ = std::max<int64_t>(height, 0);
    Place();
}

void TListBox::SetBounds(int left, int64_t top, int width, int64_t height) {
    top_ = top;
    height_ = std::max<int64_t>(height, 0);
    // Only the horizontal place is settled here; Place sets the widget's y and height from the
    // 64-bit values.
    move(left, y());
    resize(width, this->height());
    Place();
}

// Clips the list to the parent. With top_ -500, height_ 10000 and a parent 120 high, the widget
// gets y 0 and height 120, and Shown becomes 500. A list wholly outside the parent gets height 0.
// Without a parent, only the part above 0 is cut off.
void TListBox::Place() {
    const int64_t bottom = parentWidget() ? parentWidget()->height() : top_ + height_;
    const int64_t first = std::clamp<int64_t>(top_, 0, std::max<int64_t>(bottom, 0));
    const int64_t last = std::clamp<int64_t>(top_ + height_, first, std::max(bottom, first));
    setGeometry(x(), static_cast<int>(first), width(), static_cast<int>(last - first));
    // Scrolling can change Shown while the geometry stays the same, and then setGeometry alone
    // would redraw nothing.
    update();
}

bool TListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Place();
    return TControl::eventFilter(watched, event);
}

int TListBox::ClientY(int widgetY) const {
    return static_cast<int>(std::clamp<int64_t>(widgetY + Shown(), INT32_MIN, INT32_MAX));
}

// Clips the rows to the widget before narrowing to int. With rows 10 high and Shown 25, row 2
// spans -5 to 5, so pixels 0 to 4 are redrawn.
void TListBox::UpdateRows(int64_t first, int64_t last) {
    const int64_t top = first * itemHeight_ - Shown();
    const int64_t bottom = (last + 1) * itemHeight_ - Shown();
    const int64_t from = std::max<int64_t>(top, 0);
    const int64_t to = std::min<int64_t>(bottom, height());
    if (from < to)
        update(0, static_cast<int>(from), width(), static_cast<int>(to - from));
}

void TListBox::SetItemIndex(int index) {
    const int next = (index >= 0 && index < Items.Count()) ? index : -1;
    if (next == itemIndex_)
        return;
    const int old = itemIndex_;
    // Both the old and the new row are redrawn, since the highlight leaves one and enters the
    // other.
    itemIndex_ = next;
    if (old >= 0)
        UpdateRows(old, old);
    if (next >= 0)
        UpdateRows(next, next);
    NoticeSelectionChanged(this);
}

void TListBox::SetItemHeight(int height) {
    // At least 1, because row calculations divide by it.
    itemHeight_ = height > 0 ? height : 1;
    update();
}

void TListBox::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void TListBox::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void TListBox::SetFont(const DesignFace& face) {
    setFont(face.Font());
    baseline_ = face.Baseline();
    lineHeight_ = face.LineHeight();
    update();
}

// With rows 10 high and 4 items, y 25 gives row 2, y 90 gives row 3 and a negative y gives row 0.
int TListBox::RowAt(int64_t y) const {
    if (Items.Count() == 0)
        return -1;
    const int64_t row = y < 0 ? 0 : y / itemHeight_;
    return row < Items.Count() ? static_cast<int>(row) : Items.Count() - 1;
}

void TListBox::RowsChanged(int fromRow) {
    // INT32_MAX stands for all rows below; UpdateRows works in 64 bits and cuts it to the widget.
    UpdateRows(fromRow, INT32_MAX);
    NoticeRowsChanged(this);
}

void TListBox::RowDeleted(int row) {
    // The index is adjusted without SetItemIndex and raises no OnClick: with row 7 selected,
    // deleting row 3 leaves 6.
    if (itemIndex_ == row)
        itemIndex_ = -1;
    else if (itemIndex_ > row)
        --itemIndex_;
    RowsChanged(row);
}

void TListBox::RowsCleared() {
    itemIndex_ = -1;
    update();
    NoticeRowsChanged(this);
}

namespace {

// The system's focus frame: a dotted line around the rectangle's edge, every other pixel
// inverted, so that it shows on any background.
void DrawFocusFrame(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor invert = Qt::white;
    for (int x = rect.left(); x <= rect.right(); x += 2) {
        painter.fillRect(x, rect.top(), 1, 1, invert);
        painter.fillRect(x, rect.bottom(), 1, 1, invert);
    }
    // Starts two pixels down and stops before the bottom edge, because inverting a corner pixel a
    // second time would restore it.
    for (int y = rect.top() + 2; y < rect.bottom(); y += 2) {
        painter.fillRect(rect.left(), y, 1, 1, invert);
        painter.fillRect(rect.right(), y, 1, 1, invert);
    }
    painter.restore();
}

} // namespace

void TListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = event->rect();
    // Qt does not erase a WA_OpaquePaintEvent widget, so this fill also covers the space below the
    // last row.
    painter.fillRect(area, color_);
    const int64_t shown = Shown();
    // Only rows touching the damaged area are drawn: with Shown 25, rows 10 high and an area from
    // 0 to 99, these are rows 2 to 12.
    const int64_t first = std::max<int64_t>(0, (area.top() + shown) / itemHeight_);
    const int64_t last =
        std::min<int64_t>(Items.Count() - 1, (area.bottom() + shown) / itemHeight_);
    const QPalette pal = QApplication::palette();
    for (int64_t row = first; row <= last; ++row) {
        const QRect rect(0, static_cast<int>(row * itemHeight_ - shown), width(), itemHeight_);
        const int index = static_cast<int>(row);
        const bool selected = index == itemIndex_;
        TCanvas canvas{painter, selected ? pal.color(QPalette::Highlight) : color_,
                       selected ? pal.color(QPalette::HighlightedText) : fontColor_, baseline_,
                       lineHeight_};
        // Keeps a row's drawing, such as text taller than the row, out of its neighbours.
        painter.setClipRect(rect);
        if (OnDrawItem) {
            OnDrawItem(canvas, index, rect);
        } else {
            canvas.FillRect(rect);
            canvas.TextOut(rect.left() + 2, rect.top(),
                           TextForWidth(Items.View(index), rect.width()));
        }
        if (selected && hasFocus())
            DrawFocusFrame(painter, rect);
        painter.setClipping(false);
    }
}

// Selecting the current row again raises no OnClick, so dragging within one row clicks once at
// most. Row -1 comes from an empty list.
void TListBox::UserSelect(int row) {
    if (row < 0 || row == itemIndex_)
        return;
    SetItemIndex(row);
    Dispatch(OnClick);
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        UserSelect(RowAt(event->position().toPoint().y() + Shown()));
    }
    TControl::mousePressEvent(event);
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging needs a hold that began with a press on this list; a move without the left button
    // ends it.
    if (leftHeld_ && (event->buttons() & Qt::LeftButton))
        UserSelect(RowAt(event->position().toPoint().y() + Shown()));
    else
        leftHeld_ = false;
    TControl::mouseMoveEvent(event);
}

// Qt sends this event in place of the second press, so it has to select and start a hold as a
// press does.
void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        UserSelect(RowAt(event->position().toPoint().y() + Shown()));
    }
    TControl::mouseDoubleClickEvent(event);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const unsigned short key = VirtualKeyOf(*event);
    Dispatch([&] {
        if (OnKeyDown)
            OnKeyDown(key);
    });
    // Read after the handler, which may have changed the rows.
    const int count = Items.Count();
    if (count == 0)
        return;
    // At least one row, so the page keys still move when the page height is unset or smaller than
    // a row.
    const int page = std::max(1, pageHeight_ / itemHeight_);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // With nothing selected (-1), Up and Down both land on row 0.
        UserSelect(std::max(0, itemIndex_ - 1));
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        UserSelect(std::min(count - 1, itemIndex_ + 1));
        break;
    case Qt::Key_Home:
        UserSelect(0);
        break;
    case Qt::Key_End:
        UserSelect(count - 1);
        break;
    case Qt::Key_PageUp:
        UserSelect(std::max(0, itemIndex_ - page));
        break;
    case Qt::Key_PageDown:
        UserSelect(std::min(count - 1, itemIndex_ + page));
        break;
    default:
        break;
    }
}

void TListBox::focusInEvent(QFocusEvent*) {
    if (itemIndex_ >= 0)
        UpdateRows(itemIndex_, itemIndex_);
}

// A click on a control that takes no focus (the skin, the thumb, a label) hands the focus to
// the window itself; the list takes it back, as the window's active control keeps it.
void TListBox::focusOutEvent(QFocusEvent* event) {
    // Redraws the selected row so that its focus frame disappears; the event argument is not used
    // there.
    focusInEvent(nullptr);
    if (event->reason() != Qt::MouseFocusReason)
        return;
    // Queued so that the focus change finishes first. The focus is taken back only if the window
    // itself holds it by then, so another control that was clicked keeps it. With this as context,
    // Qt drops the call if the list is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QApplication::focusWidget() == window())
                setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}
