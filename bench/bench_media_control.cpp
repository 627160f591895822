// CPU cost of the media-control service's look at the player, which runs after every
// dispatched handler (each tick, click, key and mouse move with a handler): the state read
// alone, and with a session bus the whole check (state, position, comparison and, when
// something changed, the signal). Measured on the fake device and on GStreamer playing a real
// file. CPU time is the UI thread's own. Prints the figures.
// Usage: bench_media_control [MEDIA_DIR]   (default $YARVIK_MEDIA_DIR, else the build's)
#include "app/Forms.h"
#include "app/MprisBinding.h"
#include "platform/dbus/MprisService.h"
#include "platform/forms/Application.h"
#include "tests/unit/FakeMediaDevice.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The UI thread's CPU per call of f, in microseconds: the median and the largest of rounds
// of 100 calls each.
std::pair<double, double> TimeCalls(int rounds, const std::function<void()>& f) {
    std::vector<double> costs;
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadCpuMs();
        for (int i = 0; i < 100; ++i)
            f();
        costs.push_back((ThreadCpuMs() - start) * 10); // ms per 100 calls -> us per call
    }
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs.back()};
}

void Report(const char* what, std::pair<double, double> cost) {
    std::printf("%-52s median %8.2f us  max %8.2f us\n", what, cost.first, cost.second);
}

void LoadRow(const QByteArray& path) {
    Form2->ListBox3->Items.Add(path);
    Form2->ListBox1->Items.Add(path);
    Form2->ListBox2->Items.Add("1");
    Form2->ListBox3->SetItemIndex(0);
    Form1->Image3Click();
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
    Application->Title = "YarvikMP";
    QByteArray mediaDir = argc > 1 ? QByteArray(argv[1]) : qgetenv("YARVIK_MEDIA_DIR");
    if (mediaDir.isEmpty())
        mediaDir = YARVIK_BINARY_DIR "/media";

    FakeMediaWorld world;
    SetMediaDeviceFactory([&world] { return std::make_unique<FakeMediaDevice>(world); });
    CreateForms();
    LoadRow("/music/a.mp3");
    Measure("fake device");
    DestroyForms();

    const QByteArray file = mediaDir + "/long.mp3";
    if (!QFile::exists(QString::fromLocal8Bit(file))) {
        std::printf("%s missing: GStreamer figures skipped (scripts/make-media)\n", file.data());
        return 0;
    }
    SetMediaDeviceFactory(nullptr);
    CreateForms();
    LoadRow(file);
    if (!Form1->MediaPlayer1.DeviceOpen()) {
        std::printf("%s did not open: GStreamer figures skipped\n", file.data());
        return 0;
    }
    QCoreApplication::processEvents();
    Measure("GStreamer");
    Form1->MediaPlayer1.Close();
    DestroyForms();
    return 0;
}
