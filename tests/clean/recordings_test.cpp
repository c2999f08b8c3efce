// velmora-clean then velmora on every shared recording: no warning is left,
// and the clean recording comes through nearly untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clean/cleanrun.h"
#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::lambdaof;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_clean;
using testing::run_velmora;
using testing::recordingtestname;
using testing::shared_recording;
using testing::shared_recording_names;
using testing::write_text;

class CleanedRecording : public ::testing::TestWithParam<std::string> {};

TEST_P(CleanedRecording, LeavesNothingToWarnAbout)
{
    const std::string source = shared_recording(GetParam());
    if (source.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = make_temp_dir();
    const process_result clean = run_clean({source, "cleaned.txt"}, dir);
    ASSERT_EQ(clean.status, 0) << clean.err;

    const process_result run = run_velmora({"cleaned.txt"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Warning: "), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Shared, CleanedRecording, ::testing::ValuesIn(shared_recording_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return recordingtestname(info.param); });

// The clean recording keeps its lambda within 0.02, and its two files (the
// same beats in milliseconds and in seconds) clean to the same bytes.
TEST(CleanRecording, ComesThroughNearlyUntouched)
{
    const std::string ms = shared_recording("healthy000_ms.txt");
    const std::string secs = shared_recording("healthy000_secs.txt");
    if (ms.empty() || secs.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = make_temp_dir();
    write_text(dir + "/raw.txt", read_text(secs));
    ASSERT_EQ(run_clean({ms, "from_ms.txt"}, dir).status, 0);
    ASSERT_EQ(run_clean({secs, "from_secs.txt"}, dir).status, 0);
    EXPECT_EQ(read_text(dir + "/from_ms.txt"), read_text(dir + "/from_secs.txt"));

    const double raw = lambdaof(dir, "raw.txt");
    const double cleaned = lambdaof(dir, "from_secs.txt");
    ASSERT_GT(raw, 0.0);
    EXPECT_LE(std::fabs(cleaned - raw), 0.02) << "raw " << raw << ", cleaned " << cleaned;
}

}  // namespace
}  // namespace velmora
