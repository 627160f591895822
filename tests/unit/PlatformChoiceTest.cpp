/*
 * Feeds ChoosePlatform a table of requested platform names, each with or without a Wayland
 * session, and checks the kind it picks, the platform text it returns and whether it asked which
 * platforms are installed. That list comes from a callback which records its own call, so each row
 * also tells a decision made from the name alone from one that needed the lookup.
 */
#include "platform/forms/PlatformChoice.h"

#include <gtest/gtest.h>

TEST(PlatformChoice, WaylandGivesWayToXcbAndUnknownNamesAreLookedUp) {
    using Kind = PlatformChoice::Kind;
    struct Case {
        const char* named;
        bool waylandSession;
        Kind kind;
        const char* platform; // what QT_QPA_PLATFORM becomes, or the installed list
        bool looksUp;         // whether the installed platforms were asked for
    };
    // In "wayland;xcb:nograb" the Wayland entry goes and the rest stays with its option, while
    // "offscreen;wayland" becomes plain "xcb".
    const Case cases[] = {
        {"", false, Kind::X11, "", false},
        {"", true, Kind::X11, "xcb", false},
        {" ; ", true, Kind::X11, "xcb", false},
        {"xcb", true, Kind::X11, "", false},
        {"xcb:nograb", false, Kind::X11, "", false},
        {"XCB", false, Kind::X11, "", false},
        {"wayland", true, Kind::X11, "xcb", false},
        {"wayland", false, Kind::X11, "xcb", false},
        {"wayland-egl", true, Kind::X11, "xcb", false},
        {"Wayland", true, Kind::X11, "xcb", false},
        {"wayland:nocsd", true, Kind::X11, "xcb", false},
        {"wayland;xcb", true, Kind::X11, "xcb", false},
        {"wayland;xcb:nograb", true, Kind::X11, "xcb:nograb", false},
        {"offscreen;wayland", true, Kind::X11, "xcb", false},
        {"offscreen", true, Kind::Named, "", false},
        {"minimal", false, Kind::Named, "", false},
        {"offscreen;xcb", false, Kind::Named, "", false},
        {"eglfs", false, Kind::Named, "", true},
        {"xcbb", true, Kind::NotInstalled, "eglfs, minimal, offscreen, xcb", true},
        {"xcbb;vnc", false, Kind::NotInstalled, "eglfs, minimal, offscreen, xcb", true},
        {"xcbb;xcb", false, Kind::X11, "", true},
        {"vnc;eglfs:size=640x480", false, Kind::Named, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        bool lookedUp = false;
        // The flag is captured by reference and starts false for each case, so a lookup in one row
        // can't count for the next.
        const PlatformChoice choice = ChoosePlatform(c.named, c.waylandSession, [&lookedUp] {
            lookedUp = true;
            return QByteArrayList{"eglfs", "minimal", "offscreen", "xcb"};
        });
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.platform, QByteArray(c.platform));
        EXPECT_EQ(lookedUp, c.looksUp);
    }
}
