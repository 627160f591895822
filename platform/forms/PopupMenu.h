#pragma once
// Popup menus: items with a caption, an optional picture, a click handler (run through the
// dispatcher) and optional sub-items. An item without a handler only closes the menu. Pictures
// show at their own size.
#include "platform/forms/Events.h"

#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

class QMenu;
class MenuPictureStyle;

class TMenuItem {
  public:
    TMenuItem(const QString& caption, TNotifyEvent onClick = {})
        : Caption(caption), OnClick(onClick) {}
    QString Caption;
    QPixmap Bitmap;
    TNotifyEvent OnClick;
    std::vector<TMenuItem*> Items; // owned by the menu
};

class TPopupMenu {
  public:
    TPopupMenu();
    ~TPopupMenu();
    // Adds an item at the top level, or under parent; the menu owns it.
    TMenuItem* Add(const QString& caption, TNotifyEvent onClick = {}, TMenuItem* parent = nullptr);
    // Opens the menu at a screen point; returns at once.
    void Popup(const QPoint& globalPos);
    // The menu as shown last (tests read and trigger its actions).
    QMenu* Shown() const { return menu_.get(); }
    std::vector<TMenuItem*> TopItems;

  private:
    std::vector<std::unique_ptr<TMenuItem>> items_;
    std::unique_ptr<MenuPictureStyle> style_; // outlives the menu that uses it
    std::unique_ptr<QMenu> menu_;
};
