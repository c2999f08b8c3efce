// velmora-scan --surrogates: four columns after lambda, the same surrogates
// whatever -j, --shard, the order of the files or their paths, other ones
// for another seed, and usage errors for unusable values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "scan/scanrun.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_program;
using testing::runscan;
using testing::shared_recording;
using testing::tablefields;
using testing::text_lines;
using testing::write_text;

// Each file's rows without the file field, by file name (the last path part).
std::map<std::string, std::vector<std::string>> rowsbyfile(const std::string& table)
{
    // Keys are the last path component, so one file scanned under different paths compares equal.
    // Each value keeps its leading tab, so tablefields on it gives an empty field 0 and the other
    // indices match a full row. Rows stay in table order.
    std::map<std::string, std::vector<std::string>> rows;
    const std::vector<std::string> lines = text_lines(table);
    // Starts at 1 to skip the header.
    for (std::size_t i = 1; i < lines.size(); i++) {
        const std::size_t tab = lines[i].find('\t');
        const std::string file = lines[i].substr(0, tab);
        // With no '/', find_last_of returns npos, and npos + 1 wraps to 0, so a bare name is kept
        // whole.
        rows[file.substr(file.find_last_of('/') + 1)].push_back(lines[i].substr(tab));
    }
    return rows;
}

// The first n intervals of a shared recording, as a file in dir.
void excerpt(const std::string& name, int n, const std::string& path)
{
    // Stops after n lines or at the end of the recording, whichever comes first.
    std::istringstream in(read_text(shared_recording(name)));
    std::string text;
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); i++)
        text += line + "\n";
    write_text(path, text);
}

// SetUp skips the tests when the shared recordings are absent, otherwise writes three excerpts of
// 1500, 1300 and 1400 intervals into a fresh directory.
class ScanSurrogates : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (shared_recording("nsr047_rr_secs.txt").empty())
            GTEST_SKIP() << "the shared recordings are not beside the repository";
        dir = make_temp_dir();
        excerpt("nsr047_rr_secs.txt", 1500, dir + "/a.txt");
        excerpt("chf204_rr_secs.txt", 1300, dir + "/b.txt");
        excerpt("nsr016_rr_secs.txt", 1400, dir + "/c.txt");
    }
    std::string dir;
    // Options shared by every scan here; 5000 s exceeds each excerpt, so every file gets an error
    // row at that scale.
    const std::vector<std::string> common = {"--clean", "--surrogates", "6", "--seed", "5", "--scales", "10,25,5000"};

    // Appends the extra options and files to common and runs in dir.
    process_result scan(std::vector<std::string> extra)
    {
        std::vector<std::string> args = common;
        args.insert(args.end(), extra.begin(), extra.end());
        return runscan(args, dir);
    }
};

TEST_F(ScanSurrogates, FourColumnsAfterLambda)
{
    const process_result run = scan({"a.txt"});
    EXPECT_EQ(run.status, 1) << run.err;  // 5000 s is too long for the excerpt
    const std::vector<std::string> lines = text_lines(run.out);
    // Header, rows at 10 and 25 s, and the error row at 5000 s.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tsurrogates\tsurr_mean\tsurr_sd"
                        "\tsurr_p\tstatus\tmessage\tsettings");
    for (int row = 1; row <= 2; row++) {
        const std::vector<std::string> f = tablefields(lines[static_cast<std::size_t>(row)]);
        ASSERT_EQ(f.size(), 14u) << lines[static_cast<std::size_t>(row)];
        EXPECT_EQ(f[7], "6");
        const double mean = std::stod(f[8]);
        const double sd = std::stod(f[9]);
        const double p = std::stod(f[10]);
        EXPECT_TRUE(mean > 0 && mean < 1 && sd > 0 && sd < 0.5) << lines[static_cast<std::size_t>(row)];
        // (1 + k) / 7 for k from 0 to 6.
        const double k = p * 7 - 1;
        // The 1e-9 tolerance holds only if surr_p is printed with enough digits; exactly 3/7 gives
        // k = 2.
        EXPECT_NEAR(k, std::round(k), 1e-9);
        EXPECT_TRUE(k >= 0 && k <= 6);
        EXPECT_EQ(f[11], "ok");
    }
    const std::vector<std::string> failed = tablefields(lines[3]);
    ASSERT_EQ(failed.size(), 14u);
    // Columns 5 to 10 (sd, lambda, surrogates, surr_mean, surr_sd, surr_p) are all empty on the
    // error row.
    for (int column = 5; column <= 10; column++)
        EXPECT_EQ(failed[static_cast<std::size_t>(column)], "") << column;
    EXPECT_EQ(failed[11], "error");
}

TEST_F(ScanSurrogates, SameTableWhateverThreadsSharesOrderAndPaths)
{
    const process_result reference = scan({"-j", "1", "a.txt", "b.txt", "c.txt"});
    ASSERT_EQ(reference.status, 1) << reference.err;
    const auto expected = rowsbyfile(reference.out);
    ASSERT_EQ(expected.size(), 3u);

    // Two threads must give the same bytes as one thread, row order included.
    EXPECT_EQ(scan({"-j", "2", "a.txt", "b.txt", "c.txt"}).out, reference.out);
    // With the files reordered, rows are compared per file, since the table's order follows the
    // order of the files.
    EXPECT_EQ(rowsbyfile(scan({"-j", "2", "c.txt", "a.txt", "b.txt"}).out), expected);
    const std::string second_share = scan({"-j", "1", "--shard", "2/2", "a.txt", "b.txt", "c.txt"}).out;
    // Shard 1/2 with its header, followed by shard 2/2 without its header line, must rebuild the
    // reference exactly.
    EXPECT_EQ(scan({"-j", "2", "--shard", "1/2", "a.txt", "b.txt", "c.txt"}).out +
                  second_share.substr(second_share.find('\n') + 1),
              reference.out);

    // The same intervals under another name in another directory.
    const std::string elsewhere = make_temp_dir();
    write_text(elsewhere + "/a.txt", read_text(dir + "/a.txt"));
    // An absolute path with no working directory; rowsbyfile still keys it as a.txt, and its rows
    // must match, so the surrogates must not depend on the path.
    const process_result moved = runscan({"--clean", "--surrogates", "6", "--seed", "5", "--scales", "10,25,5000",
                                          elsewhere + "/a.txt"}, "");
    EXPECT_EQ(rowsbyfile(moved.out).at("a.txt"), expected.at("a.txt"));

    // Another seed: the same lambdas, other surrogates.
    const auto other = rowsbyfile(runscan({"--clean", "--surrogates", "6", "--seed", "6", "--scales", "10,25,5000", "a.txt"}, dir).out);
    // Row 0 is the 10 s scale.
    const std::vector<std::string> seed5 = tablefields(expected.at("a.txt")[0]);
    const std::vector<std::string> seed6 = tablefields(other.at("a.txt")[0]);
    EXPECT_EQ(seed5[6], seed6[6]);  // lambda (field 0 is the file's empty place)
    EXPECT_NE(seed5[8], seed6[8]);  // surr_mean
}

TEST_F(ScanSurrogates, ShuffleKindAndUsageErrors)
{
    const process_result shuffled = scan({"--surrogate-kind", "shuffle", "a.txt"});
    const process_result iaaft = scan({"a.txt"});
    // The shuffle kind must give a different table from the default kind, with the same three rows
    // after the header.
    EXPECT_NE(shuffled.out, iaaft.out);
    EXPECT_EQ(text_lines(shuffled.out).size(), 4u);

    // Each value must give status 2, a message naming the option and no table.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds; a leading
    // space and an empty seed are also refused.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--surrogate-kind", "phase"},
             {"--surrogates", "-1"},
             {"--surrogates", "1e3"},
             {"--surrogates", "100001"},
             {"--seed", "-1"},
             {"--seed", "18446744073709551616"},
             {"--seed", " 3"},
             {"--seed", ""},
         }) {
        std::vector<std::string> args = bad;
        args.push_back("a.txt");
        const process_result run = runscan(args, dir);
        EXPECT_EQ(run.status, 2) << bad[0] << " " << bad[1];
        EXPECT_NE(run.err.find(bad[0]), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // 2^64 - 1 is accepted; only scale 25 is asked for, so there is no 5000 s error row and the
    // status is 0.
    EXPECT_EQ(runscan({"--seed", "18446744073709551615", "--surrogates", "1", "--scales", "25", "a.txt"}, dir).status,
              0);
}

}  // namespace
}  // namespace velmora
