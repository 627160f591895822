#pragma once
// The playlist window: the three lists of the playlist over its skin, the scroll thumb, the
// labels and the popup menu. List operations are defined in playlist/, the window's own
// handlers (drawing, scrolling, double-click, Enter) in ui/.
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/PopupMenu.h"
#include "ui/WindowDrag.h"

#include <QByteArray>
#include <cstdint>

// The playlist window's scrolling, in the skin's pixels: the panel shows ListPanelHeight
// pixels of the lists, whose rows are ListRowHeight high; the scroll thumb's Top runs from
// ScrollThumbFirst (lists at their start) to ScrollThumbLast (lists at their end), a travel as
// long as the panel is high.
constexpr int ListPanelHeight = 160;
constexpr int ListRowHeight = 10;
constexpr int ScrollThumbFirst = 392;
constexpr int ScrollThumbLast = ScrollThumbFirst + ListPanelHeight;

class TForm2 : public TForm {
    Q_OBJECT
  public:
    TForm2();

    TImage* Image1;
    TImage* Image2;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TPanel* Panel1;
    TListBox* ListBox1; // names
    TListBox* ListBox2; // numbers
    TListBox* ListBox3; // paths, outside the window's shape
    TSaveDialog SaveDialog1;
    TOpenDialog OpenDialog1;
    TPopupMenu PopupMenu1;

    // Moves the window while its drag surface (the handlers below) is dragged.
    TWindowDrag WindowDrag{*this};

    void FormCreate();
    void FormKeyDown(unsigned short key);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void Image1MouseDown(TMouseButton b, int x, int y) { WindowDrag.Press(b, x, y); }
    void Image1MouseMove(int x, int y) { WindowDrag.Move(x, y); }
    void Image1MouseUp(TMouseButton, int, int) { WindowDrag.Release(); }
    void Image2MouseDown(TMouseButton button, int x, int y);
    void Image2MouseMove(int x, int y);
    void Image2MouseUp(TMouseButton button, int x, int y);
    void ListBox1DrawItem(TCanvas& canvas, int index, const QRect& rect);
    void ListBox1DblClick();
    void ListBox2DblClick();
    void ListBox1KeyDown(unsigned short key);
    void ListBox2KeyDown(unsigned short key);
    void ListBox1Click();
    void ListBox2Click();
    void ListBox1MouseDown(TMouseButton button, int x, int y);
    void ListBox1MouseMove(int x, int y);
    void ListBox1MouseUp(TMouseButton button, int x, int y);
    void Label2Click(); // Clear playlist, label version
    void Label3Click(); // Delete track, label version
    void Label4Click(); // Save playlist, label version
    void Label5Click(); // Load playlist, label version
    void Playtrack1Click();
    void Deletetrack1Click();
    void Clearplaylist1Click();
    void Saveplaylist1Click();
    void Openplaylist1Click();
    // Sets the Top of both visible lists from the thumb's Top.
    void MapThumbToLists();
};

extern TForm2* Form2;

extern bool ListDragging;
extern bool PressedOnPlaying;
extern int32_t DragRow;
extern QByteArray DragName;
extern QByteArray DragPath;
extern QByteArray PlayingPath;
extern bool ScrollThumbDragging;
extern int32_t ScrollThumbGrip;

void ResetUnit2Globals();
