// velmora's analysis at one scale and at many, over the analysis layer that
// velmora-scan and the Python module share.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "analysis/scales.h"
#include "analysis/windowanalysis.h"
#include "analysis/windows.h"
#include "capi/call.h"
#include "capi/intervals.h"
#include "capi/options.h"
#include "capi/result.h"
#include "numeric/enginethreads.h"

using namespace velmora;
using namespace velmora::capi;

namespace {

const velmora_options default_options;

std::vector<double> scalelist(const double* scales, std::size_t nscales, const velmora_options& options)
{
    std::vector<double> list;
    std::string problem;
    if (scales != nullptr) {
        if (!options.scales.empty())
            throw call_error(VELMORA_BAD_ARGUMENT, "scales are given both as an argument and as the option 'scales'");
        list.assign(scales, scales + nscales);
        problem = scalesproblem(list);
    } else if (!options.scales.empty()) {
        list = parsescales(options.scales, &problem);
    } else {
        list = defaultscales();
    }
    if (!problem.empty())
        throw call_error(VELMORA_BAD_ARGUMENT, "scales: " + problem);
    return list;
}

}  // namespace

extern "C" velmora_status velmora_analyse(const double* intervals, size_t n, const velmora_options* options,
                                          velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        const velmora_options& chosen = options == nullptr ? default_options : *options;
        const double unit_factor = analysisunitfactor(chosen);
        const std::span<const double> values = checkedintervals(intervals, n);

        checkinterrupt(chosen);
        const resampled_recording recording(values, unit_factor, chosen.settings);
        checkinterrupt(chosen);
        scale_analysis analysis = analysescale(recording, chosen.settings.scale_sec, chosen.settings, true);
        if (!analysis.ok)
            throw call_error(VELMORA_FAILED, analysis.message);

        auto fields = std::make_unique<velmora_result>();
        fields->addnumber("scale", analysis.scale_sec);
        fields->addnumber("step", chosen.settings.interval_sec);
        fields->addnumber("n_intervals", static_cast<double>(values.size()));
        fields->addnumber("scale_pts", analysis.scale_pts);
        fields->addnumber("n_increments", analysis.nincr);
        fields->addnumber("sd", analysis.sd);
        fields->addnumber("lambda", analysis.lambda);
        fields->addnumber("lambda2", analysis.lambda2);
        fields->addnumbers("increments", std::move(analysis.increments));
        fields->addnumbers("centers", std::move(analysis.centers));
        fields->addnumbers("hist", std::move(analysis.hist));
        fields->addnumbers("model", std::move(analysis.model));
        *result = fields.release();
    });
}

extern "C" velmora_status velmora_scan(const double* intervals, size_t n, const double* scales, size_t nscales,
                                       const velmora_options* options, velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        const velmora_options& chosen = options == nullptr ? default_options : *options;
        const double unit_factor = analysisunitfactor(chosen);
        const window_request& request = windowrequest(chosen);
        const std::vector<double> scale_list = scalelist(scales, nscales, chosen);
        const std::span<const double> values = checkedintervals(intervals, n);

        const double none = std::numeric_limits<double>::quiet_NaN();
        const auto known = [none](long long count) { return count < 0 ? none : static_cast<double>(count); };
        std::vector<double> window_start_s, window_end_s, scale_s, scale_pts, n_intervals, n_increments, sd, lambda;
        std::vector<std::string> clock_start, status, message;
        const auto addrow = [&](const scale_analysis& row, long long count) {
            scale_s.push_back(row.scale_sec);
            scale_pts.push_back(known(row.scale_pts));
            n_intervals.push_back(known(count));
            n_increments.push_back(known(row.nincr));
            sd.push_back(row.ok ? row.sd : none);
            lambda.push_back(row.ok ? row.lambda : none);
            status.push_back(row.ok ? "ok" : "error");
            message.push_back(row.message);
        };

        checkinterrupt(chosen);
        const recording_rows analysed = analyserecording(values, unit_factor, request, scale_list, chosen.settings,
                                                         [&] { checkinterrupt(chosen); });
        // Windows asked for but none fits: one error row per scale, saying why.
        if (request.windowed() && analysed.windows.empty()) {
            for (const double scale : scale_list) {
                scale_analysis failed;
                failed.scale_sec = scale;
                failed.message = analysed.message;
                addrow(failed, -1);
                window_start_s.push_back(none);
                window_end_s.push_back(none);
                clock_start.push_back("");
            }
        }
        for (std::size_t w = 0; w < analysed.results.size(); w++)
            for (const scale_analysis& row : analysed.results[w]) {
                if (!request.windowed()) {
                    addrow(row, static_cast<long long>(n));
                    continue;
                }
                const time_window& window = analysed.windows[w];
                addrow(row, static_cast<long long>(window.count));
                window_start_s.push_back(window.start_s);
                window_end_s.push_back(window.end_s);
                clock_start.push_back(clocktext(request.clock, window.start_s));
            }

        auto columns = std::make_unique<velmora_result>();
        if (request.windowed()) {
            columns->addnumbers("window_start_s", std::move(window_start_s));
            columns->addnumbers("window_end_s", std::move(window_end_s));
            columns->addtexts("clock_start", std::move(clock_start));
        }
        columns->addnumbers("scale_s", std::move(scale_s));
        columns->addnumbers("scale_pts", std::move(scale_pts));
        columns->addnumbers("n_intervals", std::move(n_intervals));
        columns->addnumbers("n_increments", std::move(n_increments));
        columns->addnumbers("sd", std::move(sd));
        columns->addnumbers("lambda", std::move(lambda));
        columns->addtexts("status", std::move(status));
        columns->addtexts("message", std::move(message));
        *result = columns.release();
    });
}
