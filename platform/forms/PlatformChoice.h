#pragma once
// Which Qt platform the player starts on, from what QT_QPA_PLATFORM names: a list of platforms
// split by ";", each name perhaps followed by ":" and its options, tried in turn by the toolkit.
#include <QByteArray>
#include <QByteArrayList>
#include <functional>

struct PlatformChoice {
    enum class Kind {
        X11,          // xcb: the X display is opened first
        Named,        // another installed platform that the user named: used as it is
        NotInstalled, // no platform named is installed: the toolkit would abort
    };
    Kind kind;
    // X11: the value QT_QPA_PLATFORM takes before the application object is made, empty to leave
    // it as it is. NotInstalled: the installed platforms, split by ", ", for the line that says so.
    QByteArray platform;
};

// The windows place themselves, which only X11 allows, so a Wayland platform named (the user's
// setting for every Qt program) gives way to xcb, as does no choice on a Wayland session. The
// names every start sees (none, xcb, offscreen, minimal, wayland) are decided from the text alone;
// only another name asks `installed` for the installed platforms' names, in lower case.
PlatformChoice ChoosePlatform(const QByteArray& named, bool waylandSession,
                              const std::function<QByteArrayList()>& installed);
