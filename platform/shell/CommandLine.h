#pragma once
// The process's command line as bytes, and how the start-up load picks the file it names.
// Pure functions apart from ProcessArguments (reads /proc) and LastArgumentTarget's default
// existence test (asks the file system); safe on any thread.
#include <QByteArray>
#include <functional>
#include <vector>

// Splits a command line into its arguments. Bytes 1 to 32 separate arguments; a stretch in
// double quotes may hold them, and the quotes are dropped; an empty pair of double quotes at
// the start of an argument is skipped; a NUL byte ends the text. No quote byte can survive.
std::vector<QByteArray> SplitCommandLine(const QByteArray& commandLine);

// The process's arguments after the program's own name, byte for byte as the process got
// them (from /proc/self/cmdline; options that the toolkit takes for itself included). Taken
// directly rather than through a rebuilt command line, because the splitting rules cannot
// express an argument holding a double quote or an empty argument.
std::vector<QByteArray> ProcessArguments();

// True when path names an existing file that is not a directory.
bool IsExistingFile(const QByteArray& path);

// The file that the arguments name: A := the last argument; A whole when it names an existing
// file (a real path may hold commas), else the text after A's last comma (the registration's
// own ",path" form), A whole when it has no comma. Empty when there are no arguments.
QByteArray
LastArgumentTarget(const std::vector<QByteArray>& args,
                   const std::function<bool(const QByteArray&)>& exists = IsExistingFile);
