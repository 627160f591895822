// The applications folder's index (mimeinfo.cache) as update-desktop-database writes it: one
// folder of awkward entries, indexed by us and, where it is installed, by the tool itself.
#include "platform/shell/MimeInfoCache.h"
#include "ByteStrings.h"
#include "ScratchFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Entries (name, text) that each show one rule of the key-file parser or the type check.
const std::pair<const char*, const char*> kEntries[] = {
    {"a.desktop", "[Desktop Entry]\nName=A\nMimeType=audio/mpeg;audio/x-wav  ;\n"},
    // CR LF lines, blanks around '=', a bad type, a type twice, x- types, another group's types.
    {"b.desktop", "# comment\r\n[Desktop Entry]\r\n  Name=B\r\nMimeType = audio/mpeg;text/plain;"
                  "bad;audio/mpeg;x-scheme-handler/http;x-foo/bar;\r\n\r\n[Desktop Action play]\r\n"
                  "MimeType=image/png;\r\n"},
    {"hidden.desktop", "[Desktop Entry]\nHidden=true \nMimeType=audio/ogg;\n"},
    {"shown.desktop", "[Desktop Entry]\nHidden=false\nMimeType=audio/flac;\n"},
    {"sub/deeper/s.desktop", "[Desktop Entry]\nMimeType=audio/midi;\n"},
    {"x.desktop/y.desktop", "[Desktop Entry]\nMimeType=audio/aac;\n"},
    {"notes.txt", "[Desktop Entry]\nMimeType=audio/webm;\n"},
    // Files that the parser refuses as a whole.
    {"broken.desktop", "[Desktop Entry]\nMimeType=audio/amr;\ngarbage line\n"},
    {"early.desktop", "MimeType=audio/basic;\n[Desktop Entry]\nName=E\n"},
    {"badescape.desktop", "[Desktop Entry]\nMimeType=video/ogg;audio/\\q;\n"},
    {"badutf.desktop", "[Desktop Entry]\nMimeType=audio/\xff;text/csv;\n"},
    {"badkey.desktop", "[Desktop Entry]\n[bad key=1\nMimeType=text/rtf;\n"},
    {"groupjunk.desktop", "[Desktop Entry]x\nMimeType=image/jpeg;\n"},
    {"emptykey.desktop", "[Desktop Entry]\n=novalue\nMimeType=image/bmp;\n"},
    // Escapes, types kept and dropped, a key and a group given twice, locales, a blank.
    {"escaped.desktop", "[Desktop Entry]\nMimeType=video/mp4\\s;audio/a\\;b;text/x-c\\sd;\n"},
    {"types.desktop", "[Desktop Entry]\nMimeType=Audio/MIDI;message/rfc822;example/x;"
                      "misc/ultravox;font/ttf;multipart/mixed;zz-application/zz-winassoc-doc;"
                      "model/stl;;\n"},
    {"twice.desktop",
     "[Desktop Entry]\nMimeType=text/html;\n[Other]\nX=1\n[Desktop Entry]\nMimeType=text/css;\n"},
    {"locale.desktop", "[Desktop Entry]\nName[de_DE.UTF-8@euro]=x\nMimeType[de]=text/xml;\n"
                       "MimeType=text/x-tex;\n"},
    {"groupblank.desktop", "[Desktop Entry] \nMimeType=image/gif;\n"},
};

const char kIndex[] = "[MIME Cache]\n"
                      "audio/aac=x.desktop-y.desktop;\n"
                      "audio/flac=shown.desktop;\n"
                      "audio/midi=sub-deeper-s.desktop;\n"
                      "audio/mpeg=a.desktop;b.desktop;\n"
                      "audio/x-wav=a.desktop;\n"
                      "font/ttf=types.desktop;\n"
                      "image/gif=groupblank.desktop;\n"
                      "message/rfc822=types.desktop;\n"
                      "misc/ultravox=types.desktop;\n"
                      "model/stl=types.desktop;\n"
                      "multipart/mixed=types.desktop;\n"
                      "text/css=twice.desktop;\n"
                      "text/plain=b.desktop;\n"
                      "text/x-tex=locale.desktop;\n"
                      "video/mp4=escaped.desktop;\n"
                      "x-foo/bar=b.desktop;\n"
                      "x-scheme-handler/http=b.desktop;\n"
                      "zz-application/zz-winassoc-doc=types.desktop;\n";

// The fixed index is checked first and the tool second, so the test still says something on a
// machine without the tool, and shows with the tool that the fixed text is no mere opinion.
TEST(MimeInfoCache, IndexesAFolderAsUpdateDesktopDatabaseDoes) {
    ScratchFolder folder;
    // A parent stands before its child in this list because mkdir makes one level at a time.
    for (const char* sub : {"sub", "sub/deeper", "x.desktop"})
        ::mkdir((folder / sub).constData(), 0700);
    // The texts are C strings, so an entry can hold bad UTF-8 such as \xff but no zero byte.
    for (const auto& [name, text] : kEntries)
        folder.Write(name, text);
    // Taken before the tool runs, while the folder holds nothing but the entries. The result is
    // returned as bytes and kept for both comparisons.
    const QByteArray ours = MimeInfoCache(folder.Path());
    EXPECT_EQ(AsString(ours), kIndex);

    // The skip leaves the test at this point; a failure of the comparison above is still reported.
    if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
        GTEST_SKIP() << "update-desktop-database is not installed";
    QProcess tool;
    // The tool writes its index into the folder it is given, which is why it gets the scratch
    // folder and not the user's own.
    tool.start("update-desktop-database", {"-q", QString::fromUtf8(folder.Path())});
    // The wait is also false when the tool could not start. ASSERT stops here then, since there
    // would be no finished index to read.
    ASSERT_TRUE(tool.waitForFinished(10000));
    // Byte for byte, so order, separators and the final line break must agree too.
    EXPECT_EQ(AsString(ScratchFolder::Read(folder / "mimeinfo.cache")), AsString(ours));
}

// In both cases the result is the header line alone, neither an empty text nor an exception.
TEST(MimeInfoCache, AFolderWithoutEntriesOrThatCannotBeReadHasNoTypes) {
    ScratchFolder folder;
    EXPECT_EQ(AsString(MimeInfoCache(folder.Path())), "[MIME Cache]\n");
    // This path was never created, so the folder cannot be opened at all.
    EXPECT_EQ(AsString(MimeInfoCache(folder / "missing")), "[MIME Cache]\n");
}

} // namespace
