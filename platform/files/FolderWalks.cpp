#include "platform/files/FolderWalks.h"

#include "platform/forms/Dispatcher.h"

#include <QCoreApplication>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct Walk {
    QList<QByteArray> paths;
    TKeepFile keep;
    TFilesFound found;
};

// The walking thread and its queue; a child of the application object, so that it goes (and
// abandons its walk) before the application does.
class Walker : public QObject {
  public:
    explicit Walker(QObject* parent) : QObject(parent), thread_([this] { Run(); }) {}

    ~Walker() override {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void Queue(Walk walk) {
        ++pending_;
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(walk));
        }
        wake_.notify_one();
    }

    bool Pending() const { return pending_ > 0; }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_.load() || !queue_.empty(); });
            if (stop_)
                return;
            Walk walk = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            QList<QByteArray> files = FilesUnder(walk.paths, walk.keep, &stop_);
            // Queued events to one object arrive in the order they were posted, so the files
            // are handed over in the order of the walks. The destructor joins this thread before
            // the object's queued events are dropped.
            QMetaObject::invokeMethod(
                this,
                [this, found = std::move(walk.found), files = std::move(files)] {
                    --pending_;
                    Dispatch([&] { found(files); });
                },
                Qt::QueuedConnection);
            lock.lock();
        }
    }

    int pending_ = 0; // UI thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Walk> queue_;
    std::atomic<bool> stop_ = false;
    std::thread thread_; // last: it starts once the members above are made
};

QPointer<Walker> walker;

} // namespace

void WalkFoldersAside(const QList<QByteArray>& paths, TKeepFile keep, TFilesFound found) {
    if (!walker)
        walker = new Walker(QCoreApplication::instance());
    walker->Queue({paths, std::move(keep), std::move(found)});
}

bool FolderWalksPending() {
    return walker && walker->Pending();
}
