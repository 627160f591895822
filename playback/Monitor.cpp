#include "ui/Unit1.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::Timer1Timer() {}
