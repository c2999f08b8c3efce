// The number reader against fscanf("%lf") itself: every step's outcome,
// value bits and position, on the oddities of fscanf's number syntax, on
// generated files, and with chunk boundaries falling everywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fastio/numberreader.h"
#include "scanmatch.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::comparescans;

// Texts where fscanf's reading is easy to get wrong; each ends in several
// ways below (end of input, a space, a letter).
const std::vector<std::string> oddities = {
    // signs and points
    "-", "+", "-x", "+-1", "--5", "- 1", ".", "-.", "+.5", ".e5", "1.", "1.2.3", "-0", "+0", "00012", "0.000",
    // exponents, dangling or not
    "0.9e", "1e+", "1e-", "1e-+3", "1e5.3", "1e5e5", "1E5", "5e", "0e", "0ex", "1.e5", "e5", "1-2", "1+2",
    // hexadecimal
    "0x", "-0x", "0X", "0xg", "0x1p", "0x1P", "0xe", "0x.", "0x.p1", "0xp1", "0x1.8p1", "0X1P3", "0x1p-3", "0x1p+",
    "0x1e3p2", "0x1pa", "00x1", "0x1.8.5", "0xffffffffffffffffffffp0", "0x1p-1075", "0x1p1024", "0x.8p-1073",
    // inf and nan, whole and broken
    "inf", "INF", "-inf", "+Inf", "infinity", "-INFINITY", "infinit", "infin", "infx", "infinityx", "in", "i", "nan",
    "-nan", "NaN", "nAn", "nan(123)", "nanx", "nax", "na", "n", "-n", "+i",
    // overflow, underflow, subnormals, long mantissas, halfway cases
    "1e999", "-1e999", "1e-999", "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
    "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308",
    "9007199254740993", "9007199254740992.5", "0.1000000000000000055511151231257827021181583404541015625",
    "123456789012345678901234567890123456789012345678901234567890e-40", "1e23", "8.589973e9",
    // not numbers at all
    "abc", ",", "\xff", "\xc2\xa0" "1", std::string("\0" "5", 2),
};

const char* const endings[] = {"", " ", "\n", "x", "\r\n7", ".5", "e3", "\t-2 "};

TEST(NumberReader, ReadsTheOdditiesAsFscanfDoes)
{
    for (const std::string& odd : oddities) {
        for (const char* ending : endings) {
            const std::string text = odd + ending;
            for (std::size_t chunk : {0u, 1u, 2u, 3u, 5u, 64u}) {
                const std::string difference = comparescans(text, chunk);
                EXPECT_EQ(difference, "") << "text \"" << text << "\"";
            }
        }
    }
}

TEST(NumberReader, ReadsWhiteSpaceAndLineEndsAsFscanfDoes)
{
    const std::vector<std::string> texts = {
        "", " ", "\n\n", "0.8\n1.0\n0.6\n", "0.8\r\n1.0\r\n0.6\r\n", "0.8\r\n1.0\r\n0.6", "  \v\f\r\t 5 \v\f6",
        "1\n2\n\n\nbeat\n3\n", "0.8\n1.0\n0.6", "\n\n0.5", "1 2 3 4 5 6 7 8 9 10",
        std::string("1\n2\0003\n", 6), std::string(1000, ' ') + "42" + std::string(1000, '\n'),
    };
    for (const std::string& text : texts)
        for (std::size_t chunk : {0u, 1u, 2u, 7u, 4096u})
            EXPECT_EQ(comparescans(text, chunk), "") << "text \"" << text << "\"";
}

// Random texts made of the pieces numbers are made of, so that every state
// of the reading meets every kind of character, with boundaries everywhere.
TEST(NumberReader, ReadsGeneratedTextsAsFscanfDoes)
{
    const std::vector<std::string> pieces = {"0", "1", "7", "9", "00", "12345678901234567890", ".", "-", "+", "e",
                                             "E", "p", "P", "x", "X", "a", "f", "i", "n", "inf", "nan", "infinity",
                                             "0x", " ", "\n", "\r\n", "\t", "(", ")", "e-", "e+400", "e-400", "z"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int round = 0; round < 4000; round++) {
        std::string text;
        for (int k = length(random); k > 0; k--)
            text += pieces[pick(random)];
        const std::size_t chunk = static_cast<std::size_t>(round % 9);
        ASSERT_EQ(comparescans(text, chunk), "") << "text \"" << text << "\"";
    }
}

// Numbers as recordings hold them, in large files: the fast conversion
// against strtod's value, and chunks that split numbers.
TEST(NumberReader, ReadsLongFilesOfNumbersAsFscanfDoes)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> interval(0.2, 2.0);
    std::uniform_int_distribution<int> digits(1, 17);
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::string text;
    char number[64];
    for (int k = 0; k < 60000; k++) {
        const int kind = k % 10;
        if (kind < 7)
            std::snprintf(number, sizeof number, "%.*f\n", digits(random) % 9, interval(random));
        else if (kind == 7)
            std::snprintf(number, sizeof number, "%.*g ", digits(random), interval(random));
        else
            std::snprintf(number, sizeof number, "%.*e\t", digits(random), std::ldexp(interval(random), 0) *
                                                                                   std::pow(10.0, exponent(random)));
        text += number;
    }
    for (std::size_t chunk : {std::size_t{0}, std::size_t{1000}, std::size_t{65536}, numberreader::default_chunk})
        EXPECT_EQ(comparescans(text, chunk), "") << "chunk " << chunk;
}

// The same reading from a file on disk, the way the program reads it.
TEST(NumberReader, ReadsAFileInChunksToItsEnd)
{
    std::string text;
    for (int k = 0; k < 5000; k++)
        text += std::to_string(0.5 + k * 1e-4) + (k % 3 == 0 ? "\r\n" : "\n");
    text += "1e5";  // last value without a line end
    const std::string path = testing::temp_file_with(text);

    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    numberreader reader(file, 4096);
    double value = 0.0;
    int count = 0;
    double last = 0.0;
    while (reader.next(&value) == scan_status::number) {
        count++;
        last = value;
    }
    std::fclose(file);
    EXPECT_EQ(count, 5001);
    EXPECT_EQ(last, 1e5);
    EXPECT_EQ(reader.consumed(), static_cast<long long>(text.size()));
}

// A number longer than a chunk is held whole, as fscanf holds it.
TEST(NumberReader, ReadsNumbersLongerThanAChunk)
{
    const std::string digits = "0." + std::string(300000, '3') + "e1 " + std::string(200000, '9') + " 1";
    EXPECT_EQ(comparescans(digits, 4096), "");
}

}  // namespace
}  // namespace velmora
