#pragma once
// The windows need X11: they place themselves (drags, the mini window's corner), which only X11
// allows. On a Wayland session the program runs through XWayland unless the user chose a Qt
// platform of their own.
#include <QByteArray>
#include <optional>

// Picks the X11 platform where the choice is the program's, and, when the X display cannot be
// opened, gives the one line that says so (the toolkit itself would abort). Runs before the
// application object is made.
std::optional<QByteArray> ChooseWindowPlatform();
