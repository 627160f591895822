/*
 * Turns argv into byte arrays, keeps one such list for the process and picks the start-up file
 * from a list's last entry.
 */
#include "platform/shell/CommandLine.h"

#include <sys/stat.h>

namespace {
std::vector<QByteArray> processArguments;
} // namespace

std::vector<QByteArray> ArgumentsOf(int argc, const char* const* argv) {
    std::vector<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

void KeepProcessArguments(int argc, const char* const* argv) {
    processArguments = ArgumentsOf(argc, argv);
}

const std::vector<QByteArray>& ProcessArguments() {
    return processArguments;
}

bool IsExistingFile(const QByteArray& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a file counts and a dangling one does not.
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

QByteArray LastArgumentTarget(const std::vector<QByteArray>& args,
                              const std::function<bool(const QByteArray&)>& exists) {
    if (args.empty())
        return QByteArray();
    const QByteArray& last = args.back();
    if (exists(last))
        return last;
    // With no comma lastIndexOf gives -1, so mid(0) keeps the whole argument; ",/a/b" gives
    // "/a/b".
    return last.mid(last.lastIndexOf(',') + 1);
}
