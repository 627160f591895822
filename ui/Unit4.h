#pragma once
// The video window: a borderless window filled by the red panel that the media player draws
// into, with a zoom toggle and a popup menu.
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/PopupMenu.h"
#include "ui/WindowDrag.h"

#include <cstdint>

class TForm4 : public TForm {
    Q_OBJECT
  public:
    TForm4();
    TPanel* Panel1;
    TPopupMenu PopupMenu1;

    // Moves the window while its drag surface (the handlers below) is dragged.
    TWindowDrag WindowDrag{*this};

    void FormCreate();
    void FormKeyDown(unsigned short key);
    void FormKeyUp(unsigned short key);
    void Panel1DblClick();
    void Maximizide1Click();
    void Normal1Click();
    void Close1Click();
    void Minimize1Click();
    void Panel1MouseDown(TMouseButton b, int x, int y) { WindowDrag.Press(b, x, y); }
    void Panel1MouseMove(int x, int y) { WindowDrag.Move(x, y); }
    void Panel1MouseUp(TMouseButton, int, int) { WindowDrag.Release(); }
};

extern TForm4* Form4;
extern int32_t ZoomClicks;

void ResetUnit4Globals();
