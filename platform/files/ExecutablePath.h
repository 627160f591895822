#pragma once
// The full path of the running executable as the system reports it, as bytes. Used for the
// automatic playlist beside the executable and for the shell registration. Safe on any thread.
#include <QByteArray>

// The executable's full path (the target of /proc/self/exe); empty when it cannot be read.
QByteArray ExecutablePath();

// The executable's folder: its path up to and including the last '/'.
QByteArray ExecutableFolder();
