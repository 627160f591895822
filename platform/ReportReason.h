#pragma once
// One line on stderr that tells someone who started the player from a terminal why an action
// failed, while the message box keeps its own short text. For example
//   yarvikmp: cannot play "/x/song.mp3": it is a folder, not a file
// The line goes out in one write where the system allows, so lines from several threads do not
// mix; safe on any thread.
#include <string>
#include <string_view>

// Writes `yarvikmp: <action> "<path>": <reason>` and a line end. A reason that starts as a
// sentence ("Permission denied") starts in lower case ("permission denied"); a final full stop
// is left out. Path and reason are written byte for byte but for their control characters,
// which are escaped (TerminalText.h), so that the line stays one line and a crafted name sends
// the terminal nothing.
void ReportReason(std::string_view action, std::string_view path, std::string_view reason);

// Writes `yarvikmp: <complaint>` and a line end, for what concerns no one file; the complaint
// is written as given but for its control characters, escaped as a path's are (it may quote a
// display's or a platform's name). Every line that the player writes on stderr goes out through
// these two, or as a line made beforehand by ComplaintLine.
void ReportReason(std::string_view complaint);

// The line that ReportReason(complaint) writes, for a handler that may not allocate when it
// writes (a fault's), which makes it beforehand.
std::string ComplaintLine(std::string_view complaint);
