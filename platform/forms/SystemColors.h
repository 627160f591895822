#pragma once
// Colours of the desktop's palette, for controls that take the system's colours. UI thread
// only, after the application object exists.
#include <QColor>

// The colour of text on a window's background.
QColor WindowTextColor();
