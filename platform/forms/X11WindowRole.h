#pragma once
// The X11 window role (WM_WINDOW_ROLE), which names a window of a program for the window
// manager's rules and for scripts whatever its title. Nothing on other platforms.
#include <QByteArray>

class QWidget;

// Sets it on the window's native window, when it has one.
void SetWindowRole(QWidget* window, const QByteArray& role);
