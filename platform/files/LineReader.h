#pragma once
// The line reader: reads a text file one line at a time through a buffer.
// Line rules: LF or CR LF end a line and every CR that is not followed by LF is dropped from
// the line; the text ends at the end of the file or at the first Ctrl-Z byte (26); a last line
// without a line end is read as a line, a line end at the very end gives no extra empty line;
// a line ends its text at its first NUL byte (the rest of that line is dropped, the next line
// is read as usual). Other bytes are taken as they are. A failing read, or one past
// kMostReadBytes, throws EInOutError from Eof or ReadLine, so the lines that the caller already
// took stay with it. One reader belongs to one thread.
#include "platform/files/FileHandle.h"

#include <QByteArray>

class LineReader {
  public:
    // Opens path for reading. Throws EInOutError when it is missing, unreadable, a directory or
    // larger than kMostReadBytes.
    explicit LineReader(const QByteArray& path);
    // Takes over a descriptor opened for reading at its current position (closed by the
    // reader); name stands for it in error texts.
    LineReader(FileHandle file, const QByteArray& name);

    // True when the text has no more lines. May read ahead, so it may throw EInOutError.
    bool Eof();
    // Reads the next line without its line end; empty at the end of the text.
    QByteArray ReadLine();

  private:
    bool Fill();

    FileHandle file_;
    QByteArray name_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
    qint64 read_ = 0; // bytes read from the file so far
    bool endOfText_ = false;
};
