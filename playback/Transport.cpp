#include "playback/Transport.h"

#include "platform/Errors.h"
#include "platform/ReportReason.h"
#include "platform/forms/Dialogs.h"
#include "playlist/NameRows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

namespace {

TListBox& Paths() {
    return *Form2->ListBox3;
}

bool IsPlaying() {
    return Form1->MediaPlayer1.Mode() == TMPModes::mpPlaying;
}

// Makes `row` the paths list's current row and loads it with the video panel attached; on
// success, and when asked, plays it and marks it as the playing row.
bool MoveAndLoad(int row, bool play) {
    Form1->MediaPlayer1.Close();
    Paths().SetItemIndex(row);
    if (!LoadTrack(true))
        return false;
    if (play) {
        Form1->MediaPlayer1.Play();
        PlayingIndex = Paths().ItemIndex();
        RefreshNameRows();
    }
    return true;
}

// LoadTrack with the media player's open of choice.
bool LoadCurrentRow(bool attachDisplay, void (TMediaPlayer::*open)()) {
    TMediaPlayer& player = Form1->MediaPlayer1;
    player.FileName = Paths().Items.Get(Paths().ItemIndex());
    try {
        (player.*open)();
        if (attachDisplay)
            player.SetDisplay(Form4->Panel1->Video());
    } catch (const EMCIDeviceError& error) {
        player.Close();
        ReportReason("cannot play", player.FileName.toStdString(), error.what());
        player.FileName.clear();
        ShowMessage("Error");
        return false;
    }
    return true;
}

} // namespace

bool LoadTrack(bool attachDisplay) {
    return LoadCurrentRow(attachDisplay, &TMediaPlayer::Open);
}

bool LoadNextTrack() {
    return LoadCurrentRow(false, &TMediaPlayer::OpenNext);
}

void ClearNowPlaying() {
    Form1->MediaPlayer1.Close();
    Form1->MediaPlayer1.FileName.clear();
    Form1->Label1->SetCaption("");
    Form1->Image8->SetTop(TimeTrackFirst);
    Form1->Label4->SetCaption("");
    Form1->Label5->SetCaption("");
}

void SeekBy(int delta) {
    TMediaPlayer& player = Form1->MediaPlayer1;
    if (player.FileName.isEmpty())
        return;
    player.SetPosition(player.Position() + delta);
    player.Play();
}

// Play: reopens the current row from its start; with no current row asks for files and shows
// the playlist window. A failed open leaves the timer off.
void TForm1::Image3Click() {
    Timer1.SetEnabled(false);
    const int row = Paths().ItemIndex();
    if (row >= 0) {
        if (!LoadTrack(true))
            return;
        MediaPlayer1.Play();
        PlayingIndex = row;
        RefreshNameRows();
    } else {
        ShowMessage("Add file!");
        Form2->Show();
    }
    MediaPlayer1.SetDisplay(Form4->Panel1->Video());
    Timer1.SetEnabled(true);
}

// Pause: pauses a playing track and resumes a paused one; raises "No MCI device open" when a
// name is set with nothing open.
void TForm1::Image6Click() {
    if (!MediaPlayer1.FileName.isEmpty())
        MediaPlayer1.Pause();
}

// Stop: switches the tick off and closes a playing track; a paused one stays open and paused.
void TForm1::Image4Click() {
    Timer1.SetEnabled(false);
    if (IsPlaying())
        MediaPlayer1.Close();
}

// Next: one row on, playing if the old track played, loaded otherwise. Each block tests the
// mode afresh, so a track that does not report playing at once moves on a second row.
void TForm1::Image5Click() {
    Timer1.SetEnabled(false);
    const int last = Paths().Items.Count() - 1;
    int row = Paths().ItemIndex();
    if (row >= 0 && IsPlaying() && row < last && !MoveAndLoad(row + 1, true))
        return;
    row = Paths().ItemIndex();
    if (row >= 0 && !IsPlaying() && row < last) {
        if (!MoveAndLoad(row + 1, false))
            return;
        PlayingIndex = Paths().ItemIndex();
        RefreshNameRows();
    }
    Timer1.SetEnabled(true);
}

// Prev: one row back, playing if the old track played, loaded otherwise; in every case that
// gets to the end the current row becomes the playing row.
void TForm1::Image2Click() {
    Timer1.SetEnabled(false);
    int row = Paths().ItemIndex();
    if (row > 0 && IsPlaying() && !MoveAndLoad(row - 1, true))
        return;
    row = Paths().ItemIndex();
    if (row > 0 && !IsPlaying() && !MoveAndLoad(row - 1, false))
        return;
    PlayingIndex = Paths().ItemIndex();
    RefreshNameRows();
    Timer1.SetEnabled(true);
}
