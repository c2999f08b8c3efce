// Windows on the recording's own clock: what the reader drops and cleaning
// removes leaves the other beats where they were, counts as removed_s in its
// window, and never changes how many whole windows the recording has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/preparedseries.h"
#include "analysis/scantable.h"

namespace velmora {
namespace {

// A recording of intervals near 0.8 s, in milliseconds, whose spread
// drifts slowly, with artefacts at known places: a first value of 300 s (the
// time to the first beat) and a gap of 40 s after about 2.2 hours.
constexpr std::size_t gap_row = 10001;  // zero-based

recording_data artefactrecording()
{
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal(0.0, 1.0);
    recording_data data;
    data.format = record_format::intervals;
    data.in_seconds = false;
    data.values.push_back(300000.0);
    for (int k = 1; k <= 20000; k++) {
        const double spread = 0.02 * (1.5 + std::sin(k / 700.0));
        data.values.push_back(data.values.size() == gap_row ? 40000.0 : 800.0 * std::exp(spread * normal(random)));
    }
    data.origins.resize(data.values.size());
    for (std::size_t k = 0; k < data.origins.size(); k++)
        data.origins[k].row = k + 1;
    return data;
}

// How many of the beat times lie in [from, to).
long long beatsin(const std::vector<double>& times, double from, double to)
{
    return std::count_if(times.begin(), times.end(), [&](double t) { return t >= from && t < to; });
}

TEST(RecordingClock, CleaningKeepsEveryBeatWhereItWas)
{
    const recording_data input = artefactrecording();
    const prepared_series as_read = prepareseries(input, record_unit::automatic, false);
    const prepared_series cleaned = prepareseries(input, record_unit::automatic, true);
    ASSERT_TRUE(as_read.message.empty() && cleaned.message.empty());
    EXPECT_EQ(as_read.unit_factor, 1000.0);  // the median, not the first value, decides
    EXPECT_EQ(cleaned.values.size(), input.values.size() - 2);

    // Each kept beat has the time it had as read, before and after the gap.
    ASSERT_EQ(cleaned.timing.beat_times.size(), cleaned.values.size());
    const std::vector<double>& times = as_read.timing.beat_times;
    EXPECT_EQ(cleaned.timing.beat_times.front(), times[1]);
    EXPECT_EQ(cleaned.timing.beat_times[gap_row - 1], times[gap_row + 1]);
    EXPECT_EQ(cleaned.timing.beat_times.back(), times.back());
    EXPECT_EQ(cleaned.timing.span_s, as_read.timing.span_s);
    ASSERT_EQ(cleaned.timing.removed.size(), 2u);
    EXPECT_EQ(cleaned.timing.removed[0].seconds, 300.0);
    EXPECT_EQ(cleaned.timing.removed[1].seconds, 40.0);
}

TEST(RecordingClock, WindowsAndRemovedTimeDoNotDependOnCleaning)
{
    const recording_data input = artefactrecording();
    const std::vector<double> scales{25.0};
    window_request request;
    request.window_s = 3600.0;
    request.clock = {true, 8 * 3600.0, false, {}};
    scan_table tables[2];
    for (const bool clean : {false, true}) {
        const prepared_series series = prepareseries(input, record_unit::automatic, clean);
        tables[clean] = scanseries(series.values, series.unit_factor, series.source, series.timing, request, scales,
                                   run_settings{}, surrogate_request{});
    }
    const scan_table& read = tables[0];
    const scan_table& cleaned = tables[1];
    const std::vector<double> times = prepareseries(input, record_unit::automatic, false).timing.beat_times;
    ASSERT_GT(times[gap_row], 7200.0);
    ASSERT_LT(times[gap_row], 10800.0);
    // About 300 + 20000 x 0.8 + 40 s: four whole hours either way.
    ASSERT_EQ(read.rows(), 4u);
    ASSERT_EQ(cleaned.rows(), 4u);
    EXPECT_EQ(cleaned.window_start_s, read.window_start_s);
    EXPECT_EQ(cleaned.clock_start, read.clock_start);
    EXPECT_EQ(cleaned.clock_start[2], "10:00:00");
    // The offset ends in the first hour, the gap in the third; nothing is
    // removed without cleaning.
    EXPECT_EQ(cleaned.removed_s, (std::vector<double>{300.0, 0.0, 40.0, 0.0}));
    EXPECT_EQ(read.removed_s, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    // Each window holds the beats in it as read, less those cleaning removed.
    for (std::size_t w = 0; w < 4; w++) {
        const long long beats = beatsin(times, 3600.0 * w, 3600.0 * (w + 1));
        EXPECT_EQ(read.n_intervals[w], beats) << w;
        EXPECT_EQ(cleaned.n_intervals[w], beats - (w == 0 || w == 2 ? 1 : 0)) << w;
    }
    EXPECT_EQ(read.flags[0].rfind("offset", 0), 0u) << read.flags[0];
    EXPECT_EQ(read.flags[2].rfind("gaps", 0), 0u) << read.flags[2];
    for (const std::string& flags : cleaned.flags) {
        EXPECT_EQ(flags.find("offset"), std::string::npos);
        EXPECT_EQ(flags.find("gaps"), std::string::npos);
    }
}

TEST(RecordingClock, ARecordOfBeatsUsesItsOwnBeatTimes)
{
    // Beats every second from 10 s on, with the reader's dropped interval
    // (a beat it did not count as normal) at 20 s.
    recording_data data;
    data.format = record_format::wfdb;
    for (int k = 1; k <= 100; k++) {
        if (k == 10)
            continue;
        data.values.push_back(1.0);
        data.origins.push_back({0, 10.0 + k});
    }
    data.dropped.push_back({{0, 20.0}, 1.0, "", "V"});
    const prepared_series series = prepareseries(data, record_unit::automatic, false);
    EXPECT_EQ(series.timing.beat_times.front(), 11.0);
    window_request request;
    request.window_s = 50.0;
    const scan_table table = scanseries(series.values, series.unit_factor, series.source, series.timing, request,
                                        std::vector<double>{2.0}, run_settings{}, surrogate_request{});
    ASSERT_EQ(table.rows(), 2u);  // [0, 50) and [50, 100); the last beat is at 110 s
    EXPECT_EQ(table.n_intervals[0], 38);  // beats at 11 to 49 s, less the one at 20 s
    EXPECT_EQ(table.removed_s, (std::vector<double>{1.0, 0.0}));
}

}  // namespace
}  // namespace velmora
