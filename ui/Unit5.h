#pragma once
// The mini window: a small translucent strip with the scrolling title, "Maximize" and "Close",
// standing in for the other windows during mini mode.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <cstdint>

class TForm5 : public TForm {
    Q_OBJECT
  public:
    TForm5();
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;

    bool WindowDragging = false;
    int32_t WindowGripX = 0;
    int32_t WindowGripY = 0;

    void FormKeyDown(unsigned short key);
    void FormKeyUp(unsigned short key);
    void FormMouseDown(TMouseButton button, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(TMouseButton button, int x, int y);
    void Label2Click(); // leave mini mode
    void Label3Click(); // close the program
};

extern TForm5* Form5;
