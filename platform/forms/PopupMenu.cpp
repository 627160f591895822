#include "platform/forms/PopupMenu.h"

#include "platform/forms/Dispatcher.h"

#include <QMenu>

namespace {

void Fill(QMenu* menu, const std::vector<TMenuItem*>& items) {
    for (TMenuItem* item : items) {
        if (!item->Items.empty()) {
            QMenu* sub = menu->addMenu(item->Caption);
            if (!item->Bitmap.isNull())
                sub->setIcon(QIcon(item->Bitmap));
            Fill(sub, item->Items);
            continue;
        }
        QAction* action = menu->addAction(item->Caption);
        if (!item->Bitmap.isNull())
            action->setIcon(QIcon(item->Bitmap));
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
    menu_ = std::make_unique<QMenu>();
    Fill(menu_.get(), TopItems);
    menu_->popup(globalPos);
}
