// CPU cost of the half-second tick: one tick with a track loaded (on the fake device, and on
// the GStreamer device with a real file when the media fixtures exist) and 100 ticks with no
// track. CPU time is the UI thread's own, where the tick runs. Prints the figures.
// Usage: bench_tick [MEDIA_DIR]   (default $YARVIK_MEDIA_DIR, else the build's media folder)
#include "app/Forms.h"
#include "bench/PlayerOnMedia.h"
#include "bench/ThreadCpuRounds.h"
#include "platform/forms/Application.h"
#include "tests/unit/FakeMediaDevice.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <cstdio>

namespace {

// Runs `rounds` rounds of `ticks` ticks and returns the UI thread's CPU per round, in ms:
// the median and the largest.
std::pair<double, double> TimeTicks(int rounds, int ticks) {
    return TimeRounds(rounds, [ticks] {
        for (int tick = 0; tick < ticks; ++tick)
            Form1->Timer1Timer();
    });
}

void Report(const char* what, std::pair<double, double> cost, const char* target) {
    std::printf("%-44s median %8.4f ms  max %8.4f ms  (target %s)\n", what, cost.first, cost.second,
                target);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application->SetTitle("YarvikMP");
    const QByteArray mediaDir = MediaDir(argc, argv);

    FakeMediaWorld world;
    world.lengths["/music/a long title for the marquee.mp3"] = 3600000;
    SetMediaDeviceFactory([&world] { return std::make_unique<FakeMediaDevice>(world); });
    CreateForms();
    Report("100 ticks, no track", TimeTicks(200, 100), "<= 2 ms");
    LoadRow("/music/a long title for the marquee.mp3");
    world.current->SetPositionForTest(1800000);
    Report("1 tick, track loaded (fake device)", TimeTicks(20000, 1), "<= 0.3 ms");
    Report("1000 ticks, track loaded (fake device)", TimeTicks(20, 1000), "<= 300 ms");
    DestroyForms();

    if (!PlayLongMp3(mediaDir, "figure"))
        return 0;
    Report("1 tick, long.mp3 playing (GStreamer)", TimeTicks(2000, 1), "<= 0.3 ms");
    Report("1000 ticks, long.mp3 playing (GStreamer)", TimeTicks(5, 1000), "<= 300 ms");
    Form1->MediaPlayer1.Close();
    DestroyForms();
    return 0;
}
