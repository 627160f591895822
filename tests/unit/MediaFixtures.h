// The media fixtures that scripts/make-media writes into the folder named by YARVIK_MEDIA_DIR,
// for the tests that play real files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

inline QByteArray MediaDir() {
    return qgetenv("YARVIK_MEDIA_DIR");
}

inline QByteArray Media(const char* name) {
    return MediaDir() + '/' + name;
}

// Skips the test when the fixtures are not there.
#define REQUIRE_MEDIA()                                                                            \
    if (MediaDir().isEmpty() || !QFile::exists(QString::fromLocal8Bit(MediaDir()) + "/tone.wav"))  \
    GTEST_SKIP() << "YARVIK_MEDIA_DIR does not hold the media fixtures (scripts/make-media)"
