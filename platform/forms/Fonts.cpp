#include "platform/forms/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// hasFamily also knows a family that is installed from several foundries, which families()
// lists only as "Family [foundry]" (the URW faces, for one).
QString InstalledFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family))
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
        if (QFontDatabase::hasFamily(f))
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
