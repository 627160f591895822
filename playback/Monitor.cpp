#include "playback/Monitor.h"

#include "platform/forms/Application.h"
#include "platform/forms/LeadingText.h"
#include "playback/Transport.h"
#include "playlist/NameRows.h"
#include "playlist/PathParts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {

enum class TrackEnd { None, Wrap, Next, Random };

// Minutes without a leading zero and without an upper limit, then two-digit seconds: "75:00".
QString Clock(int32_t seconds) {
    const int32_t rest = seconds % 60;
    return QString::number(seconds / 60) + (rest < 10 ? ":0" : ":") + QString::number(rest);
}

// A row drawn uniformly from 0 .. count - 1 by a generator seeded from the clock at each draw
// (row 0 for an empty list, which a loaded track rules out).
int RandomRow(int count) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(0, std::max(count - 1, 0))(generator);
}

// The random row drawn for the next end of a track, kept from the moment the media device asks
// what follows until the tick uses it, so that the file handed over and the row recorded are
// one. A playlist of another length draws again.
struct RandomDraw {
    int count = -1;
    int row = 0;
};
RandomDraw randomDraw;

int DrawnRow(int count) {
    if (randomDraw.count != count)
        randomDraw = {count, RandomRow(count)};
    return randomDraw.row;
}

// Only for video files is the device asked for milliseconds; the test is case-exact, on the
// name's last four bytes (those of the caption, whose text the name's bytes are).
bool WantsMilliseconds(QByteArrayView name) {
    const QByteArrayView tail = name.last(std::min<qsizetype>(name.size(), 4));
    return tail == ".avi" || tail == ".mpg" || tail == ".AVI" || tail == ".MPG";
}

// The titles show at most this many bytes of a name. No file name on the system's file
// systems is longer than 255 bytes; a longer one comes from a playlist line that names no
// file, and the titles show its start instead of measuring megabytes at every tick.
constexpr qsizetype ShownNameBytes = 4096;

// The loaded file's name as the titles show it, made once for each file: the file-name part
// of a path may be hundreds of megabytes long.
struct ShownName {
    QByteArray file;
    QString text;
    bool video = false;
};

const ShownName& ShownNameOf(const QByteArray& file) {
    static ShownName shown;
    if (!shown.file.isSharedWith(file) || shown.file.isNull()) {
        const QByteArrayView name = FileNamePartOf(file);
        shown = {file, LeadingText(name, ShownNameBytes), WantsMilliseconds(name)};
    }
    return shown;
}

// What happens when a track has reached its end; a later test overrides an earlier one, so
// Random wins over both Repeat and the next row.
TrackEnd ChooseTrackEnd(int row, int count) {
    TrackEnd choice = TrackEnd::None;
    if (row + 1 >= count && RepeatClicks % 2 == 1)
        choice = TrackEnd::Wrap;
    if (row < count - 1)
        choice = TrackEnd::Next;
    if (RandomClicks % 2 == 1)
        choice = TrackEnd::Random;
    return choice;
}

// The row that the end of the current track plays, or -1 for none.
int RowAfterTrackEnd(TrackEnd choice, const TListBox& paths) {
    switch (choice) {
    case TrackEnd::None:
        break;
    case TrackEnd::Wrap:
        return 0;
    case TrackEnd::Next:
        return paths.ItemIndex() + 1;
    case TrackEnd::Random:
        return DrawnRow(paths.Items.Count());
    }
    return -1;
}

} // namespace

QByteArray FollowingTrackPath() {
    if (!Form1->Timer1.Enabled() || Form1->MediaPlayer1.FileName.isEmpty())
        return {};
    const TListBox& paths = *Form2->ListBox3;
    const int row = RowAfterTrackEnd(ChooseTrackEnd(paths.ItemIndex(), paths.Items.Count()), paths);
    return row < 0 ? QByteArray() : paths.Items.Get(row);
}

// The half-second tick: keeps the mini window in front, shows the loaded track's name, clocks
// and place, keeps the video scaled to its panel, and at the end of a track plays the next
// one. It stops silently when no track is loaded or the device has been closed. The tick never
// switches the timer.
void TForm1::Timer1Timer() {
    if (MiniMode) {
        Form5->SetVisible(true);
        Form5->Show();
    }
    if (MediaPlayer1.FileName.isEmpty() || !MediaPlayer1.DeviceOpen())
        return;
    const ShownName& shown = ShownNameOf(MediaPlayer1.FileName);
    Application->SetTitle(shown.text);
    MediaPlayer1.SetDisplayRect(QRect(0, 0, Form4->Panel1->Width(), Form4->Panel1->Height()));

    Label1->SetCaption(shown.text);
    Label1->SetLeft(Label1->Left() - 5);
    TLabel* mini = Form5->Label1;
    mini->SetCaption(Label1->Caption());
    mini->SetLeft(mini->Left() - 5);
    if (mini->Left() <= -mini->Width())
        mini->SetLeft(Form5->Width());
    if (Label1->Left() <= 250 - Label1->Width())
        Label1->SetLeft(376);

    if (shown.video)
        MediaPlayer1.SetTimeFormat(TMPTimeFormats::tfMilliseconds);
    const int64_t position = MediaPlayer1.Position();
    const int64_t length = MediaPlayer1.Length();
    const auto positionSeconds = static_cast<int32_t>(position / 1000);
    const auto lengthSeconds = static_cast<int32_t>(length / 1000);
    Label4->SetCaption(Clock(positionSeconds));
    Label5->SetCaption(Clock(lengthSeconds));
    Image8->SetTop(lengthSeconds == 0
                       ? TimeTrackFirst
                       : positionSeconds * TimeTrackSpan / lengthSeconds + TimeTrackFirst);

    // The track has ended once its stream has: the device holds the position below the length
    // until its last sample has been played.
    if (position < length)
        return;
    TListBox& paths = *Form2->ListBox3;
    const TrackEnd choice = ChooseTrackEnd(paths.ItemIndex(), paths.Items.Count());
    if (choice == TrackEnd::None)
        return;
    if (choice == TrackEnd::Wrap) {
        Form2->ListBox1->SetItemIndex(0);
        Form2->ListBox2->SetItemIndex(0);
    }
    paths.SetItemIndex(RowAfterTrackEnd(choice, paths));
    if (choice == TrackEnd::Random)
        randomDraw = {};
    if (!LoadNextTrack())
        return;
    MediaPlayer1.Play();
    PlayingIndex = paths.ItemIndex();
    RefreshNameRows();
}
