/*
 * Reads a playlist on a worker thread and hands the result over at most once: the first
 * TakePlaylistText call clears the shared pointer, even when it asks for another path and reads
 * that itself.
 */
#include "playlist/PlaylistPreload.h"

#include "playlist/PathParts.h"

#include <utility>

namespace {
// The preload that the main window's first showing may take from; none once it has.
PlaylistPreload* waitingPreload = nullptr;
} // namespace

PlaylistText ReadPlaylistText(const QByteArray& path) {
    PlaylistText text{ReadWholeFileLines(path), {}};
    text.Names.reserve(text.Text.Lines.size());
    for (const QByteArrayView line : text.Text.Lines)
        text.Names.push_back(FileNamePartOf(line));
    return text;
}

PlaylistPreload::PlaylistPreload(QByteArray path) : path_(std::move(path)) {
    if (path_.isEmpty())
        return;
    thread_ = std::jthread([this] {
        try {
            text_ = ReadPlaylistText(path_);
        } catch (...) {
            // An exception leaving the thread function would call std::terminate, so it is kept
            // for TakePlaylistText to rethrow.
            error_ = std::current_exception();
        }
    });
    waitingPreload = this;
}

PlaylistPreload::~PlaylistPreload() {
    if (waitingPreload == this)
        waitingPreload = nullptr;
}

PlaylistText TakePlaylistText(const QByteArray& path) {
    PlaylistPreload* preload = std::exchange(waitingPreload, nullptr);
    if (!preload || preload->path_ != path)
        return ReadPlaylistText(path);
    // Once joined, the thread's writes to text_ and error_ are visible here, so neither needs a
    // lock.
    preload->thread_.join();
    if (preload->error_)
        std::rethrow_exception(std::exchange(preload->error_, nullptr));
    return std::move(preload->text_);
}
