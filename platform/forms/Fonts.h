#pragma once
// Fonts of the design, by family and character height in pixels, falling back to the closest
// installed face when the family is missing.
#include <QFont>

QFont DesignFont(const QString& family, int pixelHeight, bool bold);
