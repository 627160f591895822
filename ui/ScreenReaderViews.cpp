#include "ui/ScreenReaderViews.h"

#include "platform/forms/ScreenReader.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

// The face from the top down: the window commands, the toggles, the playlist and video
// windows, the volume with its readout, the position, the transport column, the clocks and
// the title.
void DescribeForScreenReader(TForm1& form) {
    const TMediaPlayer& player = form.MediaPlayer1;
    TScreenReaderView(&form, "YarvikMP")
        .Button(form.Label6)
        .Button(form.Label12)
        .Button(form.Label9)
        .Toggle(form.Label7, [] { return RepeatClicks % 2 != 0; })
        .Toggle(form.Label13, [] { return RandomClicks % 2 != 0; })
        .Button(form.Label2)
        .Button(form.Label3)
        .Button(form.Label8)
        // The readout's percentage, which the thumb's place gives.
        .Slider(form.Image9, "Volume",
                {VolumeSilent, VolumeLoudest, [&form] { return form.Label10->Caption().toInt(); },
                 [] { return 100; }})
        .Text(form.Label10, "Volume",
              [&form] { return form.Label10->Caption() + form.Label11->Caption(); })
        // The track's position and length in whole seconds.
        .Slider(form.Image8, "Position",
                {TimeTrackFirst, TimeTrackLast,
                 [&player] {
                     return player.DeviceOpen() ? static_cast<int>(player.Position() / 1000) : 0;
                 },
                 [&player] {
                     return player.DeviceOpen() ? static_cast<int>(player.Length() / 1000) : 0;
                 }})
        .Button(form.Image3)
        .Button(form.Image6)
        .Button(form.Image2)
        .Button(form.Image5)
        .Button(form.Image4)
        .Button(form.Image7)
        .Text(form.Label4, "Position")
        .Text(form.Label5, "Length")
        .Text(form.Label1, "Title");
}

// The names list, whose playing row is marked, then the four labels row by row; the numbers
// list repeats the rows' places and is left out, as are the scroll thumb and the paths.
void DescribeForScreenReader(TForm2& form) {
    TScreenReaderView(&form, "Playlist")
        .List(form.ListBox1, "Tracks",
              {[] { return Form1 && !Form1->MediaPlayer1.FileName.isEmpty() ? PlayingIndex : -1; },
               "playing"})
        .Button(form.Label3)
        .Button(form.Label4)
        .Button(form.Label2)
        .Button(form.Label5);
}

void DescribeForScreenReader(TForm3& form) {
    TScreenReaderView(&form, "About")
        .Text(form.Label1, "")
        .Text(form.Label3, "")
        .Widget(form.Memo1)
        .Text(form.Label5, "")
        .Text(form.Label4, "");
}

void DescribeForScreenReader(TForm4& form) {
    TScreenReaderView(&form, "Video").Area(form.Panel1, "Picture", "Zoom");
}

void DescribeForScreenReader(TForm5& form) {
    TScreenReaderView(&form, "Mini player")
        .Button(form.Label2)
        .Button(form.Label3)
        .Text(form.Label1, "Title");
}
