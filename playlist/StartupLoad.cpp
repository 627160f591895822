#include "playlist/StartupLoad.h"

#include "platform/shell/CommandLine.h"
#include "playlist/FileErrorReport.h"
#include "playlist/NameRows.h"
#include "playlist/PathParts.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistPreload.h"
#include "playlist/StorablePaths.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

bool startupLoadDone = false;
std::optional<std::vector<QByteArray>> argumentsForTest;

void SelectFirstRow() {
    Form2->ListBox1->SetItemIndex(0);
    Form2->ListBox2->SetItemIndex(0);
    Form2->ListBox3->SetItemIndex(0);
}

// Replaces the paths list with the lines of a playlist, names and numbers every row, sizes the
// lists and selects row 0 (none for an empty playlist). The file's bytes are kept as they were
// read, and the paths and the names point into them.
void ShowPlaylistLines(PlaylistText text) {
    TListItems& paths = Form2->ListBox3->Items;
    paths.Clear();
    paths.SetViews(text.Text.Bytes, std::move(text.Text.Lines));
    ShowNamesAndNumbers(std::move(text.Text.Bytes), std::move(text.Names), ListRowHeight);
    SelectFirstRow();
}

// True when nothing at all is found under path (a missing PlayList.ypl is no error, while one
// that is a folder or cannot be read is reported by the reader).
bool IsMissing(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The lines of the playlist at path (whole-file reader); a file error is also told on stderr.
PlaylistText ReadStartupPlaylist(const QByteArray& path) {
    return ReportingFileErrors("cannot load playlist", [&] { return TakePlaylistText(path); });
}

// A media file named on the command line: a one-row playlist that plays at once. The heights
// stay at the one row that the playlist window's creation gave them. A path that a playlist
// file cannot keep is refused: the error box names it, and nothing is added or played.
void PlayMediaFile(const QByteArray& path) {
    CheckStorablePaths({path});
    Form2->ListBox3->Items.Add(path);
    Form2->ListBox1->Items.Add(FileNamePart(path));
    Form2->ListBox2->Items.Set(0, "1");
    SelectFirstRow();
    Form1->Image3Click();
}

// The arguments that can name a file: an empty one ("" typed in a shell) names nothing.
std::vector<QByteArray> NamingArguments(std::vector<QByteArray> args) {
    std::erase_if(args, [](const QByteArray& arg) { return arg.isEmpty(); });
    return args;
}

} // namespace

QByteArray StartupMediaFile() {
    const std::vector<QByteArray> args = NamingArguments(ProcessArguments());
    if (args.empty())
        return QByteArray();
    const QByteArray target = LastArgumentTarget(args);
    return ExtensionOf(target) == ".ypl" ? QByteArray() : target;
}

QByteArray StartupPlaylistFile() {
    const std::vector<QByteArray> args = NamingArguments(ProcessArguments());
    if (args.empty())
        return AutoPlaylistPath();
    const QByteArray target = LastArgumentTarget(args);
    return ExtensionOf(target) == ".ypl" ? target : QByteArray();
}

void ResetStartupLoad() {
    startupLoadDone = false;
}

void SetStartupArgumentsForTest(std::optional<std::vector<QByteArray>> args) {
    argumentsForTest = std::move(args);
}

// The main window's show event: at the first showing, loads the file that the command line
// names or PlayList.ypl. A file error leaves the lists as they were and goes to the default
// error display; the load is not tried again at a later showing.
void TForm1::FormShow() {
    if (startupLoadDone)
        return;
    startupLoadDone = true;
    const std::vector<QByteArray> args =
        NamingArguments(argumentsForTest ? *argumentsForTest : ProcessArguments());
    if (args.empty()) {
        const QByteArray path = AutoPlaylistPath();
        if (!IsMissing(path))
            ShowPlaylistLines(ReadStartupPlaylist(path));
        return;
    }
    const QByteArray target = LastArgumentTarget(args);
    if (ExtensionOf(target) == ".ypl")
        ShowPlaylistLines(ReadStartupPlaylist(target));
    else
        PlayMediaFile(target);
}
