#pragma once
// The main window: the skinned face of the player, owner of the media player, the timer and
// the open dialog of Open tracks. Handlers of its transport labels are defined in playback/,
// Open tracks, the start-up load and Close in playlist/, the rest in ui/.
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "ui/WindowDrag.h"

#include <cstdint>

// The main window's sliders, in the skin's pixels. The position thumb's Top runs from
// TimeTrackFirst at a track's start to TimeTrackLast at its end; the volume thumb's Top runs
// from VolumeLoudest (100 %) down to VolumeSilent (0 %) and starts at VolumeDesignTop.
constexpr int TimeTrackFirst = 90;
constexpr int TimeTrackSpan = 56;
constexpr int TimeTrackLast = TimeTrackFirst + TimeTrackSpan;
constexpr int VolumeLoudest = 70;
constexpr int VolumeSilent = 120;
constexpr int VolumeDesignTop = 95;

class TForm1 : public TForm {
    Q_OBJECT
  public:
    TForm1();

    TImage* Image1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TImage* Image8;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label9;
    TLabel* Image2;
    TLabel* Image6;
    TLabel* Image5;
    TLabel* Image4;
    TLabel* Image7;
    TLabel* Label1;
    TImage* Image9;
    TLabel* Label13;
    TLabel* Image3;
    TMediaPlayer MediaPlayer1;
    TOpenDialog OpenDialog1;
    TTimer Timer1;
    TPopupMenu PopupMenu1;

    // Moves the window while its drag surface (the handlers below) is dragged.
    TWindowDrag WindowDrag{*this};

    void FormCreate();
    void FormShow();
    void FormKeyDown(unsigned short key);
    void FormKeyUp(unsigned short key);
    void Timer1Timer();
    void Image1MouseDown(TMouseButton b, int x, int y) { WindowDrag.Press(b, x, y); }
    void Image1MouseMove(int x, int y) { WindowDrag.Move(x, y); }
    void Image1MouseUp(TMouseButton, int, int) { WindowDrag.Release(); }
    void Image8MouseDown(TMouseButton button, int x, int y);
    void Image8MouseMove(int x, int y);
    void Image8MouseUp(TMouseButton button, int x, int y);
    void Image9MouseDown(TMouseButton button, int x, int y);
    void Image9MouseMove(int x, int y);
    void Image9MouseUp(TMouseButton button, int x, int y);

    void Image3Click();  // Play
    void Image6Click();  // Pause
    void Image4Click();  // Stop
    void Image5Click();  // Next
    void Image2Click();  // Prev
    void Image7Click();  // Open tracks
    void Label2Click();  // show the playlist window
    void Label3Click();  // hide the playlist window
    void Label6Click();  // Close: SaveAndQuit
    void Label7Click();  // Repeat toggle
    void Label13Click(); // Random toggle
    void Label8Click();  // video window on or off
    void Label9Click();  // About
    void Label12Click(); // enter mini mode

    void Showclip1Click();
    void Minimize1Click() { Label12Click(); }
};

extern TForm1* Form1;

// Globals shared by the handlers of several windows.
extern int32_t PlayingIndex;
extern int32_t RepeatClicks;
extern int32_t RandomClicks;
extern bool MiniMode;
extern bool MainWasShown;
extern bool PlaylistWasShown;
extern bool AboutWasShown;
extern bool VideoWasShown;
extern uint32_t VolumeWord;
extern bool VolumeThumbDragging;
extern int32_t VolumeThumbGrip;
extern bool TimeThumbDragging;
extern int32_t TimeThumbGrip;

// Puts the globals of the main window's unit back to their start values (tests).
void ResetUnit1Globals();
