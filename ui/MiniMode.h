#pragma once
// Placement of the mini window when mini mode begins: 60 pixels clear of the right and bottom
// edges of the primary screen's whole area. Pure arithmetic, any thread.
#include <QPoint>
#include <QSize>

// The top-left corner for a window of `window` size on a screen of `screen` size.
QPoint MiniModeCorner(QSize screen, QSize window);
