#include "platform/forms/ListBox.h"

#include "platform/forms/Dispatcher.h"
#include "platform/forms/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(Painter.font());
    Painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), BrushColor);
    Painter.setPen(FontColor);
    Painter.drawText(x, y + metrics.ascent(), text);
}

QByteArray TListItems::Get(int row) const {
    if (row < 0 || row >= Count())
        return {};
    return rows_[static_cast<size_t>(row)];
}

void TListItems::Set(int row, const QByteArray& text) {
    if (row < 0 || row > Count())
        return;
    if (row == Count())
        rows_.push_back(text);
    else
        rows_[static_cast<size_t>(row)] = text;
    owner_.RowsChanged(row);
}

void TListItems::Add(const QByteArray& text) {
    rows_.push_back(text);
    owner_.RowsChanged(Count() - 1);
}

void TListItems::Delete(int row) {
    if (row < 0 || row >= Count())
        return;
    rows_.erase(rows_.begin() + row);
    owner_.RowDeleted(row);
}

void TListItems::Clear() {
    rows_.clear();
    owner_.RowsCleared();
}

TListBox::TListBox(QWidget* parent) : TControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TListBox::SetItemIndex(int index) {
    const int next = (index >= 0 && index < Items.Count()) ? index : -1;
    if (next == itemIndex_)
        return;
    const int old = itemIndex_;
    itemIndex_ = next;
    if (old >= 0)
        update(0, old * itemHeight_, width(), itemHeight_);
    if (next >= 0)
        update(0, next * itemHeight_, width(), itemHeight_);
}

void TListBox::SetItemHeight(int height) {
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

int TListBox::RowAt(int y) const {
    if (Items.Count() == 0)
        return -1;
    const int row = y < 0 ? 0 : y / itemHeight_;
    return row < Items.Count() ? row : Items.Count() - 1;
}

void TListBox::RowsChanged(int fromRow) {
    const int top = fromRow * itemHeight_;
    if (top < height())
        update(0, top, width(), height() - top);
}

void TListBox::RowDeleted(int row) {
    if (itemIndex_ == row)
        itemIndex_ = -1;
    else if (itemIndex_ > row)
        --itemIndex_;
    RowsChanged(row);
}

void TListBox::RowsCleared() {
    itemIndex_ = -1;
    update();
}

void TListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = event->rect();
    painter.fillRect(area, color_);
    const int first = std::max(0, area.top() / itemHeight_);
    const int last = std::min(Items.Count() - 1, area.bottom() / itemHeight_);
    const QPalette pal = QApplication::palette();
    for (int row = first; row <= last; ++row) {
        const QRect rect(0, row * itemHeight_, width(), itemHeight_);
        const bool selected = row == itemIndex_;
        TCanvas canvas{painter, selected ? pal.color(QPalette::Highlight) : color_,
                       selected ? pal.color(QPalette::HighlightedText) : fontColor_};
        painter.setClipRect(rect);
        if (OnDrawItem) {
            OnDrawItem(canvas, row, rect);
        } else {
            canvas.FillRect(rect);
            canvas.TextOut(rect.left() + 2, rect.top(), QString::fromLocal8Bit(Items[row]));
        }
        if (selected && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect;
            option.backgroundColor = canvas.BrushColor;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
        painter.setClipping(false);
    }
}

void TListBox::UserSelect(int row) {
    if (row < 0 || row == itemIndex_)
        return;
    SetItemIndex(row);
    Dispatch(OnClick);
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        UserSelect(RowAt(event->position().toPoint().y()));
    }
    TControl::mousePressEvent(event);
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    if (leftHeld_ && (event->buttons() & Qt::LeftButton))
        UserSelect(RowAt(event->position().toPoint().y()));
    else
        leftHeld_ = false;
    TControl::mouseMoveEvent(event);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        UserSelect(RowAt(event->position().toPoint().y()));
    }
    TControl::mouseDoubleClickEvent(event);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const unsigned short key = VirtualKeyOf(*event);
    Dispatch([&] {
        if (OnKeyDown)
            OnKeyDown(key);
    });
    const int count = Items.Count();
    if (count == 0)
        return;
    const int page = std::max(1, 160 / itemHeight_);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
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
        update(0, itemIndex_ * itemHeight_, width(), itemHeight_);
}

void TListBox::focusOutEvent(QFocusEvent*) {
    focusInEvent(nullptr);
}
