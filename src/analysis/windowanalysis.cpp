/*
 * Analyses a recording either whole or window by window. Without windows, analyserecording
 * resamples the series once and analyses each scale, asking for a density file name per scale.
 * With windows, it plans them through planwindows and passes them to analysewindows, which
 * analyses each window's slice on its own. Windows run in order or across worker threads that each
 * claim the next index from a shared atomic counter. Results land at their window's index, so
 * their order never depends on which thread ran them.
 */
#include "analysis/windowanalysis.h"

#include <algorithm>
#include <atomic>

#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"

namespace velmora {

namespace {

std::vector<scale_analysis> analysewindow(std::span<const double> values, double unit_factor,
                                          const time_window& window, std::span<const double> scales,
                                          const run_settings& settings)
{
    // Each window is resampled from its own slice, so no state is shared between windows.
    resampled_recording recording(values.subspan(window.first, window.count), unit_factor, settings);
    // Window sums are shared across all scales once, before the per-scale loop.
    recording.sharewindowsums(scales, settings);
    std::vector<scale_analysis> results;
    results.reserve(scales.size());
    for (const double scale : scales)
        results.push_back(analysescale(recording, scale, settings, false));
    return results;
}

}  // namespace

window_results analysewindows(std::span<const double> values, double unit_factor,
                              const std::vector<time_window>& windows, std::span<const double> scales,
                              const run_settings& settings, int threads)
{
    window_results out;
    out.results.resize(windows.size());
    // Example: 8 threads and 3 windows give 3 parts. No windows gives 0 parts, which takes the
    // serial path and returns empty results. A threads value of 0 or less counts as 1.
    const int parts = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(1, threads)), windows.size()));
    if (parts <= 1) {
        for (std::size_t w = 0; w < windows.size(); w++)
            out.results[w] = analysewindow(values, unit_factor, windows[w], scales, settings);
        return out;
    }
    // Each thread takes the next window not yet taken, like the scan's
    // workers take files.
    // A part may not throw: asked to stop, each leaves its window, and the
    // calling thread stops after them.
    std::atomic<std::size_t> next{0};
    runparts(parts, [&](int) {
        const int saved = enginethreads();
        // Each worker's window analysis runs with one engine thread, and the saved value is
        // restored when the worker finishes.
        setenginethreads(1);
        for (std::size_t w = next++; w < windows.size() && !cancelrequested(); w = next++) {
            try {
                // next++ hands out each index once, so each slot of the pre-sized results is
                // written by one worker only.
                out.results[w] = analysewindow(values, unit_factor, windows[w], scales, settings);
            } catch (const run_cancelled&) {
                break;
            }
        }
        setenginethreads(saved);
    });
    // Throws run_cancelled once every part has returned, if a stop was asked for.
    stopifcancelled();
    return out;
}

recording_rows analyserecording(std::span<const double> values, double unit_factor,
                                std::span<const double> beat_times, double span_s, const window_request& request,
                                std::span<const double> scales, const run_settings& settings,
                                const std::function<std::string(double)>& density_file)
{
    recording_rows rows;
    if (!request.windowed()) {
        resampled_recording recording(values, unit_factor, settings);
        recording.sharewindowsums(scales, settings);
        rows.results.emplace_back();
        for (const double scale : scales)
            rows.results.back().push_back(
                analysescale(recording, scale, settings, false, density_file ? density_file(scale) : std::string()));
        return rows;
    }
    const window_plan plan = planwindows(beat_times, request, span_s);
    rows.windows = plan.windows;
    rows.message = plan.message;
    // Windows are spread over as many threads as the engine is currently set to use.
    rows.results = analysewindows(values, unit_factor, plan.windows, scales, settings, enginethreads()).results;
    return rows;
}

}  // namespace velmora
