#pragma once
// Mouse events answered at the device pixel they come from. Qt hands a window's mouse event to
// the control under the pointer's position rounded to whole window pixels, so above one device
// pixel per window pixel the lower and right device pixels of a window pixel answered for the
// next one (at scale 2 the lower device row of a label clicked the label below it). Each mouse
// event that reaches a window is replaced by one at the window pixel that holds its device
// pixel, so every device pixel answers for the control drawn there, for clicks, drags, thumbs
// and cursors alike. UI thread only.
#include <QPoint>
#include <QPointF>

// Window pixel k holds the device pixels from k x ratio to (k + 1) x ratio, each rounded to the
// nearest, less one, as the window shapes do; this is the pixel that holds the device pixel at
// `position` (in window pixels, as Qt reports it: the device pixel divided by the ratio).
QPoint WindowPixelAt(QPointF position, double ratio);

// Puts the replacement on every mouse event of the application's windows; once per
// application.
void InstallDevicePixelPointer();
