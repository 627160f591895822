// Timing of the UI thread's own CPU over repeated rounds of work, for the benches that print
// what one piece of work costs the thread it runs on.
#pragma once

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

// CPU time the calling thread has used, in milliseconds.
inline double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs `round` `rounds` times and returns the calling thread's CPU per round, in ms: the median
// and the largest.
template <typename Round> std::pair<double, double> TimeRounds(int rounds, const Round& round) {
    std::vector<double> costs;
    for (int i = 0; i < rounds; ++i) {
        const double start = ThreadCpuMs();
        round();
        costs.push_back(ThreadCpuMs() - start);
    }
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs.back()};
}
