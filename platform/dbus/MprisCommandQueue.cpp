/*
 * Offer queues a command, Resume arms the single-shot timer, and its timeout has RunNext dispatch
 * one command and arm the timer again.
 */
#include "platform/dbus/MprisCommandQueue.h"

#include "platform/forms/Dialogs.h"

MprisCommandQueue::MprisCommandQueue() {
    pace_.setSingleShot(true);
    pace_.setTimerType(Qt::PreciseTimer);
    connect(&pace_, &QTimer::timeout, this, [this] { RunNext(); });
}

MprisCommandQueue::Taken MprisCommandQueue::Offer(Kind kind, std::function<void()> command) {
    if (ModalOpen())
        return Taken::ModalOpen;
    // Only the last entry is compared, so Seek, Next, Seek stays three commands in order.
    if (kind != Kind::Once && !waiting_.empty() && waiting_.back().kind == kind)
        waiting_.back().command = std::move(command);
    else if (waiting_.size() < kMostWaiting)
        waiting_.push_back({kind, std::move(command)});
    else
        return Taken::Full;
    Resume();
    return Taken::Yes;
}

void MprisCommandQueue::Resume() {
    if (!running_ && !pace_.isActive() && !waiting_.empty() && !ModalOpen())
        pace_.start(0);
}

void MprisCommandQueue::RunNext() {
    if (waiting_.empty() || ModalOpen())
        return;
    const std::function<void()> command = std::move(waiting_.front().command);
    waiting_.pop_front();
    // Keeps Resume from arming the zero-delay timer while the command is still being dispatched.
    running_ = true;
    Dispatch(command);
    running_ = false;
    // Started even with nothing left waiting, so a command offered within the next 16 ms still
    // waits out the frame.
    pace_.start(kFrameMs);
}
