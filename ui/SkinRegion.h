#pragma once
// Skinned windows: the region of a skin picture and the shaping of a window from it.
#include <QImage>
#include <QRegion>
#include <optional>

class TForm;

// The union of one-pixel-high rectangles, one for each horizontal run of pixels whose colour
// differs from pixel (0, 0); no region when there is no such pixel.
std::optional<QRegion> CreateSkinRegion(const QImage& picture);
// Border none, client size = the picture's size, window region from the picture.
void ShapeFromSkin(TForm& form, const QImage& picture);
