#pragma once
// X11 window properties that Qt has no call for. On other platforms these do nothing.
#include <QRegion>

class QWidget;

// Marks the window _NET_WM_STATE_SKIP_TASKBAR (and SKIP_PAGER) before and after mapping.
void SetSkipTaskbar(QWidget* window);
// Sets the X11 input shape to the region, so that clicks outside it reach the window behind.
void SetInputShape(QWidget* window, const QRegion& region);
