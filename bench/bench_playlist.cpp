// Times the playlist operations on a long playlist with the real windows on the offscreen
// platform: the start-up load of a 100,000-line PlayList.ypl against an empty start, the
// write of SaveAndQuit for 100,000 rows (without ending the program), Open tracks of 1,000
// files onto 100,000 rows, and one step of the reordering drag at 100,000 rows. Each figure
// is the median of several runs, with the redraw that the step causes included. Prints the
// figures with their targets; exits 1 when a median misses its target.
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "playlist/PlaylistFiles.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

constexpr int Rows = 100000;
bool missed = false;

// Answers every open dialog with the same files.
class FixedDialogs : public IDialogs {
  public:
    QList<QByteArray> files;
    void MessageBox(const QString&, const QString& text, TMsgIcon) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    }
    bool OpenFiles(const TFileDialogSpec&, QList<QByteArray>& chosen) override {
        chosen = files;
        return true;
    }
    bool SaveFile(const TFileDialogSpec&, QByteArray&) override { return false; }
};

double TimeMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* what, double ms, double targetMs) {
    const bool over = ms > targetMs;
    missed = missed || over;
    std::printf("%-58s %9.3f ms  (target <= %g ms)%s\n", what, ms, targetMs,
                over ? "  MISSED" : "");
}

void Paint() {
    QCoreApplication::processEvents();
}

QByteArray TrackPath(int i) {
    return "/home/user/Music/Some Artist/Album " + QByteArray::number(i / 12) + "/" +
           QByteArray::number(i % 12 + 1) + " - Track " + QByteArray::number(i) + ".mp3";
}

void WriteAutoPlaylist(const QByteArray& folder, int rows) {
    std::ofstream out((folder + "/PlayList.ypl").constData(), std::ios::binary);
    for (int i = 0; i < rows; ++i)
        out << TrackPath(i).constData() << "\r\n";
}

// Builds the windows, shows the main and playlist windows (the show runs the start-up load)
// and paints; returns the milliseconds taken.
double StartAndShow() {
    return TimeMs([] {
        CreateForms();
        Form1->Show();
        Form2->Show();
        Paint();
    });
}

void Restart() {
    DestroyForms();
    Paint();
}

void SendMouse(QWidget* target, QEvent::Type type, int y, Qt::MouseButton button,
               Qt::MouseButtons held) {
    const QPoint local(20, y);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Everything the program writes (registration, PlayList.ypl) goes to a scratch home.
    char pattern[] = "/tmp/yarvik-bench-XXXXXX";
    const QByteArray home = ::mkdtemp(pattern);
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("YARVIK_PLAYLIST_DIR", home);
    QApplication app(argc, argv);
    Application->SetTitle("YarvikMP");
    FixedDialogs dialogs;
    SetDialogs(&dialogs);

    // The start-up load reads the process's arguments; the benchmark is run without any.
    std::vector<double> empty, full;
    WriteAutoPlaylist(home, 0);
    for (int run = 0; run < 5; ++run) {
        empty.push_back(StartAndShow());
        Restart();
    }
    WriteAutoPlaylist(home, Rows);
    for (int run = 0; run < 5; ++run) {
        full.push_back(StartAndShow());
        if (Form2->ListBox3->Items.Count() != Rows)
            std::fprintf(stderr, "start-up load read %d rows\n", Form2->ListBox3->Items.Count());
        Restart();
    }
    std::printf("start-up with an empty PlayList.ypl: %.3f ms, with %d lines: %.3f ms\n",
                Median(empty), Rows, Median(full));
    Report("start-up load of 100,000 lines, more than an empty start", Median(full) - Median(empty),
           150);

    StartAndShow();
    std::vector<double> writes;
    const QByteArray target = AutoPlaylistPath();
    for (int run = 0; run < 7; ++run)
        writes.push_back(TimeMs([&] { WritePlaylist(target); }));
    std::printf("PlayList.ypl of %d rows: %lld bytes\n", Rows,
                static_cast<long long>(std::filesystem::file_size(target.constData())));
    Report("SaveAndQuit's write of 100,000 rows", Median(writes), 60);

    for (int i = 0; i < 1000; ++i)
        dialogs.files.push_back("/home/user/New/" + QByteArray::number(i) + ".mp3");
    std::vector<double> opens;
    for (int run = 0; run < 5; ++run) {
        Restart();
        StartAndShow();
        opens.push_back(TimeMs([] {
            Form1->Image7Click();
            Paint();
        }));
    }
    Report("Open tracks of 1,000 files onto 100,000 rows", Median(opens), 100);

    // The drag: the dragged track walks from row 0 down the visible rows one row at a time,
    // so every step swaps and looks for the playing path, which the scan from the end finds
    // after half the rows (playing track in the middle) or nearly all (near the top).
    const struct {
        const char* what;
        int playing;
    } drags[] = {{"one step of the reordering drag at 100,000 rows", Rows / 2},
                 {"  the same with the playing track on row 20", 20}};
    for (const auto& drag : drags) {
        Restart();
        StartAndShow();
        PlayingIndex = drag.playing;
        TListBox* names = Form2->ListBox1;
        SendMouse(names, QEvent::MouseButtonPress, 5, Qt::LeftButton, Qt::LeftButton);
        std::vector<double> steps;
        for (int step = 1; step < 15; ++step) {
            steps.push_back(TimeMs([&] {
                SendMouse(names, QEvent::MouseMove, step * 10 + 5, Qt::NoButton, Qt::LeftButton);
                Paint();
            }));
        }
        SendMouse(names, QEvent::MouseButtonRelease, 145, Qt::LeftButton, Qt::NoButton);
        if (Form2->ListBox3->Items[14] != TrackPath(0) || PlayingIndex != drag.playing)
            std::fprintf(stderr, "the drag did not move the track as planned\n");
        Report(drag.what, Median(steps), 2);
    }

    DestroyForms();
    SetDialogs(nullptr);
    std::filesystem::remove_all(home.constData());
    return missed ? 1 : 0;
}
