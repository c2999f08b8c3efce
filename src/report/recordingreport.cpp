/*
 * Runs the analysis behind one recording's page or cohort row. It reads and scans the file, or
 * takes rows already scanned, and records the file's size, hash, group and clock. For a page it
 * adds density panels, a sweep of cleaning thresholds and hourly rows. Each added stage works
 * again from report.input, so the figures go through the same reading and preparation as the
 * table's numbers.
 */
#include "report/recordingreport.h"

#include <sys/stat.h>

#include <algorithm>

#include "analysis/recording.h"
#include "analysis/scantable.h"
#include "quality/cleaning.h"
#include "report/sha256.h"

namespace velmora {

namespace {

// The shortest, a middle and the longest of the scales analysed without
// error, ascending.
std::vector<double> densityscales(const std::vector<scan_row>& rows)
{
    std::vector<double> ok;
    for (const scan_row& row : rows)
        if (row.ok)
            ok.push_back(row.scale_s);
    // Sorting first lets std::unique drop repeated scales. With seven scales 1 to 7, the result is
    // 1, 4 (index 3) and 7; three or fewer are returned whole.
    std::sort(ok.begin(), ok.end());
    ok.erase(std::unique(ok.begin(), ok.end()), ok.end());
    if (ok.size() <= 3)
        return ok;
    return {ok.front(), ok[ok.size() / 2], ok.back()};
}

// The densities through the same stages as the table's numbers: the series
// resampled once more, each chosen scale analysed with its densities kept.
std::vector<density_panel> densities(const recording_report& report, const run_settings& settings)
{
    std::vector<density_panel> panels;
    const std::vector<double> scales = densityscales(report.outcome.rows);
    // There are no panels when no row was ok or nothing was prepared.
    if (scales.empty() || report.input.prepared.values.empty())
        return panels;
    const prepared_series& prepared = report.input.prepared;
    const resampled_recording recording(prepared.values, prepared.unit_factor, settings);
    for (const double scale : scales) {
        scale_analysis analysis = analysescale(recording, scale, settings, true);
        // A scale that fails on this second analysis is skipped, so there can be fewer panels than
        // chosen scales.
        if (!analysis.ok)
            continue;
        panels.push_back({scale, std::move(analysis.centers), std::move(analysis.hist), std::move(analysis.model)});
    }
    return panels;
}

// Lambda at the shortest and a middle scale with the neighbourhood rule at
// each threshold, analysed as velmora-scan analyses what velmora-clean
// --threshold T (or --no-neighbourhood) writes.
std::vector<cleaning_sensitivity> sensitivity(const recording_report& report, const scan_options& options)
{
    std::vector<cleaning_sensitivity> tried;
    std::vector<double> scales = options.scales;
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    if (!report.input.read || scales.empty())
        return tried;
    // With five scales, the middle is index 2; with two, the pick is both of them; with one, it is
    // that scale alone.
    const std::vector<double> chosen =
        scales.size() == 1 ? scales : std::vector<double>{scales.front(), scales[scales.size() / 2]};
    for (const double threshold : sensitivity_thresholds) {
        cleaning_rules rules;
        // A threshold of zero or less turns the neighbourhood rule off and leaves its threshold at
        // the default.
        rules.apply_neighbourhood = threshold > 0.0;
        if (threshold > 0.0)
            rules.threshold = threshold;
        // Each threshold prepares the series again from the data as read, with cleaning on.
        const prepared_series cleaned = prepareseries(report.input.data, options.reading.unit, true, rules);
        cleaning_sensitivity result;
        result.threshold = threshold;
        result.removed = cleaned.removed_by[static_cast<std::size_t>(cleaning_rule::neighbourhood)].count;
        // A non-empty message marks a failed preparation. One row per chosen scale then carries
        // just that message, so the sensitivity table keeps a cell for each scale.
        if (cleaned.message.empty()) {
            result.rows = scanrows(report.path, scanseries(cleaned.values, cleaned.unit_factor, cleaned.source, {}, {},
                                                           chosen, options.settings, {}));
        } else {
            for (const double scale : chosen) {
                scan_row row;
                row.file = report.path;
                row.scale_s = scale;
                row.message = cleaned.message;
                result.rows.push_back(row);
            }
        }
        tried.push_back(std::move(result));
    }
    return tried;
}

}  // namespace

// Copies the run's scan options for the hourly analysis: one-hour windows, the report's scales and
// no surrogates.
scan_options throughthedayoptions(const report_options& options)
{
    scan_options hourly = options.scan;
    hourly.windows.window_s = 3600.0;
    hourly.scales = options.report_scales;
    hourly.surrogates.count = 0;
    return hourly;
}

recording_report analyserecording(const std::string& path, const report_options& options,
                                  const std::vector<scan_row>* table_rows, bool for_page)
{
    recording_report report;
    report.path = path;
    report.group = groupof(path, options.groups);
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        report.size_bytes = static_cast<long long>(status.st_size);
    report.sha256 = filesha256(path);
    if (table_rows == nullptr) {
        report.outcome = scanrecording(path, options.scan, nullptr, &report.input);
    } else {
        // Read and made ready as the scan does (its notes with it), analysed
        // at one scale only; the rows are the table's.
        scan_options reading = options.scan;
        // Needs at least one scale in options.scan.scales; scanning only the first keeps the
        // reading and its notes without redoing the table's work.
        reading.scales = {options.scan.scales.front()};
        reading.surrogates.count = 0;
        report.outcome = scanrecording(path, reading, nullptr, &report.input);
        // failed is recounted from the table's rows, since the one-scale scan's count says nothing
        // about them.
        report.outcome.rows = *table_rows;
        report.outcome.failed = 0;
        for (const scan_row& row : report.outcome.rows)
            report.outcome.failed += row.ok ? 0 : 1;
    }
    report.clock_given = options.scan.windows.clock.known;
    // A clock given in the options takes precedence over the one from the prepared series.
    report.clock = options.scan.windows.clock.known ? options.scan.windows.clock : report.input.prepared.clock;
    // A cohort row needs only what is set so far.
    if (!for_page)
        return report;
    report.densities = densities(report, options.scan.settings);
    report.sensitivity = sensitivity(report, options.scan);
    const series_timing& timing = report.input.prepared.timing;
    // Uses the same span rule as summarisequality: a negative span_s means unknown, and then the
    // last beat time is used.
    const double span_s = timing.span_s >= 0.0 ? timing.span_s : (timing.beat_times.empty() ? 0.0 : timing.beat_times.back());
    if (report.input.read && span_s >= through_the_day_shortest_s)
        report.hourly = scanrecording(path, throughthedayoptions(options)).rows;
    report.clock_given = options.scan.windows.clock.known;
    report.clock = options.scan.windows.clock.known ? options.scan.windows.clock : report.input.prepared.clock;
    return report;
}

}  // namespace velmora
