// velmora-plot stopped by a signal while gnuplot draws: the figure already
// there stays, no temporary file is left, and gnuplot is stopped too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "plot/plot_run.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::directory_entries;
using testing::example_densities;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::write_text;

TEST(PlotInterrupt, LeavesTheOldFigureAndNoTemporaryFile)
{
    const std::string dir = make_temp_dir();
    const std::vector<std::string> dis = example_densities(dir, {"25"});
    write_text(dir + "/figure.svg", "<svg>the figure of last week</svg>");

    // A gnuplot that says it started, with its process id, and then takes
    // its time.
    const std::string programs = make_temp_dir();
    write_text(programs + "/gnuplot", "#!/bin/sh\necho $$ > '" + dir + "/started.tmp'\nmv '" + dir +
                                          "/started.tmp' '" + dir + "/started'\nexec sleep 60\n");
    chmod((programs + "/gnuplot").c_str(), 0755);
    const std::string scratch = make_temp_dir();  // the script's folder

    const std::vector<std::string> before = directory_entries(dir);
    const testing::background_program plot =
        testing::start_program(VELMORA_PLOT_BIN, {"velmora-plot", dis[0], "-o", "figure.svg"}, dir,
                               {"PATH=" + programs + ":/usr/bin:/bin", "TMPDIR=" + scratch});
    ASSERT_TRUE(testing::wait_until([&] { return testing::file_exists(dir + "/started"); }, 30));
    const pid_t gnuplot = std::stoi(read_text(dir + "/started"));
    unlink((dir + "/started").c_str());

    const process_result run = testing::finish_program(plot, SIGTERM);
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_NE(run.err.find("velmora-plot: interrupted by SIGTERM; no temporary file is left"), std::string::npos)
        << run.err;
    EXPECT_EQ(read_text(dir + "/figure.svg"), "<svg>the figure of last week</svg>");
    EXPECT_EQ(directory_entries(dir), before);
    EXPECT_EQ(directory_entries(scratch), std::vector<std::string>{});
    EXPECT_NE(kill(gnuplot, 0), 0) << "gnuplot still runs";
}

TEST(Help, ThatCannotBeWrittenEndsWithStatusOne)
{
    const std::string dir = make_temp_dir();
    // A character device like the system's full device, made in the test's
    // own directory.
    if (mknod((dir + "/full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no character device can be made here";
    const int fd = open((dir + "/full").c_str(), O_WRONLY);
    if (fd < 0)
        GTEST_SKIP() << "the device made here cannot be opened";
    close(fd);
    const process_result run = testing::run_program(
        "/bin/sh", {"sh", "-c", std::string("'") + VELMORA_PLOT_BIN + "' --help > full"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("velmora-plot: cannot write the help text to standard output: No space left on device"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace velmora
