// What telling a file's type from its header saves: the first preroll of a playbin in a fresh
// process, with the file handed over as the player hands it (HandFileToPlaybin: the type of a
// known format forced on the decodebin) against the same playbin given the file's file:// URI
// (GStreamer's type finders search for it). Both have fake sinks, so only the reading, the
// type and the decoding differ. Each figure is the median of RUNS processes that take turns.
// Usage: bench_known_types [RUNS] [MEDIA_DIR]   (default 21, the build's media folder)
#include "platform/media/GstSetup.h"
#include "platform/media/MediaFile.h"
#include "platform/media/PlaybinFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gst/gst.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One preroll of path in this process; prints its milliseconds, or -1 when it failed.
int PrerollOnce(const char* mode, const char* path) {
    EnsureGStreamer();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    for (const char* sink : {"audio-sink", "video-sink"}) {
        GstElement* fake = gst_element_factory_make("fakesink", nullptr);
        g_object_set(fake, "sync", TRUE, nullptr);
        g_object_set(playbin, sink, fake, nullptr);
    }
    const auto begun = Clock::now();
    if (std::strcmp(mode, "header") == 0) {
        HandFileToPlaybin(playbin, MediaFile::Open(path));
    } else {
        gchar* uri = g_filename_to_uri(path, nullptr, nullptr);
        g_object_set(playbin, "uri", uri, nullptr);
        g_free(uri);
    }
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    const bool done = gst_element_get_state(playbin, nullptr, nullptr, 10 * GST_SECOND) ==
                      GST_STATE_CHANGE_SUCCESS;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    // The CPU time of the whole process so far, every thread: less swayed by a busy machine.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    std::printf("%.2f %.2f\n", done ? ms : -1.0, cpu);
    return done ? 0 : 1;
}

struct Figures {
    double ms = -1;  // from the hand-over to the preroll
    double cpu = -1; // the process's CPU time until then
};

Figures RunChild(const char* self, const char* mode, const std::string& path) {
    const std::string command = std::string(self) + " --one " + mode + " '" + path + "'";
    FILE* child = popen(command.c_str(), "r");
    Figures figures;
    if (child) {
        if (std::fscanf(child, "%lf %lf", &figures.ms, &figures.cpu) != 2)
            figures = {};
        pclose(child);
    }
    return figures;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0)
        return PrerollOnce(argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string media = argc > 2 ? argv[2] : YARVIK_BINARY_DIR "/media";
    std::printf("first preroll in a fresh process, median of %d (ms): type from the header "
                "(the player), then the type finders\n",
                runs);
    for (const char* name :
         {"tone.wav", "tone.mp3", "tagged.mp3", "clip.avi", "clip.mpg", "tone.wma"}) {
        const std::string path = media + "/" + name;
        RunChild(argv[0], "header", path); // the page cache and GStreamer's registry
        std::vector<double> time[2];
        std::vector<double> cpu[2];
        for (int run = 0; run < runs; ++run) {
            for (int way = 0; way < 2; ++way) {
                const Figures figures = RunChild(argv[0], way == 0 ? "header" : "search", path);
                if (figures.ms >= 0) {
                    time[way].push_back(figures.ms);
                    cpu[way].push_back(figures.cpu);
                }
            }
        }
        const double a = Median(time[0]);
        const double b = Median(time[1]);
        const double c = Median(cpu[0]);
        const double d = Median(cpu[1]);
        std::printf("  %-11s time %7.2f %7.2f saved %6.2f   process CPU %7.2f %7.2f saved %6.2f\n",
                    name, a, b, b - a, c, d, d - c);
    }
    return 0;
}
