#include "analysis/surrogatebaseline.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <new>
#include <optional>

#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"
#include "quality/robust.h"
#include "surrogate/spectrum.h"

namespace velmora {

namespace {

// One surrogate's lambda at each scale, empty where its analysis failed, and
// how far its amplitude spectrum lies from the series' (iaaft only).
struct surrogate_lambdas {
    std::vector<std::optional<double>> lambdas;
    std::optional<double> spectrum_distance;
};

surrogate_lambdas analysesurrogate(std::span<const double> values, double unit_factor, const run_settings& settings,
                                   std::span<const double> scales, const surrogate_request& request,
                                   const surrogate_id& id)
{
    surrogate_lambdas result;
    result.lambdas.resize(scales.size());
    try {
        const made_surrogate surrogate = makesurrogate(values, request.kind, id);
        if (request.kind == surrogate_kind::iaaft)
            result.spectrum_distance = amplitudespectrumdistance(surrogate.values, values);
        resampled_recording recording(surrogate.values, unit_factor, settings);
        recording.sharewindowsums(scales, settings);
        for (std::size_t s = 0; s < scales.size(); s++) {
            const scale_analysis analysis = analysescale(recording, scales[s], settings, false);
            if (analysis.ok)
                result.lambdas[s] = analysis.lambda;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: this surrogate counts nowhere.
        result = surrogate_lambdas{std::vector<std::optional<double>>(scales.size()), std::nullopt};
    }
    return result;
}

surrogate_baseline summarise(const std::vector<surrogate_lambdas>& all, std::size_t s, const scale_analysis& original)
{
    surrogate_baseline baseline;
    double sum = 0.0;
    int above = 0;
    for (const surrogate_lambdas& surrogate : all) {
        const std::optional<double>& lambda = surrogate.lambdas[s];
        if (!lambda)
            continue;
        baseline.analysed++;
        sum += *lambda;
        if (original.ok && *lambda >= original.lambda)
            above++;
    }
    if (baseline.analysed == 0)
        return baseline;
    baseline.mean = sum / baseline.analysed;
    double squares = 0.0;
    for (const surrogate_lambdas& surrogate : all)
        if (const std::optional<double>& lambda = surrogate.lambdas[s])
            squares += (*lambda - baseline.mean) * (*lambda - baseline.mean);
    if (baseline.analysed >= 2)
        baseline.sd = std::sqrt(squares / (baseline.analysed - 1));
    baseline.p = (1.0 + above) / (1.0 + baseline.analysed);
    return baseline;
}

}  // namespace

bool parseseed(const std::string& text, std::uint64_t* seed)
{
    // Digits only: strtoull would take a sign or leading blanks.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return false;
    *seed = value;
    return true;
}

std::vector<surrogate_baseline> surrogatebaselines(std::span<const double> values, double unit_factor,
                                                   const run_settings& settings, std::span<const double> scales,
                                                   std::span<const scale_analysis> originals,
                                                   const surrogate_request& request, std::uint64_t window,
                                                   std::atomic<long>* done)
{
    const std::size_t count = request.count > 0 ? static_cast<std::size_t>(request.count) : 0;
    // A series that no scale could be analysed at has surrogates of the same
    // length and values, which no scale could be analysed at either.
    if (std::none_of(originals.begin(), originals.end(), [](const scale_analysis& r) { return r.ok; })) {
        if (done != nullptr)
            *done += static_cast<long>(count);
        return std::vector<surrogate_baseline>(scales.size());
    }
    std::vector<surrogate_lambdas> all(count, surrogate_lambdas{std::vector<std::optional<double>>(scales.size()), std::nullopt});
    std::atomic<std::size_t> next = 0;
    const int threads = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(enginethreads()), count));
    runparts(threads, [&](int) {
        // Each surrogate's own analysis runs on this one thread.
        const int previous = enginethreads();
        setenginethreads(1);
        // A part may not throw: asked to stop inside a surrogate's analysis,
        // it leaves, and the calling thread stops after the parts.
        for (std::size_t k = next++; k < count && !cancelrequested(); k = next++) {
            try {
                all[k] = analysesurrogate(values, unit_factor, settings, scales, request, {request.seed, window, k});
            } catch (const run_cancelled&) {
                break;
            }
            if (done != nullptr)
                ++*done;
        }
        setenginethreads(previous);
    });
    stopifcancelled();  // a part left its surrogates when asked to stop

    std::vector<double> distances;
    for (const surrogate_lambdas& surrogate : all)
        if (surrogate.spectrum_distance)
            distances.push_back(*surrogate.spectrum_distance);
    std::vector<surrogate_baseline> baselines;
    for (std::size_t s = 0; s < scales.size(); s++) {
        baselines.push_back(summarise(all, s, originals[s]));
        baselines.back().distances = static_cast<int>(distances.size());
        if (!distances.empty())
            baselines.back().spectrum_distance = median(distances);
    }
    return baselines;
}

}  // namespace velmora
