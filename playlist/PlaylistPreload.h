#pragma once
// The start-up load's playlist, read ahead. Made at the start of the process when the start-up
// load will read a playlist (PlayList.ypl, or a ".ypl" file named on the command line), it reads
// the file, takes it apart into lines and finds each line's file-name part on a thread of its
// own while the windows are made. The main window's first showing then takes the rows from it
// (waiting for the thread when it has not ended) instead of reading the file itself; a file
// error met on the thread is raised there, as if the showing had met it. Made, taken from and
// destroyed on the UI thread; the destructor waits for the thread.
#include "platform/files/WholeFileReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <exception>
#include <thread>
#include <vector>

// A playlist file's lines and the file-name part of each, all views into Text.Bytes.
struct PlaylistText {
    TextLines Text;
    std::vector<QByteArrayView> Names;
};

// Reads the playlist at path with the whole-file reader and finds the lines' file-name parts.
// Throws EInOutError as the reader does. Safe on any thread.
PlaylistText ReadPlaylistText(const QByteArray& path);

class PlaylistPreload {
  public:
    // Starts reading path on a thread; an empty path reads nothing.
    explicit PlaylistPreload(QByteArray path);
    ~PlaylistPreload();
    PlaylistPreload(const PlaylistPreload&) = delete;
    PlaylistPreload& operator=(const PlaylistPreload&) = delete;

  private:
    friend PlaylistText TakePlaylistText(const QByteArray& path);
    QByteArray path_;
    PlaylistText text_;
    std::exception_ptr error_;
    std::jthread thread_;
};

// The playlist at path: what the preload read when it read that path and has not given it yet,
// else read now with ReadPlaylistText. Throws EInOutError when the file cannot be read.
PlaylistText TakePlaylistText(const QByteArray& path);
