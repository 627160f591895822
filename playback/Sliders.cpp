#include "playback/Sliders.h"

#include "platform/media/WaveOut.h"
#include "ui/Unit1.h"

#include <algorithm>
#include <cmath>

namespace {

// The volume readout is red while the volume changes and white otherwise.
void MarkVolumeChanging(bool changing) {
    const QColor color = changing ? QColor(255, 0, 0) : QColor(Qt::white);
    Form1->Label10->SetFontColor(color);
    Form1->Label11->SetFontColor(color);
}

// The percentage of a volume thumb place: 100 at the loudest, 0 at the silent one.
void ShowVolumePercent(int top) {
    Form1->Label10->SetCaption(QString::number(
        std::lround((VolumeSilent - top) * 100 / double(VolumeSilent - VolumeLoudest))));
}

void MoveVolumeThumb(int top) {
    Form1->Image9->SetTop(std::clamp(top, VolumeLoudest, VolumeSilent));
    ApplyVolume();
}

} // namespace

uint32_t VolumeWordForTop(int top) {
    const int level = (123 - top) / 10;
    const auto value = static_cast<uint32_t>(level * 6500);
    return value + value * 65536u;
}

void ApplyVolume() {
    const int top = Form1->Image9->Top();
    VolumeWord = VolumeWordForTop(top);
    WaveOutSetVolume(VolumeWord);
    ShowVolumePercent(top);
}

void SetInitialVolume() {
    VolumeWord = VolumeWordForTop(Form1->Image9->Top());
    WaveOutSetVolume(VolumeWord);
    WaveOutSetLevelObserver(ShowOutsideLevel);
}

int VolumeTopForLevel(double level) {
    const double loudest = (VolumeWordForTop(VolumeLoudest) & 0xFFFFu) / 65535.0;
    const double share = std::clamp(level / loudest, 0.0, 1.0);
    return VolumeSilent - static_cast<int>(std::lround(share * (VolumeSilent - VolumeLoudest)));
}

void ShowOutsideLevel(double level) {
    const int top = VolumeTopForLevel(level);
    Form1->Image9->SetTop(top);
    ShowVolumePercent(top);
}

void StepVolume(int delta) {
    MarkVolumeChanging(true);
    MoveVolumeThumb(Form1->Image9->Top() + delta);
}

// Volume thumb: a left press grabs it; while grabbed it follows the mouse vertically and sends
// the volume on every move; any release lets it go.
void TForm1::Image9MouseDown(TMouseButton button, int, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    VolumeThumbDragging = true;
    VolumeThumbGrip = y;
}

void TForm1::Image9MouseMove(int, int y) {
    if (!VolumeThumbDragging)
        return;
    MarkVolumeChanging(true);
    MoveVolumeThumb(Image9->Top() + y - VolumeThumbGrip);
}

void TForm1::Image9MouseUp(TMouseButton, int, int) {
    VolumeThumbDragging = false;
    MarkVolumeChanging(false);
}

// Position thumb: a left press with a track loaded grabs it and stops the tick from moving it;
// while grabbed it follows the mouse. A thumb dragged below the track lands at 145 (55/56 of
// the length); one left exactly at 146 stays there.
void TForm1::Image8MouseDown(TMouseButton button, int, int y) {
    if (button != TMouseButton::mbLeft || MediaPlayer1.FileName.isEmpty())
        return;
    Timer1.SetEnabled(false);
    TimeThumbGrip = y;
    TimeThumbDragging = true;
}

void TForm1::Image8MouseMove(int, int y) {
    int top = Image8->Top();
    if (TimeThumbDragging)
        top += y - TimeThumbGrip;
    if (top < TimeTrackFirst)
        top = TimeTrackFirst;
    // One short of the last place, not on it: kept, a thumb dragged past the end lands at 145.
    if (top > TimeTrackLast)
        top = TimeTrackLast - 1;
    Image8->SetTop(top);
}

// Any release with a track loaded seeks to where the thumb stands, plays and restarts the
// tick. The target is formed in 64 bits, so that tracks of any length seek exactly; with the
// device closed, Length raises and the timer stays off.
void TForm1::Image8MouseUp(TMouseButton, int, int) {
    if (MediaPlayer1.FileName.isEmpty())
        return;
    TimeThumbDragging = false;
    const int64_t target = MediaPlayer1.Length() * (Image8->Top() - TimeTrackFirst) / TimeTrackSpan;
    MediaPlayer1.SetPosition(target);
    MediaPlayer1.Play();
    Timer1.SetEnabled(true);
}
