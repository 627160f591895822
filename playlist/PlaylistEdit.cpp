#include "ui/Unit1.h"
#include "ui/Unit2.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::Image7Click() {}
void TForm2::Label3Click() {}
void TForm2::Deletetrack1Click() {}
void TForm2::Label2Click() {}
void TForm2::Clearplaylist1Click() {}
void TForm2::ListBox1MouseDown(TMouseButton, int, int) {}
void TForm2::ListBox1MouseMove(int, int) {}
void TForm2::ListBox1MouseUp(TMouseButton, int, int) {}
void TForm2::ListBox1Click() {}
void TForm2::ListBox2Click() {}
