#pragma once
// What the tags of an open stream tell about its track. Texts are bounded in length and number
// (see GstTags.h); a field that no tag gave stays empty.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TMediaTags {
    QString title;
    QStringList artists;
    QString album;
    QStringList albumArtists;
    int trackNumber = 0;  // 0 when unknown
    QByteArray coverPath; // the embedded picture, copied to the user's cache; empty when none

    bool operator==(const TMediaTags&) const = default;
};
