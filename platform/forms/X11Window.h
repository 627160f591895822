#pragma once
// X11 window properties that Qt has no call for. On other platforms these do nothing.
#include <QByteArray>
#include <QRegion>

class QWidget;

// Marks the window _NET_WM_STATE_SKIP_TASKBAR (and SKIP_PAGER) before and after mapping.
void SetSkipTaskbar(QWidget* window);
// Sets the X11 bounding and input shapes to the region, given in device pixels (the X window's
// own), so that the window is neither drawn nor clicked outside it; an empty region removes both.
void SetWindowShape(QWidget* window, const QRegion& deviceRegion);
// The name of the X display that the windows are on; empty on other platforms.
QByteArray X11DisplayName();
