/*
 * Runs the resampling and per-scale stages for one recording inside a process that continues
 * afterwards. resampled_recording copies the values into a one-based buffer, resamples them once
 * and owns the resulting grid. sharewindowsums can then sum the windows of several scales in a
 * single pass. analysescale, called once per scale, coarse-grains the grid, using those sums when
 * present, estimates lambda and can build histogram and model densities. Each run_failure is
 * caught under a failure_scope and becomes a one-line message on the result, so callers test ok
 * instead of catching.
 */
#include "analysis/recording.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "detrend/increments.h"
#include "detrend/windowsums.h"
#include "estimate/histogram.h"
#include "estimate/lambda.h"
#include "estimate/modeldensity.h"
#include "fastio/safeoutput.h"
#include "numeric/cancellation.h"
#include "numeric/failurescope.h"
#include "numeric/onebased.h"
#include "numeric/report.h"
#include "numeric/runerror.h"
#include "records/recording.h"
#include "resample/resample.h"
#include "results/densityfile.h"

namespace velmora {

namespace {

// A failure's message as one line: without the line end some messages carry.
std::string oneline(std::string message)
{
    // Trailing line ends and spaces are trimmed before inner newlines and tabs turn into spaces,
    // so "Bad value!\n" becomes "Bad value!" and not "Bad value! ".
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    for (char& c : message)
        if (c == '\n' || c == '\t')
            c = ' ';
    return message;
}

// The density file through the safe output path: the old file or all of the
// new one, never part of it; a failure is the scale's.
void writedensityfile(const std::string& dis_name, const double* centers, const double* hist, const double* model,
                      int bin_count, double density_divisor)
{
    try {
        writeoutput(dis_name, densitytext(centers, hist, model, bin_count, density_divisor), false);
    } catch (const output_error& error) {
        // Rethrown as run_failure so that analysescale's handler turns a failed write into that
        // scale's failed result.
        throw run_failure(error.what());
    }
}

// Buffers from vector(1, n) are used at indices 1..n; those n elements are copied into a
// zero-based std::vector.
std::vector<double> zerobased(const double* one_based, int n)
{
    return std::vector<double>(one_based + 1, one_based + 1 + n);
}

}  // namespace

read_values readvalues(const std::string& path)
{
    read_values result;
    read_request request;
    request.format = record_format::intervals;
    try {
        // A record_error becomes message, with values left empty; other exceptions reach the
        // caller.
        result.values = readrecording(path, request).values;
    } catch (const record_error& problem) {
        result.message = problem.what();
    }
    return result;
}

resampled_recording::resampled_recording(std::span<const double> values, double unit_factor,
                                         const run_settings& settings)
    : nintervals_(values.size() > INT_MAX ? 0 : static_cast<int>(values.size()))
{
    // The stages count intervals in an int, as the reader does.
    if (values.size() > INT_MAX) {
        message_ = "The number of intervals is out of range!";
        return;
    }
    if (values.empty()) {
        message_ = "No data was read!";
        return;
    }
    report_capture capture;
    try {
        failure_scope scope;
        // resample rescales its input in place: it works on a copy.
        double* copy = vector(1, nintervals_);
        for (int i = 1; i <= nintervals_; i++)
            copy[i] = values[static_cast<std::size_t>(i - 1)];
        const resampled_series series = resample(copy, nintervals_, unit_factor, settings);
        release_vector(copy, 1, nintervals_);
        grid_ = series.grid;
        ngrid_ = series.ngrid;
    } catch (const run_failure& failure) {
        message_ = oneline(failure.what());
        // A failed resample leaves grid_ null, so the destructor releases nothing.
        grid_ = nullptr;
    }
}

resampled_recording::~resampled_recording()
{
    // Only a grid from a successful resample is released, with the bounds it was allocated with.
    if (grid_ != nullptr)
        release_vector(grid_, 1, ngrid_);
}

void resampled_recording::sharewindowsums(std::span<const double> scales_sec, const run_settings& settings)
{
    // 64 MB: every default scale of a 24-hour recording at the default
    // resampling interval, with room to spare.
    constexpr long long budget_values = 8'000'000;
    // Cleared first, so an early return leaves no sums from an earlier call, and windowsums then
    // gives nullptr for every scale.
    window_sums_.clear();
    if (!ok())
        return;

    // The scales in points, each once, with their window counts.
    std::vector<std::pair<int, int>> wanted;  // scale_pts, nincr
    for (const double scale_sec : scales_sec) {
        run_settings at_scale = settings;
        setscale(&at_scale, scale_sec);
        int scale_pts = 0;
        try {
            failure_scope scope;
            scale_pts = scalepoints(at_scale.scale_sec, at_scale.interval_sec);
        } catch (const run_failure&) {
            // A scale whose points cannot be counted is skipped here and left for analysescale to
            // report.
            continue;
        }
        // A scale that fits fewer than twice into the grid gives no windows and is left out; ngrid
        // 1000 at scale_pts 100 gives 100 × (10 − 1) = 900 windows.
        const int nincr = (scale_pts < 1) ? 0 : scale_pts * (ngrid_ / scale_pts - 1);
        if (nincr >= 1)
            wanted.emplace_back(scale_pts, nincr);
    }
    // Sorted descending and stripped of exact repeats, each point count appears once, longest
    // first; two scales in seconds that round to the same points share one entry.
    std::sort(wanted.begin(), wanted.end(), std::greater<>());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    // The longest scales first, as many as the budget holds: they gain most.
    std::vector<int> scales;
    std::vector<int> counts;
    long long values = 0;
    for (const auto& [scale_pts, nincr] : wanted) {
        // A scale that would exceed the budget is skipped rather than ending the loop, so shorter
        // scales after it may still fit; each costs nincr + 1 values.
        if (values + nincr + 1 > budget_values)
            continue;
        scales.push_back(scale_pts);
        counts.push_back(nincr);
        values += nincr + 1LL;
    }
    // Fewer than two scales gain nothing from a shared pass; window_sums_ stays empty and
    // analysescale gets nullptr.
    if (scales.size() < 2)
        return;

    std::vector<double*> outs;
    window_sums_.reserve(scales.size());
    for (std::size_t s = 0; s < scales.size(); s++) {
        // Each buffer holds nincr + 1 doubles so that indices 1..nincr can be used one-based; outs
        // collects their data pointers for the single pass below.
        window_sums_.push_back({scales[s], std::vector<double>(static_cast<std::size_t>(counts[s]) + 1)});
        outs.push_back(window_sums_.back().sums.data());
    }
    movingsumsscalesfast(grid_, scales.data(), counts.data(), outs.data(), static_cast<int>(scales.size()));
}

const double* resampled_recording::windowsums(int scale_pts) const
{
    // Looked up by point count, so scales given in different seconds that round to the same points
    // share one entry.
    for (const scale_sums& shared : window_sums_)
        if (shared.scale_pts == scale_pts)
            return shared.sums.data();
    return nullptr;
}

scale_analysis analysescale(const resampled_recording& recording, double scale_sec, const run_settings& settings,
                            bool densities, const std::string& dis_name)
{
    // The check runs before the try below, outside the handler that catches run_failure.
    stopifcancelled();  // between scales
    run_settings at_scale = settings;
    setscale(&at_scale, scale_sec);
    scale_analysis result;
    // Set after setscale's clamp and before the ok test, so even a failed result names the scale
    // actually used.
    result.scale_sec = at_scale.scale_sec;
    if (!recording.ok()) {
        result.message = recording.message();
        return result;
    }

    report_capture capture;
    try {
        failure_scope scope;
        result.scale_pts = scalepoints(at_scale.scale_sec, at_scale.interval_sec);
        if (result.scale_pts >= 1)
            result.stretches = recording.ngrid() / result.scale_pts;
        const increments incs =
            coarsegrain(recording.grid(), recording.ngrid(), at_scale, recording.windowsums(result.scale_pts));
        result.nincr = incs.nincr;
        result.sd = 1000 * incs.incr_sd;
        // As the series file leaves them: centred, then standardised.
        centreincrements(incs.incr, incs.nincr, incs.incr_mean);
        estimatelambda(incs.incr, incs.nincr, incs.incr_sd, at_scale.moment_order, &result.lambda2, &result.lambda);
        if (densities || !dis_name.empty()) {
            const int bin_count = at_scale.bin_count;
            // The bin count is checked only on this path, so analyses without densities ignore it.
            if (bin_count < 2)
                runerror("The number of bins must be at least 2!");
            double* centers = vector(1, bin_count);
            double* hist = vector(1, bin_count);
            double* model = vector(1, bin_count);
            histdensityfast(incs.nincr, incs.incr, bin_count, centers, hist);
            // modeldensity returns a table of its own, released below with de_table_len.
            double* de_table = modeldensity(centers, bin_count, result.lambda, model);
            if (!dis_name.empty())
                writedensityfile(dis_name, centers, hist, model, bin_count, at_scale.density_divisor);
            if (densities) {
                result.increments = zerobased(incs.incr, incs.nincr);
                result.centers = zerobased(centers, bin_count);
                result.hist = zerobased(hist, bin_count);
                result.model = zerobased(model, bin_count);
            }
            release_vector(de_table, 1, de_table_len);
            release_vector(model, 1, bin_count);
            release_vector(hist, 1, bin_count);
            release_vector(centers, 1, bin_count);
        }
        release_vector(incs.incr, 1, incs.nincr);
        // ok is set only after every stage and every release has run.
        result.ok = true;
    } catch (const run_failure& failure) {
        result.ok = false;
        result.message = oneline(failure.what());
    }
    return result;
}

}  // namespace velmora
