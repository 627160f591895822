#include "ui/Unit1.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::FormCreate() {}
void TForm1::Label2Click() {}
void TForm1::Label3Click() {}
void TForm1::Label7Click() {}
void TForm1::Label13Click() {}
void TForm1::Label8Click() {}
void TForm1::Label9Click() {}
void TForm1::Showclip1Click() {}
void TForm1::Image1MouseDown(TMouseButton, int, int) {}
void TForm1::Image1MouseMove(int, int) {}
void TForm1::Image1MouseUp(TMouseButton, int, int) {}
