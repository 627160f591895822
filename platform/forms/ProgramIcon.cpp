#include "platform/forms/ProgramIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <utility>

namespace {

// The load whose pictures have not been taken, while it exists.
ProgramIconLoad* loading = nullptr;

// Docks and switchers on a screen at a higher scale ask for the larger sizes.
std::vector<QImage> ReadIconPictures(bool twice) {
    QStringList names = {"icon_16.png", "icon_32.png", "icon_48.png", "icon.png"};
    if (twice)
        names << "icon@2x.png";
    std::vector<QImage> pictures;
    for (const QString& name : names)
        pictures.emplace_back(QStringLiteral(":/resources/") + name);
    return pictures;
}

} // namespace

ProgramIconLoad::ProgramIconLoad()
    : thread_(
          [this, twice = qApp->devicePixelRatio() > 1.0] { pictures_ = ReadIconPictures(twice); }) {
    loading = this;
}

ProgramIconLoad::~ProgramIconLoad() {
    if (loading == this)
        loading = nullptr;
}

void SetProgramIcon() {
    std::vector<QImage> pictures;
    if (ProgramIconLoad* load = std::exchange(loading, nullptr)) {
        load->thread_.join();
        pictures = std::move(load->pictures_);
    } else {
        pictures = ReadIconPictures(qApp->devicePixelRatio() > 1.0);
    }
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    QApplication::setWindowIcon(icon);
}
