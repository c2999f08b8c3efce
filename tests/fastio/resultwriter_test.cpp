// The buffered result writer and the ordered row writer: the bytes that
// reach the file, in order, whatever the thread count and chunk boundaries,
// and a failed write that shows when the file is closed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fastio/resultwriter.h"
#include "fastio/rowwriter.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::read_text;

// A row of varying length; every 1000th row is longer than a whole chunk's
// buffer share, so that some chunks do not fit their buffer.
char* samplerow(long long row, char* out)
{
    const int length = std::snprintf(out, 64, "%lld\t%lld\n", row, row * row % 977);
    out += length;
    if (row % 1000 == 999) {
        std::memset(out, 'x', 70000);
        out += 70000;
        *out++ = '\n';
    }
    return out;
}

std::string expectedrows(long long count)
{
    std::string text;
    std::string row(70100, '\0');
    for (long long k = 0; k < count; k++)
        text.append(row.data(), samplerow(k, row.data()));
    return text;
}

std::string writtenrows(long long count, int threads, std::size_t capacity)
{
    const std::string path = testing::temp_file_with("", "rows.txt");
    std::FILE* file = std::fopen(path.c_str(), "w");
    {
        resultwriter writer(file, capacity);
        writer.write("head\n", 5);
        writerows(writer, count, 70100, threads, samplerow);
        writer.write("tail\n", 5);
        EXPECT_FALSE(writer.failed());
    }
    EXPECT_EQ(std::fclose(file), 0);
    return read_text(path);
}

TEST(RowWriter, WritesEveryRowInOrderWhateverTheThreads)
{
    constexpr long long chunk = rowwriting::chunk_rows;
    for (long long count : {0LL, 1LL, chunk - 1, chunk, chunk + 1, 5 * chunk + 7}) {
        const std::string expected = "head\n" + expectedrows(count) + "tail\n";
        for (int threads : {1, 2, 3, 8})
            for (std::size_t capacity : {std::size_t{1}, resultwriter::default_capacity})
                ASSERT_EQ(writtenrows(count, threads, capacity), expected)
                    << count << " rows, " << threads << " threads, buffer " << capacity;
    }
}

TEST(ResultWriter, PassesSmallAndLargeBlocksThrough)
{
    const std::string path = testing::temp_file_with("", "blocks.txt");
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::string expected;
    {
        resultwriter writer(file, 64);
        for (std::size_t size : {1, 15, 16, 17, 63, 64, 65, 1000, 3}) {
            const std::string block(size, static_cast<char>('a' + size % 26));
            writer.write(block.data(), block.size());
            expected += block;
        }
        char* room = writer.reserve(100);
        std::memcpy(room, "reserved", 8);
        writer.commit(room + 8);
        expected += "reserved";
    }
    std::fclose(file);
    EXPECT_EQ(read_text(path), expected);
}

// A full disk: the failure stays on the file, where closing it reports it.
TEST(ResultWriter, AFailedWriteShowsOnTheFile)
{
    std::FILE* file = std::fopen("/dev/full", "w");
    if (file == nullptr)
        GTEST_SKIP() << "no /dev/full here";
    std::setvbuf(file, nullptr, _IONBF, 0);
    resultwriter writer(file, 4096);
    const std::string block(10000, 'x');
    writer.write(block.data(), block.size());
    EXPECT_TRUE(writer.failed());
    EXPECT_NE(std::ferror(file), 0);
    writer.write(block.data(), 10);  // skipped, no crash
    writer.flush();
    std::fclose(file);
}

}  // namespace
}  // namespace velmora
