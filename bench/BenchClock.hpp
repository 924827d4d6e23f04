// Shared by the benches: this thread's CPU time (other work on a busy machine does not
// count against either side) and the least disturbed of several samples.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// On a shared machine every disturbance only adds time.
inline double bestOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

template <class Fn>
double timed(Fn&& fn) {
    const double t0 = cpuSeconds();
    fn();
    return cpuSeconds() - t0;
}

}  // namespace bench
