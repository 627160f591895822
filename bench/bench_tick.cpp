// CPU cost of the half-second tick: one tick with a track loaded (on the fake device, and on
// the GStreamer device with a real file when the media fixtures exist) and 100 ticks with no
// track. CPU time is the UI thread's own, where the tick runs. Prints the figures.
// Usage: bench_tick [MEDIA_DIR]   (default $YARVIK_MEDIA_DIR, else the build's media folder)
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "tests/unit/FakeMediaDevice.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs `rounds` rounds of `ticks` ticks and returns the UI thread's CPU per round, in ms:
// the median and the largest.
std::pair<double, double> TimeTicks(int rounds, int ticks) {
    std::vector<double> costs;
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadCpuMs();
        for (int tick = 0; tick < ticks; ++tick)
            Form1->Timer1Timer();
        costs.push_back(ThreadCpuMs() - start);
    }
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs.back()};
}

void LoadRow(const QByteArray& path) {
    Form2->ListBox3->Items.Add(path);
    Form2->ListBox1->Items.Add(path);
    Form2->ListBox2->Items.Add("1");
    Form2->ListBox3->SetItemIndex(0);
    Form1->Image3Click();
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
    Application->Title = "YarvikMP";
    QByteArray mediaDir = argc > 1 ? QByteArray(argv[1]) : qgetenv("YARVIK_MEDIA_DIR");
    if (mediaDir.isEmpty())
        mediaDir = YARVIK_BINARY_DIR "/media";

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

    const QByteArray file = mediaDir + "/long.mp3";
    if (!QFile::exists(QString::fromLocal8Bit(file))) {
        std::printf("%s missing: GStreamer figure skipped (scripts/make-media)\n", file.data());
        return 0;
    }
    SetMediaDeviceFactory(nullptr);
    CreateForms();
    LoadRow(file);
    if (!Form1->MediaPlayer1.DeviceOpen()) {
        std::printf("%s did not open: GStreamer figure skipped\n", file.data());
        return 0;
    }
    QCoreApplication::processEvents();
    Report("1 tick, long.mp3 playing (GStreamer)", TimeTicks(2000, 1), "<= 0.3 ms");
    Report("1000 ticks, long.mp3 playing (GStreamer)", TimeTicks(5, 1000), "<= 300 ms");
    Form1->MediaPlayer1.Close();
    DestroyForms();
    return 0;
}
