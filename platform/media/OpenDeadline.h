#pragma once

#include <algorithm>
#include <chrono>

// How long an open waits for its pipeline: until it has shown no progress for kOpenStall, and
// never past kOpenCap after the wait began. A good file can be slow to open when GStreamer does
// its one-time work in the process (finding types, loading decoders) or the disk is cold, and
// keeps making progress meanwhile; one that hangs stops making it.
constexpr auto kOpenStall = std::chrono::milliseconds(3000);
constexpr auto kOpenCap = std::chrono::milliseconds(20000);

// When the wait that began at begun gives up, given the time of the pipeline's latest progress
// (which may be before begun, for an open begun ahead).
template <class TimePoint> TimePoint OpenDeadline(TimePoint begun, TimePoint progressed) {
    return std::min(begun + kOpenCap, std::max(begun, progressed) + kOpenStall);
}
