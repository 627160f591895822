#pragma once
// Stopping a pipeline without waiting on it for ever. A pipeline is brought to the NULL state
// and freed on a stopping thread; the caller waits for that only up to a limit. A pipeline
// whose streaming thread never returns (a decoder caught in a loop) is left to that thread,
// which frees it if it ever finishes, and the caller goes on at once; the other stopping
// threads go on stopping later pipelines. Safe on any thread.
#include <chrono>

typedef struct _GstElement GstElement;

// Takes over the caller's reference to pipeline, removes the bus's sync handler once it is
// stopped, and frees it. True when all of that was done within limit; false when it goes on
// in the background.
bool StopPipeline(GstElement* pipeline, std::chrono::milliseconds limit);

// The number of pipelines that were left stopping in the background and have not finished.
int PipelinesStillStopping();
