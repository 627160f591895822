#pragma once
// What the MPRIS2 service shows of the player and asks of it. The program implements this
// over its own windows; the service calls it on the UI thread only, the commands from inside
// the platform dispatcher, so an error they raise goes to the default error display.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

enum class TMprisStatus { Stopped, Paused, Playing };

// What the loaded track's tags tell, besides its title, and the file of its cover picture.
struct TMprisTrackTags {
    QStringList artists;
    QString album;
    QStringList albumArtists;
    int trackNumber = 0; // 0 when unknown
    QString artUrl;      // file:// URL of the cover picture; empty when there is none

    bool operator==(const TMprisTrackTags&) const = default;
};

// The player's state as MPRIS2 shows it; the service compares two of these to tell which
// properties changed.
struct TMprisState {
    TMprisStatus status = TMprisStatus::Stopped;
    bool repeat = false;
    bool random = false;
    double volume = 0; // 0 .. 1
    bool hasTrack = false;
    QString url;          // file:// URL of the loaded track
    QString title;        // its title tag, else the file-name part
    int64_t lengthUs = 0; // 0 when unknown
    TMprisTrackTags tags;
    bool canGoNext = false; // Next would move on a row
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;

    bool operator==(const TMprisState&) const = default;
};

class IMprisPlayer {
  public:
    virtual ~IMprisPlayer() = default;

    virtual TMprisState State() const = 0;
    // The position of the loaded track in microseconds; 0 with nothing open.
    virtual int64_t PositionUs() const = 0;
    virtual QStringList MimeTypes() const = 0;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void PlayPause() = 0;
    virtual void Stop() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    // Moves the loaded track to targetUs (0 .. its length).
    virtual void SeekTo(int64_t targetUs) = 0;
    // Appends the local file to the playlist and plays it.
    virtual void OpenFile(const QByteArray& path) = 0;
    virtual void SetRepeat(bool on) = 0;
    virtual void SetRandom(bool on) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void Raise() = 0;
    virtual void Quit() = 0;
};
