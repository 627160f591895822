// CPU cost of the media-control service's look at the player, which runs after every
// dispatched handler that may change the state (each tick, click, key, and each mouse move with
// a button held that has a handler): the state read
// alone, and with a session bus the whole check (state, position, comparison and, when
// something changed, the signal). Measured on the fake device and on GStreamer playing a real
// file. CPU time is the UI thread's own. Prints the figures.
// Usage: bench_media_control [MEDIA_DIR]   (default $YARVIK_MEDIA_DIR, else the build's)
#include "app/Forms.h"
#include "app/MprisBinding.h"
#include "bench/PlayerOnMedia.h"
#include "bench/ThreadCpuRounds.h"
#include "platform/dbus/MprisService.h"
#include "platform/forms/Application.h"
#include "tests/unit/FakeMediaDevice.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

// The UI thread's CPU per call of f, in microseconds: the median and the largest of rounds
// of 100 calls each.
std::pair<double, double> TimeCalls(int rounds, const std::function<void()>& f) {
    const auto [median, most] = TimeRounds(rounds, [&f] {
        for (int i = 0; i < 100; ++i)
            f();
    });
    return {median * 10, most * 10}; // ms per 100 calls -> us per call
}

void Report(const char* what, std::pair<double, double> cost) {
    std::printf("%-52s median %8.2f us  max %8.2f us\n", what, cost.first, cost.second);
}

void Measure(const char* device) {
    ProgramMprisPlayer program;
    char label[96];
    std::snprintf(label, sizeof label, "state read, track playing (%s)", device);
    int64_t sink = 0; // keeps the reads from being optimised away
    Report(label, TimeCalls(200, [&] { sink += program.State().lengthUs + program.PositionUs(); }));
    if (sink == 42)
        std::printf(" ");
    auto service = MprisService::Start(program);
    if (!service) {
        std::printf("%-52s skipped: no session bus\n", "whole check after a handler");
        return;
    }
    std::snprintf(label, sizeof label, "whole check after a handler (%s)", device);
    Report(label, TimeCalls(200, [&] { service->Refresh(); }));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application->SetTitle("YarvikMP");
    const QByteArray mediaDir = MediaDir(argc, argv);

    FakeMediaWorld world;
    SetMediaDeviceFactory([&world] { return std::make_unique<FakeMediaDevice>(world); });
    CreateForms();
    LoadRow("/music/a.mp3");
    Measure("fake device");
    DestroyForms();

    if (!PlayLongMp3(mediaDir, "figures"))
        return 0;
    Measure("GStreamer");
    Form1->MediaPlayer1.Close();
    DestroyForms();
    return 0;
}
