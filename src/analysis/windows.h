#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "analysis/timetext.h"

namespace velmora {

// A recording cut into windows of time on its own clock. The time of an
// interval is the time of the beat that ends it, in seconds from the start
// of the recording: for a list of intervals the sum of intervals 1..i as
// read, added in order; for a record of beats the beat's own time. What
// cleaning or the reader takes out leaves the other beats' times as they
// were. A window holds the intervals whose time t lies in
// start_s <= t < end_s, a consecutive run of them.

// The beat time of every interval: values in their own unit, divided by
// unit_factor as the resampling divides them.
std::vector<double> beattimes(std::span<const double> values, double unit_factor);

struct time_window {
    double start_s = 0.0;  // seconds from the recording's start
    double end_s = 0.0;
    std::size_t first = 0;  // zero-based index of the first interval inside
    std::size_t count = 0;  // intervals inside (may be 0)
};

// The windows of one recording, or why there are none.
struct window_plan {
    std::vector<time_window> windows;
    std::string message;  // when windows is empty
};

// Consecutive windows of length window_s starting every step_s seconds:
// window k covers k*step_s to k*step_s + window_s. Only whole windows, those
// that end by span_s (the recording's last beat time as read), are taken.
window_plan slidingwindows(std::span<const double> beat_times, double window_s, double step_s, double span_s);

// One window per stretch of a daily period in the recording, each stretch
// cut to the recording's span (0 to span_s); stretches that hold no beat are
// left out. clock tells where time 0 lies on the clock.
window_plan periodwindows(std::span<const double> beat_times, const daily_period& period,
                          const recording_clock& clock, double span_s);

// How a recording is to be cut: into sliding windows (window_s above 0), or
// by a daily period, or not at all.
struct window_request {
    double window_s = 0.0;  // 0: no sliding windows
    double step_s = 0.0;    // 0: the window's length
    recording_clock clock;  // where the recording's time 0 lies on the clock
    bool by_period = false;
    daily_period period;

    bool windowed() const { return window_s > 0.0 || by_period; }
};

// The windows the request makes of a recording with these beat times;
// span_s < 0 stands for the last of them.
window_plan planwindows(std::span<const double> beat_times, const window_request& request, double span_s = -1.0);

// An interval that is not analysed (the reader dropped it, or cleaning
// removed it): the time of the beat that ends it and its length.
struct removed_time {
    double beat_time = 0.0;
    double seconds = 0.0;
};

// The time the removed intervals whose beats fall in [start_s, end_s) held,
// summed in their order.
double removedwithin(std::span<const removed_time> removed, double start_s, double end_s);

}  // namespace velmora
