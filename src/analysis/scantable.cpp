/*
 * Builds the scan table for one series. Beat times are worked out only when windows are asked for,
 * and analyserecording analyses each window, or the whole series, at every scale. For each window,
 * data flags come from that window's own intervals, and, when surrogates are requested, one
 * surrogate baseline is taken per scale. Rows are then appended column by column through addrow,
 * addwindow and addbaseline. When windows were asked for but none fits, one error row per scale is
 * written, carrying the plan's message.
 */
#include "analysis/scantable.h"

#include <limits>

#include "analysis/flags.h"
#include "analysis/timetext.h"
#include "analysis/windowanalysis.h"
#include "numeric/cancellation.h"

namespace velmora {

namespace {

// NaN marks a column value that has no meaning for a row: error rows, rows without a window, or
// too few surrogates.
constexpr double none = std::numeric_limits<double>::quiet_NaN();

void addrow(scan_table& table, const scale_analysis& row, long long intervals, std::string flags)
{
    table.scale_s.push_back(row.scale_sec);
    table.scale_pts.push_back(row.scale_pts);
    table.n_intervals.push_back(intervals);
    table.n_increments.push_back(row.nincr);
    // On a failed analysis, sd and both lambdas are written as NaN whatever the struct holds,
    // while scale_pts and nincr are copied as they stand.
    table.sd.push_back(row.ok ? row.sd : none);
    table.lambda.push_back(row.ok ? row.lambda : none);
    table.lambda2.push_back(row.ok ? row.lambda2 : none);
    table.status.push_back(row.ok ? "ok" : "error");
    table.flags.push_back(std::move(flags));
    table.message.push_back(row.message);
}

// Called only on windowed scans, so without windows the four window columns stay empty while the
// other columns grow.
void addwindow(scan_table& table, double start_s, double end_s, std::string clock, double removed_s)
{
    table.window_start_s.push_back(start_s);
    table.window_end_s.push_back(end_s);
    table.clock_start.push_back(std::move(clock));
    table.removed_s.push_back(removed_s);
}

// baseline is nullptr where no surrogate was asked for, or no window fits.
void addbaseline(scan_table& table, const scale_analysis* row, const surrogate_baseline* baseline)
{
    const bool ok = row != nullptr && row->ok;
    const int analysed = baseline != nullptr ? baseline->analysed : 0;
    // -1 marks a row whose own analysis failed; 0 means no surrogates were requested or none gave
    // a lambda at this scale.
    table.surrogates.push_back(ok ? analysed : -1);
    // Mean and p need one analysed surrogate and sd needs two, so a row with analysed = 1 has a
    // mean and p but a NaN surr_sd.
    table.surr_mean.push_back(ok && analysed >= 1 ? baseline->mean : none);
    table.surr_sd.push_back(ok && analysed >= 2 ? baseline->sd : none);
    table.surr_p.push_back(ok && analysed >= 1 ? baseline->p : none);
}

// Each value's beat time: as the timing gives them, or the running sum.
std::vector<double> beattimesof(std::span<const double> values, double unit_factor, const series_timing& timing)
{
    // Beat times supplied by the timing take precedence over the running sum, so the recording's
    // own clock and any gaps are kept.
    if (!timing.beat_times.empty())
        return timing.beat_times;
    return beattimes(values, unit_factor);
}

}  // namespace

scan_table scanseries(std::span<const double> values, double unit_factor, unit_source source,
                      const series_timing& timing, const window_request& request, std::span<const double> scales,
                      const run_settings& settings, const surrogate_request& surrogates, const scan_extras& extras)
{
    std::vector<double> times;
    // Times are needed only to plan windows, so a whole-series scan leaves them empty.
    if (request.windowed())
        times = beattimesof(values, unit_factor, timing);
    // Density files are written only for whole-series scans; a windowed scan passes an empty
    // function.
    const recording_rows analysed = analyserecording(values, unit_factor, times, timing.span_s, request, scales,
                                                     settings, request.windowed() ? nullptr : extras.density_file);

    // Per window (or for the whole series): its intervals, their data
    // flags and the surrogates at each scale.
    std::vector<std::vector<std::string>> data_flags;
    std::vector<std::vector<surrogate_baseline>> baselines;
    for (std::size_t w = 0; w < analysed.results.size(); w++) {
        std::span<const double> series = values;
        if (request.windowed())
            series = values.subspan(analysed.windows[w].first, analysed.windows[w].count);
        data_flags.push_back(dataflags(datawarnings(series, unit_factor, source)));
        if (surrogates.count > 0) {
            // Throws run_cancelled before each window's surrogates are made if a stop was asked
            // for.
            stopifcancelled();
            // The window number (w + 1, or 0 for the whole series) goes into each surrogate's id
            // {seed, window, k}.
            baselines.push_back(surrogatebaselines(series, unit_factor, settings, scales, analysed.results[w],
                                                   surrogates, request.windowed() ? w + 1 : 0,
                                                   extras.surrogates_done));
        }
    }

    scan_table table;
    table.windowed = request.windowed();
    table.with_surrogates = surrogates.count > 0;
    // Here results is empty, so the loop below adds nothing; these rows are the only output, with
    // flags taken from the whole series.
    if (request.windowed() && analysed.windows.empty()) {
        const std::vector<std::string> whole = dataflags(datawarnings(values, unit_factor, source));
        for (const double scale : scales) {
            scale_analysis failed;
            failed.scale_sec = scale;
            failed.message = analysed.message;
            // An interval count of -1 marks that no window was reached.
            addrow(table, failed, -1, rowflags(whole, failed, nullptr));
            addwindow(table, none, none, "", none);
            addbaseline(table, nullptr, nullptr);
        }
    }
    for (std::size_t w = 0; w < analysed.results.size(); w++) {
        double removed_s = 0.0;
        if (request.windowed()) {
            const time_window& window = analysed.windows[w];
            // Removed time counts only where its beat time lies in [start, end).
            removed_s = removedwithin(timing.removed, window.start_s, window.end_s);
        }
        for (std::size_t s = 0; s < analysed.results[w].size(); s++) {
            const scale_analysis& row = analysed.results[w][s];
            // Null when no surrogates were requested, because baselines is then empty.
            const surrogate_baseline* baseline = w < baselines.size() && s < baselines[w].size() ? &baselines[w][s]
                                                                                                 : nullptr;
            addbaseline(table, &row, baseline);
            const std::string flags = rowflags(data_flags[w], row, baseline);
            if (!request.windowed()) {
                addrow(table, row, static_cast<long long>(values.size()), flags);
                continue;
            }
            const time_window& window = analysed.windows[w];
            // A window with first = 120 and count = 300 gives n_intervals 300, however long it
            // lasts in seconds.
            addrow(table, row, static_cast<long long>(window.count), flags);
            addwindow(table, window.start_s, window.end_s, clocktext(request.clock, window.start_s), removed_s);
        }
    }
    return table;
}

}  // namespace velmora
