/*
 * Tests readseries, which reads the numbers of a file into the global one-based array intervals
 * and returns how many it read, and checkintervals, which ends the process at the first bad value.
 * Each parameterized case gives a text and the values expected before the first non-number. The
 * test checks the stderr output: the "Input file" line, plus "No data was read!" when nothing was
 * read. Each test frees intervals with the same bounds after checking it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/readseries.h"
#include "numeric/onebased.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using ::testing::ExitedWithCode;
using testing::temp_file_with;

// name becomes the test's name through the lambda at the end of the instantiation, so it may hold
// only letters, digits and underscores.
struct read_case {
    const char* name;
    std::string text;
    std::vector<double> values;
};

class ReadSeries : public ::testing::TestWithParam<read_case> {};

TEST_P(ReadSeries, StoresTheNumbersBeforeTheFirstNonNumber)
{
    const read_case& c = GetParam();
    const std::string path = temp_file_with(c.text);
    ::testing::internal::CaptureStderr();
    // The values are stored from intervals[1] upward.
    const int count = readseries(path.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();

    std::string expected_err = "Input file: " + path + ".\n";
    if (c.values.empty())
        expected_err += "No data was read!\n";
    EXPECT_EQ(err, expected_err);
    ASSERT_EQ(count, static_cast<int>(c.values.size()));
    // Compares one-based storage against the zero-based expected vector.
    for (int i = 1; i <= count; i++)
        EXPECT_EQ(intervals[i], c.values[i - 1]) << "value " << i;
    release_vector(intervals, 1, count);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSeries,
    ::testing::Values(read_case{"one_per_line", "0.8\n1.0\n0.6\n", {0.8, 1.0, 0.6}},
                      read_case{"several_per_line", "12 34\n56\n", {12, 34, 56}},
                      read_case{"mixed_white_space", " 1\t2\r\n\n3e-1  -4 ", {1, 2, 0.3, -4}},
                      read_case{"comma_ends_reading", "1,2\n3\n", {1}},
                      read_case{"number_glued_to_text", "12abc 5\n", {12}},
                      read_case{"values_after_a_word_ignored", "1\n2\nbeat\n3\n", {1, 2}},
                      read_case{"header_line", "RR\n0.8\n", {}},
                      read_case{"empty", "", {}}),
    [](const ::testing::TestParamInfo<read_case>& info) { return std::string(info.param.name); });

// A missing file gives only the "not found" line, with no "Input file" line, and a count of 0.
TEST(ReadSeriesFile, MissingFileSaysSoAndReadsNothing)
{
    const std::string path = testing::make_temp_dir() + "/absent.txt";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readseries(path.c_str()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "File " + path + " not found!\n");
}

TEST(ReadSeriesFile, GrowsPastEachStepOfTenThousand)
{
    // These counts fall on, just past, and well past a multiple of ten thousand. The first and
    // last values show that nothing was lost as the array grew.
    for (int n : {10000, 10001, 25000}) {
        std::string text;
        for (int i = 1; i <= n; i++)
            text += std::to_string(i) + "\n";
        const std::string path = temp_file_with(text);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(readseries(path.c_str()), n);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(intervals[1], 1.0);
        EXPECT_EQ(intervals[n], n);
        release_vector(intervals, 1, n);
    }
}

TEST(CheckIntervals, AcceptsZeroAndStopsAtTheFirstBadValue)
{
    // Element 0 is never checked. A count of 3 covers elements 1 to 3, so zero and -0.0 both pass.
    const double good[] = {0.0, 0.8, 0.0, -0.0};
    checkintervals(good, 3);

    const double negative[] = {0.0, 0.8, -0.5, -1.0};
    // Checking stops at -0.5 in row 2 and never reaches -1.0. EXPECT_EXIT matches the message
    // against stderr.
    EXPECT_EXIT(checkintervals(negative, 3), ExitedWithCode(1), "\nBad interval -0.5 at row 2!\n");
    const double not_a_number[] = {0.0, 0.8, 1.0, NAN};
    EXPECT_EXIT(checkintervals(not_a_number, 3), ExitedWithCode(1), "\nBad interval nan at row 3!\n");
    const double infinite[] = {0.0, INFINITY};
    // With a count of 1, only the infinity in row 1 is checked.
    EXPECT_EXIT(checkintervals(infinite, 1), ExitedWithCode(1), "\nBad interval inf at row 1!\n");
}

}  // namespace
}  // namespace velmora
