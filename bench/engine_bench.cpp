// Micro-benchmarks of the fast paths beside their plain forms, on data the
// size of a 24-hour recording: the moving sums per instruction set and
// thread count, and of several scales at once; segment detrending, the
// moment sum, number reading and fixed-point formatting.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "detrend/increments.h"
#include "detrend/segments.h"
#include "detrend/segmentsfast.h"
#include "detrend/windowsums.h"
#include "estimate/momentsum.h"
#include "fastio/fixedformat.h"
#include "fastio/numberreader.h"
#include "numeric/simdlevel.h"

namespace velmora {
namespace {

std::vector<double> series(int n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> value(0.0, 0.05);
    std::vector<double> v(static_cast<std::size_t>(n) + 1);
    for (double& x : v)
        x = value(random);
    return v;
}

// Arguments: grid points, scale points, level (0 plain loop, 1 AVX2,
// 2 AVX-512), threads.
void BM_MovingSumsWith(benchmark::State& state)
{
    const int ngrid = static_cast<int>(state.range(0));
    const int scale = static_cast<int>(state.range(1));
    const auto level = static_cast<simd_level>(state.range(2));
    const int threads = static_cast<int>(state.range(3));
    if (level > cpusimd()) {
        state.SkipWithError("this processor lacks the instruction set");
        return;
    }
    const std::vector<double> grid = series(ngrid, 1);
    const int nincr = scale * (ngrid / scale - 1);
    std::vector<double> incr(static_cast<std::size_t>(nincr) + 1);
    for (auto _ : state) {
        movingsumswith(level, threads, grid.data(), scale, incr.data(), nincr);
        benchmark::DoNotOptimize(incr.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(nincr) * scale);
    state.SetLabel(std::string(simdname(level)) + ", " + std::to_string(threads) + " threads");
}
BENCHMARK(BM_MovingSumsWith)
    ->Args({345600, 100, 0, 1})
    ->Args({345600, 100, 2, 1})
    ->Args({345600, 100, 2, 2})
    ->Args({8640000, 2500, 1, 1})
    ->Args({8640000, 2500, 2, 1})
    ->Args({8640000, 2500, 2, 2})
    ->Args({8640000, 10000, 2, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The default scan scales (10 s to 1000 s) of a 24-hour grid at 0.25 s, all
// at once. Argument: 0 one scale at a time (movingsumswith, single thread),
// 1 the scales chained in one pass; both at the processor's widest level.
void BM_MovingSumsScales(benchmark::State& state)
{
    const int ngrid = 345600;
    const std::vector<int> scales = {40, 64, 100, 160, 252, 400, 640, 1000, 1600, 2520, 4000};
    const std::vector<double> grid = series(ngrid, 3);
    std::vector<int> counts;
    std::vector<std::vector<double>> sums;
    std::vector<double*> outs;
    long long additions = 0;
    for (int scale : scales) {
        counts.push_back(scale * (ngrid / scale - 1));
        sums.emplace_back(static_cast<std::size_t>(counts.back()) + 1);
        outs.push_back(sums.back().data());
        additions += static_cast<long long>(counts.back()) * scale;
    }
    const int nscales = static_cast<int>(scales.size());
    for (auto _ : state) {
        if (state.range(0) == 0)
            for (int s = 0; s < nscales; s++)
                movingsumswith(cpusimd(), 1, grid.data(), scales[s], outs[s], counts[s]);
        else
            movingsumsscaleswith(cpusimd(), 1, grid.data(), scales.data(), counts.data(), outs.data(), nscales);
        benchmark::DoNotOptimize(outs.data());
    }
    state.SetItemsProcessed(state.iterations() * additions);
    state.SetLabel(state.range(0) == 0 ? "one scale at a time" : "chained");
}
BENCHMARK(BM_MovingSumsScales)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: 0 the plain loop, else the fast form on that many threads.
void BM_DetrendSegments100(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int nincr = 100 * 3455;
    const std::vector<double> original = series(nincr, 2);
    std::vector<double> incr = original;
    for (auto _ : state) {
        state.PauseTiming();
        incr = original;
        state.ResumeTiming();
        if (threads == 0)
            detrendsegments(incr.data(), nincr, 100, 3, 1);
        else
            detrendsegmentswith(threads, incr.data(), nincr, 100, 3, 1);
        benchmark::DoNotOptimize(incr.data());
    }
}
BENCHMARK(BM_DetrendSegments100)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: 0 the plain loop, else the fast form on that many threads.
void BM_MomentSum(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int n = 8640000;
    const std::vector<double> x = series(n, 3);
    for (auto _ : state) {
        const double sum = (threads == 0) ? momentsum(x.data(), n, 0.25) : momentsumwith(threads, x.data(), n, 0.25);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MomentSum)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string recordingtext()
{
    std::string text;
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> interval(0.4, 1.4);
    char line[32];
    for (int k = 0; k < 112918; k++) {
        std::snprintf(line, sizeof line, "%.8f\n", interval(random));
        text += line;
    }
    return text;
}

// Argument: 0 fscanf, 1 the reader; the text of a 24-hour recording.
void BM_ReadNumbers(benchmark::State& state)
{
    std::string text = recordingtext();
    for (auto _ : state) {
        std::FILE* file = fmemopen(text.data(), text.size(), "r");
        double value = 0.0;
        double sum = 0.0;
        if (state.range(0) == 0) {
            while (std::fscanf(file, "%lf", &value) == 1)
                sum += value;
        } else {
            numberreader reader(file);
            while (reader.next(&value) == scan_status::number)
                sum += value;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument: 0 snprintf, 1 the formatter; "%lf" of increments.
void BM_FormatFixed(benchmark::State& state)
{
    const std::vector<double> values = series(4096, 5);
    std::vector<char> text(4096 * 400);
    for (auto _ : state) {
        char* out = text.data();
        for (double x : values) {
            if (state.range(0) == 0)
                out += std::snprintf(out, 400, "%lf", 1000 * x);
            else
                out = formatfixed(out, 1000 * x, 6);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_FormatFixed)->Arg(0)->Arg(1);

}  // namespace
}  // namespace velmora
