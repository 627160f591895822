#pragma once
// The two requests that the player answers on the terminal instead of starting: --help (or -h)
// and --version, each only as the last argument and only while no file of that name exists in
// the current folder (then it is a file to play, as any other argument). Pure functions apart
// from the default existence test; any thread.
#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

// The text to print for the arguments (after the program's name), or nullopt when the player
// is to start as usual. executableFolder and dataHome name the places of PlayList.ypl.
std::optional<QByteArray> TerminalAnswer(const std::vector<QByteArray>& args,
                                         const QByteArray& executableFolder,
                                         const QByteArray& dataHome,
                                         const std::function<bool(const QByteArray&)>& exists);
