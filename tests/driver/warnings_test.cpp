// velmora's data warnings on the shared recordings: the unit trap on the four
// files that start with the time to the first beat, the gaps wherever the
// recorder lost the signal, nothing on the clean recording in either unit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::copyintotempdir;
using testing::process_result;
using testing::run_velmora;
using testing::recordingtestname;
using testing::shared_recording;

struct recording_warnings {
    const char* recording;
    bool unit_trap;
    int gaps;  // intervals longer than 2 s; 0: no gap warning
};

const recording_warnings expected_warnings[] = {
    {"chf202_rr_secs.txt", false, 55},  {"chf204_rr_secs.txt", false, 46},  {"chf208_rr_secs.txt", false, 96},
    {"chf214_rr_secs.txt", false, 76},  {"chf218_rr_secs.txt", false, 545}, {"chf223_rr_secs.txt", false, 162},
    {"healthy000_ms.txt", false, 0},    {"healthy000_secs.txt", false, 0},  {"nsr001_rr_secs.txt", true, 3},
    {"nsr016_rr_secs.txt", true, 916},  {"nsr028_rr_secs.txt", true, 99},   {"nsr031_rr_secs.txt", true, 496},
    {"nsr040_rr_secs.txt", false, 32},  {"nsr047_rr_secs.txt", false, 41},
};

std::vector<std::string> warninglines(const std::string& err)
{
    std::vector<std::string> warnings;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Warning: ", 0) == 0)
            warnings.push_back(line);
    return warnings;
}

class RecordingWarnings : public ::testing::TestWithParam<recording_warnings> {};

TEST_P(RecordingWarnings, ComeBeforeTheResultsAndNameTheCleaningCommand)
{
    const recording_warnings& expected = GetParam();
    const std::string source = shared_recording(expected.recording);
    if (source.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = copyintotempdir(source, expected.recording);
    const process_result run = run_velmora({expected.recording}, dir);
    EXPECT_EQ(run.status, 0) << run.err;

    std::vector<std::string> wanted;
    if (expected.unit_trap)
        wanted.push_back("Warning: the first value, ");
    if (expected.gaps > 0)
        wanted.push_back("Warning: " + std::to_string(expected.gaps) + " intervals longer than 2 s (the longest, ");
    const std::vector<std::string> warnings = warninglines(run.err);
    ASSERT_EQ(warnings.size(), wanted.size()) << run.err;
    for (std::size_t k = 0; k < warnings.size(); k++) {
        EXPECT_EQ(warnings[k].rfind(wanted[k], 0), 0u) << warnings[k];
        EXPECT_NE(warnings[k].find("velmora-clean"), std::string::npos) << warnings[k];
    }
    // Every warning comes before the first result file is named.
    if (!warnings.empty()) {
        EXPECT_LT(run.err.rfind("Warning: "), run.err.find(".tms")) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Shared, RecordingWarnings, ::testing::ValuesIn(expected_warnings),
                         [](const ::testing::TestParamInfo<recording_warnings>& info) {
                             return recordingtestname(info.param.recording);
                         });

}  // namespace
}  // namespace velmora
