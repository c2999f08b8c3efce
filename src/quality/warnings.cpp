/*
 * Builds the warning texts for a series of intervals. datawarnings first checks the unit the
 * caller chose against the one the median shows, or else looks for a leading offset; either
 * finding drops row 1 from what follows. One pass over the remaining rows, counted in seconds by
 * the series' unit, then gathers gaps and short intervals. intervalwarnings runs the same checks
 * as if the first value chose the unit and keeps only the texts. The helpers in the unnamed
 * namespace word each finding.
 */
#include "quality/warnings.h"

#include <cstddef>

#include "quality/limits.h"
#include "quality/printfstring.h"
#include "quality/robust.h"

namespace velmora {

namespace {

const char* unitname(double unit_factor)
{
    return (unit_factor > 1.0) ? "milliseconds" : "seconds";
}

const char* plural(std::size_t count)
{
    return (count == 1) ? "" : "s";
}

std::string unittrapwarning(std::span<const double> values, double unit_factor, double series_factor)
{
    std::string text = printfstring(
        "the first value, %g, is %s 100, so the unit rule reads every value as %s; but the median value, %g, is a "
        "heartbeat interval in %s",
        values[0], (unit_factor > 1.0) ? "above" : "not above", unitname(unit_factor), median(values),
        unitname(series_factor));
    // Only a first value that turned the reading to milliseconds while the rest are seconds fits
    // an offset from the start of the recording.
    if (unit_factor > 1.0)
        text += ": the first value is probably the time from the start of the recording to the first beat";
    text += ", and the results do not describe this recording. Remove the first value, or clean the file with "
            "velmora-clean, which decides the unit from all the values.";
    return text;
}

// The unit was given (an option, or values already in seconds), yet the
// values as a whole show the other one.
std::string givenunitwarning(std::span<const double> values, double unit_factor, double series_factor)
{
    return printfstring(
        "the values are read as %s, as given, but their median, %g, is a heartbeat interval in %s, and the results "
        "do not describe this recording. Give the unit the values are in.",
        unitname(unit_factor), median(values), unitname(series_factor));
}

std::string offsetwarning(std::span<const double> values, double unit_factor)
{
    return printfstring(
        "the first interval, %g s, is more than %g times the median of the others (%g s): it is probably the time "
        "from the start of the recording to the first beat, not an interval. Remove it, or clean the file with "
        "velmora-clean.",
        values[0] / unit_factor, default_offset_factor, median(values.subspan(1)) / unit_factor);
}

}  // namespace

std::vector<std::string> intervalwarnings(std::span<const double> values, double unit_factor)
{
    std::vector<std::string> texts;
    // Callers of this form always use velmora's first-value rule, so the unit trap is worded as
    // such; the flag words are dropped.
    for (data_warning& warning : datawarnings(values, unit_factor, unit_source::first_value))
        texts.push_back(std::move(warning.text));
    return texts;
}

std::vector<data_warning> datawarnings(std::span<const double> values, double unit_factor, unit_source source)
{
    std::vector<data_warning> warnings;
    if (values.empty())
        return warnings;

    // The checks count in the unit the values as a whole show; a first value
    // already reported is left out of them.
    const double series_factor = seriesunitfactor(values);
    // A trap when the two disagree: values {5000, 0.8, 0.9, 0.85} read with 1000 have median
    // 0.875, not above the limit, so series_factor is 1.
    const bool unit_trap = (series_factor > 1.0) != (unit_factor > 1.0);
    std::size_t first_row = 1;
    if (unit_trap) {
        warnings.push_back({"unit", source == unit_source::first_value
                                        ? unittrapwarning(values, unit_factor, series_factor)
                                        : givenunitwarning(values, unit_factor, series_factor)});
        // Rows are numbered from 1, so 2 leaves values[0] out of the counts below.
        first_row = 2;
    } else if (values[0] / series_factor > gap_limit_seconds && hasleadingoffset(values, default_offset_factor)) {
        warnings.push_back({"offset", offsetwarning(values, series_factor)});
        first_row = 2;
    }

    std::size_t gaps = 0;
    std::size_t longest_row = 0;
    double longest = 0.0;
    double gap_time = 0.0;
    std::size_t shorts = 0;
    std::size_t shortest_row = 0;
    double shortest = 0.0;
    double total_time = 0.0;
    // With a single value and first_row 2 the loop never runs, gaps stays 0, and the share below
    // is never divided by a zero total_time.
    for (std::size_t row = first_row; row <= values.size(); row++) {
        const double seconds = values[row - 1] / series_factor;
        total_time += seconds;
        if (seconds > gap_limit_seconds) {
            gaps++;
            gap_time += seconds;
            if (seconds > longest) {
                longest = seconds;
                longest_row = row;
            }
        }
        if (seconds < short_limit_seconds) {
            // shorts == 0 takes the first short one whatever it is; the strict comparisons keep
            // the earliest row among equal extremes.
            if (shorts == 0 || seconds < shortest) {
                shortest = seconds;
                shortest_row = row;
            }
            shorts++;
        }
    }

    // Only after a trap does each row's seconds need the unit they were read in.
    const char* reading = !unit_trap            ? ""
                          : (series_factor > 1.0) ? "; values read as milliseconds"
                                                  : "; values read as seconds";
    if (gaps > 0)
        warnings.push_back({"gaps", printfstring(
            "%zu interval%s longer than %g s (the longest, %g s, at row %zu%s) take %.3g%% of the recording's time: "
            "the recorder probably lost the signal there, and such gaps inflate lambda. Remove them with "
            "velmora-clean.",
            gaps, plural(gaps), gap_limit_seconds, longest, longest_row, reading, 100.0 * gap_time / total_time)});
    if (shorts > 0)
        warnings.push_back({"short", printfstring(
            "%zu interval%s shorter than %g s (the shortest, %g s, at row %zu%s): too short for heartbeats, probably "
            "spurious beat detections. Remove them with velmora-clean.",
            shorts, plural(shorts), short_limit_seconds, shortest, shortest_row, reading)});
    return warnings;
}

}  // namespace velmora
