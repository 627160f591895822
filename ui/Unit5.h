#pragma once
// The mini window: a small translucent strip with the scrolling title, "Maximize" and "Close",
// standing in for the other windows during mini mode.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "ui/WindowDrag.h"

#include <cstdint>

class TForm5 : public TForm {
    Q_OBJECT
  public:
    TForm5();
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;

    // Moves the window while its drag surface (the handlers below) is dragged.
    TWindowDrag WindowDrag{*this};

    void FormKeyDown(unsigned short key);
    void FormKeyUp(unsigned short key);
    void FormMouseDown(TMouseButton b, int x, int y) { WindowDrag.Press(b, x, y); }
    void FormMouseMove(int x, int y) { WindowDrag.Move(x, y); }
    void FormMouseUp(TMouseButton, int, int) { WindowDrag.Release(); }
    void Label2Click(); // leave mini mode
    void Label3Click(); // close the program
};

extern TForm5* Form5;
