// velmora's analysis at one scale and at many, over the analysis layer that
// velmora-scan and the Python module share.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/flags.h"
#include "analysis/recording.h"
#include "analysis/scales.h"
#include "analysis/scantable.h"
#include "analysis/windows.h"
#include "capi/call.h"
#include "capi/intervals.h"
#include "capi/options.h"
#include "capi/result.h"

using namespace velmora;
using namespace velmora::capi;

namespace {

// Default-constructed options, used read-only by velmora_analyse and velmora_scan whenever the
// caller passes NULL for options.
const velmora_options default_options;

// Takes the scales from one source only. That is the scales argument when its pointer is not NULL,
// else the 'scales' option text parsed, else defaultscales(). Giving both the argument and the
// option is refused, and any problem found becomes VELMORA_BAD_ARGUMENT prefixed 'scales: '.
std::vector<double> scalelist(const double* scales, std::size_t nscales, const velmora_options& options)
{
    std::vector<double> list;
    std::string problem;
    if (scales != nullptr) {
        if (!options.scales.empty())
            throw call_error(VELMORA_BAD_ARGUMENT, "scales are given both as an argument and as the option 'scales'");
        // A non-NULL pointer picks this source even when nscales is 0, and scalesproblem then
        // judges the empty list.
        list.assign(scales, scales + nscales);
        problem = scalesproblem(list);
    } else if (!options.scales.empty()) {
        list = parsescales(options.scales, &problem);
    } else {
        // The default list is taken unchecked: problem stays empty on this branch.
        list = defaultscales();
    }
    if (!problem.empty())
        throw call_error(VELMORA_BAD_ARGUMENT, "scales: " + problem);
    return list;
}

// A count column: NaN where the table has -1 (not reached).
std::vector<double> counts(const std::vector<long long>& values)
{
    std::vector<double> column;
    column.reserve(values.size());
    // Any negative count becomes NaN, not only -1; for example {12, -1, 0} gives {12, NaN, 0}.
    for (const long long value : values)
        column.push_back(value < 0 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(value));
    return column;
}

}  // namespace

// Analyses one scale, the scale_sec of the chosen settings, and returns named fields. Options,
// order and intervals are all checked before any work, so a bad value fails with
// VELMORA_BAD_ARGUMENT before resampling starts.
extern "C" velmora_status velmora_analyse(const double* intervals, size_t n, const velmora_options* options,
                                          velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        const velmora_options& chosen = options == nullptr ? default_options : *options;
        const double unit_factor = analysisunitfactor(chosen);
        const double scale = chosen.settings.scale_sec;
        // The order check sees just this one scale, as a one-element span over the local copy.
        checkorder(chosen, std::span<const double>(&scale, 1));
        const std::span<const double> values = checkedintervals(intervals, n);

        scale_analysis analysis;
        // Resampling and analysis both run in the interruptible region, so the options' check
        // callback can stop either.
        runinterruptibly(chosen, [&] {
            const resampled_recording recording(values, unit_factor, chosen.settings);
            analysis = analysescale(recording, scale, chosen.settings, true);
        });
        // A refused analysis is not a bad argument but VELMORA_FAILED, carrying the analysis's own
        // message.
        if (!analysis.ok)
            throw call_error(VELMORA_FAILED, analysis.message);

        // The result stays owned by the unique_ptr until release, so a throw while fields are
        // added frees it.
        auto fields = std::make_unique<velmora_result>();
        fields->addnumber("scale", analysis.scale_sec);
        fields->addnumber("step", chosen.settings.interval_sec);
        // n_intervals counts the intervals as given, not the resampled points.
        fields->addnumber("n_intervals", static_cast<double>(values.size()));
        fields->addnumber("scale_pts", analysis.scale_pts);
        fields->addnumber("n_increments", analysis.nincr);
        fields->addnumber("sd", analysis.sd);
        fields->addnumber("lambda", analysis.lambda);
        fields->addnumber("lambda2", analysis.lambda2);
        // The flags are worked out from analysis before its vectors are moved out below, so they
        // see the analysis whole.
        fields->addtexts("flags", {analysisflags(values, unit_factor, unit_source::given, analysis)});
        fields->addnumbers("increments", std::move(analysis.increments));
        fields->addnumbers("centers", std::move(analysis.centers));
        fields->addnumbers("hist", std::move(analysis.hist));
        fields->addnumbers("model", std::move(analysis.model));
        *result = fields.release();
    });
}

// Scans a list of scales, optionally per window and with surrogates, and returns one column per
// quantity. Unit, window request, scales, order and intervals are checked before the scan starts.
extern "C" velmora_status velmora_scan(const double* intervals, size_t n, const double* scales, size_t nscales,
                                       const velmora_options* options, velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        const velmora_options& chosen = options == nullptr ? default_options : *options;
        const double unit_factor = analysisunitfactor(chosen);
        const window_request& request = windowrequest(chosen);
        const std::vector<double> scale_list = scalelist(scales, nscales, chosen);
        checkorder(chosen, scale_list);
        const std::span<const double> values = checkedintervals(intervals, n);
        // Beat times, when given, must pair one to one with the intervals: 500 intervals with 499
        // beat times are refused, while an empty list skips this check.
        if (!chosen.timing.beat_times.empty() && chosen.timing.beat_times.size() != values.size())
            throw call_error(VELMORA_BAD_ARGUMENT, "the options hold " + std::to_string(chosen.timing.beat_times.size()) +
                                                   " beat times for " + std::to_string(values.size()) + " intervals");

        scan_table table;
        runinterruptibly(chosen, [&] {
            table = scanseries(values, unit_factor, unit_source::given, chosen.timing, request, scale_list,
                               chosen.settings, chosen.surrogates);
        });

        auto columns = std::make_unique<velmora_result>();
        // Window columns appear only when the table is windowed, and the surrogate columns only
        // with surrogates, so the column names vary with the request.
        if (table.windowed) {
            columns->addnumbers("window_start_s", std::move(table.window_start_s));
            columns->addnumbers("window_end_s", std::move(table.window_end_s));
            columns->addtexts("clock_start", std::move(table.clock_start));
            columns->addnumbers("removed_s", std::move(table.removed_s));
        }
        columns->addnumbers("scale_s", std::move(table.scale_s));
        // Count columns pass through counts, so an entry of -1 shows as NaN to the caller.
        columns->addnumbers("scale_pts", counts(table.scale_pts));
        columns->addnumbers("n_intervals", counts(table.n_intervals));
        columns->addnumbers("n_increments", counts(table.n_increments));
        columns->addnumbers("sd", std::move(table.sd));
        columns->addnumbers("lambda", std::move(table.lambda));
        columns->addnumbers("lambda2", std::move(table.lambda2));
        if (table.with_surrogates) {
            columns->addnumbers("surrogates", counts(table.surrogates));
            columns->addnumbers("surr_mean", std::move(table.surr_mean));
            columns->addnumbers("surr_sd", std::move(table.surr_sd));
            columns->addnumbers("surr_p", std::move(table.surr_p));
        }
        columns->addtexts("status", std::move(table.status));
        columns->addtexts("flags", std::move(table.flags));
        columns->addtexts("message", std::move(table.message));
        *result = columns.release();
    });
}
