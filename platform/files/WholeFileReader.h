#pragma once
// The whole-file reader: takes a text file apart into lines in one go.
// Line rules: CR LF, a CR alone or an LF alone each end one line; the text ends at the end of
// the file or at the first NUL byte; a last line without a line end is read as a line, a line
// end at the very end gives no extra empty line; empty lines are kept and nothing is trimmed.
// Bytes are taken as they are (no decoding). Errors are EInOutError with a text that names the
// file and the system's reason. Plain functions without shared state: safe on any thread.
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// A file's bytes as read and its lines, each line a view into Bytes (no copy per line). The
// views stay valid while Bytes, or a copy of it, is kept unchanged.
struct TextLines {
    QByteArray Bytes;
    std::vector<QByteArrayView> Lines;
};

// Reads every byte of the file at path. Throws EInOutError when the file is missing, a
// directory, unreadable, larger than kMostReadBytes (FileHandle.h), or when reading fails
// partway.
QByteArray ReadWholeFile(const QByteArray& path);

// Splits bytes that were read from a file into lines by the rules above, as views into bytes.
std::vector<QByteArrayView> SplitWholeFileText(QByteArrayView bytes);

// Reads the file at path and splits it into lines; used by the start-up load.
TextLines ReadWholeFileLines(const QByteArray& path);
