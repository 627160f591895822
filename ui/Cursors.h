#pragma once
// The program's three cursors, carried as resources: "QWE" (arrow), "RTY" (horizontal mark)
// and "UIO" (vertical double arrow), each 32 x 32 with its hot spot at the top-left corner.
// UI thread only; needs the GUI application.
#include <QCursor>

// The cursor of the resource named name ("QWE", "RTY" or "UIO").
QCursor ProgramCursor(const char* name);
