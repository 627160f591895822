#include "platform/shell/CommandLine.h"

#include "platform/Errors.h"
#include "platform/files/WholeFileReader.h"

#include <sys/stat.h>

namespace {
bool IsBlank(char c) {
    return c >= 1 && c <= 32;
}
} // namespace

std::vector<QByteArray> SplitCommandLine(const QByteArray& commandLine) {
    const qsizetype nul = commandLine.indexOf('\0');
    const qsizetype end = nul < 0 ? commandLine.size() : nul;
    const char* text = commandLine.constData();
    std::vector<QByteArray> args;
    qsizetype i = 0;
    for (;;) {
        while (i < end && IsBlank(text[i]))
            ++i;
        if (i + 1 < end && text[i] == '"' && text[i + 1] == '"') {
            i += 2;
            continue;
        }
        if (i >= end)
            return args;
        QByteArray arg;
        while (i < end && !IsBlank(text[i])) {
            if (text[i] != '"') {
                arg += text[i++];
                continue;
            }
            const qsizetype close = commandLine.indexOf('"', i + 1);
            const qsizetype stop = close < 0 || close > end ? end : close;
            arg.append(text + i + 1, stop - i - 1);
            i = stop < end ? stop + 1 : end;
        }
        args.push_back(arg);
    }
}

std::vector<QByteArray> ProcessArguments() {
    // Every argument is followed by a NUL byte; the first is the program's own name.
    QByteArray all;
    try {
        all = ReadWholeFile("/proc/self/cmdline");
    } catch (const EInOutError&) {
        return {};
    }
    std::vector<QByteArray> args;
    qsizetype start = all.indexOf('\0') + 1;
    while (start > 0 && start < all.size()) {
        qsizetype stop = all.indexOf('\0', start);
        if (stop < 0)
            stop = all.size();
        args.push_back(all.mid(start, stop - start));
        start = stop + 1;
    }
    return args;
}

bool IsExistingFile(const QByteArray& path) {
    struct stat info {};
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

QByteArray LastArgumentTarget(const std::vector<QByteArray>& args,
                              const std::function<bool(const QByteArray&)>& exists) {
    if (args.empty())
        return QByteArray();
    const QByteArray& last = args.back();
    if (exists(last))
        return last;
    return last.mid(last.lastIndexOf(',') + 1);
}
