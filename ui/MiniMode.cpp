// Mini mode: the main window's "Minimize" hands the screen over to the translucent mini window,
// whose "Maximize" brings back exactly the windows that were showing and whose "Close" ends
// the program. The mini window is moved by dragging its background.
#include "ui/MiniMode.h"

#include "platform/forms/Screen.h"
#include "playlist/ListOps.h"
#include "playlist/PlaylistFiles.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

constexpr int CornerGap = 60;
constexpr int ReturnRowStep = 13;

// Makes a window visible again if it was showing at entry, and forgets that it was.
void ShowBack(TForm* form, bool& wasShown) {
    if (!wasShown)
        return;
    form->SetVisible(true);
    wasShown = false;
}

} // namespace

QPoint MiniModeCorner(QSize screen, QSize window) {
    return {screen.width() - window.width() - CornerGap,
            screen.height() - window.height() - CornerGap};
}

// "Minimize": remembers which of the four windows are showing (a hidden one leaves its flag
// as it is), hides them, shows the mini window and puts it at the screen's corner.
void TForm1::Label12Click() {
    if (Form1->Showing())
        MainWasShown = true;
    if (Form2->Showing())
        PlaylistWasShown = true;
    if (Form3->Showing())
        AboutWasShown = true;
    if (Form4->Showing())
        VideoWasShown = true;
    Form1->SetVisible(false);
    Form2->SetVisible(false);
    Form4->SetVisible(false);
    Form3->SetVisible(false);
    Form5->Show();
    MiniMode = true;
    const QPoint corner =
        MiniModeCorner(QSize(Screen->Width(), Screen->Height()), Form5->frameGeometry().size());
    Form5->SetTop(corner.y());
    Form5->SetLeft(corner.x());
}

// "Maximize" (and Enter in the mini window): shows again each window that was showing at
// entry, where it was, gives the playlist's lists their heights and hides the mini window.
void TForm5::Label2Click() {
    ShowBack(Form1, MainWasShown);
    ShowBack(Form2, PlaylistWasShown);
    ShowBack(Form3, AboutWasShown);
    ShowBack(Form4, VideoWasShown);
    SetListHeights(Form2->ListBox1->Items.Count(), ReturnRowStep);
    Form5->Close();
    MiniMode = false;
}

// "Close": writes the playlist and ends the program, from the mini state as it is.
void TForm5::Label3Click() {
    SaveAndQuit();
}
