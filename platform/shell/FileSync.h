#pragma once
// Writing generated files only when they change. One thread.
#include <QByteArray>
#include <sys/types.h>

// Replaces path with content (AtomicReplace, folders created) unless it already holds exactly
// that content and, for an executable mode, is executable. True when the file was written.
// Throws EInOutError when it cannot be written.
bool WriteIfChanged(const QByteArray& path, const QByteArray& content, mode_t mode = 0666);
