// velmora-scan stopped by a signal in the middle of a --dis rerun: the
// table holds the header and the rows of the files done, every density
// file is complete (the old run's or the new one's), and no temporary file
// is left.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::directory_entries;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::shared_recording;
using testing::text_lines;
using testing::write_text;

TEST(ScanInterrupt, RerunStoppedBySigtermLeavesEveryDensityFileWhole)
{
    if (shared_recording("nsr047_rr_secs.txt").empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = make_temp_dir();
    std::vector<std::string> args{"velmora-scan", "-j", "1", "--scales", "2:1000:24", "--dis", "dis"};
    const std::vector<std::string> sources{"nsr047_rr_secs.txt", "chf202_rr_secs.txt", "nsr016_rr_secs.txt",
                                           "chf218_rr_secs.txt"};
    int count = 0;
    for (int copy = 0; copy < 2; copy++)
        for (const std::string& source : sources) {
            // Appended, not "r" + std::to_string(...): GCC 12 warns falsely
            // of overlapping copies there.
            const std::string name = std::string("r").append(std::to_string(++count)).append(".txt");
            write_text(dir + "/" + name, read_text(shared_recording(source)));
            args.push_back(name);
        }
    const int files = count;
    const int scales = 24;

    // The first run writes every density file with 50 rows.
    std::vector<std::string> first = args;
    first.insert(first.begin() + 1, {"-n", "50"});
    const process_result complete = testing::run_program(VELMORA_SCAN_BIN, first, dir);
    ASSERT_EQ(text_lines(complete.out).size(), static_cast<std::size_t>(1 + files * scales)) << complete.err;
    const std::vector<std::string> density_files = directory_entries(dir + "/dis");
    // One density file for each ok row (a recording too short for its
    // longest scales gives error rows and no file).
    std::size_t ok_rows = 0;
    for (std::size_t at = complete.out.find("\tok\t"); at != std::string::npos; at = complete.out.find("\tok\t", at + 1))
        ok_rows++;
    ASSERT_GT(ok_rows, 0u);
    ASSERT_EQ(density_files.size(), ok_rows);

    // The rerun, with 100 rows, is stopped once the first file's rows are out.
    std::vector<std::string> rerun = args;
    rerun.insert(rerun.begin() + 1, {"-n", "100"});
    const testing::background_program scan = testing::start_program(VELMORA_SCAN_BIN, rerun, dir);
    ASSERT_TRUE(testing::wait_until(
        [&] { return text_lines(read_text(scan.out_path)).size() >= static_cast<std::size_t>(1 + scales); }, 120));
    const process_result stopped = testing::finish_program(scan, SIGTERM);

    EXPECT_EQ(stopped.status, 128 + SIGTERM) << stopped.err;
    const std::size_t said = stopped.err.find("velmora-scan: interrupted by SIGTERM after ");
    ASSERT_NE(said, std::string::npos) << stopped.err;
    const int done = std::stoi(stopped.err.substr(said + 43));
    EXPECT_NE(stopped.err.find(" of " + std::to_string(files) + " files (the table holds their rows); no "
                                                                "temporary file is left\n",
                               said),
              std::string::npos)
        << stopped.err;
    EXPECT_GE(done, 1);
    EXPECT_LT(done, files);

    // The header and whole rows of exactly the files done.
    const std::vector<std::string> table = text_lines(stopped.out);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(1 + done * scales));
    EXPECT_EQ(stopped.out.back(), '\n');
    for (std::size_t row = 1; row < table.size(); row++)
        EXPECT_EQ(std::count(table[row].begin(), table[row].end(), '\t'),
                  std::count(table[0].begin(), table[0].end(), '\t'))
            << table[row];

    // Every density file is the old one or the new one, never part of one,
    // and nothing else is in the folder.
    EXPECT_EQ(directory_entries(dir + "/dis"), density_files);
    int renewed = 0;
    for (const std::string& name : density_files) {
        const std::string text = read_text(dir + "/dis/" + name);
        const std::size_t rows = text_lines(text).size();
        EXPECT_TRUE(rows == 50 || rows == 100) << name << " has " << rows << " rows";
        EXPECT_EQ(text.back(), '\n') << name;
        renewed += (rows == 100) ? 1 : 0;
    }
    std::size_t ok_done = 0;
    for (std::size_t at = stopped.out.find("\tok\t"); at != std::string::npos; at = stopped.out.find("\tok\t", at + 1))
        ok_done++;
    EXPECT_GE(static_cast<std::size_t>(renewed), ok_done);
}

// A file grown past the size limit (ulimit -f) is a write error, not the
// signal that would end velmora-scan without a word: a density file that
// cannot be written all is its row's error, the old file stays and no
// temporary file is left; a table that cannot be written all is said, and
// either way the status is 1.
TEST(ScanFileSizeLimit, IsAWriteError)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/a.txt", read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt"));
    const std::vector<std::string> dis{"velmora-scan", "-j", "1", "--scales", "25,100", "--dis", "dis", "a.txt"};
    ASSERT_EQ(testing::run_program(VELMORA_SCAN_BIN, dis, dir).status, 0);
    write_text(dir + "/dis/a.txt.s25.dis", "old\n");
    const std::string other_s100 = read_text(dir + "/dis/a.txt.s100.dis");

    const process_result limited = testing::run_program_limited(VELMORA_SCAN_BIN, dis, dir, 2048);
    EXPECT_EQ(limited.status, 1) << limited.err;
    const std::vector<std::string> lines = text_lines(limited.out);
    ASSERT_EQ(lines.size(), 3u) << limited.out;
    for (const char* scale : {"25", "100"})
        EXPECT_NE(limited.out.find("\terror\tgaps\tcannot write dis/a.txt.s" + std::string(scale) +
                                   ".dis: it would grow past the largest file this process may write (see ulimit -f)\t"),
                  std::string::npos)
            << limited.out;
    EXPECT_EQ(read_text(dir + "/dis/a.txt.s25.dis"), "old\n");
    EXPECT_EQ(read_text(dir + "/dis/a.txt.s100.dis"), other_s100);
    EXPECT_EQ(directory_entries(dir + "/dis").size(), 2u);

    // The table itself: the header fits, its first row does not.
    const process_result table = testing::run_program_limited(VELMORA_SCAN_BIN, {"velmora-scan", "absent.txt"}, dir, 200);
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.err.find("velmora-scan: cannot write the table to standard output: it would grow past the "
                             "largest file this process may write (see ulimit -f)"),
              std::string::npos)
        << table.err;
}

}  // namespace
}  // namespace velmora
