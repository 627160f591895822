/*
 * Forwards transport commands to a single media device, which Open makes afresh. The tags
 * observer, next-track source and display are remembered here, so they can be set before a device
 * exists, and Open hands them on. Without an open device some reads give a default, while the
 * commands that need one throw through RequireOpen.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/Errors.h"
#include "platform/media/WaveOut.h"

namespace {

const char* const kNoDevice = "No MCI device open";

} // namespace

TMediaPlayer::TMediaPlayer() = default;

TMediaPlayer::~TMediaPlayer() {
    Close();
}

bool TMediaPlayer::DeviceOpen() const {
    return device_ && device_->IsOpen();
}

TMediaTags TMediaPlayer::Tags() const {
    return DeviceOpen() ? device_->Tags() : TMediaTags();
}

void TMediaPlayer::SetTagsObserver(std::function<void()> observer) {
    tagsObserver_ = std::move(observer);
    if (device_)
        device_->SetTagsObserver(tagsObserver_);
}

void TMediaPlayer::SetNextTrackSource(std::function<QByteArray()> next) {
    nextTrack_ = std::move(next);
    if (device_)
        device_->SetNextTrackSource(nextTrack_);
}

void TMediaPlayer::RequireOpen() const {
    if (!DeviceOpen())
        throw EMCIDeviceError(kNoDevice);
}

// The new device stays in a local until its Open has succeeded. If that throws, the local is
// destroyed and device_ stays null, because Close has already removed the old device.
void TMediaPlayer::Open() {
    Close();
    auto device = MakeMediaDevice();
    device->SetLevel(WaveOutLevel());
    device->SetTagsObserver(tagsObserver_);
    device->SetNextTrackSource(nextTrack_);
    device->Open(FileName);
    device->SetDisplay(display_);
    device_ = std::move(device);
    WaveOutAttach(device_.get());
    timeFormat_ = TMPTimeFormats::tfMilliseconds;
}

void TMediaPlayer::OpenNext() {
    // FileName must already name the new track, since the device is asked whether it has moved on
    // into that file.
    if (DeviceOpen() && device_->TakeNextTrack(FileName)) {
        timeFormat_ = TMPTimeFormats::tfMilliseconds;
        return;
    }
    Open();
}

void TMediaPlayer::Close() {
    if (!device_)
        return;
    // Detached first, because WaveOutAttach was given a raw pointer to the device that is about to
    // be destroyed.
    WaveOutAttach(nullptr);
    device_->Close();
    device_.reset();
}

void TMediaPlayer::Play() {
    RequireOpen();
    // At the end, for example position 180000 of length 180000, playback starts over from 0.
    if (device_->Position() >= device_->Length())
        device_->Seek(0);
    device_->Play();
}

void TMediaPlayer::Pause() {
    RequireOpen();
    const TMPModes mode = device_->Mode();
    if (mode == TMPModes::mpPlaying)
        device_->Pause();
    else if (mode == TMPModes::mpPaused)
        device_->Play();
}

int64_t TMediaPlayer::Position() const {
    return DeviceOpen() ? device_->Position() : 0;
}

void TMediaPlayer::SetPosition(int64_t target) {
    RequireOpen();
    // Both ends are allowed, so a seek to exactly the length goes through.
    if (target < 0 || target > device_->Length())
        return;
    device_->Seek(target);
}

int64_t TMediaPlayer::Length() const {
    RequireOpen();
    return device_->Length();
}

TMPModes TMediaPlayer::Mode() const {
    return DeviceOpen() ? device_->Mode() : TMPModes::mpNotReady;
}

void TMediaPlayer::SetDisplay(VideoDisplay* display) {
    display_ = display;
    if (DeviceOpen())
        device_->SetDisplay(display);
}

void TMediaPlayer::SetDisplayRect(const QRect& rect) {
    displayRect_ = rect;
    if (DeviceOpen() && device_->HasVideo())
        device_->SetDisplayRect(rect);
}
