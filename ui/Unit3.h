#pragma once
// The About window: the program's name, the help text of the keys, a credit and a contact line.
// Fixed design, no handlers; its frame's close button hides it.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"

class TForm3 : public TForm {
    Q_OBJECT
  public:
    TForm3();
    TLabel* Label1;
    TLabel* Label3;
    TMemo* Memo1;
    TLabel* Label5;
    TLabel* Label4;
};

extern TForm3* Form3;
