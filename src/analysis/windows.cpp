#include "analysis/windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fastio/shortest.h"

namespace velmora {

namespace {

// The intervals whose beat time lies in [start_s, end_s).
time_window windowof(std::span<const double> beat_times, double start_s, double end_s)
{
    const auto first = std::lower_bound(beat_times.begin(), beat_times.end(), start_s);
    const auto past = std::lower_bound(first, beat_times.end(), end_s);
    time_window window;
    window.start_s = start_s;
    window.end_s = end_s;
    window.first = static_cast<std::size_t>(first - beat_times.begin());
    window.count = static_cast<std::size_t>(past - first);
    return window;
}

// Past this many windows the rows would fill the memory and the run would
// not end (a step of a second still gives 86,400 windows a day); the plan
// then says so.
constexpr std::size_t most_windows = 100'000;

// Seconds as people read them: six significant digits (3332.5, not
// 3332.500000000159).
std::string secondstext(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", seconds);
    return text;
}

const char* const too_many_windows =
    "The recording would make more than 100000 windows: choose a longer step!";

}  // namespace

std::vector<double> beattimes(std::span<const double> values, double unit_factor)
{
    std::vector<double> times;
    times.reserve(values.size());
    double time = 0.0;
    for (const double value : values) {
        time += unit_factor > 1 ? value / unit_factor : value;
        times.push_back(time);
    }
    return times;
}

window_plan slidingwindows(std::span<const double> beat_times, double window_s, double step_s, double span_s)
{
    window_plan plan;
    const double last = span_s;
    for (long long k = 0;; k++) {
        const double start = static_cast<double>(k) * step_s;
        const double end = start + window_s;
        if (!(end <= last))
            break;
        if (plan.windows.size() == most_windows) {
            plan.windows.clear();
            plan.message = too_many_windows;
            return plan;
        }
        plan.windows.push_back(windowof(beat_times, start, end));
    }
    if (!plan.windows.empty())
        return plan;
    // All the digits only where six would show the two the same.
    const bool alike = secondstext(last) == secondstext(window_s);
    plan.message = "The recording (" + (alike ? shortest(last) : secondstext(last)) +
                   " s of beats) is shorter than one window (" + (alike ? shortest(window_s) : secondstext(window_s)) +
                   " s)!";
    return plan;
}

window_plan periodwindows(std::span<const double> beat_times, const daily_period& period,
                          const recording_clock& clock, double span_s)
{
    window_plan plan;
    const double last = span_s;
    // The first stretch that may reach into the recording starts up to a day
    // before its start.
    double start = period.from_s - clock.seconds_of_day;
    while (start > 0.0)
        start -= seconds_per_day;
    if (start + period.length_s <= 0.0)
        start += seconds_per_day;
    for (; start <= last; start += seconds_per_day) {
        time_window window = windowof(beat_times, start, start + period.length_s);
        window.start_s = std::max(start, 0.0);
        window.end_s = std::min(start + period.length_s, last);
        if (window.count > 0)
            plan.windows.push_back(window);
        if (plan.windows.size() > most_windows) {
            plan.windows.clear();
            plan.message = too_many_windows;
            return plan;
        }
    }
    if (plan.windows.empty())
        plan.message = "No beat of the recording falls inside the period!";
    return plan;
}

window_plan planwindows(std::span<const double> beat_times, const window_request& request, double span_s)
{
    if (span_s < 0.0)
        span_s = beat_times.empty() ? 0.0 : beat_times.back();
    if (request.by_period)
        return periodwindows(beat_times, request.period, request.clock, span_s);
    return slidingwindows(beat_times, request.window_s, request.step_s > 0.0 ? request.step_s : request.window_s,
                          span_s);
}

double removedwithin(std::span<const removed_time> removed, double start_s, double end_s)
{
    double seconds = 0.0;
    for (const removed_time& interval : removed)
        if (interval.beat_time >= start_s && interval.beat_time < end_s)
            seconds += interval.seconds;
    return seconds;
}

}  // namespace velmora
