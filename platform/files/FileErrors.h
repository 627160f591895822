#pragma once
// Builds the texts of the file errors that the readers and writers raise, such as
// Cannot open file "/x/mix.ypl". Permission denied
// Pure functions; safe on any thread.
#include "platform/Errors.h"
#include <QByteArray>

// The error for a failed action ("open", "read", "create") on path, with the reason of errno.
EInOutError FileError(const char* action, const QByteArray& path, int errorNumber);
