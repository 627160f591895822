#include "platform/forms/ProgramIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <future>
#include <vector>

namespace {

std::future<std::vector<QImage>> loading;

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

void StartProgramIconLoad() {
    loading = std::async(std::launch::async, ReadIconPictures, qApp->devicePixelRatio() > 1.0);
}

void SetProgramIcon() {
    const std::vector<QImage> pictures =
        loading.valid() ? loading.get() : ReadIconPictures(qApp->devicePixelRatio() > 1.0);
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    QApplication::setWindowIcon(icon);
}
