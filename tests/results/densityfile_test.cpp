// The density file's rows as formatted against fprintf's, and the file as
// written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fastio/fixedformat.h"
#include "results/densityfile.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::read_text;

// Compares the file writedensities writes with a reference built row by row through
// printdensityrow, so the two must agree byte for byte.
TEST(DensityFile, RowsAreFormattedAsFprintfPrintsThem)
{
    // A fixed seed keeps the inputs the same on each run.
    std::mt19937_64 random(9);
    std::normal_distribution<double> value(0.0, 1.0);
    std::vector<double> centers(201);
    std::vector<double> hist(201);
    std::vector<double> model(201);
    for (int i = 1; i <= 200; i++) {
        centers[i] = value(random) * 1e3;
        // The exponential spreads the values over many decades, so very small magnitudes are
        // printed in fixed-point text.
        hist[i] = std::fabs(value(random)) * std::exp(-10 * std::fabs(value(random)));
        model[i] = std::fabs(value(random)) * std::exp(-30 * std::fabs(value(random)));
    }
    // Edge values such as negative zero, NaN of both signs and infinity must also print as fprintf
    // prints them.
    centers[1] = -0.0;
    hist[2] = 0.00000005;  // a tie at 7 decimals in the text, not in binary
    model[3] = std::nan("");
    hist[4] = -std::nan("");
    model[5] = INFINITY;

    const std::string printed_path = testing::temp_file_with("", "printed.dis");
    std::FILE* printed = std::fopen(printed_path.c_str(), "w");
    for (int i = 1; i <= 200; i++)
        printdensityrow(printed, centers[i], hist[i] / 3.0, model[i] / 3.0);
    std::fclose(printed);

    const std::string path = testing::temp_file_with("", "series.txt.dis");
    ::testing::internal::CaptureStderr();
    // Index 0 is unused, and rows 1..200 are written.
    writedensities(path.c_str(), centers.data(), hist.data(), model.data(), 200, 3.0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "estimated probability density: " + path + " \n");
    EXPECT_EQ(read_text(path), read_text(printed_path));
}

}  // namespace
}  // namespace velmora
