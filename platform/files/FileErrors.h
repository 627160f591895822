#pragma once
// Builds the file errors that the readers and writers raise, with texts such as
// Cannot open file "/x/mix.ypl". Permission denied
// Pure functions; safe on any thread.
#include "platform/Errors.h"

#include <QByteArray>
#include <sys/types.h>

// The error for a failed action ("open", "read", "create") on path, with the reason of errno.
EInOutError FileError(const char* action, const QByteArray& path, int errorNumber);
// The same with a reason of the program's own, a sentence such as "It is a FIFO, not a file".
EInOutError FileError(const char* action, const QByteArray& path, const std::string& reason);

// Why a file of this mode (from stat) is no regular file, such as "It is a FIFO, not a file";
// empty for a regular file.
std::string NotAFileReason(mode_t mode);
