#include "scan/recordingscan.h"

#include <cmath>
#include <stdexcept>

#include "analysis/recording.h"
#include "analysis/windowanalysis.h"
#include "analysis/windows.h"
#include "fastio/shortest.h"
#include "numeric/enginethreads.h"
#include "analysis/surrogatebaseline.h"
#include "quality/cleaning.h"
#include "quality/cleaningreport.h"
#include "quality/warnings.h"
#include "resample/resample.h"
#include "records/recording.h"
#include "scan/densityfiles.h"

namespace velmora {

namespace {

// The intervals to analyse and the unit they are in: as read, in the unit
// velmora's rule gives; or cleaned by velmora-clean's default rules, in
// seconds. Cleaning adds one note of what it removed; failing, it leaves a
// message for every row.
struct prepared_values {
    std::vector<double> values;
    double unit_factor = 1.0;
    std::string message;
    double removed_s = 0.0;  // the time cleaning removed
    recording_clock clock;   // where time 0 lies on the clock, when the record says
};

// A record's clock (an annotation record's header), moved from its sample 0
// to the start of the first interval analysed, values[first]: the time 0 of
// the beat times.
recording_clock recordclock(const recording_data& input, std::size_t first, double first_seconds)
{
    recording_clock clock;
    if (!input.start.known || first >= input.origins.size() || input.origins[first].beat_time < 0.0)
        return clock;
    clock.known = true;
    clock.seconds_of_day = input.start.seconds_of_day;
    clock.has_date = input.start.has_date;
    clock.date = {input.start.year, input.start.month, input.start.day};
    return shiftedclock(clock, input.origins[first].beat_time - first_seconds);
}

// The reader's notes for one file, on one line.
std::string readernote(const std::string& path, const recording_data& recording)
{
    std::string note = path + ": read as " + formatname(recording.format);
    for (std::string line : recording.notes) {
        if (!line.empty() && line.back() == '.')
            line.pop_back();
        note += "; " + line;
    }
    if (!recording.dropped.empty())
        note += "; dropped " + std::to_string(recording.dropped.size()) + " (" + droppedsummary(recording) + ")";
    return note;
}

prepared_values preparevalues(const std::string& path, const scan_options& options, recording_outcome* outcome)
{
    prepared_values prepared;
    recording_data input;
    try {
        input = readrecording(path, options.reading);
    } catch (const record_error& problem) {
        prepared.message = problem.what();
        return prepared;
    }
    if (input.format != record_format::intervals || !input.notes.empty())
        outcome->notes.push_back(readernote(path, input));
    const record_unit unit = input.in_seconds ? record_unit::seconds : options.reading.unit;
    if (!options.clean) {
        prepared.unit_factor = unit == record_unit::seconds        ? 1.0
                               : unit == record_unit::milliseconds ? 1000.0
                                                                   : unitfactor(input.values.front());
        if (!input.values.empty())
            prepared.clock = recordclock(input, 0, input.values.front() / prepared.unit_factor);
        prepared.values = std::move(input.values);
        return prepared;
    }

    cleaning_rules rules;
    rules.unit = unit == record_unit::seconds        ? unit_choice::seconds
                 : unit == record_unit::milliseconds ? unit_choice::milliseconds
                                                     : unit_choice::automatic;
    cleaned_series cleaned;
    try {
        cleaned = cleanintervals(input.values, rules);
    } catch (const std::invalid_argument& problem) {
        prepared.message = problem.what();
        return prepared;
    }
    std::string note = path + ": cleaned:";
    for (const std::string& line : cleaningreport(cleaned, rules))
        note += (note.back() == ':' ? " " : "; ") + line;
    outcome->notes.push_back(note);
    if (cleaned.intervals.empty())
        prepared.message = "Cleaning removed every interval!";
    double kept_s = 0.0;
    for (const double interval : cleaned.intervals)
        kept_s += interval;
    prepared.removed_s = cleaned.total_seconds - kept_s;
    // The first interval kept: the first row cleaning did not remove.
    std::size_t first = 0;
    for (const removed_interval& removed : cleaned.removed)
        if (removed.row == first + 1)
            first++;
    if (!cleaned.intervals.empty())
        prepared.clock = recordclock(input, first, cleaned.intervals.front());
    prepared.values = std::move(cleaned.intervals);
    return prepared;
}

// The row of a scale's analysis.
void fillrow(scan_row* row, const scale_analysis& result)
{
    row->scale_pts = result.scale_pts;
    row->n_increments = result.nincr;
    row->ok = result.ok;
    row->has_values = result.ok;
    row->sd = result.sd;
    row->lambda = result.lambda;
    row->message = result.message;
}

// The surrogates' columns of a row, when the table has them.
void addsurrogates(scan_row* row, const scan_options& options, const std::vector<surrogate_baseline>& baselines,
                   std::size_t s)
{
    row->with_surrogates = options.surrogates.count > 0;
    if (s < baselines.size())
        row->surrogates = baselines[s];
}

void addrow(recording_outcome* outcome, const scan_row& row)
{
    if (!row.ok)
        outcome->failed++;
    outcome->rows.push_back(row);
}

// One error row per scale, for a recording that gives no analysis at all.
void failallscales(recording_outcome* outcome, const std::string& path, const scan_options& options,
                   const std::string& message)
{
    for (const double scale : options.scales) {
        scan_row row;
        row.file = path;
        row.windowed = options.windowed();
        row.with_surrogates = options.surrogates.count > 0;
        row.scale_s = scale;
        row.message = message;
        addrow(outcome, row);
    }
}

// The windows of the recording, analysed side by side on this worker's
// engine threads; a row per window and scale.
void scanwindows(recording_outcome* outcome, const std::string& path, const prepared_values& input,
                 const scan_options& options, std::atomic<long>* surrogates_done)
{
    const std::vector<double> times = beattimes(input.values, input.unit_factor);
    // --start-time, when given, says when every recording started; else the
    // record's own header may.
    window_request request = options.windows;
    if (!request.clock.known)
        request.clock = input.clock;
    const recording_clock& clock = request.clock;
    if (request.by_period && !clock.known) {
        failallscales(outcome, path, options,
                      "The recording's clock time is unknown: give it with --start-time HH:MM for --period!");
        return;
    }
    const window_plan plan = planwindows(times, request);
    if (plan.windows.empty()) {
        failallscales(outcome, path, options, plan.message);
        return;
    }
    // Beat times count only the kept intervals: after a removed one, the
    // beats happened later on the clock than their beat times say.
    if (clock.known && input.removed_s >= 0.5)
        outcome->notes.push_back(path + ": windows: beat times count the kept intervals only, so the " +
                                 shortest(std::round(input.removed_s)) +
                                 " s that cleaning removed put later windows' beats up to that much later on "
                                 "the clock than clock_start");
    const window_results analysed =
        analysewindows(input.values, input.unit_factor, plan.windows, options.scales, options.settings, enginethreads());
    for (std::size_t w = 0; w < plan.windows.size(); w++) {
        const time_window& window = plan.windows[w];
        // Window w's surrogates are those of its own intervals, numbered as
        // window w + 1 (0 stands for the whole recording).
        std::vector<surrogate_baseline> baselines;
        if (options.surrogates.count > 0)
            baselines = surrogatebaselines(std::span<const double>(input.values).subspan(window.first, window.count),
                                           input.unit_factor, options.settings, options.scales, analysed.results[w],
                                           options.surrogates, w + 1, surrogates_done);
        for (std::size_t s = 0; s < options.scales.size(); s++) {
            scan_row row;
            row.file = path;
            row.windowed = true;
            row.has_window = true;
            row.window_start_s = window.start_s;
            row.window_end_s = window.end_s;
            row.clock_start = clocktext(clock, window.start_s);
            row.scale_s = options.scales[s];
            row.n_intervals = static_cast<int>(window.count);
            fillrow(&row, analysed.results[w][s]);
            addsurrogates(&row, options, baselines, s);
            addrow(outcome, row);
        }
    }
}

}  // namespace

recording_outcome scanrecording(const std::string& path, const scan_options& options,
                                std::atomic<long>* surrogates_done)
{
    recording_outcome outcome;
    const prepared_values input = preparevalues(path, options, &outcome);
    if (!input.message.empty()) {
        failallscales(&outcome, path, options, input.message);
        return outcome;
    }
    for (const std::string& warning : intervalwarnings(input.values, input.unit_factor))
        outcome.notes.push_back(path + ": Warning: " + warning);
    if (options.windowed()) {
        scanwindows(&outcome, path, input, options, surrogates_done);
        return outcome;
    }

    resampled_recording recording(input.values, input.unit_factor, options.settings);
    recording.sharewindowsums(options.scales, options.settings);
    std::vector<scale_analysis> results;
    for (const double scale : options.scales) {
        const std::string dis_name = options.dis_dir.empty() ? "" : densityfilename(options.dis_dir, path, scale);
        results.push_back(analysescale(recording, scale, options.settings, false, dis_name));
    }
    std::vector<surrogate_baseline> baselines;
    if (options.surrogates.count > 0)
        baselines = surrogatebaselines(input.values, input.unit_factor, options.settings, options.scales, results,
                                       options.surrogates, 0, surrogates_done);
    for (std::size_t s = 0; s < options.scales.size(); s++) {
        scan_row row;
        row.file = path;
        row.scale_s = options.scales[s];
        row.n_intervals = recording.nintervals();
        fillrow(&row, results[s]);
        addsurrogates(&row, options, baselines, s);
        addrow(&outcome, row);
    }
    return outcome;
}

}  // namespace velmora
