#include "platform/forms/Fonts.h"

#include "platform/forms/FontFamilies.h"

#include <QFontMetrics>

namespace {

// The line of a design family at one character height: its height and the baseline in it.
// With full hinting at that height, the stand-in faces have the design family's whole-pixel
// advances, but for the few characters listed as one pixel wider.
struct LineMetrics {
    const char* family;
    int characterHeight;
    int lineHeight;
    int baseline;
    const char* widerRegular;
    const char* widerBold;
};

constexpr LineMetrics kLines[] = {
    {"Verdana", 8, 10, 8, "", "w"},
    {"Times New Roman", 8, 11, 9, "", "%"},
};

const LineMetrics* FindLine(const QString& family, int characterHeight) {
    for (const LineMetrics& line : kLines)
        if (family == QLatin1String(line.family) && characterHeight == line.characterHeight)
            return &line;
    return nullptr;
}

QFont MakeFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

// True when the tallest capitals and the deepest descenders of font stay inside a line of
// lineHeight pixels with the baseline at baseline.
bool FitsLine(const QFont& font, int lineHeight, int baseline) {
    const QFontMetrics metrics(font);
    const QRect capitals = metrics.tightBoundingRect(QStringLiteral("ÅÄÖÜÉЁЙ"));
    const QRect descenders = metrics.tightBoundingRect(QStringLiteral("gjpqy"));
    return capitals.top() >= -baseline && descenders.bottom() < lineHeight - baseline;
}

} // namespace

DesignFace::DesignFace(const QString& family, int characterHeight, bool bold) {
    const QString installed = InstalledFamily(family);
    font_ = MakeFont(installed, characterHeight, bold);
    const LineMetrics* line = FindLine(family, characterHeight);
    if (!line) {
        const QFontMetrics metrics(font_);
        lineHeight_ = metrics.height();
        baseline_ = metrics.ascent();
        widthFont_ = font_;
        return;
    }
    known_ = true;
    lineHeight_ = line->lineHeight;
    baseline_ = line->baseline;
    wider_ = QString::fromLatin1(bold ? line->widerBold : line->widerRegular);
    // Full hinting puts the glyphs on whole pixels, as the design family's are; a stand-in
    // whose accents or descenders would leave the line is made smaller until they stay in.
    font_.setHintingPreference(QFont::PreferFullHinting);
    widthFont_ = font_;
    while (font_.pixelSize() > 1 && !FitsLine(font_, lineHeight_, baseline_))
        font_.setPixelSize(font_.pixelSize() - 1);
}

int DesignFace::TextWidth(const QString& text) const {
    const QFontMetrics metrics(widthFont_);
    if (!known_)
        return metrics.horizontalAdvance(text);
    // Each character on its own whole-pixel advance, without kerning.
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        width +=
            pair ? metrics.horizontalAdvance(text.mid(i, 2)) : metrics.horizontalAdvance(text[i]);
        if (wider_.contains(text[i]))
            ++width;
        i += pair ? 1 : 0;
    }
    return width;
}

// Only a design family with a known line is fitted to it: the face of any other is the font
// itself, and no font engine need be loaded before the text is drawn.
QFont DesignFont(const QString& family, int characterHeight, bool bold) {
    if (!FindLine(family, characterHeight))
        return MakeFont(InstalledFamily(family), characterHeight, bold);
    return DesignFace(family, characterHeight, bold).Font();
}
