/*
 * Builds the texts and icons that register the player with a Linux desktop, and edits the text of
 * a default-applications list. Results are returned as bytes and nothing is written here; the only
 * files read are the program's built-in resources. An executable's path goes through
 * DesktopExecArgument for an Exec line but through ShellQuote for the script, because the two
 * formats quote differently.
 */
#include "platform/shell/DesktopFiles.h"

#include <QFile>
#include <QList>
#include <algorithm>

namespace {
// Escapes a value for a desktop file's string type.
QByteArray StringValue(const QByteArray& text) {
    QByteArray value;
    // One pass over the input, so a backslash added for one character is not escaped again.
    for (const char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

// True when line sets key in a group.
bool SetsKey(const QByteArray& line, const QByteArray& key) {
    const qsizetype equals = line.indexOf('=');
    // Above 0 rather than -1, so a line without '=' and one with nothing before it both fail.
    // Blanks around the key are ignored: "a/b = x" sets "a/b".
    return equals > 0 && line.left(equals).trimmed() == key;
}
} // namespace

// Two layers are applied in order: the Exec line's quoting first, then the string escapes of
// StringValue, which a reader undoes first. The path /opt/a$b becomes "/opt/a\$b" and then
// "/opt/a\\$b", quotes included.
QByteArray DesktopExecArgument(const QByteArray& arg) {
    // An argument without reserved characters stands bare: launchers that split the Exec line
    // themselves (xdg-open outside a known desktop) do not strip quotes.
    static const QByteArray reserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool needsQuotes =
        std::any_of(arg.begin(), arg.end(), [](char c) { return reserved.contains(c); });
    if (!needsQuotes) {
        QByteArray bare = arg;
        return StringValue(bare.replace("%", "%%"));
    }
    QByteArray quoted = "\"";
    for (const char c : arg) {
        // These four keep a special meaning inside double quotes; the other reserved characters
        // are covered by the quotes alone.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // A literal '%' is doubled, else it would read as a field code.
    return StringValue(quoted.replace("%", "%%"));
}

// Nothing can be escaped inside single quotes, so a quote in the text closes them, adds \' and
// opens them again: it's becomes 'it'\''s'.
QByteArray ShellQuote(const QByteArray& arg) {
    QByteArray quoted = arg;
    return "'" + quoted.replace("'", "'\\''") + "'";
}

QByteArray WithoutAccessMark(const QByteArray& text) {
    QByteArray plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '&') {
            // A single '&' is dropped, also at the very end; of a pair the second is kept, so
            // "&Play && Go" gives "Play & Go".
            if (i + 1 >= text.size() || text.at(i + 1) != '&')
                continue;
            ++i;
        }
        plain += text.at(i);
    }
    return plain;
}

// Cuts the placeholder off a command such as /opt/p,"%1" to leave /opt/p; a command without that
// exact ending comes back whole.
QByteArray CommandExecutable(const QByteArray& command) {
    const QByteArray suffix = ",\"%1\"";
    return command.endsWith(suffix) ? command.chopped(suffix.size()) : command;
}

// The glob lands in an XML attribute. '&' has to be replaced first, or the '&' of "&lt;" would be
// escaped a second time.
QByteArray MimePackage(const QByteArray& glob) {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kPlaylistMimeType +
           "\">\n"
           "    <comment>YarvikMP playlist</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <generic-icon name=\"audio-x-generic\"/>\n"
           "    <glob pattern=\"" +
           QByteArray(glob).replace("&", "&amp;").replace("<", "&lt;").replace("\"", "&quot;") +
           "\" case-sensitive=\"true\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

QByteArray PackagedDesktopEntry() {
    QFile file(":/packaging/yarvikmp.desktop");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PlayerDesktopEntry(const QByteArray& executable) {
    static const QByteArray packagedExec = "Exec=yarvikmp";
    QList<QByteArray> lines = PackagedDesktopEntry().split('\n');
    for (QByteArray& line : lines) {
        // The blank in the second test keeps a longer program name from matching. What follows the
        // name is carried over: "Exec=yarvikmp %f" with /opt/my player becomes Exec="/opt/my
        // player" %f.
        if (line == packagedExec || line.startsWith(packagedExec + ' '))
            line = "Exec=" + DesktopExecArgument(executable) + line.mid(packagedExec.size());
    }
    return lines.join('\n');
}

std::vector<std::pair<QByteArray, QByteArray>> ProgramIconFiles() {
    static const std::pair<const char*, const char*> pictures[] = {{"16x16", "icon_16.png"},
                                                                   {"32x32", "icon_32.png"},
                                                                   {"48x48", "icon_48.png"},
                                                                   {"128x128", "icon.png"}};
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (const auto& [size, picture] : pictures) {
        QFile file(QString(":/resources/") + picture);
        // A picture that cannot be opened is left out, so the list may be shorter than the table.
        if (file.open(QIODevice::ReadOnly))
            files.emplace_back(QByteArray(size) + "/apps/yarvikmp.png", file.readAll());
    }
    return files;
}

QByteArray ServiceMenu(const QByteArray& executable, const QByteArray& actionText,
                       bool serviceTypes) {
    // The access mark is removed before the name is escaped, and %f is added after
    // DesktopExecArgument, which would otherwise double its percent sign.
    return QByteArray("[Desktop Entry]\n"
                      "Type=Service\n") +
           (serviceTypes ? "ServiceTypes=KonqPopupMenu/Plugin\n"
                         : "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n") +
           "MimeType=all/allfiles;\n"
           "Actions=yarvikmpPlay;\n"
           "\n"
           "[Desktop Action yarvikmpPlay]\n"
           "Name=" +
           StringValue(WithoutAccessMark(actionText)) +
           "\n"
           "Icon=multimedia-player\n"
           "Exec=" +
           DesktopExecArgument(executable) + " %f\n";
}

QByteArray FileManagerScript(const QByteArray& executable) {
    // ShellQuote makes the shell take the executable's path literally, blanks and '$' included.
    // The '&' after each start lets the loop go on without waiting for that player to end.
    return "#!/bin/sh\n"
           "# Plays each file selected in GNOME Files in its own YarvikMP, by its full path.\n"
           "for f in \"$@\"; do\n"
           "  case $f in /*) ;; *) f=$PWD/$f ;; esac\n"
           "  " +
           ShellQuote(executable) +
           " \"$f\" &\n"
           "done\n";
}

QByteArray WithDefaultApplication(const QByteArray& mimeApps, const QByteArray& mimeType,
                                  const QByteArray& desktopId) {
    const QByteArray entry = mimeType + '=' + desktopId;
    QList<QByteArray> lines = mimeApps.split('\n');
    // split leaves an empty last item for empty text or after a final newline. It is removed
    // because each return adds a newline of its own; otherwise every edit would lengthen the text
    // by a blank line.
    if (mimeApps.isEmpty() || mimeApps.endsWith('\n'))
        lines.removeLast();
    qsizetype group = -1;
    for (qsizetype i = 0; i < lines.size() && group < 0; ++i) {
        if (lines[i].trimmed() == "[Default Applications]")
            group = i;
    }
    if (group < 0) {
        // A blank line sets the new group off from what precedes it, unless the text is empty or
        // already ends in one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append("[Default Applications]");
        lines.append(entry);
        return lines.join('\n') + '\n';
    }
    // The first line of the group that sets mimeType is replaced and any later one dropped;
    // without one, the entry goes after the group's last key.
    qsizetype insertAt = group + 1;
    bool replaced = false;
    for (qsizetype i = group + 1; i < lines.size();) {
        const QByteArray line = lines[i].trimmed();
        // The next group's header ends the search, so the same key in a later group stays
        // untouched.
        if (line.startsWith('['))
            break;
        if (SetsKey(line, mimeType)) {
            if (replaced) {
                lines.removeAt(i);
                // The following line has moved into position i, so i must not advance.
                continue;
            }
            lines[i] = entry;
            replaced = true;
        }
        // Blank lines and comments do not move the insertion point, so a new entry lands ahead of
        // the gap before the next group. With the header at 0, a key at 1 and a blank line at 2,
        // it goes in at 2.
        if (!line.isEmpty() && !line.startsWith('#'))
            insertAt = i + 1;
        ++i;
    }
    if (!replaced)
        lines.insert(insertAt, entry);
    return lines.join('\n') + '\n';
}
