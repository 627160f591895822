// The video window's handlers: the zoom toggle and the popup menu's window states.
// Each state change also tells the media player the rectangle of the panel to draw video in.
#include "ui/FourThree.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"

namespace {

// Maximizes the window; the video gets a 4:3 rectangle as wide as the panel.
void MaximizeWithFourThree() {
    Form4->SetWindowState(TWindowState::wsMaximized);
    const int w = Form4->Panel1->Width();
    Form1->MediaPlayer1.SetDisplayRect(QRect(0, 0, w, FourThreeHeight(w)));
}

// Restores the window; the video gets the whole panel.
void RestoreWithPanelRect() {
    Form4->SetWindowState(TWindowState::wsNormal);
    Form1->MediaPlayer1.SetDisplayRect(
        QRect(0, 0, Form4->Panel1->Width(), Form4->Panel1->Height()));
}

} // namespace

void TForm4::FormCreate() {
    Panel1->SetCursorSlot(1);
}

// A double-click on the panel (or Enter) maximizes on odd counts and restores on even ones.
void TForm4::Panel1DblClick() {
    ++ZoomClicks;
    if (ZoomClicks % 2 != 0)
        MaximizeWithFourThree();
    else
        RestoreWithPanelRect();
}

void TForm4::Maximizide1Click() {
    MaximizeWithFourThree();
}

void TForm4::Normal1Click() {
    RestoreWithPanelRect();
}

// Hides the window; its position, size and state stay for the next show.
void TForm4::Close1Click() {
    Close();
}

void TForm4::Minimize1Click() {
    SetWindowState(TWindowState::wsMinimized);
}
