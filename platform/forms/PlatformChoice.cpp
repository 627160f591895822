/*
 * Picks the platform by going through the named entries in stages: nothing named, Wayland anywhere
 * in the list, a well-known first name, and last a search among the installed platforms. Names are
 * compared without options or case.
 */
#include "platform/forms/PlatformChoice.h"

#include <algorithm>

namespace {

QByteArray NameOf(const QByteArray& entry) {
    // " XCB:opt" gives "xcb".
    const qsizetype options = entry.indexOf(':');
    return (options < 0 ? entry : entry.first(options)).trimmed().toLower();
}

bool IsWayland(const QByteArray& name) {
    return name == "wayland" || name.startsWith("wayland-");
}

} // namespace

PlatformChoice ChoosePlatform(const QByteArray& named, bool waylandSession,
                              const std::function<QByteArrayList()>& installed) {
    QByteArrayList entries;
    // Blank entries, as in "xcb;;", are skipped; the others keep their options.
    for (const QByteArray& entry : named.split(';'))
        if (!NameOf(entry).isEmpty())
            entries.append(entry.trimmed());
    if (entries.isEmpty())
        return {PlatformChoice::Kind::X11, waylandSession ? "xcb" : ""};
    if (std::any_of(entries.begin(), entries.end(),
                    [](const QByteArray& entry) { return IsWayland(NameOf(entry)); })) {
        // An xcb entry that the user gave keeps its options: "wayland;xcb:opt" yields "xcb:opt",
        // while "wayland" alone yields "xcb".
        const auto xcb = std::find_if(entries.begin(), entries.end(), [](const QByteArray& entry) {
            return NameOf(entry) == "xcb";
        });
        return {PlatformChoice::Kind::X11, xcb == entries.end() ? QByteArray("xcb") : *xcb};
    }
    const QByteArray first = NameOf(entries.first());
    if (first == "xcb")
        return {PlatformChoice::Kind::X11, {}};
    if (first == "offscreen" || first == "minimal")
        return {PlatformChoice::Kind::Named, {}};
    const QByteArrayList there = installed();
    // List order decides, so the first installed name wins even if xcb comes later.
    for (const QByteArray& entry : entries) {
        const QByteArray name = NameOf(entry);
        if (there.contains(name))
            return {name == "xcb" ? PlatformChoice::Kind::X11 : PlatformChoice::Kind::Named, {}};
    }
    return {PlatformChoice::Kind::NotInstalled, there.join(", ")};
}
