// The GStreamer media device on the fixtures that scripts/make-media writes into the folder named
// by YARVIK_MEDIA_DIR. Skipped when that folder is missing.
#include "platform/media/GstDevice.h"
#include "platform/Errors.h"
#include "platform/forms/VideoSurface.h"
#include "platform/media/PipelineStop.h"
#include "platform/media/WaveOut.h"
#include "tests/unit/MediaFixtures.h"
#include "tests/unit/ScratchFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs the Qt event loop until done() holds or ms have passed; returns done().
template <typename Done> bool PumpUntil(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return done();
}

void Pump(int ms) {
    PumpUntil([] { return false; }, ms);
}

// A panel like the video window's: red background, video painted over it.
class RedPanel : public VideoSurface {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::red);
        PaintVideo(painter);
    }
};

QColor CentrePixel(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

struct TypeCase {
    const char* file;
    int64_t lengthMs;
    bool video;
};

} // namespace

TEST(GstDevice, OpensEveryTypeStoppedAtStartWithItsLength) {
    REQUIRE_MEDIA();
    const TypeCase cases[] = {{"tone.wav", 2000, false}, {"tone.mp3", 2000, false},
                              {"tune.mid", 2000, false}, {"clip.avi", 2000, true},
                              {"clip.mpg", 2000, true},  {"tone.wma", 2000, false}};
    GstMediaDevice device;
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_THROW(device.Open(Media(c.file)));
        EXPECT_TRUE(device.IsOpen());
        EXPECT_NEAR(device.Length(), c.lengthMs, 120);
        EXPECT_EQ(device.Position(), 0);
        EXPECT_EQ(device.Mode(), TMPModes::mpStopped);
        EXPECT_EQ(device.HasVideo(), c.video);
    }
}

// A tagged MP3: its texts are there when Open returns; its embedded picture follows, copied
// into the cache folder under its hash, and the observer hears of it. Opened again, the picture
// is found in the cache and not written anew. A file without tags has none.
TEST(GstDevice, TagsAndTheEmbeddedPictureArriveAndThePictureIsCachedOnce) {
    REQUIRE_MEDIA();
    ScratchFolder cache;
    qputenv("XDG_CACHE_HOME", cache.Path());
    GstMediaDevice device;
    qunsetenv("XDG_CACHE_HOME");
    int told = 0;
    device.SetTagsObserver([&] { ++told; });
    const QByteArray picture = ScratchFolder::Read(Media("cover-picture.jpg"));
    const QByteArray cached =
        cache.Path() + "/yarvikmp/covers/" +
        QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex() + ".jpg";
    ino_t written = 0;
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        ASSERT_NO_THROW(device.Open(Media("tagged.mp3")));
        const TMediaTags tags = device.Tags();
        EXPECT_EQ(tags.title, "Evening Tune");
        EXPECT_EQ(tags.artists, QStringList{"The Testers"});
        EXPECT_EQ(tags.album, "Fixture Album");
        EXPECT_EQ(tags.albumArtists, QStringList{"Various Testers"});
        EXPECT_EQ(tags.trackNumber, 7);
        // The picture may be in the cache before the first sound, else it follows.
        const bool coverAtOpen = !tags.coverPath.isEmpty();
        told = 0;
        ASSERT_TRUE(PumpUntil([&] { return !device.Tags().coverPath.isEmpty(); }, 3000));
        EXPECT_EQ(device.Tags().coverPath, cached);
        EXPECT_TRUE(coverAtOpen || told >= 1) << "the observer did not hear of the picture";
        EXPECT_EQ(ScratchFolder::Read(cached), picture);
        struct stat info {};
        ASSERT_EQ(::stat(cached.constData(), &info), 0);
        if (open == 1) {
            EXPECT_EQ(info.st_ino, written) << "the cached picture was written again";
        }
        written = info.st_ino;
        device.Close();
        EXPECT_EQ(device.Tags(), TMediaTags());
    }
    ASSERT_NO_THROW(device.Open(Media("tone.mp3")));
    Pump(100);
    EXPECT_EQ(device.Tags(), TMediaTags());
}

TEST(GstDevice, PlaysInRealTimePausesSeeksAndStopsAtTheEnd) {
    REQUIRE_MEDIA();
    GstMediaDevice device;
    device.Open(Media("tone.mp3"));
    const int64_t length = device.Length();

    device.Play();
    EXPECT_EQ(device.Mode(), TMPModes::mpPlaying);
    Pump(500);
    const int64_t played = device.Position();
    EXPECT_GT(played, 300);
    EXPECT_LT(played, 800);

    device.Pause();
    EXPECT_EQ(device.Mode(), TMPModes::mpPaused);
    Pump(50);
    const int64_t held = device.Position();
    Pump(300);
    EXPECT_NEAR(device.Position(), held, 30);
    EXPECT_EQ(device.Mode(), TMPModes::mpPaused);

    device.Seek(1200);
    EXPECT_NEAR(device.Position(), 1200, 40);
    EXPECT_EQ(device.Mode(), TMPModes::mpPaused);

    device.Play();
    EXPECT_TRUE(PumpUntil([&] { return device.Mode() == TMPModes::mpStopped; }, 2000));
    EXPECT_EQ(device.Position(), length);
    EXPECT_EQ(device.Length(), length);

    // Play at the end starts the track again.
    device.Play();
    Pump(200);
    EXPECT_EQ(device.Mode(), TMPModes::mpPlaying);
    EXPECT_LT(device.Position(), 500);
}

TEST(GstDevice, EveryTypeEndsStoppedWithThePositionAtTheLength) {
    REQUIRE_MEDIA();
    GstMediaDevice device;
    for (const char* file : {"tone.wav", "tune.mid", "clip.avi", "clip.mpg", "tone.wma"}) {
        SCOPED_TRACE(file);
        device.Open(Media(file));
        device.Seek(device.Length() - 300);
        device.Play();
        EXPECT_TRUE(PumpUntil([&] { return device.Mode() == TMPModes::mpStopped; }, 2000));
        EXPECT_EQ(device.Position(), device.Length());
    }
}

TEST(GstDevice, SeekToTheLengthStopsAtTheEnd) {
    REQUIRE_MEDIA();
    GstMediaDevice device;
    device.Open(Media("tone.wav"));
    device.Play();
    device.Seek(device.Length());
    EXPECT_EQ(device.Position(), device.Length());
    EXPECT_EQ(device.Mode(), TMPModes::mpStopped);
}

TEST(GstDevice, CloseEndsPlaybackAndIsHarmlessTwice) {
    REQUIRE_MEDIA();
    GstMediaDevice device;
    device.Open(Media("tone.wav"));
    device.Play();
    Pump(100);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_NE(device.Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(device.Position(), 0);
    EXPECT_EQ(device.AppliedVolume(), -1.0);
    device.Close();
    Pump(100);
    EXPECT_FALSE(device.IsOpen());
}

TEST(GstDevice, FilesThatCannotPlayFailQuicklyAndLeaveNothingOpen) {
    REQUIRE_MEDIA();
    const ScratchFolder scratch;
    auto head = [](const char* name, qint64 bytes) {
        QFile file(QString::fromLocal8Bit(Media(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.read(bytes);
    };
    QByteArray noise(64 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + (i >> 3) * 104729) >> 5);
    QDir(QString::fromLocal8Bit(scratch.Path())).mkdir("x.mp3");
    mkfifo(scratch / "pipe.mp3", 0600);

    std::vector<QByteArray> bad = {scratch / "missing.mp3",
                                   scratch.Write("empty.wav", {}),
                                   scratch.Write("cut.mp3", head("tone.mp3", 100)),
                                   scratch.Write("cut.avi", head("clip.avi", 1000)),
                                   scratch.Write("noise.mp3", noise),
                                   scratch / "x.mp3",
                                   scratch / "pipe.mp3",
                                   "/dev/zero",
                                   "http://127.0.0.1:9/x.mp3"};
    if (geteuid() != 0) {
        bad.push_back(scratch.Write("locked.wav", head("tone.wav", 50000)));
        chmod(bad.back(), 0);
    }
    GstMediaDevice device;
    for (const QByteArray& path : bad) {
        SCOPED_TRACE(path.toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_THROW(device.Open(path), EMCIDeviceError);
        EXPECT_LT(clock.elapsed(), 3300);
        EXPECT_FALSE(device.IsOpen());
        EXPECT_EQ(device.Mode(), TMPModes::mpNotReady);
    }
    try {
        device.Open("http://127.0.0.1:9/x.mp3");
    } catch (const EMCIDeviceError& error) {
        EXPECT_NE(std::string(error.what()).find("not found"), std::string::npos) << error.what();
    }
}

// A name that looks like a URL is a path below the working folder, opened as a local file.
TEST(GstDevice, UrlLikeNameIsAFileBelowTheWorkingFolder) {
    REQUIRE_MEDIA();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("http:/127.0.0.1:9"));
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(Media("tone.mp3")),
                            dir.path() + "/http:/127.0.0.1:9/x.mp3"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    GstMediaDevice device;
    EXPECT_NO_THROW(device.Open("http://127.0.0.1:9/x.mp3"));
    QDir::setCurrent(before);
    const QStringList elements = device.ElementNames();
    EXPECT_TRUE(elements.contains("yarvikfdsrc")) << elements.join(' ').toStdString();
    for (const QString& name : elements)
        EXPECT_FALSE(name.contains("http") || name.contains("soup")) << name.toStdString();
    EXPECT_NEAR(device.Length(), 2000, 120);
}

// A local playlist of a streaming protocol must not make the device connect to its server.
TEST(GstDevice, StreamingPlaylistOpensNoConnection) {
    REQUIRE_MEDIA();
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server, 4), 0);
    socklen_t size = sizeof address;
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));

    QTemporaryDir dir;
    QFile list(dir.path() + "/live.m3u8");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
               "#EXTINF:2.0,\n" +
               url + "/a.ts\n#EXTINF:2.0,\n" + url + "/b.ts\n#EXT-X-ENDLIST\n");
    list.close();

    GstMediaDevice device;
    EXPECT_THROW(device.Open(QFile::encodeName(list.fileName())), EMCIDeviceError);
    Pump(200);
    EXPECT_LT(accept(server, nullptr, nullptr), 0) << "the device connected to " << url.data();
    close(server);
}

TEST(GstDevice, VideoFramesReplaceThePanelBackground) {
    REQUIRE_MEDIA();
    RedPanel panel;
    panel.resize(160, 120);
    panel.show();
    VideoDisplay& video = *panel.Video();
    GstMediaDevice device;
    device.SetDisplay(&video);
    device.Open(Media("clip.avi"));
    ASSERT_TRUE(device.HasVideo());
    // The display rectangle may reach below the panel, as the video window's does.
    device.SetDisplayRect(QRect(0, 0, 160, 240));
    EXPECT_EQ(video.DisplayRect(), QRect(0, 0, 160, 240));

    device.Play();
    EXPECT_TRUE(PumpUntil([&] { return video.HasFrame() && CentrePixel(panel) != Qt::red; }, 1500));

    device.Close();
    EXPECT_FALSE(video.HasFrame());
    EXPECT_EQ(CentrePixel(panel), QColor(Qt::red));

    // Without a display, or for a file without video, no frames are shown.
    device.SetDisplay(nullptr);
    device.Open(Media("clip.avi"));
    device.Play();
    Pump(300);
    device.SetDisplay(&video);
    device.Open(Media("tone.wav"));
    device.Play();
    Pump(300);
    EXPECT_FALSE(video.HasFrame());
}

// Through a sound server the level is its stream's, which the server keeps in steps finer than
// 1/10000 of the level.
TEST(GstDevice, VolumeWordReachesTheLivePipeline) {
    REQUIRE_MEDIA();
    const uint32_t saved = WaveOutGetVolume();
    WaveOutSetVolume(13000u | 13000u << 16);
    GstMediaDevice device;
    device.Open(Media("tone.wav"));
    EXPECT_NEAR(device.AppliedVolume(), 13000.0 / 65535, 1e-4);

    WaveOutAttach(&device);
    device.Play();
    WaveOutSetVolume(32500u | 32500u << 16);
    EXPECT_NEAR(device.AppliedVolume(), 32500.0 / 65535, 1e-4);
    WaveOutSetVolume(0);
    EXPECT_EQ(device.AppliedVolume(), 0.0);
    WaveOutSetVolume(0xFFFFFFFFu);
    EXPECT_NEAR(device.AppliedVolume(), 1.0, 1e-9);
    WaveOutAttach(nullptr);
    WaveOutSetVolume(saved);
}

TEST(GstDevice, ReopeningLeaksNoFileDescriptorOrThread) {
    REQUIRE_MEDIA();
    auto count = [](const char* folder) {
        return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    };
    GstMediaDevice device;
    const char* files[] = {"short1.wav", "short2.mp3", "short3.wav"};
    for (int i = 0; i < 6; ++i) { // warm up the decoders and GStreamer's thread pools
        device.Open(Media(files[i % 3]));
        device.Play();
        Pump(20);
    }
    device.Close();
    Pump(100);
    const auto fds = count("/proc/self/fd");
    const auto threads = count("/proc/self/task");
    for (int i = 0; i < 60; ++i) {
        device.Open(Media(files[i % 3]));
        device.Play();
        QCoreApplication::processEvents();
        device.Close();
    }
    Pump(100);
    EXPECT_LE(count("/proc/self/fd"), fds);
    EXPECT_LE(count("/proc/self/task"), threads + 1);
}

namespace {

// A gate that holds GStreamer's streaming thread inside a pad probe until it is opened, as a
// decoder caught in a loop would hold it.
struct StreamingGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    static GstPadProbeReturn Hold(GstPad*, GstPadProbeInfo*, gpointer data) {
        auto* gate = static_cast<StreamingGate*>(data);
        std::unique_lock lock(gate->mutex);
        gate->entered = true;
        gate->changed.notify_all();
        gate->changed.wait(lock, [&] { return gate->open; });
        return GST_PAD_PROBE_REMOVE;
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// The sink pad of the first element of pipeline that is a sink and not a bin.
GstPad* FirstSinkPad(GstElement* pipeline) {
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    GstPad* pad = nullptr;
    while (!pad && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        GstElement* element = GST_ELEMENT(g_value_get_object(&item));
        if (!GST_IS_BIN(element) && GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK))
            pad = gst_element_get_static_pad(element, "sink");
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return pad;
}

} // namespace

TEST(GstDevice, CloseLeavesAStuckPipelineBehindAndTheDevicePlaysAgainAtOnce) {
    REQUIRE_MEDIA();
    GstMediaDevice device;
    device.Open(Media("tone.wav"));
    StreamingGate gate;
    GstPad* pad = FirstSinkPad(device.PipelineElement());
    ASSERT_NE(pad, nullptr);
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, StreamingGate::Hold, &gate, nullptr);
    gst_object_unref(pad);
    device.Play();
    {
        std::unique_lock lock(gate.mutex);
        ASSERT_TRUE(
            gate.changed.wait_for(lock, std::chrono::seconds(2), [&] { return gate.entered; }));
    }
    // Should Close wait for the pipeline, the gate opens after 5 s rather than never.
    std::thread watchdog([&] {
        std::unique_lock lock(gate.mutex);
        if (!gate.changed.wait_for(lock, std::chrono::seconds(5), [&] { return gate.open; })) {
            lock.unlock();
            gate.Open();
        }
    });
    QElapsedTimer clock;
    clock.start();
    device.Close();
    EXPECT_LT(clock.elapsed(), 1000) << "Close waited for a pipeline that does not stop";
    EXPECT_EQ(PipelinesStillStopping(), 1);

    device.Open(Media("short1.wav"));
    device.Play();
    EXPECT_TRUE(PumpUntil([&] { return device.Position() >= 200; }, 2000));
    device.Close();

    gate.Open();
    watchdog.join();
    EXPECT_TRUE(PumpUntil([] { return PipelinesStillStopping() == 0; }, 2000))
        << "the stuck pipeline was not freed once it could stop";
}

// A file whose decoder is not installed fails to open with the missing plug-in named. Every
// MP3 decoder is made unselectable for the test, as if its package were not installed.
TEST(GstDevice, AMissingDecoderIsNamedInTheError) {
    REQUIRE_MEDIA();
    GstMediaDevice device;
    ASSERT_NO_THROW(device.Open(Media("tone.wav"))); // GStreamer is set up
    device.Close();
    GstCaps* mp3 = gst_caps_from_string("audio/mpeg, mpegversion=(int)1, layer=(int)3");
    GList* decoders =
        gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_NONE);
    std::vector<std::pair<GstPluginFeature*, guint>> hidden;
    for (GList* item = decoders; item; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        if (!gst_element_factory_can_sink_any_caps(factory, mp3))
            continue;
        auto* feature = GST_PLUGIN_FEATURE(factory);
        hidden.emplace_back(GST_PLUGIN_FEATURE(gst_object_ref(feature)),
                            gst_plugin_feature_get_rank(feature));
        gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(decoders);
    gst_caps_unref(mp3);
    ASSERT_FALSE(hidden.empty());
    std::string text;
    try {
        device.Open(Media("tone.mp3"));
    } catch (const EMCIDeviceError& error) {
        text = error.what();
    }
    for (auto& [feature, rank] : hidden) {
        gst_plugin_feature_set_rank(feature, rank);
        gst_object_unref(feature);
    }
    EXPECT_EQ(text.rfind("a GStreamer plug-in is missing: ", 0), 0u) << text;
    EXPECT_NE(text.find("MP3"), std::string::npos) << text;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_NO_THROW(device.Open(Media("tone.mp3"))) << "the decoders are back";
}

namespace {

// Replaces the file at path by a FIFO as soon as the pipeline adds its source element, which is
// after the device checked the file and before anything reads it. Installed for one open.
class SwapForFifoAtTheSource {
  public:
    explicit SwapForFifoAtTheSource(QByteArray path)
        : path_(std::move(path)), signal_(g_signal_lookup("element-added", GST_TYPE_BIN)),
          hook_(g_signal_add_emission_hook(signal_, 0, &SwapForFifoAtTheSource::OnAdded, this,
                                           nullptr)) {}
    ~SwapForFifoAtTheSource() { g_signal_remove_emission_hook(signal_, hook_); }
    SwapForFifoAtTheSource(const SwapForFifoAtTheSource&) = delete;
    SwapForFifoAtTheSource& operator=(const SwapForFifoAtTheSource&) = delete;

    bool Swapped() const { return swapped_; }

  private:
    static gboolean OnAdded(GSignalInvocationHint*, guint count, const GValue* values,
                            gpointer data) {
        auto* self = static_cast<SwapForFifoAtTheSource*>(data);
        auto* element = count > 1 ? GST_ELEMENT(g_value_get_object(&values[1])) : nullptr;
        if (!self->swapped_ && element && !GST_IS_BIN(element) &&
            GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SOURCE)) {
            self->swapped_ = ::rename(self->path_, self->path_ + ".checked") == 0 &&
                             ::mkfifo(self->path_, 0600) == 0;
        }
        return TRUE;
    }

    QByteArray path_;
    guint signal_;
    gulong hook_;
    std::atomic<bool> swapped_{false};
};

} // namespace

// A file that passed the check and is then replaced by a FIFO before GStreamer reads it: the
// open neither waits in the FIFO's open nor plays anything but the file that was checked.
TEST(GstDevice, AFileSwappedForAFifoAfterItsCheckPlaysTheFileThatWasChecked) {
    REQUIRE_MEDIA();
    const ScratchFolder scratch;
    const struct {
        const char* fixture;
        int64_t lengthMs;
    } cases[] = {{"tone.wav", 2000}, {"tone.mp3", 2000}, {"clip.avi", 2000}};
    GstMediaDevice device;
    ASSERT_NO_THROW(device.Open(Media("tone.wav"))); // GStreamer is set up
    device.Close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray path = scratch.Write(c.fixture, ScratchFolder::Read(Media(c.fixture)));
        std::mutex mutex;
        std::condition_variable done;
        bool returned = false;
        std::string error;
        SwapForFifoAtTheSource swap(path);
        // On a thread of its own, so that an open caught in the FIFO fails the test instead of
        // hanging it: a writer opening the FIFO then lets each open caught in it go.
        std::thread opener([&] {
            try {
                device.Open(path);
            } catch (const EMCIDeviceError& e) {
                error = e.what();
            }
            std::lock_guard lock(mutex);
            returned = true;
            done.notify_all();
        });
        bool inTime = false;
        {
            std::unique_lock lock(mutex);
            inTime = done.wait_for(lock, std::chrono::milliseconds(3300), [&] { return returned; });
        }
        for (int release = 0; release < 200; ++release) {
            std::unique_lock lock(mutex);
            if (returned)
                break;
            lock.unlock();
            if (const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close(writer);
            lock.lock();
            done.wait_for(lock, std::chrono::milliseconds(50), [&] { return returned; });
        }
        opener.join();
        EXPECT_TRUE(swap.Swapped());
        EXPECT_TRUE(inTime) << "the open waited in the open of the FIFO";
        EXPECT_EQ(error, "");
        EXPECT_NEAR(device.Length(), c.lengthMs, 120);
        device.Close();
        ::unlink(path.constData());
    }
}
