#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::FormKeyDown(unsigned short) {}
void TForm1::FormKeyUp(unsigned short) {}
void TForm2::FormKeyDown(unsigned short) {}
void TForm4::FormKeyDown(unsigned short) {}
void TForm4::FormKeyUp(unsigned short) {}
void TForm5::FormKeyDown(unsigned short) {}
void TForm5::FormKeyUp(unsigned short) {}
