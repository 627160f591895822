#include "platform/ReportReason.h"

#include "platform/TerminalText.h"

#include <cctype>
#include <cerrno>
#include <string>
#include <unistd.h>

namespace {

// Writes line on stderr, in one write where the system allows.
void WriteLine(const std::string& line) {
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t wrote = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break; // a closed or full stderr must not stop the player
        done += static_cast<size_t>(wrote);
    }
}

} // namespace

void ReportReason(std::string_view action, std::string_view path, std::string_view reason) {
    while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n'))
        reason.remove_suffix(1);
    std::string line = "yarvikmp: ";
    line += action;
    line += " \"";
    line += EscapeControls(path);
    line += "\": ";
    const size_t start = line.size();
    line += EscapeControls(reason);
    // Lower a sentence's capital, not a name's: "No such file" but "GStreamer".
    if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
        std::islower(static_cast<unsigned char>(reason[1])))
        line[start] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    line += '\n';
    WriteLine(line);
}

void ReportReason(std::string_view complaint) {
    WriteLine(ComplaintLine(complaint));
}

std::string ComplaintLine(std::string_view complaint) {
    std::string line = "yarvikmp: ";
    line += EscapeControls(complaint);
    line += '\n';
    return line;
}
