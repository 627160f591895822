#pragma once
// The Qt platforms installed where the toolkit looks for them (QT_QPA_PLATFORM_PLUGIN_PATH, the
// plug-in folders and the executable's folder), without loading any.
#include <QByteArrayList>

// The platforms' names in lower case, sorted, each once. Reads every platform plug-in's
// metadata, so it is for the rare start on a platform name that the program does not know.
QByteArrayList InstalledPlatforms();
