#pragma once
// The program's icon, which every window carries (_NET_WM_ICON on X11) so that task switchers,
// docks and window lists show it.

// Starts decoding the icon's pictures on a thread of its own, so that the first reading of a
// picture file (which looks through Qt's image format plug-ins) is not the UI thread's. Call on
// the UI thread once the application object exists.
void StartProgramIconLoad();
// Sets the icon, from the pictures that StartProgramIconLoad decoded (waiting for them) or read
// here. Call once on the UI thread, after the application object exists and before the first
// window is created.
void SetProgramIcon();
