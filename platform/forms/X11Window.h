#pragma once
// X11 window properties that Qt has no call for. On other platforms these do nothing.
#include <QByteArray>
#include <QRegion>

class QWidget;

// Marks a window that is not mapped _NET_WM_STATE_SKIP_TASKBAR and SKIP_PAGER, for the window
// manager to read when the window is mapped. Window managers drop the state when a window is
// withdrawn, so every showing puts it on again.
void SetSkipTaskbar(QWidget* window);
// Lets a window that is not mapped be mapped normal, not minimized: Qt leaves the iconic initial
// state in WM_HINTS of a window that was minimized, also once the window manager has restored it
// or let it go (when it was hidden minimized), after which Qt holds it as normal.
void SetMapNormal(QWidget* window);
// Asks the window manager to add both states to a window that it has taken on: the state of a
// managed window is changed by a message to the root window, not by writing the property. Sent
// just after the window is mapped, it repairs a showing whose property the window manager
// deleted as it let the window go at the hiding before.
void KeepSkipTaskbar(QWidget* window);
// Asks the window manager to restore a minimized window, bring it to the front and focus it.
void ActivateWindow(QWidget* window);
// Sets the X11 bounding and input shapes to the region, given in device pixels (the X window's
// own), so that the window is neither drawn nor clicked outside it; an empty region removes both.
void SetWindowShape(QWidget* window, const QRegion& deviceRegion);
// The name of the X display that the windows are on; empty on other platforms.
QByteArray X11DisplayName();
