#include "platform/forms/ProgramIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

void SetProgramIcon() {
    QIcon icon;
    for (const char* name : {"icon_16.png", "icon_32.png", "icon_48.png", "icon.png"})
        icon.addPixmap(QPixmap(QStringLiteral(":/resources/") + QLatin1String(name)));
    // Docks and switchers on a screen at a higher scale ask for the larger sizes.
    if (qApp->devicePixelRatio() > 1.0)
        icon.addPixmap(QPixmap(QStringLiteral(":/resources/icon@2x.png")));
    QApplication::setWindowIcon(icon);
}
