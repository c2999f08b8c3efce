/*
 * Runs the velmora binary as a separate process on small files in fresh temporary directories,
 * then checks its exit status, both output streams and its result files exactly. The small fixture
 * is compared with hand-worked values and expected result files, with and without straight-line
 * detrending and with both fitting methods. The other tests make one stage fail at a time: missing
 * or empty input, a negative interval, a constant series, too few bins, result files that cannot
 * be opened or written, and a full standard output. Each checks where the run stops and which
 * files remain.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::file_exists;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_velmora;
using testing::write_text;

// A fresh directory holding a copy of a fixture under the name "small.txt".
std::string fixturedir(const std::string& fixture = "small.txt")
{
    // The copy always takes the name small.txt, so small_run works for any fixture passed in.
    const std::string dir = make_temp_dir();
    write_text(dir + "/small.txt", read_text(std::string(VELMORA_FIXTURES) + "/" + fixture));
    return dir;
}

// These are the options for the hand-worked case. Tests change single entries by index: args[1] is
// the -d value and args[7] is the -n value.
const std::vector<std::string> small_run{"-d", "0", "-s", "2", "-t", "0.5", "-n", "4", "small.txt"};

// Worked through by hand: twelve intervals, events at 0.6, 1.4, ... 10.4;
// twenty step samples every 0.5 with mean 1.01; scale 4 points; sixteen
// increments; a negative square of lambda, so the model column is the
// standard normal density at the bin centres.
TEST(CompleteRun, SmallSeriesWithoutDetrending)
{
    const std::string dir = fixturedir();
    const process_result run = run_velmora(small_run, dir);

    EXPECT_EQ(run.status, 0);
    // The deviation 0.827553 appears as 827.6, which is a thousand times it with one decimal, and
    // lambda shows as zero while its square is negative.
    EXPECT_EQ(run.out, "small.txt\t  2.0\t  827.6\t0.0000\n");
    EXPECT_EQ(run.err,
              "Input file: small.txt.\n"
              "number of input data: 12\n"
              "total time: 10.400000\n"
              "resampling interval (frequency): 0.500000 (2.000000)\n"
              "Resamping as a step function\n"
              "average: 1.010000\n"
              "scale: 2.00000 (4 pt)\n"
              "WITHOUT detrending\n"
              "sd: 0.827553 \n"
              "resampled and coase-grained series: small.txt.tms \n"
              "square of lambda = -0.234223\n"
              "estimated probability density: small.txt.dis \n"
              "file=small.txt ; scale=  2.0 ; SD=  827.6 ; lmd=0.000\n");
    // Both result files must equal the expected fixtures byte for byte.
    EXPECT_EQ(read_text(dir + "/small.txt.tms"), read_text(std::string(VELMORA_FIXTURES) + "/small.expected-tms"));
    EXPECT_EQ(read_text(dir + "/small.txt.dis"), read_text(std::string(VELMORA_FIXTURES) + "/small.expected-dis"));
}

// The same series with every segment of four increments fitted by a
// straight line: the residuals are 0.02, -0.06, 0.06, -0.02 | -0.06, 0.08,
// 0.02, -0.04 | -0.06, 0.08, 0.02, -0.04 | 0.04, -0.02, -0.08, 0.06 (worked
// out by hand), with deviation sqrt(0.044 / 16) = 0.052440.
TEST(CompleteRun, SmallSeriesDetrendedByStraightLines)
{
    std::vector<std::string> args = small_run;
    // -d 1 fits a straight line to each segment instead of skipping detrending.
    args[1] = "1";
    const std::string dir = fixturedir();
    const process_result run = run_velmora(args, dir);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "small.txt\t  2.0\t   52.4\t0.0000\n");
    EXPECT_EQ(run.err,
              "Input file: small.txt.\n"
              "number of input data: 12\n"
              "total time: 10.400000\n"
              "resampling interval (frequency): 0.500000 (2.000000)\n"
              "Resamping as a step function\n"
              "average: 1.010000\n"
              "scale: 2.00000 (4 pt)\n"
              "detrend using polynomial fits of order 1\n"
              "sd: 0.052440 \n"
              "resampled and coase-grained series: small.txt.tms \n"
              "square of lambda = -0.347917\n"
              "estimated probability density: small.txt.dis \n"
              "file=small.txt ; scale=  2.0 ; SD=   52.4 ; lmd=0.000\n");
    const std::string expected_tms = read_text(std::string(VELMORA_FIXTURES) + "/small-line.expected-tms");
    EXPECT_EQ(read_text(dir + "/small.txt.tms"), expected_tms);
    EXPECT_EQ(read_text(dir + "/small.txt.dis"), read_text(std::string(VELMORA_FIXTURES) + "/small-line.expected-dis"));

    // The decomposition finds the same lines.
    args.insert(args.begin(), {"-m", "2"});
    // -m 2 selects singular value decomposition, and its series file must match the default
    // method's output byte for byte.
    const std::string svd_dir = fixturedir();
    ASSERT_EQ(run_velmora(args, svd_dir).status, 0);
    EXPECT_EQ(read_text(svd_dir + "/small.txt.tms"), expected_tms);
}

// Converts UTF-8 text to CP932 with iconv and trims the buffer, twice the input size, to the bytes
// written. A failed conversion fails the calling test.
std::string toshiftjis(const std::string& utf8)
{
    iconv_t convert = iconv_open("CP932", "UTF-8");
    std::string in = utf8;
    std::string out(in.size() * 2, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t src_left = in.size();
    std::size_t dst_left = out.size();
    const std::size_t done = iconv(convert, &src, &src_left, &dst, &dst_left);
    iconv_close(convert);
    EXPECT_NE(done, static_cast<std::size_t>(-1));
    out.resize(out.size() - dst_left);
    return out;
}

TEST(CommandLine, UsageTextIsShiftJisOnStandardError)
{
    // The usage text is written here in UTF-8 and converted, so the comparison is against the
    // encoded bytes the program prints.
    const std::string expected = toshiftjis(
        "使用法: velmora [OPTIONS ...] データファイル名\n"
        "設定できるOPTION:\n"
        " -d N             多項式の次数N\n"
        " -s W             粗視化スケール\n"
        " -0               ステップ補間 (ゼロ)\n"
        " -3               3次スプライン補間 (サン)\n"
        " -1               線形補間 (イチ)\n"
        " -t T             リサンプリング間隔をTに設定\n"
        " -v               分散を1に標準化\n"
        " -m M             最小２乗フィティングアルゴリズム(M=1:正規方程式，M=2:特異値分解)\n"
        " -h               オプションの一覧を表示\n");
    // No words, -h, an unknown option after a valid one, and an option missing its value all give
    // status 1, no standard output and the same text.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"-h", "f"}, {"-s", "30", "-x", "f"}, {"-t"}}) {
        const process_result run = run_velmora(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, expected);
    }
}

TEST(CompleteRun, ReaderFindingNothingEndsWithStatusOne)
{
    const std::string dir = make_temp_dir();
    // A header followed by a single value still counts as no data read.
    write_text(dir + "/empty.txt", "RR\n0.8\n");
    // A missing input fails before the Input file line is printed.
    const process_result missing = run_velmora({"absent.txt"}, dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "File absent.txt not found!\n");

    const process_result header = run_velmora({"empty.txt"}, dir);
    EXPECT_EQ(header.status, 1);
    EXPECT_EQ(header.err, "Input file: empty.txt.\nNo data was read!\n");
    EXPECT_FALSE(file_exists(dir + "/empty.txt.tms"));
}

TEST(CompleteRun, BadIntervalStopsBeforeTheTimeAxis)
{
    const std::string dir = make_temp_dir();
    // The third interval is negative, so the run stops, names row 3, and writes no result file.
    write_text(dir + "/bad.txt", "0.8\n0.9\n-0.7\n1.0\n");
    const process_result run = run_velmora({"bad.txt"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Input file: bad.txt.\n"
              "Velmora run-time error...\nBad interval -0.7 at row 3!\n...now exiting to system...\n");
    EXPECT_FALSE(file_exists(dir + "/bad.txt.tms"));
}

TEST(CompleteRun, ConstantSeriesStopsAtTheLambdaStage)
{
    // Four hundred equal intervals give a constant resampled series, whose increments have zero
    // deviation.
    std::string text;
    for (int i = 0; i < 400; i++)
        text += "0.8\n";
    const std::string dir = make_temp_dir();
    write_text(dir + "/flat.txt", text);
    const process_result run = run_velmora({"-d", "0", "flat.txt"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string ending = "sd: 0.000000 \nresampled and coase-grained series: flat.txt.tms \n"
                               "Velmora run-time error...\nThe standard deviation of the increments is zero or not finite!\n"
                               "...now exiting to system...\n";
    // Only the ending of standard error is compared, and the earlier lines are left unchecked.
    ASSERT_GE(run.err.size(), ending.size());
    EXPECT_EQ(run.err.substr(run.err.size() - ending.size()), ending);
    // The series file is complete: one row per grid point, field 2 the mean.
    const std::string tms = read_text(dir + "/flat.txt.tms");
    EXPECT_EQ(tms.substr(0, tms.find('\n')), "0.000000\t0.800000\t0.000000");
    // The series file is written before the lambda stage fails, but the density file is not.
    EXPECT_FALSE(file_exists(dir + "/flat.txt.dis"));
}

TEST(CompleteRun, TooFewBinsStopAfterTheSeriesFile)
{
    const std::string dir = fixturedir();
    std::vector<std::string> args = small_run;
    // -n 1 asks for one bin. That is checked after lambda, so the series file is already complete.
    args[7] = "1";
    const process_result run = run_velmora(args, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("square of lambda = -0.234223\nVelmora run-time error...\n"
                           "The number of bins must be at least 2!\n"),
              std::string::npos);
    EXPECT_EQ(read_text(dir + "/small.txt.tms"), read_text(std::string(VELMORA_FIXTURES) + "/small.expected-tms"));
    EXPECT_FALSE(file_exists(dir + "/small.txt.dis"));
}

TEST(ResultFiles, OneThatCannotBeOpenedEndsWithStatusOne)
{
    const std::string series_blocked = fixturedir();
    // A directory with the result file's name makes opening it fail. The first case stops right
    // after the deviation, and the second after lambda, with the series file already written.
    mkdir((series_blocked + "/small.txt.tms").c_str(), 0755);
    const process_result no_series = run_velmora(small_run, series_blocked);
    EXPECT_EQ(no_series.status, 1);
    EXPECT_EQ(no_series.out, "");
    EXPECT_EQ(no_series.err.substr(no_series.err.find("sd: ")), "sd: 0.827553 \nNo output file small.txt.tms!\n");

    const std::string density_blocked = fixturedir();
    mkdir((density_blocked + "/small.txt.dis").c_str(), 0755);
    const process_result no_density = run_velmora(small_run, density_blocked);
    EXPECT_EQ(no_density.status, 1);
    EXPECT_EQ(no_density.out, "");
    EXPECT_EQ(no_density.err.substr(no_density.err.find("square")),
              "square of lambda = -0.234223\nNo output file small.txt.dis!\n");
    EXPECT_EQ(read_text(density_blocked + "/small.txt.tms"),
              read_text(std::string(VELMORA_FIXTURES) + "/small.expected-tms"));
}

TEST(ResultFiles, AFullDiskEndsWithStatusOne)
{
    for (const std::string extension : {".tms", ".dis"}) {
        const std::string dir = fixturedir();
        // A symlink to /dev/full lets the file open but makes writing fail, so the write message
        // appears rather than the open one.
        ASSERT_EQ(symlink("/dev/full", (dir + "/small.txt" + extension).c_str()), 0);
        const process_result run = run_velmora(small_run, dir);
        EXPECT_EQ(run.status, 1) << extension;
        EXPECT_EQ(run.out, "") << extension;
        const std::string message = "Cannot write output file small.txt" + extension + "!\n";
        ASSERT_GE(run.err.size(), message.size());
        EXPECT_EQ(run.err.substr(run.err.size() - message.size()), message);
    }
}

TEST(ResultFiles, ASummaryThatCannotBeWrittenEndsWithStatusOne)
{
    const std::string dir = fixturedir();
    // exec gives velmora the shell's process, so its exit status and streams are what run_program
    // sees, and the redirection makes the summary write fail.
    std::string command = std::string("exec '") + VELMORA_BIN + "'";
    for (const std::string& arg : small_run)
        command += " " + arg;
    const process_result run = testing::run_program("/bin/sh", {"sh", "-c", command + " >/dev/full"}, dir);
    EXPECT_EQ(run.status, 1);
    const std::string message = "Cannot write the summary to standard output!\n";
    ASSERT_GE(run.err.size(), message.size());
    EXPECT_EQ(run.err.substr(run.err.size() - message.size()), message);
}

TEST(ResultFiles, StandardisedSeriesAndDividedDensities)
{
    const std::string plain = fixturedir();
    ASSERT_EQ(run_velmora(small_run, plain).status, 0);
    std::vector<std::string> args = small_run;
    // -v and -a must give identical series files, while their density file equals the plain run's.
    args.insert(args.begin(), "-v");
    const std::string standardised = fixturedir();
    ASSERT_EQ(run_velmora(args, standardised).status, 0);
    args[0] = "-a";
    const std::string also_standardised = fixturedir();
    ASSERT_EQ(run_velmora(args, also_standardised).status, 0);

    const std::string tms = read_text(standardised + "/small.txt.tms");
    EXPECT_EQ(tms, read_text(also_standardised + "/small.txt.tms"));
    // -1287.5 / 827.553... in the first row.
    EXPECT_EQ(tms.substr(0, tms.find('\n')), "0.000000\t-408.990000\t-1.555792");
    EXPECT_EQ(read_text(standardised + "/small.txt.dis"), read_text(plain + "/small.txt.dis"));

    args = small_run;
    // -r 2 sets the density divisor to 2, and only the first row of the density file is checked.
    args.insert(args.begin(), {"-r", "2"});
    const std::string halved = fixturedir();
    const process_result run = run_velmora(args, halved);
    ASSERT_EQ(run.status, 0);
    const std::string dis = read_text(halved + "/small.txt.dis");
    EXPECT_EQ(dis.substr(0, dis.find('\n')), "-1.555792\t0.1205174\t0.05946723212");
}

}  // namespace
}  // namespace velmora
