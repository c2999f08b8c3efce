// velmora-compare on a cohort: 1,000 recordings' rows at 11 scales, read
// from the table's text, compared in two and in three groups, written as
// TSV; and the exact null distributions at the largest sizes that use them.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "compare/comparison.h"
#include "compare/output.h"
#include "compare/scantables.h"
#include "fastio/shortest.h"
#include "stats/exactdistributions.h"

namespace velmora {
namespace {

constexpr int recordings = 1000;
constexpr double scales[] = {10, 16, 25, 40, 63, 100, 160, 250, 400, 630, 1000};

// A velmora-scan table of the cohort: lambda drawn per row, so that the
// rank tests meet no ties and the largest groups' interval searches.
std::string cohorttable()
{
    std::mt19937_64 random(7);
    std::normal_distribution<double> lambda(0.45, 0.05);
    std::string text = "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\n";
    for (int r = 0; r < recordings; ++r) {
        const std::string file = (r % 3 == 0 ? "nsr" : r % 3 == 1 ? "chf" : "af") + std::to_string(r) + ".txt";
        for (double scale : scales)
            text += file + "\t" + shortest(scale) + "\t40\t100000\t99000\t50\t" + shortest(lambda(random)) + "\tok\t\n";
    }
    return text;
}

compare_settings groups(int count)
{
    compare_settings settings;
    const char* names[] = {"nsr", "chf", "af"};
    for (int g = 0; g < count; ++g)
        settings.groups.push_back({names[g], std::string("^") + names[g], std::regex(std::string("^") + names[g])});
    return settings;
}

void Compare(benchmark::State& state)
{
    const std::string text = cohorttable();
    const compare_settings settings = groups(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        measured_table table;
        readmeasuredtable("cohort.tsv", text, measure_kind::lambda, &table);
        const comparison_result result = comparegroups(table, settings);
        benchmark::DoNotOptimize(tsvtable(result.rows));
    }
    state.SetLabel(std::to_string(recordings) + " recordings x 11 scales, " + std::to_string(state.range(0)) +
                   " groups");
}
BENCHMARK(Compare)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void MannWhitneyDistribution(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const rank_sum_distribution null(n, n);
        benchmark::DoNotOptimize(null.probability(n * n / 3, true));
    }
}
BENCHMARK(MannWhitneyDistribution)->Arg(10)->Arg(49)->Unit(benchmark::kMicrosecond);

void SignedRankDistribution(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const signed_rank_distribution null(n);
        benchmark::DoNotOptimize(null.probability(n * (n + 1) / 6, true));
    }
}
BENCHMARK(SignedRankDistribution)->Arg(10)->Arg(49)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
