#pragma once
// Skinned windows: the region of a skin picture and the shaping of a window from it.
#include <QImage>
#include <QRegion>
#include <optional>

class TForm;
class TImage;

// The union of one-pixel-high rectangles, one for each horizontal run of pixels whose colour
// differs from pixel (0, 0); no region when there is no such pixel.
std::optional<QRegion> CreateSkinRegion(const QImage& picture);
// Border none, client size = the skin picture's size, window region from the picture; on a
// screen with more than one device pixel per window pixel the X shapes come from the skin drawn
// at twice the size, when it has that twin.
void ShapeFromSkin(TForm& form, TImage& skin);
