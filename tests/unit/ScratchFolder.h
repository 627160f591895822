#pragma once
// A fresh folder below /tmp for one test, removed with everything in it when the test ends,
// with small helpers to put files into it and read them back byte for byte.
#include <QByteArray>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScratchFolder {
  public:
    ScratchFolder() {
        char pattern[] = "/tmp/yarvik-test-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_.constData(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_.constData(), ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path, without a trailing '/'.
    const QByteArray& Path() const { return path_; }
    // The path of name inside the folder.
    QByteArray operator/(const QByteArray& name) const { return path_ + '/' + name; }

    // Writes content to name inside the folder and returns its path.
    QByteArray Write(const QByteArray& name, const QByteArray& content) const {
        const QByteArray file = *this / name;
        std::ofstream(file.constData(), std::ios::binary)
            .write(content.constData(), static_cast<std::streamsize>(content.size()));
        return file;
    }

    // The bytes of the file at path; empty when it cannot be read.
    static QByteArray Read(const QByteArray& path) {
        std::ifstream in(path.constData(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

  private:
    QByteArray path_;
};
