#pragma once
// The exceptions that handlers raise. Each carries the text that the default error display
// shows; none is caught by the program except EMCIDeviceError around opening a track.
#include <stdexcept>
#include <string>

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

// A file could not be opened, created, read or written.
class EInOutError : public Exception {
  public:
    using Exception::Exception;
};
