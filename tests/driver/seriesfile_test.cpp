// The series file as written (formatted rows, side by side on threads)
// against the same rows printed by fprintf one at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "driver/seriesfile.h"
#include "numeric/enginethreads.h"
#include "support/random_values.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::heavytailed;
using testing::read_text;

// The rows printseriesrow prints, as text.
std::string printedrows(const series_columns& columns, int ngrid)
{
    // Writes rows 1 to ngrid with the stdio printer, one call per row, and reads the file back,
    // giving the reference text the other tests compare against.
    const std::string path = testing::temp_file_with("", "printed.tms");
    std::FILE* file = std::fopen(path.c_str(), "w");
    for (int k = 1; k <= ngrid; k++)
        printseriesrow(file, columns, k);
    std::fclose(file);
    return read_text(path);
}

TEST(SeriesRow, FormattedAsFprintfPrintsIt)
{
    // Signed zeros, a value that is a tie at six decimals, huge magnitudes, NaNs of both signs and
    // infinities, so the formatter must copy fprintf on each one.
    const double specials[] = {0.0, -0.0, 0.0078125, -1e-9, 1e300, -1e300, std::nan(""), -std::nan(""),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::vector<double> grid = heavytailed(1000, 1, 4.0);
    std::vector<double> incr = heavytailed(1000, 2, 4.0);
    // The specials go in at different offsets in the two arrays, so each one sits beside ordinary
    // values in the other column.
    for (std::size_t k = 0; k < std::size(specials); k++) {
        grid[10 + k] = specials[k];
        incr[30 + k] = specials[k];
    }
    for (int mode : {0, 1, 2}) {
        for (double interval : {0.25, 0.01, 1e-300}) {
            // The increment count, 700, is below the 1000 rows formatted, so the comparison also
            // covers rows past the last increment.
            const series_columns columns = {grid.data(), 0.8123, incr.data(), 700, 1.7, interval, mode};
            std::string formatted;
            // One buffer sized by seriesrowroom is reused for every row; formatseriesrow returns
            // the length it wrote, and only that much is appended.
            std::vector<char> row(seriesrowroom());
            for (int k = 1; k <= 1000; k++)
                formatted.append(row.data(), formatseriesrow(row.data(), columns, k));
            ASSERT_EQ(formatted, printedrows(columns, 1000)) << "mode " << mode << ", interval " << interval;
        }
    }
}

TEST(WriteSeries, WritesThePrintedRowsWhateverTheThreads)
{
    // Three times 16384 plus five, 49157 rows, so the rows cannot be split evenly between the
    // thread counts tried.
    const int ngrid = 3 * 16384 + 5;
    const int nincr = ngrid - 100;
    const std::vector<double> grid = heavytailed(ngrid, 3, 4.0);
    const std::vector<double> original = heavytailed(nincr, 4, 4.0);
    const double mean = 0.125;
    run_settings settings;
    settings.interval_sec = 0.01;

    // writeseries centres the increments in place, one-based, so the expected column subtracts the
    // mean from entries 1 to nincr and leaves entry 0 alone.
    std::vector<double> centred = original;
    for (int k = 1; k <= nincr; k++)
        centred[k] = centred[k] - mean;
    const std::string expected = printedrows({grid.data(), 0.75, centred.data(), nincr, 2.5, 0.01, 0}, ngrid);

    for (int threads : {1, 2, 3}) {
        setenginethreads(threads);
        // Each pass starts again from the uncentred values, since the previous call changed its
        // copy in place.
        std::vector<double> incr = original;
        const std::string path = testing::temp_file_with("", "series.tms");
        ::testing::internal::CaptureStderr();
        writeseries(path.c_str(), grid.data(), ngrid, 0.75, incr.data(), nincr, mean, 2.5, settings);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "resampled and coase-grained series: " + path + " \n");
        EXPECT_EQ(read_text(path), expected) << threads << " threads";
        // The in-place centring must come out the same whatever the thread count.
        EXPECT_EQ(incr, centred);
    }
    // Sets the thread count back to 0 after the loop, so the last count tried, 3, does not carry
    // into later tests.
    setenginethreads(0);
}

}  // namespace
}  // namespace velmora
