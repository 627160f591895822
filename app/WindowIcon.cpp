/*
 * Builds one icon from four resource pictures, letting Qt choose by size, once an application
 * object exists.
 */
#include "app/WindowIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

void SetProgramIcon() {
    QIcon icon;
    for (const char* name : {"icon_16.png", "icon_32.png", "icon_48.png", "icon.png"})
        icon.addPixmap(QPixmap(QStringLiteral(":/resources/") + QLatin1String(name)));
    QApplication::setWindowIcon(icon);
}
