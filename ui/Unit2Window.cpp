#include "ui/Unit2.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm2::FormCreate() {}
void TForm2::Image1MouseDown(TMouseButton, int, int) {}
void TForm2::Image1MouseMove(int, int) {}
void TForm2::Image1MouseUp(TMouseButton, int, int) {}
void TForm2::Image2MouseDown(TMouseButton, int, int) {}
void TForm2::Image2MouseMove(int, int) {}
void TForm2::Image2MouseUp(TMouseButton, int, int) {}
void TForm2::FormMouseWheelUp() {}
void TForm2::FormMouseWheelDown() {}
void TForm2::ListBox1DrawItem(TCanvas&, int, const QRect&) {}
void TForm2::ListBox1DblClick() {}
void TForm2::ListBox2DblClick() {}
void TForm2::ListBox1KeyDown(unsigned short) {}
void TForm2::ListBox2KeyDown(unsigned short) {}
void TForm2::MapThumbToLists() {}
void TForm2::Playtrack1Click() {}
