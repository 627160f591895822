#pragma once
// The exceptions that handlers raise. Each carries the text that the default error display
// shows; none is caught by the program except EMCIDeviceError around opening a track.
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
