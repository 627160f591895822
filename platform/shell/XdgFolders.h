#pragma once
// The user's own base folders of the freedesktop base directory rules, as bytes: the
// variable when it holds an absolute path, else the default below the home folder.
// Read from the environment at each call; call from one thread.
#include <QByteArray>

// $XDG_DATA_HOME, by default $HOME/.local/share.
QByteArray XdgDataHome();
// $XDG_CONFIG_HOME, by default $HOME/.config.
QByteArray XdgConfigHome();
// $XDG_CACHE_HOME, by default $HOME/.cache.
QByteArray XdgCacheHome();
