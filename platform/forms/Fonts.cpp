#include "platform/forms/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QString InstalledFamily(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family))
        return family;
    QStringList fallbacks;
    if (family == "Monotype Corsiva")
        fallbacks = {"Z003", "URW Chancery L", "TeX Gyre Chorus", "DejaVu Serif"};
    else if (family == "Times New Roman")
        fallbacks = {"Nimbus Roman", "Liberation Serif", "DejaVu Serif"};
    else if (family == "MS Sans Serif")
        fallbacks = {"Liberation Sans", "DejaVu Sans Condensed", "Nimbus Sans", "DejaVu Sans"};
    else
        fallbacks = {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"};
    for (const QString& f : fallbacks)
        if (installed.contains(f))
            return f;
    return family;
}

} // namespace

QFont DesignFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(InstalledFamily(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}
