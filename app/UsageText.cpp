/*
 * Decides from the last argument alone whether the program prints a text and ends, or starts as
 * usual. The existence test comes in as a function and the folders as plain values, so the answer
 * depends only on what the caller passes.
 */
#include "app/UsageText.h"

namespace {

// Both folders go into the text as given, except that an empty program folder reads "(unknown)"
// and a slash is added to dataHome only when it lacks one: /data and /data/ both print
// /data/yarvikmp/.
QByteArray Usage(const QByteArray& executableFolder, const QByteArray& dataHome) {
    const QByteArray folder =
        executableFolder.isEmpty() ? QByteArray("(unknown)") : executableFolder;
    return "Usage: yarvikmp [FILE]\n"
           "       yarvikmp --help | -h | --version\n"
           "\n"
           "A skinned media player. With a FILE ending in .ypl, that playlist is loaded; any\n"
           "other FILE becomes a one-track playlist and plays. Only the last argument counts,\n"
           "and of it the text after its last comma unless it names an existing file. Without\n"
           "arguments the player loads PlayList.ypl, which it writes when it is closed.\n"
           "\n"
           "Keys (main, video and mini windows; the playlist window takes the letters):\n"
           "  X  Play          Z  Previous      C  Pause (again: resume)\n"
           "  V  Stop          B  Next          S  Open tracks\n"
           "  E  Random        R  Repeat        M  Video window on or off\n"
           "  O  Show the playlist window        P  Hide the playlist window\n"
           "  Right, Left        five seconds on or back\n"
           "  Keypad +, Keypad - volume up or down\n"
           "Playlist window:  Delete  delete track    L  load playlist\n"
           "                  K       save playlist   D  clear playlist\n"
           "Video window:     Enter   zoom            Esc  hide\n"
           "Mini window:      Enter   back to the full windows\n"
           "\n"
           "PlayList.ypl is kept beside the program, in " +
           folder +
           ", when that folder is\n"
           "the user's own, can be written and is no system folder (under /usr, /opt, /bin,\n"
           "/sbin or /lib); else in " +
           dataHome + (dataHome.endsWith('/') ? "" : "/") +
           "yarvikmp/.\n"
           "\n"
           "While it runs, the player can be controlled over D-Bus as the MPRIS2 media player\n"
           "org.mpris.MediaPlayer2.yarvikmp (media keys, sound menus, playerctl).\n";
}

} // namespace

std::optional<QByteArray> TerminalAnswer(const std::vector<QByteArray>& args,
                                         const QByteArray& executableFolder,
                                         const QByteArray& dataHome,
                                         const std::function<bool(const QByteArray&)>& exists) {
    // back() on an empty vector is undefined, so this test must stay first.
    if (args.empty())
        return std::nullopt;
    const QByteArray& last = args.back();
    const bool help = last == "--help" || last == "-h";
    // The file test runs only for a recognised request. The arguments --help song.mp3 start the
    // player, since the last one is no request, and --version does too when a file has that name.
    if ((!help && last != "--version") || exists(last))
        return std::nullopt;
    if (help)
        return Usage(executableFolder, dataHome);
    // The literals join at compile time, so YARVIK_VERSION has to be a string literal.
    return QByteArray("yarvikmp " YARVIK_VERSION "\n");
}
