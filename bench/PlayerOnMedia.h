// The player's forms set up on a track, for the benches that measure it with a row loaded: on
// the fake device or on GStreamer playing long.mp3 from the media fixtures.
#pragma once

#include "app/Forms.h"
#include "platform/media/MediaDevice.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstdio>

// The media fixtures' folder: the first argument, else $YARVIK_MEDIA_DIR, else the build's.
inline QByteArray MediaDir(int argc, char** argv) {
    QByteArray mediaDir = argc > 1 ? QByteArray(argv[1]) : qgetenv("YARVIK_MEDIA_DIR");
    if (mediaDir.isEmpty())
        mediaDir = YARVIK_BINARY_DIR "/media";
    return mediaDir;
}

// Adds one row for the path to the playlist and plays it.
inline void LoadRow(const QByteArray& path) {
    Form2->ListBox3->Items.Add(path);
    Form2->ListBox1->Items.Add(path);
    Form2->ListBox2->Items.Add("1");
    Form2->ListBox3->SetItemIndex(0);
    Form1->Image3Click();
}

// Makes the forms on the GStreamer device and plays long.mp3 from mediaDir. When the file is
// missing or does not open, says that the GStreamer `figures` are skipped and returns false.
inline bool PlayLongMp3(const QByteArray& mediaDir, const char* figures) {
    const QByteArray file = mediaDir + "/long.mp3";
    if (!QFile::exists(QString::fromLocal8Bit(file))) {
        std::printf("%s missing: GStreamer %s skipped (scripts/make-media)\n", file.data(),
                    figures);
        return false;
    }
    SetMediaDeviceFactory(nullptr);
    CreateForms();
    LoadRow(file);
    if (!Form1->MediaPlayer1.DeviceOpen()) {
        std::printf("%s did not open: GStreamer %s skipped\n", file.data(), figures);
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}
