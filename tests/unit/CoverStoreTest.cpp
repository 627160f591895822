// The cover files for desktop widgets: an embedded picture copied into the cache folder once,
// under the hash of its bytes, with an extension chosen by its declared type alone, and refused
// when that type is no known picture format or the picture is empty or too large; and the cover
// files looked for beside a track.
#include "platform/media/CoverStore.h"
#include "tests/unit/ScratchFolder.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Stores small byte strings as covers in scratch folders and checks the returned path, the file's
// content and its permissions, then looks for cover files beside a track that need not exist. An
// empty path is the answer for both a refused picture and a search that finds nothing. This helper
// computes the expected file name independently of StoreCover, as the SHA-256 of the bytes in
// lower-case hex.
QByteArray Hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST(CoverStore, APictureIsNamedByItsHashAndTheExtensionOfItsDeclaredType) {
    ScratchFolder cache;
    // Neither of these two levels is made by the test, so StoreCover has to create both.
    const QByteArray folder = cache / "yarvikmp/covers";
    // These 15 bytes are no real picture, yet they are stored under each accepted type, which
    // shows that the content does not decide the extension.
    const QByteArray picture("\x89PNG not really", 15);
    const struct {
        const char* type;
        const char* extension; // null: refused
    } Cases[] = {
        {"image/jpeg", "jpg"},
        {"image/jpg", "jpg"},
        {"IMAGE/PNG", "png"},
        {"image/gif", "gif"},
        {"image/webp", "webp"},
        {"image/bmp", "bmp"},
        {"text/uri-list", nullptr},
        {"image/svg+xml", nullptr},
        {"", nullptr},
        {"image/../../x", nullptr},
        {"application/octet-stream", nullptr},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.type);
        const QByteArray path = StoreCover(folder, picture, c.type);
        if (!c.extension) {
            EXPECT_TRUE(path.isEmpty());
            continue;
        }
        // "image/jpeg" and "image/jpg" lead to the same path, so the second of them meets a file
        // that is already there.
        EXPECT_EQ(path, folder + '/' + Hash(picture) + '.' + c.extension);
        EXPECT_EQ(ScratchFolder::Read(path), picture);
    }
    struct stat info {};
    ASSERT_EQ(::stat(folder.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder + '/' + Hash(picture) + ".jpg").constData(), &info), 0);
    // The mask 0077 picks the group and other bits, so the owner's own bits are left open here.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the picture is the user's alone";
}

TEST(CoverStore, TheSamePictureIsWrittenOnceAndAnotherBesideIt) {
    ScratchFolder cache;
    const QByteArray first = StoreCover(cache.Path(), "first picture", "image/jpeg");
    struct stat before {};
    ASSERT_EQ(::stat(first.constData(), &before), 0);
    EXPECT_EQ(StoreCover(cache.Path(), "first picture", "image/jpeg"), first);
    struct stat after {};
    ASSERT_EQ(::stat(first.constData(), &after), 0);
    // Writing a new file and renaming it over the old one would give the same path and content but
    // another inode number.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file there is kept, not replaced";
    const QByteArray second = StoreCover(cache.Path(), "second picture", "image/jpeg");
    EXPECT_NE(second, first);
    EXPECT_EQ(ScratchFolder::Read(first), "first picture");
    EXPECT_EQ(ScratchFolder::Read(second), "second picture");
}

TEST(CoverStore, EmptyOversizedAndUnwritablePicturesGiveNoCover) {
    ScratchFolder cache;
    EXPECT_TRUE(StoreCover(cache.Path(), "", "image/jpeg").isEmpty());
    EXPECT_TRUE(
        StoreCover(cache.Path(), QByteArray(kCoverBytesLimit + 1, 'x'), "image/jpeg").isEmpty());
    // A regular file in the folder's place makes creating the folder fail whatever the user's
    // rights, so this holds even when the tests run as root.
    const QByteArray notAFolder = cache.Write("covers", "a file where the folder would be");
    EXPECT_TRUE(StoreCover(notAFolder, "picture", "image/jpeg").isEmpty());
    EXPECT_TRUE(StoreCover(notAFolder + "/below", "picture", "image/jpeg").isEmpty());
}

TEST(CoverStore, ACoverFileBesideTheTrackIsFoundByItsUsualNames) {
    const struct {
        std::vector<QByteArray> files;
        const char* found; // null: none
    } Cases[] = {
        {{"cover.jpg"}, "cover.jpg"},          {{"folder.jpg"}, "folder.jpg"},
        {{"Folder.jpg"}, "Folder.jpg"},        {{"folder.jpg", "cover.jpg"}, "cover.jpg"},
        {{"front.png", "album.jpg"}, nullptr}, {{}, nullptr},
    };
    for (const auto& c : Cases) {
        // A fresh folder for each case keeps an earlier case's cover.jpg from answering for a
        // later one.
        ScratchFolder album;
        for (const QByteArray& name : c.files)
            album.Write(name, "picture");
        SCOPED_TRACE(c.files.empty() ? "none" : c.files.front().constData());
        // song.mp3 is never written: only the folder part of the track's path matters. With both
        // names present cover.jpg wins, although folder.jpg was written first.
        EXPECT_EQ(CoverBeside(album / "song.mp3"), c.found ? album / c.found : QByteArray());
    }
    ScratchFolder album;
    ASSERT_EQ(::mkdir((album / "cover.jpg").constData(), 0700), 0);
    EXPECT_TRUE(CoverBeside(album / "song.mp3").isEmpty()) << "a folder named cover.jpg";
}

} // namespace
