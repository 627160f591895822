#pragma once
// A list box of byte-string rows with one selection index, keeping these rules:
//  1. setting the index outside 0 .. count - 1 leaves no row selected (-1);
//  2. writing row r replaces it (r < count) or appends (r == count); the index stays; the
//     written row and all rows below it are redrawn;
//  3. appending leaves the index unchanged;
//  4. deleting row r does nothing when r is not a row; deleting the selected row leaves none
//     selected; deleting a row above it moves the index up by one;
//  5. clearing leaves no row selected;
//  6. the user moves the selection: a left press selects the row under the pointer before the
//     press handler runs, the selection follows the pointer while the left button is held, the
//     arrow keys move it (left as up, right as down); a right press does not. Only these user
//     changes raise OnClick.
// The list's Top and Height are numbers of 64 bits, as tall as its rows need, which a list of
// millions of rows takes far past what a widget may be. The widget itself covers only the part
// of the list that lies inside its parent, and draws the rows of that part, so a list of any
// length paints in constant time. While the list has the keyboard focus, a dotted frame marks
// its selected row. UI thread only.
#include "platform/forms/Control.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ListItems.h"

#include <QColor>
#include <QPainter>
#include <cstdint>

// The canvas handed to an owner-drawn row: prepared with the row's background and text colour,
// and the list's font with its line (Baseline below the top, LineHeight tall).
struct TCanvas {
    QPainter& Painter;
    QColor BrushColor;
    QColor FontColor;
    int Baseline;
    int LineHeight;
    void FillRect(const QRect& rect) { Painter.fillRect(rect, BrushColor); }
    // Draws text with its line's top-left at x, y on an opaque background of the brush colour.
    void TextOut(int x, int y, const QString& text);
};

class TListBox : public TControl {
    Q_OBJECT
  public:
    explicit TListBox(QWidget* parent);

    // The list's place in its parent's pixels; Top may be far above the parent (scrolled).
    int64_t Top() const { return top_; }
    void SetTop(int64_t top);
    int64_t Height() const { return height_; }
    void SetHeight(int64_t height);
    void SetBounds(int left, int64_t top, int width, int64_t height);
    // The height in pixels that Page Up and Page Down move the selection by, in whole rows.
    void SetPageHeight(int height) { pageHeight_ = height; }

    TListItems Items{*this};
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    void SetColor(const QColor& color);
    void SetFontColor(const QColor& color);
    // The rows' font: drawn by its face on its baseline.
    void SetFont(const DesignFace& face);
    // The row at a height in the list (clamped to the last row), -1 for an empty list.
    int RowAt(int64_t y) const;

    // Owner drawing of one row; without it rows are drawn in the standard way.
    std::function<void(TCanvas& canvas, int index, const QRect& rect)> OnDrawItem;
    // Key down in the list, after the form's preview and before the list's own handling.
    TKeyEvent OnKeyDown;

    // Called by the items: rows from `row` on need drawing again.
    void RowsChanged(int fromRow);
    void RowDeleted(int row);
    void RowsCleared();

  protected:
    int ClientY(int widgetY) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Gives the widget the part of the list inside the parent and redraws it.
    void Place();
    // The list's height at the widget's first pixel row.
    int64_t Shown() const { return y() - top_; }
    // Asks for the rows from `first` to `last` to be drawn again, where shown.
    void UpdateRows(int64_t first, int64_t last);
    void UserSelect(int row);
    int64_t top_ = 0;
    int64_t height_ = 0;
    int pageHeight_ = 0;
    int itemIndex_ = -1;
    int itemHeight_ = 10;
    QColor color_ = Qt::white;
    QColor fontColor_ = Qt::black;
    int baseline_ = 0;
    int lineHeight_ = 0;
    bool leftHeld_ = false;
};
