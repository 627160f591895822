#pragma once
// decodebin tries each element that it plugs with the element's errors held back, and throws
// away what it held when the trial succeeds and it keeps the element. A demuxer whose streaming
// thread fails as soon as it starts (on a file cut inside its headers) can post its error within
// that trial: the error then never reaches the pipeline's bus, no stream ever comes, and the
// pipeline waits for a preroll that never ends. TrialErrors puts a bus of its own between every
// element that a decodebin plugs and the decodebin, notes the errors that the element posts
// while on trial and passes every message on as it was; an error noted for an element that the
// decodebin went on to keep is one that the pipeline's bus will never see.
#include <functional>
#include <memory>
#include <string>

typedef struct _GstBin GstBin;
typedef struct _GstElement GstElement;

class TrialErrors {
  public:
    // noted runs on the posting thread after each error noted.
    explicit TrialErrors(std::function<void()> noted);
    ~TrialErrors();
    TrialErrors(const TrialErrors&) = delete;
    TrialErrors& operator=(const TrialErrors&) = delete;

    // For each element that enters a bin of the pipeline: watched when the bin is a decodebin.
    void Watch(GstBin* bin, GstElement* element);
    // The text of the first error noted for an element that is still in the pipeline and out of
    // its trial, or empty.
    std::string Kept() const;

  private:
    struct Notes;
    std::shared_ptr<Notes> notes_;
};
