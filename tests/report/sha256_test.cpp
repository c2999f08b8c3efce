// The page's SHA-256 of its input, at the lengths where the padding changes
// (a block's last 8 bytes hold the length), against the tests' own.
#include <gtest/gtest.h>

#include <string>

#include "report/sha256.h"
#include "support/sha256.h"
#include "support/temp_files.h"

namespace velmora::testing {
namespace {

TEST(ReportSha256, EqualsSha256sumAtEveryPaddingBoundary)
{
    const std::string dir = make_temp_dir();
    for (const std::size_t length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 65535, 65536, 200001}) {
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; i++)
            bytes[i] = static_cast<char>((i * 131 + 7) % 256);
        write_text(dir + "/f", bytes);
        EXPECT_EQ(filesha256(dir + "/f"), sha256hex(bytes)) << length;
    }
    EXPECT_EQ(filesha256(dir + "/f"), sha256hex(read_text(dir + "/f")));
    EXPECT_EQ(filesha256(dir + "/missing"), "");
}

}  // namespace
}  // namespace velmora::testing
