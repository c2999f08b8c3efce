/*
 * Makes a recording as read ready for analysis. It takes beat times from the reader's origins when
 * every one is known, else from running sums of the intervals, and widens the span by the reader's
 * dropped intervals. Without cleaning it returns the values as read with their unit factor. With
 * cleaning it picks the unit choice from the unit rule, maps each removed row back to its beat
 * time and returns intervals already in seconds. Each failure comes back as message, with values
 * left empty.
 */
#include "analysis/preparedseries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis/windows.h"
#include "quality/cleaningreport.h"

namespace velmora {

namespace {

// Each interval's beat time: the reader's, when it knows every one (a record
// of beats, beat times), else the running sum of the intervals as read.
std::vector<double> beattimesasread(const recording_data& input, double unit_factor)
{
    // All or nothing: one negative beat_time, or a count that differs from the values, sends every
    // time to the running sum, so times never mix two sources.
    const bool known = !input.origins.empty() && input.origins.size() == input.values.size() &&
                       std::all_of(input.origins.begin(), input.origins.end(),
                                   [](const interval_origin& origin) { return origin.beat_time >= 0.0; });
    if (!known)
        return beattimes(input.values, unit_factor);
    std::vector<double> times;
    times.reserve(input.origins.size());
    for (const interval_origin& origin : input.origins)
        times.push_back(origin.beat_time);
    return times;
}

// The record's clock at its time 0 (an annotation record's sample 0).
recording_clock clockof(const recording_data& input)
{
    recording_clock clock;
    clock.known = input.start.known;
    clock.seconds_of_day = input.start.seconds_of_day;
    clock.has_date = input.start.has_date;
    clock.date = {input.start.year, input.start.month, input.start.day};
    return clock;
}

}  // namespace

prepared_series prepareseries(const recording_data& input, record_unit unit, bool clean, const cleaning_rules& rules)
{
    prepared_series prepared;
    prepared.clock = clockof(input);
    // The clock is set before this check, so a series with no values still carries its start.
    if (input.values.empty()) {
        prepared.message = "No data was read!";
        return prepared;
    }
    const double unit_factor = intervalunitfactor(input, unit);
    const std::vector<double> times = beattimesasread(input, unit_factor);

    series_timing& timing = prepared.timing;
    // span_s starts at the last beat; a dropped interval with a later beat time stretches it.
    // Dropped values that are not finite widen the span but are not listed as removed time.
    timing.span_s = times.back();
    for (const dropped_interval& dropped : input.dropped) {
        if (dropped.origin.beat_time < 0.0)
            continue;
        timing.span_s = std::max(timing.span_s, dropped.origin.beat_time);
        if (std::isfinite(dropped.value))
            timing.removed.push_back({dropped.origin.beat_time, dropped.value});
    }

    if (!clean) {
        prepared.values = input.values;
        prepared.unit_factor = unit_factor;
        timing.beat_times = times;
        return prepared;
    }

    // Cleaning decides an undecided unit by the same median rule, and says so.
    cleaning_rules chosen = rules;
    // When the unit is automatic and the record does not fix seconds, cleaning decides by its own
    // median rule and reports it; otherwise it is told the unit already chosen, a factor above 1
    // meaning milliseconds.
    chosen.unit = (unit == record_unit::automatic && !input.in_seconds) ? unit_choice::automatic
                  : unit_factor > 1.0                                   ? unit_choice::milliseconds
                                                                        : unit_choice::seconds;
    cleaned_series cleaned;
    try {
        // An invalid_argument from cleaning becomes the message; no values are returned.
        cleaned = cleanintervals(input.values, chosen);
    } catch (const std::invalid_argument& problem) {
        prepared.message = problem.what();
        return prepared;
    }
    prepared.cleaning = cleaningreport(cleaned, chosen);
    prepared.removed_by = cleaned.removed_by;
    if (cleaned.intervals.empty()) {
        prepared.message = "Cleaning removed every interval!";
        return prepared;
    }
    // The kept intervals keep their beats' times; the removed ones count as
    // time taken out where their beats fall.
    std::vector<bool> removed(input.values.size(), false);
    for (const removed_interval& interval : cleaned.removed) {
        // Removed rows are one-based, hence row - 1; the removed value is divided by unit_factor
        // so it is in seconds like the rest of the timing.
        removed[interval.row - 1] = true;
        timing.removed.push_back({times[interval.row - 1], interval.value / unit_factor});
    }
    timing.beat_times.reserve(cleaned.intervals.size());
    for (std::size_t k = 0; k < times.size(); k++)
        if (!removed[k])
            timing.beat_times.push_back(times[k]);
    // Dropped and removed entries were appended in two runs; the stable sort merges them by beat
    // time and keeps equal times in the order they were appended.
    std::stable_sort(timing.removed.begin(), timing.removed.end(),
              [](const removed_time& a, const removed_time& b) { return a.beat_time < b.beat_time; });
    prepared.values = std::move(cleaned.intervals);
    // Cleaned intervals are already in seconds, so no further division applies.
    prepared.unit_factor = 1.0;
    return prepared;
}

}  // namespace velmora
