#pragma once
// The windows need X11: they place themselves (drags, the mini window's corner), which only X11
// allows. On a Wayland session the program runs through XWayland, also when the user named a
// Wayland platform for every Qt program.
#include <QByteArray>
#include <optional>

// Picks the X11 platform where the choice is the program's or a Wayland platform was named, and,
// when the X display cannot be opened or no platform named is installed, gives the one line that
// says so, for ReportReason (the toolkit itself would abort). Runs before the application
// object is made.
std::optional<QByteArray> ChooseWindowPlatform();
