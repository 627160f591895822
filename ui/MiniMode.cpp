#include "ui/Unit1.h"
#include "ui/Unit5.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::Label12Click() {}
void TForm5::Label2Click() {}
void TForm5::Label3Click() {}
void TForm5::FormMouseDown(TMouseButton, int, int) {}
void TForm5::FormMouseMove(int, int) {}
void TForm5::FormMouseUp(TMouseButton, int, int) {}
