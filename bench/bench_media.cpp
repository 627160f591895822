// Figures of the GStreamer media device on the fixtures of scripts/make-media: the time from Open
// to audible playback, memory and CPU while an MP3 plays, and what 1000 open/play/close cycles
// leave behind in file descriptors, threads and memory. Prints the figures and judges nothing.
// Usage: bench_media [MEDIA_DIR]   (default $YARVIK_MEDIA_DIR, else the build's media folder)
#include "platform/media/GstDevice.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

QByteArray mediaDir;

QByteArray Media(const char* name) {
    return mediaDir + '/' + name;
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

qsizetype Entries(const char* folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for ms milliseconds.
void Pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// Open, then Play until the position moves: the time the user waits for sound. The first run
// of a type also loads its plug-ins; the second shows the usual wait.
void OpenToPlaying(const char* name) {
    for (const char* run : {"first", "again"}) {
        GstMediaDevice device;
        QElapsedTimer clock;
        clock.start();
        device.Open(Media(name));
        const double opened = clock.nsecsElapsed() / 1e6;
        device.Play();
        while (device.Position() == 0 && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::printf("%-10s %s: open %6.1f ms, open to playing %6.1f ms\n", name, run, opened,
                    clock.nsecsElapsed() / 1e6);
    }
}

void PlayingMp3(long idleRss) {
    GstMediaDevice device;
    device.Open(Media("long.mp3"));
    device.Play();
    Pump(1000);
    const double cpu = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    Pump(3000);
    const double used = (CpuSeconds() - cpu) / (clock.nsecsElapsed() / 1e9);
    std::printf("long.mp3 playing: RSS %ld kB (%+ld kB over the idle Qt process), CPU %.1f %% of "
                "one core\n",
                StatusKb("VmRSS:"), StatusKb("VmRSS:") - idleRss, used * 100);
}

void Cycles(int count) {
    const char* files[] = {"short1.wav", "short2.mp3", "short3.wav"};
    GstMediaDevice device;
    for (int i = 0; i < 30; ++i) { // let decoders, pools and caches reach their steady size
        device.Open(Media(files[i % 3]));
        device.Play();
        Pump(5);
        device.Close();
    }
    Pump(200);
    const long rss = StatusKb("VmRSS:");
    const qsizetype fds = Entries("/proc/self/fd");
    const qsizetype threads = Entries("/proc/self/task");
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        device.Open(Media(files[i % 3]));
        device.Play();
        Pump(i % 10 == 0 ? 30 : 1);
        device.Close();
    }
    Pump(200);
    std::printf("%d open/play/close cycles in %.1f s: fds %lld -> %lld, threads %lld -> %lld, "
                "RSS %ld -> %ld kB (%+ld kB)\n",
                count, clock.elapsed() / 1000.0, static_cast<long long>(fds),
                static_cast<long long>(Entries("/proc/self/fd")), static_cast<long long>(threads),
                static_cast<long long>(Entries("/proc/self/task")), rss, StatusKb("VmRSS:"),
                StatusKb("VmRSS:") - rss);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long idleRss = StatusKb("VmRSS:");
    mediaDir = argc > 1 ? QByteArray(argv[1]) : qgetenv("YARVIK_MEDIA_DIR");
    if (mediaDir.isEmpty())
        mediaDir = YARVIK_BINARY_DIR "/media";
    if (!QFile::exists(QString::fromLocal8Bit(Media("long.mp3")))) {
        std::fprintf(stderr, "bench_media: no fixtures in %s (run scripts/make-media)\n",
                     mediaDir.constData());
        return 1;
    }
    {
        // The first Open initialises GStreamer and probes the audio output; not counted below.
        GstMediaDevice warmUp;
        QElapsedTimer clock;
        clock.start();
        warmUp.Open(Media("tone.wav"));
        std::printf("first open (GStreamer start-up included) %.1f ms\n",
                    clock.nsecsElapsed() / 1e6);
    }
    for (const char* name : {"tone.mp3", "tone.wav", "clip.avi"})
        OpenToPlaying(name);
    PlayingMp3(idleRss);
    // Last, since the synthesiser's sound font stays in the process's memory.
    OpenToPlaying("tune.mid");
    Cycles(1000);
    return 0;
}
