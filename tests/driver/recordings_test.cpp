/*
 * Runs the velmora binary on every shared recording found beside the repository, once for each
 * option list in modes, inside a temporary copy of the recording. Each run must exit with status
 * 0, print one summary line in the expected layout, and leave a density file of 100 lines and a
 * non-empty series file. Cases are skipped when the recordings are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::copyintotempdir;
using testing::process_result;
using testing::read_text;
using testing::run_velmora;
using testing::recordingtestname;
using testing::shared_recording;
using testing::shared_recording_names;

const std::vector<std::vector<std::string>> modes{
    {}, {"-m", "2"}, {"-d", "0", "-0"}, {"-d", "0", "-1"}, {"-3"},
};

class Recording : public ::testing::TestWithParam<std::string> {};

// Every real 24-hour recording runs to completion in every resampling and
// fitting mode, with one summary line and both result files.
TEST_P(Recording, RunsToCompletionInEveryMode)
{
    const std::string source = shared_recording(GetParam());
    if (source.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string name = GetParam();
    const std::string dir = copyintotempdir(source, name);

    // The summary is the name, the default scale 25.0, a value with one decimal and one with four
    // decimals, all tab separated on a single line.
    const std::regex summary(name + "\t 25\\.0\t *[0-9]+\\.[0-9]\t[0-9]\\.[0-9]{4}\n");
    for (std::vector<std::string> args : modes) {
        args.push_back(name);
        const process_result run = run_velmora(args, dir);
        const std::string mode = ::testing::PrintToString(args);
        EXPECT_EQ(run.status, 0) << mode << run.err;
        EXPECT_TRUE(std::regex_match(run.out, summary)) << mode << run.out;
        const std::string dis = read_text(dir + "/" + name + ".dis");
        // 100 lines is the default bin count.
        EXPECT_EQ(std::count(dis.begin(), dis.end(), '\n'), 100) << mode;
        EXPECT_NE(read_text(dir + "/" + name + ".tms"), "") << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Shared, Recording, ::testing::ValuesIn(shared_recording_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return recordingtestname(info.param); });

}  // namespace
}  // namespace velmora
