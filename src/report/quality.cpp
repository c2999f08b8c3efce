/*
 * Builds a recording's quality_summary from its series as read and as prepared. The summary holds
 * the counts of what the reader dropped and what each cleaning rule removed, the length and time
 * taken out, the longest gap between analysed beats, and the usable time in each hour. Flags come
 * from the table rows even when the recording could not be read. Every other field needs the input
 * to have been read and otherwise keeps its zero or empty default.
 */
#include "report/quality.h"

#include <algorithm>
#include <cmath>

#include "analysis/flags.h"
#include "analysis/windows.h"
#include "quality/cleaning.h"

namespace velmora {

namespace {

// Tallies one interval under reason. A reason met for the first time is appended, so the list
// keeps first-seen order. Non-finite seconds still count the interval but add no time.
void count(std::vector<taken_out>* list, const std::string& reason, double seconds)
{
    auto found = std::find_if(list->begin(), list->end(), [&](const taken_out& t) { return t.reason == reason; });
    if (found == list->end()) {
        list->push_back({reason, 0, 0.0});
        found = list->end() - 1;
    }
    found->count++;
    if (std::isfinite(seconds))
        found->seconds += seconds;
}

std::vector<std::string> rowflags(const recording_outcome& outcome)
{
    std::vector<std::string> words;
    // Flags form the outer loop, so words come out in the flag descriptions' order and each at
    // most once; the break stops at the first row that carries the flag.
    for (const flag_description& flag : flagdescriptions())
        for (const scan_row& row : outcome.rows) {
            // Wrapping both the list and the word in commas matches whole words only: with flags
            // "a,bc", the word "b" becomes ",b,", which ",a,bc," does not contain.
            const std::string list = "," + row.flags + ",";
            std::string word = ",";
            word += flag.word;
            word += ',';
            if (list.find(word) != std::string::npos) {
                words.push_back(flag.word);
                break;
            }
        }
    return words;
}

}  // namespace

quality_summary summarisequality(const recording_report& report)
{
    quality_summary summary;
    summary.flags = rowflags(report.outcome);
    if (!report.input.read)
        return summary;
    const recording_data& data = report.input.data;
    const prepared_series& prepared = report.input.prepared;
    summary.intervals_read = data.values.size();
    for (const dropped_interval& dropped : data.dropped)
        count(&summary.dropped, dropped.reason.empty() ? "unreadable" : dropped.reason, dropped.value);
    // Without cleaning, removed stays empty; with it, every rule gets an entry, even one with a
    // count of zero.
    if (!prepared.cleaning.empty())
        for (std::size_t rule = 0; rule < cleaning_rule_count; rule++)
            summary.removed.push_back({rulename(static_cast<cleaning_rule>(rule)), prepared.removed_by[rule].count,
                                       prepared.removed_by[rule].seconds});
    summary.intervals_analysed = prepared.values.size();

    const series_timing& timing = prepared.timing;
    const std::vector<double>& beats = timing.beat_times;
    // A negative timing.span_s means the span is unknown; the last beat time is used instead, or 0
    // when there are no beats.
    summary.span_s = timing.span_s >= 0.0 ? timing.span_s : (beats.empty() ? 0.0 : beats.back());
    for (const removed_time& removed : timing.removed)
        summary.taken_out_s += removed.seconds;
    for (std::size_t k = 1; k < beats.size(); k++)
        if (beats[k] - beats[k - 1] > summary.longest_gap_s) {
            summary.longest_gap_s = beats[k] - beats[k - 1];
            summary.longest_gap_at_s = beats[k - 1];
        }
    // Hours of the clock when it is known: the first ends at the next whole hour.
    const double into_hour = report.clock.known ? std::fmod(report.clock.seconds_of_day, 3600.0) : 0.0;
    for (double start = 0.0; start < summary.span_s;) {
        // Example: a clock at 10:20:00 gives into_hour 1200, so the first hour runs from 0 to 2400
        // s and the next from 2400 to 6000 s, with the last hour clipped to span_s. An unknown
        // clock, or one exactly on the hour, gives a full first hour of 3600 s. A span of 0 gives
        // no hours.
        const double end = std::min(start == 0.0 ? 3600.0 - into_hour : start + 3600.0, summary.span_s);
        summary.hour_start_s.push_back(start);
        summary.hour_s.push_back(end - start);
        // Clamped at zero, so an hour never shows negative usable time.
        summary.usable_s.push_back(std::max(0.0, end - start - removedwithin(timing.removed, start, end)));
        start = end;
    }
    return summary;
}

}  // namespace velmora
