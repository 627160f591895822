#pragma once
// Whether windows can be drawn with per-pixel transparency: the X screen has a 32-bit visual and a
// compositing manager blends the windows. Some compositors (XWayland under some Wayland
// compositors) draw a shaped window's whole rectangle, so a skinned window also leaves its
// cut-away pixels transparent there. False on other platforms.
bool TranslucentWindowsAvailable();
