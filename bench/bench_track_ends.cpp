// Plays the files named on the command line through the player's tick in order, as a playlist
// played from its first row, on the GStreamer device and the real 500 ms timer, and prints on
// the player's own clock how much of each track was played and the silence between tracks:
// the position is read every millisecond, each reading telling when the track started (the
// time of the reading less the position); a track's start is the median of its readings, its
// end that start and its length. bench/bench_track_ends.sh runs it on the silent sink and through a
// sound server. Usage: bench_track_ends FILE...
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dispatcher.h"
#include "platform/media/MediaDevice.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Track {
    QByteArray file;
    int64_t length = 0;
    std::vector<double> starts; // for each reading below the length: its time less the position
    int64_t lastPosition = -1;
    bool ended = false; // the position was seen at the length

    double Start() const {
        std::vector<double> sorted = starts;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE FILE...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetMediaDeviceFactory(nullptr);
    CreateForms();
    std::vector<Track> tracks;
    for (int i = 1; i < argc; ++i) {
        const QByteArray path = argv[i];
        Form2->ListBox3->Items.Add(path);
        Form2->ListBox1->Items.Add(path);
        Form2->ListBox2->Items.Add(QByteArray::number(i));
        tracks.emplace_back().file = path;
    }
    Form2->ListBox3->SetItemIndex(0);
    Dispatch([] { Form1->Image3Click(); });
    TMediaPlayer& player = Form1->MediaPlayer1;
    QElapsedTimer clock;
    clock.start();
    int current = -1;
    while (clock.elapsed() < 60000) {
        QCoreApplication::processEvents();
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (player.FileName.isEmpty() || !player.DeviceOpen())
            break;
        const int row = PlayingIndex;
        if (row != current) {
            if (row < current || row >= static_cast<int>(tracks.size()))
                break;
            current = row;
        }
        Track& track = tracks[static_cast<size_t>(current)];
        const int64_t position = player.Position();
        const int64_t length = player.Length();
        if (player.Mode() == TMPModes::mpPlaying && position > 0 && position < length) {
            track.starts.push_back(now - static_cast<double>(position));
            track.length = length;
            track.lastPosition = position;
        } else if (!track.starts.empty() && position >= length) {
            track.ended = true;
            if (current + 1 == static_cast<int>(tracks.size()))
                break;
        }
        QThread::usleep(1000);
    }
    // The last track's sound still in the sound server's buffer is heard before the end.
    clock.restart();
    while (clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("on the player's own clock (%s):\n", qgetenv("YARVIK_BENCH_SINK").constData());
    double worstTail = 0;
    double worstGap = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        const double played = track.ended ? static_cast<double>(track.length)
                                          : static_cast<double>(track.lastPosition);
        const double tail = static_cast<double>(track.length) - played;
        worstTail = std::max(worstTail, tail);
        std::printf("  track %zu: %7.1f ms of %7.1f ms played, %5.1f ms of its end not heard\n",
                    i + 1, played, static_cast<double>(track.length), tail);
        if (i + 1 < tracks.size() && !tracks[i + 1].starts.empty() && !track.starts.empty()) {
            const double gap =
                tracks[i + 1].Start() - track.Start() - static_cast<double>(track.length);
            worstGap = std::max(worstGap, gap);
            std::printf("  between tracks %zu and %zu: %6.1f ms of silence\n", i + 1, i + 2, gap);
        }
    }
    std::printf("  worst: %.1f ms of a track's end not heard (goal 0), %.1f ms between tracks "
                "(goal at most 1, within the clock's reading of a few ms)\n",
                worstTail, worstGap);
    DestroyForms();
    return 0;
}
