#pragma once
// Writing generated files only when they change, and creating their folders. One thread.
#include <QByteArray>
#include <sys/types.h>

// Creates folder and every missing folder above it (mode 0700). Throws EInOutError
// "Cannot create file "<folder>". <reason>" when one cannot be made or is no folder.
void MakeFolders(const QByteArray& folder);

// Replaces path with content (AtomicReplace, folders created) unless it already holds exactly
// that content and, for an executable mode, is executable. True when the file was written.
// Throws EInOutError when it cannot be written.
bool WriteIfChanged(const QByteArray& path, const QByteArray& content, mode_t mode = 0666);
