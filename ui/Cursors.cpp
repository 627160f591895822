#include "ui/Cursors.h"

#include "platform/forms/Artwork.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QString>

// The 32 x 32 cursor as it ships; above one device pixel per window pixel, its twice-size twin
// scaled to the screen, so that it keeps its size and stays sharp.
QCursor ProgramCursor(const char* name) {
    const QString stem = QStringLiteral(":/resources/cursor_%1").arg(QLatin1String(name));
    const double ratio = qApp->devicePixelRatio();
    if (ratio <= 1.0)
        return QCursor(QPixmap(stem + ".cur"), 0, 0);
    const QImage twice =
        PictureAtRatio(QImage(stem + ".png"), QImage(TwiceSizeName(stem + ".png")), ratio, false);
    return QCursor(QPixmap::fromImage(twice), 0, 0);
}
