#include "ui/Unit3.h"

TForm3* Form3 = nullptr;

// Placeholder bodies, replaced as the handlers are built.
TForm3::TForm3()
    : TForm("About", TBorderStyle::bsDialog), Label1(nullptr), Label3(nullptr), Memo1(nullptr),
      Label5(nullptr), Label4(nullptr) {}
