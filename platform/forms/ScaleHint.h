#pragma once
// What the environment tells of the screens' scale before the application object exists, so that
// work which depends on it (the twice-size pictures) can begin at the start of the process.
#include <QByteArrayView>

// Whether a scale factor (QT_SCALE_FACTOR) and a list of screen factors (QT_SCREEN_SCALE_FACTORS:
// "2;1" or "HDMI-1=2;DP-1=1") put some screen above one device pixel per window pixel. Empty or
// unreadable values count as 1.
bool ScaleHintAboveOne(QByteArrayView scaleFactor, QByteArrayView screenFactors);
// The same for this process's environment.
bool EnvironmentScaleAboveOne();
