// Micro-benchmarks of the stages that dominate a run on a 24-hour recording:
// about 345,600 grid points at the default interval and scale.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "detrend/increments.h"
#include "detrend/segments.h"
#include "estimate/modeldensity.h"
#include "input/readseries.h"
#include "numeric/onebased.h"
#include "resample/spline.h"

namespace velmora {
namespace {

// 24 hours at the 0.25 s grid interval used below is 86,400 / 0.25 = 345,600 points.
constexpr int day_grid = 345600;

// The fixed seed gives every benchmark and every run the same values, and there are n + 1 of them,
// so index n is in range.
std::vector<double> randomseries(int n, double offset)
{
    std::mt19937_64 random(42);
    std::normal_distribution<double> value(offset, 0.05);
    std::vector<double> series(n + 1);
    for (double& v : series)
        v = value(random);
    return series;
}

void BM_MovingSums(benchmark::State& state)
{
    const int scale_pts = static_cast<int>(state.range(0));
    const std::vector<double> grid = randomseries(day_grid, 0.0);
    // This keeps whole windows minus one. For 100 points it is 100 * (3456 - 1) = 345,500; for
    // 1000 points it is 1000 * (345 - 1) = 344,000.
    const int nincr = scale_pts * (day_grid / scale_pts - 1);
    std::vector<double> incr(nincr + 1);
    for (auto _ : state) {
        movingsums(grid.data(), scale_pts, incr.data(), nincr);
        benchmark::DoNotOptimize(incr.data());
    }
    // Each increment counts scale_pts additions, so scale 100 gives about 34.5 million per
    // iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(nincr) * scale_pts);
}
BENCHMARK(BM_MovingSums)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DetrendSegments(benchmark::State& state)
{
    const int fit_method = static_cast<int>(state.range(0));
    const std::vector<double> original = randomseries(day_grid - 100, 0.0);
    std::vector<double> incr = original;
    for (auto _ : state) {
        // Detrending rewrites incr in place, so each iteration restores the original series
        // outside the timed region. Without this, later iterations would time already detrended
        // data.
        state.PauseTiming();
        incr = original;
        state.ResumeTiming();
        // 345,500 increments is the scale-100 count from above, in segments of 100.
        detrendsegments(incr.data(), day_grid - 100, 100, 3, fit_method);
        benchmark::DoNotOptimize(incr.data());
    }
}
BENCHMARK(BM_DetrendSegments)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ModelDensity(benchmark::State& state)
{
    // An argument of 5 gives 0.05 and 50 gives 0.5.
    const double lambda = static_cast<double>(state.range(0)) / 100.0;
    std::vector<double> centers(101);
    std::vector<double> model(101);
    // Centers run from -4.95 to 4.95 in steps of 0.1, symmetric about zero; element 0 is unused.
    for (int j = 1; j <= 100; j++)
        centers[j] = (j - 50.5) * 0.1;
    for (auto _ : state) {
        double* table = modeldensity(centers.data(), 100, lambda, model.data());
        benchmark::DoNotOptimize(model.data());
        // The table returned on each iteration is released so memory does not grow over the run.
        release_vector(table, 1, de_table_len);
    }
}
BENCHMARK(BM_ModelDensity)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_SplineResample(benchmark::State& state)
{
    const int n = 110000;
    std::vector<double> intervals = randomseries(n, 0.8);
    std::vector<double> grid(day_grid + 1);
    for (auto _ : state) {
        splineresample(intervals.data(), n, grid.data(), day_grid, 0.25);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_SplineResample)->Unit(benchmark::kMillisecond);

void BM_ReadRecording(benchmark::State& state)
{
    const char* path = VELMORA_SHARED_DATA "/nsr047_rr_secs.txt";
    if (std::FILE* probe = std::fopen(path, "r"))
        std::fclose(probe);
    else
        state.SkipWithError("the shared recordings are not beside the repository");
    for (auto _ : state) {
        // Anything readseries writes to stderr stays out of the benchmark's output.
        std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
        benchmark::DoNotOptimize(quiet);
        const int n = readseries(path);
        benchmark::DoNotOptimize(n);
        // The buffer intervals is freed each iteration so repeated reads do not accumulate memory.
        std::free(intervals);
    }
}
BENCHMARK(BM_ReadRecording)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
