#pragma once
// The exceptions that handlers raise. Each carries the text that the default error display
// shows; a handler's exception ends in Dispatch (platform/forms), which shows it. Below the
// handlers they are caught in these places only, each for an outcome that its caller expects:
// - EMCIDeviceError around opening a track (LoadTrack): the reason on stderr and the "Error"
//   box; an open made ahead (GstMediaDevice::BeginOpen) drops its failure, which the Open of the
//   same file meets again.
// - EInOutError is told on stderr by the playlist commands and passed on (ReportingFileErrors,
//   Load playlist). Where a file step may fail it becomes an outcome: a registry value that
//   cannot be written is the registry's false (DesktopRegistryRoot); a cover that cannot be
//   cached shows none (StoreCover); a file that cannot be read is rewritten as if it had changed
//   (WriteIfChanged); a desktop entry that cannot be read is left out of the type index
//   (MimeInfoCache); a playlist folder that cannot be made is left for the write into it to fail
//   with its own error (AutoPlaylistFolder).
// - Any exception on a preload thread is kept and raised again on the UI thread when the preload
//   is taken (PlaylistPreload).
// Catching one anywhere else is an error.
#include <stdexcept>
#include <string>
#include <utility>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// The media device failed; the text is the device's own.
class EMCIDeviceError : public Exception {
  public:
    using Exception::Exception;
};

// A registry key could not be created or a value could not be written.
class ERegistryException : public Exception {
  public:
    using Exception::Exception;
};

// A file could not be opened, created, read or written. Besides the text for the box, it keeps
// the file's path and the reason on their own, for the line on stderr.
class EInOutError : public Exception {
  public:
    EInOutError(const std::string& message, std::string path, std::string reason)
        : Exception(message), path_(std::move(path)), reason_(std::move(reason)) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};
