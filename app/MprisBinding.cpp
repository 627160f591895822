/*
 * Serves a media controller on the session bus by reading the program's own windows and media
 * player, and runs most commands through the click handlers those windows already have. State
 * builds a fresh snapshot at each call and keeps between calls only what it learned about the
 * loaded track. MediaControl starts the service on this adapter and lets the media player refresh
 * it, so the service must not outlive the adapter or stay reachable from the player.
 */
#include "app/MprisBinding.h"

#include "platform/dbus/MprisService.h"
#include "platform/media/CoverStore.h"
#include "platform/media/MediaFileCheck.h"
#include "platform/media/PlayableTypes.h"
#include "playback/Sliders.h"
#include "playlist/ListOps.h"
#include "playlist/PathParts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit5.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The volume thumb's places, VolumeLoudest .. VolumeSilent, one per 2 % of volume.
constexpr int kVolumePlaces = VolumeSilent - VolumeLoudest;

// The remainder of a negative odd number is -1 in C++, so the test is against 0, not 1. Odd means
// on, and the setters click only when the parity differs from the wanted state.
bool IsOdd(int32_t clicks) {
    return clicks % 2 != 0;
}

TMediaPlayer& Player() {
    return Form1->MediaPlayer1;
}

QString FileUrl(const QByteArray& absolutePath) {
    return QUrl::fromLocalFile(QFile::decodeName(absolutePath)).toString(QUrl::FullyEncoded);
}

} // namespace

TMprisState ProgramMprisPlayer::State() const {
    TMprisState state;
    const TMediaPlayer& player = Player();
    const TMPModes mode = player.Mode();
    state.status = mode == TMPModes::mpPlaying  ? TMprisStatus::Playing
                   : mode == TMPModes::mpPaused ? TMprisStatus::Paused
                                                : TMprisStatus::Stopped;
    state.repeat = IsOdd(RepeatClicks);
    state.random = IsOdd(RandomClicks);
    // A smaller Top is louder: VolumeLoudest gives 1.0 and VolumeSilent 0.0.
    state.volume = (VolumeSilent - Form1->Image9->Top()) / double(kVolumePlaces);
    const QByteArray& file = player.FileName;
    state.hasTrack = !file.isEmpty();
    const bool open = player.DeviceOpen();
    if (state.hasTrack) {
        // The length is read once per loaded file, the tags while it is open (more may arrive
        // as it plays); a track closed by Stop keeps what it had. A cover file beside the
        // track is looked for once, for a stream without an embedded picture.
        const QByteArray absolute = AbsoluteMediaPath(file);
        // The cached tags, length and cover belong to the name in trackFile_, so a new name
        // replaces them together and nothing of the previous track shows on this one.
        if (file != trackFile_) {
            trackFile_ = file;
            tags_ = {};
            lengthUs_ = 0;
            coverBeside_ = CoverBeside(absolute);
        }
        if (open) {
            tags_ = player.Tags();
            // A length still 0 is asked for again at the next call.
            if (lengthUs_ == 0)
                lengthUs_ = player.Length() * 1000;
        }
        state.url = FileUrl(absolute);
        state.title = tags_.title.isEmpty() ? QFile::decodeName(FileNamePart(file)) : tags_.title;
        state.lengthUs = lengthUs_;
        state.tags.artists = tags_.artists;
        state.tags.album = tags_.album;
        state.tags.albumArtists = tags_.albumArtists;
        state.tags.trackNumber = tags_.trackNumber;
        const QByteArray& cover = tags_.coverPath.isEmpty() ? coverBeside_ : tags_.coverPath;
        if (!cover.isEmpty())
            state.tags.artUrl = FileUrl(cover);
    }
    const TListBox& paths = *Form2->ListBox3;
    const int row = paths.ItemIndex();
    // With three rows, row 0 allows only next, row 1 both and row 2 only previous; a negative row
    // allows neither.
    state.canGoNext = row >= 0 && row < paths.Items.Count() - 1;
    state.canGoPrevious = row > 0;
    state.canPlay = row >= 0;
    state.canPause = state.hasTrack && open;
    state.canSeek = state.hasTrack && open;
    return state;
}

int64_t ProgramMprisPlayer::PositionUs() const {
    return Player().DeviceOpen() ? Player().Position() * 1000 : 0;
}

QStringList ProgramMprisPlayer::MimeTypes() const {
    return PlayableMimeTypes();
}

void ProgramMprisPlayer::Play() {
    const TMPModes mode = Player().Mode();
    if (mode == TMPModes::mpPaused)
        Form1->Image6Click();
    else if (mode != TMPModes::mpPlaying)
        Form1->Image3Click();
}

void ProgramMprisPlayer::Pause() {
    // Image6Click also resumes, so without this test a pause sent to a paused track would start
    // it.
    if (Player().Mode() == TMPModes::mpPlaying)
        Form1->Image6Click();
}

void ProgramMprisPlayer::PlayPause() {
    const TMPModes mode = Player().Mode();
    if (mode == TMPModes::mpPlaying || mode == TMPModes::mpPaused)
        Form1->Image6Click();
    else
        Form1->Image3Click();
}

void ProgramMprisPlayer::Stop() {
    Form1->Image4Click();
}

void ProgramMprisPlayer::Next() {
    Form1->Image5Click();
}

void ProgramMprisPlayer::Previous() {
    Form1->Image2Click();
}

void ProgramMprisPlayer::SeekTo(int64_t targetUs) {
    const int64_t lengthUs = Player().Length() * 1000;
    targetUs = std::clamp<int64_t>(targetUs, 0, lengthUs);
    // Adding half the divisor rounds to the nearest place instead of down. Were the span 100, a
    // target of 51 s in a 200 s track would be 25.5 places and become 26. A length of 0 gives
    // place 0 and avoids the division.
    const int64_t place =
        lengthUs > 0 ? (targetUs * TimeTrackSpan * 2 + lengthUs) / (2 * lengthUs) : 0;
    Form1->Image8->SetTop(static_cast<int>(
        std::clamp<int64_t>(TimeTrackFirst + place, TimeTrackFirst, TimeTrackLast)));
    Form1->Image8MouseUp(TMouseButton::mbLeft, 0, 0);
}

void ProgramMprisPlayer::OpenFile(const QByteArray& path) {
    AppendTracks({path});
    Form1->Image3Click();
}

void ProgramMprisPlayer::SetRepeat(bool on) {
    if (on != IsOdd(RepeatClicks))
        Form1->Label7Click();
}

void ProgramMprisPlayer::SetRandom(bool on) {
    if (on != IsOdd(RandomClicks))
        Form1->Label13Click();
}

void ProgramMprisPlayer::SetVolume(double volume) {
    const int target =
        std::clamp(VolumeSilent - static_cast<int>(std::lround(volume * kVolumePlaces)),
                   VolumeLoudest, VolumeSilent);
    // The loop ends only when the thumb stands exactly on the target, so the target is clamped to
    // the thumb's range first. With 50 places, a volume of 0.25 is 12.5 places, rounded to 13
    // above VolumeSilent.
    for (int top = Form1->Image9->Top(); top != target; top = Form1->Image9->Top())
        StepVolume(top > target ? -1 : 1);
    Form1->FormKeyUp(0);
}

void ProgramMprisPlayer::Raise() {
    // The casts give both branches one type, which pointers to two different forms lack.
    TForm* window = MiniMode ? static_cast<TForm*>(Form5) : static_cast<TForm*>(Form1);
    if (window->WindowState() == TWindowState::wsMinimized)
        window->SetWindowState(TWindowState::wsNormal);
    window->Show();
}

void ProgramMprisPlayer::Quit() {
    Form1->Label6Click();
}

MediaControl::MediaControl() : service_(MprisService::Start(program_)) {
    if (service_)
        Player().SetTagsObserver([service = service_.get()] { service->Refresh(); });
}

MediaControl::~MediaControl() {
    // The observer holds a bare pointer to the service, and service_ is destroyed after this body,
    // so the observer goes first.
    if (service_)
        Player().SetTagsObserver(nullptr);
}
