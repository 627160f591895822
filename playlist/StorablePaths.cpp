/*
 * Refuses a list of paths at the first one holding CR, LF or NUL, throwing inside
 * ReportingFileErrors so that the refusal is told like a file error.
 */
#include "playlist/StorablePaths.h"

#include "platform/Errors.h"
#include "platform/TerminalText.h"
#include "playlist/FileErrorReport.h"

#include <string>

namespace {

// Why path cannot be kept in a playlist file; empty when it can.
std::string UnstorableReason(const QByteArray& path) {
    if (path.contains('\n') || path.contains('\r'))
        return "Its name holds a line break, which a playlist file cannot keep";
    if (path.contains('\0'))
        return "Its name holds a NUL byte, which a playlist file cannot keep";
    return {};
}

} // namespace

void CheckStorablePaths(const QList<QByteArray>& paths) {
    ReportingFileErrors("cannot add to the playlist", [&paths] {
        for (const QByteArray& path : paths) {
            const std::string reason = UnstorableReason(path);
            if (reason.empty())
                continue;
            // toStdString keeps the full length, so text after a NUL still shows in the message;
            // the exception's second argument is this unescaped name.
            const std::string name = path.toStdString();
            const std::string text =
                "Cannot add \"" + EscapeControls(name) + "\" to the playlist. " + reason;
            throw EInOutError(text, name, reason);
        }
    });
}
