#pragma once
// The shell registration made at every start: the playlist type ".ypl" (type "yplfile", its
// icon and open command) and the verb "&Play file in YarvikMP" on all files, each command
// being the executable path followed by ,"%1". Raises ERegistryException on the first step
// that fails; nothing catches it here. Runs once per process: begun on a thread of its own at
// the start of the process, its outcome taken as the main window is created (CreateForms).
#include "platform/shell/RegistryRoot.h"

#include <QByteArray>

// Writes the registration for executablePath into root, in two passes. Writes nothing when
// executablePath is empty (the system could not tell the executable's path).
void RegisterFileTypes(IRegistryRoot& root, const QByteArray& executablePath);

// Writes the registration for the running executable into the user's desktop folders.
void RegisterFileTypes();

// Begins RegisterFileTypes() on a thread of its own, so that its file writes and the MIME
// database update overlap the start of the application and of the main window.
void StartFileTypeRegistration();

// The outcome of the registration, for the main window's creation: waits for the one that
// StartFileTypeRegistration began and rethrows its error, or, when none was begun, runs
// RegisterFileTypes() here. UI thread only.
void FinishFileTypeRegistration();
