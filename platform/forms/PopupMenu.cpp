#include "platform/forms/PopupMenu.h"

#include "platform/forms/Dispatcher.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <algorithm>
#include <cmath>

// The application's style with the menus' picture column as wide and as high as the largest
// picture, so that each picture shows at its own size (20 x 20, 22 x 20) instead of shrunk to
// the style's small icon size.
class MenuPictureStyle : public QProxyStyle {
  public:
    explicit MenuPictureStyle(int size) : QProxyStyle(QApplication::style()->name()), size_(size) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_SmallIconSize)
            return size_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

  private:
    int size_;
};

namespace {

// The largest side of any picture of the items or their sub-items, in window pixels.
int LargestPicture(const std::vector<TMenuItem*>& items) {
    int largest = 0;
    for (const TMenuItem* item : items) {
        const QSize size = item->Bitmap.deviceIndependentSize().toSize();
        largest = std::max({largest, size.width(), size.height(), LargestPicture(item->Items)});
    }
    return largest;
}

// The picture in the middle of a clear square of side `side` window pixels, in the picture's
// own device pixels. Qt fits a smaller picture to the size it asks for by lowering its ratio,
// which would draw it enlarged; a picture of exactly that size is drawn pixel for pixel.
QIcon MenuIcon(const QPixmap& picture, int side) {
    const double ratio = picture.devicePixelRatio();
    const int device = static_cast<int>(std::lround(side * ratio));
    QPixmap square(device, device);
    square.fill(Qt::transparent);
    QPixmap pixels = picture;
    pixels.setDevicePixelRatio(1); // drawn in device pixels, one for one
    QPainter painter(&square);
    painter.drawPixmap((device - pixels.width()) / 2, (device - pixels.height()) / 2, pixels);
    painter.end();
    square.setDevicePixelRatio(ratio);
    return QIcon(square);
}

void Fill(QMenu* menu, const std::vector<TMenuItem*>& items, int side, QStyle* style) {
    if (style)
        menu->setStyle(style);
    for (TMenuItem* item : items) {
        if (!item->Items.empty()) {
            QMenu* sub = menu->addMenu(item->Caption);
            if (!item->Bitmap.isNull())
                sub->setIcon(MenuIcon(item->Bitmap, side));
            Fill(sub, item->Items, side, style);
            continue;
        }
        QAction* action = menu->addAction(item->Caption);
        if (!item->Bitmap.isNull())
            action->setIcon(MenuIcon(item->Bitmap, side));
        QObject::connect(action, &QAction::triggered, [item] { Dispatch(item->OnClick); });
    }
}

} // namespace

TPopupMenu::TPopupMenu() = default;
TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Add(const QString& caption, TNotifyEvent onClick, TMenuItem* parent) {
    items_.push_back(std::make_unique<TMenuItem>(caption, onClick));
    TMenuItem* item = items_.back().get();
    (parent ? parent->Items : TopItems).push_back(item);
    return item;
}

void TPopupMenu::Popup(const QPoint& globalPos) {
    menu_.reset();
    const int largest = LargestPicture(TopItems);
    style_ = largest > 0 ? std::make_unique<MenuPictureStyle>(largest) : nullptr;
    menu_ = std::make_unique<QMenu>();
    Fill(menu_.get(), TopItems, largest, style_.get());
    menu_->popup(globalPos);
}
