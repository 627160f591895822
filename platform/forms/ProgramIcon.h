#pragma once
// The program's icon, which every window carries (_NET_WM_ICON on X11) so that task switchers,
// docks and window lists show it. Call once on the UI thread, after the application object
// exists and before the first window is created.
void SetProgramIcon();
