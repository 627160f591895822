#pragma once
// The base of the visible controls: position and size in the parent's pixels, a hint shown as a
// tooltip, a cursor slot, a popup menu opened at the right button's release, a click (a left
// press and release inside the control) and the mouse handlers of TMouseHandlers.
#include "platform/forms/Events.h"
#include "platform/forms/MouseHandlers.h"

#include <QWidget>

class TPopupMenu;

class TControl : public QWidget, public TMouseHandlers {
    Q_OBJECT
  public:
    explicit TControl(QWidget* parent);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    void SetPlace(int left, int top) { move(left, top); }
    void SetSize(int width, int height) { resize(width, height); }
    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    void SetHint(const QString& hint) { setToolTip(hint); }
    // Cursor slots 1 .. 3 of the screen object; 0 is the default (the parent's cursor).
    void SetCursorSlot(int slot);
    // The hand over the control until a cursor slot is set.
    void SetHandPointCursor() { setCursor(Qt::PointingHandCursor); }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

  protected:
    // The y that the mouse handlers see for a y in the widget: the same, unless the control is
    // larger than its widget (a list box scrolled inside its panel).
    virtual int ClientY(int widgetY) const { return widgetY; }
    // The point of a mouse event as the handlers see it.
    QPoint ClientPoint(const QMouseEvent& event) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    TPopupMenu* popupMenu_ = nullptr;
    bool clickArmed_ = false;
};
