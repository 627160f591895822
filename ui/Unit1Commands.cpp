// The main window's own handlers: its creation and the window toggles.
#include "platform/forms/Screen.h"
#include "playback/Monitor.h"
#include "playback/Sliders.h"
#include "ui/Cursors.h"
#include "ui/SkinRegion.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// Counts a toggle click and flips its label between white and red.
void FlipToggle(int32_t& clicks, TLabel& label) {
    ++clicks;
    const bool white = label.FontColor().rgb() == qRgb(255, 255, 255);
    label.SetFontColor(white ? QColor(255, 0, 0) : QColor(255, 255, 255));
}

} // namespace

// Runs once while the main window is created, right after the shell registration and before
// the other windows exist. Every window is already off the taskbar.
void TForm1::FormCreate() {
    MiniMode = false;
    ShapeFromSkin(*this, *Image1);
    MediaPlayer1.SetTimeFormat(TMPTimeFormats::tfMilliseconds);
    // The media device plays the file that the tick will choose right after a track's last
    // sample; the tick then finds it playing.
    MediaPlayer1.SetNextTrackSource(FollowingTrackPath);
    SetInitialVolume();
    Screen->SetCursor(1, ProgramCursor("QWE"));
    SetCursorSlot(1);
    Screen->SetCursor(2, ProgramCursor("RTY"));
    Screen->SetCursor(3, ProgramCursor("UIO"));
    Image9->SetCursorSlot(3);
    Image8->SetCursorSlot(3);
}

// "Open PL": shows the playlist window, or only brings it to the front.
void TForm1::Label2Click() {
    Form2->Show();
}

// "Close PL": hides the playlist window; its lists stay.
void TForm1::Label3Click() {
    Form2->Close();
}

// "Repeat": repeat is on while the count is odd, and the label is red exactly then.
void TForm1::Label7Click() {
    FlipToggle(RepeatClicks, *Label7);
}

// "Random": as Repeat, with its own count and label.
void TForm1::Label13Click() {
    FlipToggle(RandomClicks, *Label13);
}

// "Show clip": hides the video window when it is showing, else shows it.
void TForm1::Label8Click() {
    if (Form4->Showing())
        Form4->Close();
    else
        Form4->Show();
}

// "About": shows the About window without waiting for it.
void TForm1::Label9Click() {
    Form3->Show();
}

// The menu's "Show clip" only ever shows the video window and brings it to the front.
void TForm1::Showclip1Click() {
    Form4->Show();
}
