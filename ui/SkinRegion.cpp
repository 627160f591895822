#include "ui/SkinRegion.h"

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

namespace {

// Colours compare as whole 24-bit red-green-blue values.
QRgb ColourOf(QRgb pixel) {
    return pixel & 0x00FFFFFFu;
}

// Merges one closed run into the result; the runs arrive row by row and left to right.
void AddRun(std::optional<QRegion>& result, int left, int top, int right) {
    const QRect run(QPoint(left, top), QPoint(right - 1, top));
    if (result)
        *result += run;
    else
        result = QRegion(run);
}

} // namespace

std::optional<QRegion> CreateSkinRegion(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const int w = pixels.width();
    const int h = pixels.height();
    std::optional<QRegion> result;
    if (w == 0 || h == 0)
        return result;
    const QRgb key = ColourOf(pixels.pixel(0, 0));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int start = -1;
        for (int x = 0; x < w; ++x) {
            const bool isKey = ColourOf(row[x]) == key;
            if (start < 0) {
                if (!isKey)
                    start = x;
            } else if (isKey) {
                AddRun(result, start, y, x);
                start = -1;
            }
        }
        if (start >= 0)
            AddRun(result, start, y, w);
    }
    return result;
}

void ShapeFromSkin(TForm& form, TImage& skin) {
    const QImage& picture = skin.Picture();
    form.SetBorderStyle(TBorderStyle::bsNone);
    form.SetClientSize(picture.width(), picture.height());
    skin.SetKeyed(true);
    // The twice-size region is only built where it is used.
    const bool twice = form.devicePixelRatioF() > 1.0 && !skin.Picture2x().isNull();
    form.SetRegion(CreateSkinRegion(picture).value_or(QRegion()),
                   twice ? CreateSkinRegion(skin.Picture2x()).value_or(QRegion()) : QRegion());
}
