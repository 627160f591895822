#include "ui/Unit4.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm4::FormCreate() {}
void TForm4::Panel1DblClick() {}
void TForm4::Maximizide1Click() {}
void TForm4::Normal1Click() {}
void TForm4::Close1Click() {}
void TForm4::Minimize1Click() {}
void TForm4::Panel1MouseDown(TMouseButton, int, int) {}
void TForm4::Panel1MouseMove(int, int) {}
void TForm4::Panel1MouseUp(TMouseButton, int, int) {}
