#pragma once
// The process's arguments as bytes, and how the start-up load picks the file they name.
// KeepProcessArguments and ProcessArguments belong to the UI thread; the rest are pure apart
// from LastArgumentTarget's default existence test (asks the file system) and safe anywhere.
#include <QByteArray>
#include <functional>
#include <vector>

// The arguments after the program's own name, byte for byte as main() received them in argv.
std::vector<QByteArray> ArgumentsOf(int argc, const char* const* argv);

// Keeps ArgumentsOf(argc, argv) as the process's arguments. Called first thing in main(),
// before the toolkit takes the options it knows out of argv, so that every argument the
// process got is kept, whatever it holds (quotes, blanks, nothing at all).
void KeepProcessArguments(int argc, const char* const* argv);
// The arguments that KeepProcessArguments kept; none before it ran.
const std::vector<QByteArray>& ProcessArguments();

// True when path names an existing file that is not a directory.
bool IsExistingFile(const QByteArray& path);

// The file that the arguments name: A := the last argument; A whole when it names an existing
// file (a real path may hold commas), else the text after A's last comma (the registration's
// own ",path" form), A whole when it has no comma. Empty when there are no arguments.
QByteArray
LastArgumentTarget(const std::vector<QByteArray>& args,
                   const std::function<bool(const QByteArray&)>& exists = IsExistingFile);
