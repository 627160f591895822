#pragma once
// The commands that media-control clients ask for, carried out one at a time through the
// dispatcher, and no sooner than a displayed frame after the one before has ended, so that a
// client flooding the bus cannot keep the UI thread from its own events. A seek, a volume or a
// toggle replaces one of its kind that waits last in the queue (only the newest is carried
// out); a queue full to its bound takes nothing more. While a modal box or dialog is open the
// queue takes nothing and runs nothing: what waits runs once the handler that opened the box
// has returned. UI thread only.
#include "platform/forms/Dispatcher.h"

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <functional>

class MprisCommandQueue : public QObject {
  public:
    // Commands of a kind other than Once replace the one of their kind that waits last.
    enum class Kind { Once, Seek, Volume, LoopStatus, Shuffle };
    enum class Taken { Yes, ModalOpen, Full };
    static constexpr std::size_t kMostWaiting = 16;
    static constexpr int kFrameMs = 16;

    MprisCommandQueue();

    Taken Offer(Kind kind, std::function<void()> command);
    std::size_t Waiting() const { return waiting_.size(); }

  private:
    struct Pending {
        Kind kind;
        std::function<void()> command;
    };
    // Goes on with what waits, unless a command runs, its frame lasts or a box is open.
    void Resume();
    void RunNext();

    std::deque<Pending> waiting_;
    QTimer pace_;
    bool running_ = false;
    // After every handler, since a box may have closed.
    TDispatchSubscription afterHandlers_{[this] { Resume(); }};
};
