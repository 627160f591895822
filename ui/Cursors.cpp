#include "ui/Cursors.h"

#include <QPixmap>
#include <QString>

QCursor ProgramCursor(const char* name) {
    const QPixmap picture(QStringLiteral(":/resources/cursor_%1.cur").arg(QLatin1String(name)));
    return QCursor(picture, 0, 0);
}
