// What a row's flags say: lambda squared at or below zero, too few stretches
// of the scale, surrogates far from the series' spectrum, each on the series
// that shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/flags.h"
#include "analysis/preparedseries.h"
#include "analysis/scantable.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

// Intervals near 0.8 s whose spread swings slowly: heavy-tailed increments,
// lambda well above zero at short scales.
std::vector<double> modulated(int n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> values;
    for (int k = 0; k < n; k++)
        values.push_back(0.8 + 0.03 * std::exp(std::sin(k / 300.0)) * normal(random));
    return values;
}

// Intervals that take two values in alternating runs of 13: at 25 s the
// increments are flatter-topped than a Gaussian.
std::vector<double> twovalued(int n)
{
    std::vector<double> values;
    for (int k = 0; k < n; k++)
        values.push_back((k / 13) % 2 == 0 ? 0.7 : 0.9);
    return values;
}

scan_table scan(const std::vector<double>& values, std::vector<double> scales, int surrogates = 0)
{
    surrogate_request request;
    request.count = surrogates;
    return scanseries(values, 1.0, unit_source::given, {}, window_request{}, scales, run_settings{}, request);
}

TEST(Flags, FlatToppedIncrementsGiveNoMeasuredLambda)
{
    const scan_table table = scan(twovalued(4000), {25.0});
    ASSERT_EQ(table.status[0], "ok") << table.message[0];
    ASSERT_LE(table.lambda2[0], 0.0);
    EXPECT_EQ(table.lambda[0], 0.0);
    EXPECT_EQ(table.flags[0], "lambda2-nonpositive");
}

TEST(Flags, FewerThanThirtyStretchesOfTheScale)
{
    // 1500 intervals of about 0.8 s: 1200 s, 48 stretches of 25 s but 12 of
    // 100 s and 4 of 250 s.
    const scan_table table = scan(modulated(1500, 3), {25.0, 100.0, 250.0});
    ASSERT_EQ(table.status, (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_EQ(table.flags[0], "");
    EXPECT_EQ(table.flags[1], "few-stretches");
    EXPECT_EQ(table.flags[2].find("few-stretches") != std::string::npos, true) << table.flags[2];
}

TEST(Flags, DataWarningsComeFirstOnEveryRow)
{
    std::vector<double> values = modulated(3000, 5);
    values.insert(values.begin(), 200.0);  // the time to the first beat
    values[1500] = 12.0;                   // a gap
    const scan_table table = scan(values, {10.0, 25.0});
    EXPECT_EQ(table.flags[0], "offset,gaps");
    EXPECT_EQ(table.flags[1], "offset,gaps");
}

TEST(Flags, SurrogatesFarFromTheSpectrum)
{
    // A real recording as read: its spikes and gaps keep every surrogate's
    // spectrum far from its own; cleaned, they come close.
    const std::string path = testing::shared_recording("chf218_rr_secs.txt");
    if (path.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    read_request request;
    const recording_data recording = readrecording(path, request);
    for (const bool clean : {false, true}) {
        const prepared_series series = prepareseries(recording, record_unit::automatic, clean);
        const std::vector<double> first(series.values.begin(), series.values.begin() + 20000);
        surrogate_request surrogates;
        surrogates.count = 3;
        const scan_table table = scanseries(first, series.unit_factor, series.source, {}, window_request{},
                                            std::vector<double>{25.0}, run_settings{}, surrogates);
        EXPECT_EQ(table.flags[0].find("surrogate-spectrum") != std::string::npos, !clean) << table.flags[0];
    }
    // The bound itself.
    scale_analysis analysis;
    analysis.ok = true;
    analysis.lambda2 = 0.1;
    surrogate_baseline baseline;
    baseline.distances = 3;
    baseline.spectrum_distance = largest_spectrum_distance;
    EXPECT_EQ(rowflags({}, analysis, &baseline), "");
    baseline.spectrum_distance = std::nextafter(largest_spectrum_distance, 1.0);
    EXPECT_EQ(rowflags({}, analysis, &baseline), "surrogate-spectrum");
}

}  // namespace
}  // namespace velmora
