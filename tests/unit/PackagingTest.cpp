// The Debian package ships the files that the player also writes under the user's data home at
// start. They must agree: the package's desktop entry carries the ID of the user's entry, so the
// user's one takes its place and the menu lists the player once, and the package's MIME type is
// the one that the user's registration declares.
#include "ByteStrings.h"
#include "platform/files/WholeFileReader.h"
#include "platform/shell/DesktopFiles.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {
QByteArray PackagingFile(const QByteArray& name) {
    return ReadWholeFile(QByteArray(YARVIK_SOURCE_DIR) + "/packaging/" + name);
}
} // namespace

TEST(Packaging, MimeTypeIsTheOneThePlayerRegisters) {
    EXPECT_EQ(PackagingFile("yarvikmp-ypl.xml"), MimePackage("*.ypl"));
}

// The user's entry is the packaged one with the Exec line naming the executable: the same
// icon, name and media types, so the first start takes the player out of no "Open with" list.
TEST(Packaging, DesktopEntryHasTheUsersEntryIdAndOpensPlaylists) {
    const QByteArray entry = PackagingFile(kDesktopEntryName);
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nName=YarvikMP\n"));
    EXPECT_TRUE(entry.contains(QByteArray(kPlaylistMimeType) + ';'));
    EXPECT_TRUE(entry.contains("\nExec=yarvikmp %f\n"));
    EXPECT_EQ(PackagedDesktopEntry(), entry);
    EXPECT_EQ(AsString(PlayerDesktopEntry("/opt/My Player/yarvikmp")),
              AsString(QByteArray(entry).replace("\nExec=yarvikmp %f\n",
                                                 "\nExec=\"/opt/My Player/yarvikmp\" %f\n")));
}
