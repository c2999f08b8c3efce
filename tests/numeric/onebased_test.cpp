#include <gtest/gtest.h>

#include "numeric/onebased.h"

namespace velmora {
namespace {

TEST(OneBasedMatrix, RowsAreContiguousInOneBlock)
{
    double** m = matrix(1, 3, 1, 2);
    EXPECT_EQ(&m[2][1], &m[1][2] + 1);
    EXPECT_EQ(&m[3][2], &m[1][1] + 5);
    release_matrix(m, 1, 3, 1, 2);
}

}  // namespace
}  // namespace velmora
