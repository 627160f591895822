#pragma once
// The shell registration made at every start: the playlist type ".ypl" (type "yplfile", its
// icon and open command) and the verb "&Play file in YarvikMP" on all files, each command
// being the executable path followed by ,"%1". Raises ERegistryException on the first step
// that fails; nothing catches it here. Runs once per process: begun on a thread of its own at
// the start of the process, its outcome taken as the main window is created (CreateForms).
#include "platform/shell/RegistryRoot.h"

#include <QByteArray>
#include <exception>
#include <thread>

// Writes the registration for executablePath into root, in two passes. Writes nothing when
// executablePath is empty (the system could not tell the executable's path).
void RegisterFileTypes(IRegistryRoot& root, const QByteArray& executablePath);

// Writes the registration for the running executable into the user's desktop folders.
void RegisterFileTypes();

// Runs RegisterFileTypes() on a thread of its own, so that its file writes and the MIME
// database update overlap the start of the application and of the main window. Made and
// destroyed on the UI thread, one at a time; the destructor waits for the thread.
class FileTypeRegistration {
  public:
    FileTypeRegistration();
    ~FileTypeRegistration();
    FileTypeRegistration(const FileTypeRegistration&) = delete;
    FileTypeRegistration& operator=(const FileTypeRegistration&) = delete;

  private:
    friend void FinishFileTypeRegistration();
    std::exception_ptr error_;
    std::jthread thread_;
};

// The outcome of the registration, for the main window's creation: waits for the one that a
// FileTypeRegistration began and rethrows its error, once; when none was begun or its outcome
// was taken, runs RegisterFileTypes() here. UI thread only.
void FinishFileTypeRegistration();
