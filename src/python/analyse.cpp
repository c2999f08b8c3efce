/*
 * Exposes single-scale analysis to Python. It reads the options and the interval array, resamples
 * the recording and analyses the chosen scale inside runinterruptibly, then returns the figures
 * and arrays in a dict.
 */
#include "python/analyse.h"

#include "analysis/flags.h"
#include "analysis/recording.h"
#include "python/arrays.h"
#include "python/interruptible.h"
#include "python/intervals.h"
#include "python/module_error.h"
#include "python/options.h"

namespace velmora::python {

py::dict analyse(py::handle intervals, const py::kwargs& options)
{
    const analysis_options chosen = analysisoptions(options);
    // The single chosen scale is passed to checkorder as a one-element span.
    checkorder(chosen, std::span<const double>(&chosen.settings.scale_sec, 1));
    const interval_array input(intervals);

    scale_analysis result;
    // Both the resampling and the analysis run inside the interruptible call, which fills result
    // by reference.
    runinterruptibly([&] {
        const resampled_recording recording(input.values(), chosen.unit_factor, chosen.settings);
        result = analysescale(recording, chosen.settings.scale_sec, chosen.settings, true);
    });
    // A failed analysis raises module_error with its message before any field is filled.
    if (!result.ok)
        throw module_error(result.message);

    py::dict fields;
    fields["scale"] = result.scale_sec;
    fields["step"] = chosen.settings.interval_sec;
    fields["n_intervals"] = input.values().size();
    fields["scale_pts"] = result.scale_pts;
    fields["n_increments"] = result.nincr;
    fields["sd"] = result.sd;
    // The trailing underscore avoids the Python keyword lambda.
    fields["lambda_"] = result.lambda;
    fields["lambda2"] = result.lambda2;
    // The flags are computed while result still holds its vectors, before the std::move calls
    // below hand those vectors to the arrays.
    fields["flags"] = analysisflags(input.values(), chosen.unit_factor, unit_source::given, result);
    fields["increments"] = ownedarray(std::move(result.increments));
    fields["centers"] = ownedarray(std::move(result.centers));
    fields["hist"] = ownedarray(std::move(result.hist));
    fields["model"] = ownedarray(std::move(result.model));
    return fields;
}

}  // namespace velmora::python
