#include <gtest/gtest.h>

#include <climits>

#include "numeric/onebased.h"
#include "numeric/runerror.h"

namespace velmora {
namespace {

using ::testing::ExitedWithCode;

TEST(OneBasedVector, SpareElementZeroPrecedesTheRange)
{
    // vector(1, 0) is the spare alone; it must still be usable and releasable.
    double* empty = vector(1, 0);
    empty[0] = 1.0;
    release_vector(empty, 1, 0);

    double* v = vector(1, 3);
    for (int i = 0; i <= 3; i++)
        v[i] = i;
    EXPECT_EQ(v[3], 3.0);
    release_vector(v, 1, 3);

    int* iv = ivector(1, 2);
    iv[0] = 0;
    iv[2] = 2;
    EXPECT_EQ(iv[2], 2);
    release_ivector(iv, 1, 2);
}

TEST(OneBasedMatrix, RowsAreContiguousInOneBlock)
{
    double** m = matrix(1, 3, 1, 2);
    EXPECT_EQ(&m[2][1], &m[1][2] + 1);
    EXPECT_EQ(&m[3][2], &m[1][1] + 5);
    // The spare element before m[1][1] belongs to the data block.
    m[1][0] = 0.0;
    m[3][2] = 1.0;
    release_matrix(m, 1, 3, 1, 2);

    double** single = matrix(1, 1, 1, 1);
    single[1][1] = 4.0;
    EXPECT_EQ(single[1][1], 4.0);
    release_matrix(single, 1, 1, 1, 1);
}

TEST(RunError, PrintsThreeLinesAndExitsWithOne)
{
    EXPECT_EXIT(runerror("gaussj: Singular Matrix-2"), ExitedWithCode(1),
                "^Velmora run-time error\\.\\.\\.\ngaussj: Singular Matrix-2\n\\.\\.\\.now exiting to system\\.\\.\\.\n$");
}

TEST(OneBasedCreation, FailuresReportTheirFixedMessages)
{
    // Impossible sizes fail like an exhausted allocator, never by overflow.
    EXPECT_EXIT(vector(1, -1), ExitedWithCode(1), "\nallocation failure in vector\\(\\)\n");
    EXPECT_EXIT(ivector(1, -5), ExitedWithCode(1), "\nallocation failure in ivector\\(\\)\n");
    EXPECT_EXIT(matrix(1, 0, 1, 3), ExitedWithCode(1), "\nallocation failure 1 in matrix\\(\\)\n");
    EXPECT_EXIT(matrix(1, 3, 1, 0), ExitedWithCode(1), "\nallocation failure 2 in matrix\\(\\)\n");
    EXPECT_EXIT(matrix(1, 1 << 30, 1, 1 << 30), ExitedWithCode(1), "\nallocation failure 2 in matrix\\(\\)\n");
    // An array ending at INT_MAX fails before any memory is touched: no int
    // loop could step past its last index (velmora -d 2147483646).
    EXPECT_EXIT(vector(1, INT_MAX), ExitedWithCode(1), "\nallocation failure in vector\\(\\)\n");
    EXPECT_EXIT(ivector(1, INT_MAX), ExitedWithCode(1), "\nallocation failure in ivector\\(\\)\n");
    EXPECT_EXIT(matrix(1, INT_MAX, 1, 1), ExitedWithCode(1), "\nallocation failure 1 in matrix\\(\\)\n");
    EXPECT_EXIT(matrix(1, 1, 1, INT_MAX), ExitedWithCode(1), "\nallocation failure 2 in matrix\\(\\)\n");
}

}  // namespace
}  // namespace velmora
