// velmora-plot's figure of a velmora-compare table, and --group NAME=REGEX
// as velmora-compare takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/gnuplot.h"
#include "plot/plot_run.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::copy_plot_fixture;
using testing::make_temp_dir;
using testing::occurrences;
using testing::process_result;
using testing::read_text;
using testing::run_plot;
using testing::svg_group_title;
using testing::svg_plot_groups;

// The fixture: mild and severe against ctrl at 10, 100 and 1000 s, with
// Kruskal-Wallis rows; mild has one recording at 1000 s (its row nan), and
// adjusted p below 0.05 for both at 10 s and for severe at 100 s.
TEST(CompareFigure, BandsLinesAndRingsPerGroup)
{
    // The SVG needs gnuplot; the assertion stops at once with the install hint instead of failing
    // later on a missing figure.
    ASSERT_FALSE(plot::find_on_path("gnuplot").empty()) << "gnuplot is not on PATH: apt-get install gnuplot-nox";
    const std::string dir = make_temp_dir();
    copy_plot_fixture("compare-three-groups.tsv", dir);
    const process_result run = run_plot({"compare-three-groups.tsv", "-o", "auc.svg"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows of other tests are dropped with a count on standard error, not refused.
    EXPECT_NE(run.err.find("left out 3 rows of other tests"), std::string::npos) << run.err;

    const std::vector<std::string> groups = svg_plot_groups(read_text(dir + "/auc.svg"));
    // Two bands, two lines, two sets of rings, the rings' legend entry.
    ASSERT_EQ(groups.size(), 7u);
    // Groups 0 and 1 are the two bands; the lines follow, titled by the comparison.
    EXPECT_EQ(svg_group_title(groups[2]), "mild vs ctrl");
    EXPECT_EQ(svg_group_title(groups[3]), "severe vs ctrl");
    // Each line's count includes one symbol for its legend sample: mild has two finite AUCs plus
    // 1, severe three plus 1.
    EXPECT_EQ(occurrences(groups[2], "<use xlink:href='#gpPt"), 2 + 1) << "no point where the AUC is nan";
    EXPECT_EQ(occurrences(groups[3], "<use xlink:href='#gpPt"), 3 + 1);
    // Rings mark adjusted p below 0.05: one for mild, at 10 s, and two for severe.
    EXPECT_EQ(occurrences(groups[4], "<use xlink:href='#gpPt"), 1) << "mild: a ring at 10 s";
    EXPECT_EQ(occurrences(groups[5], "<use xlink:href='#gpPt"), 2) << "severe: rings at 10 and 100 s";
    // Compared as written in the SVG, where < is escaped as &lt;.
    EXPECT_EQ(svg_group_title(groups[6]), "adjusted p &lt; 0.05");
}

TEST(CompareFigure, DeltaAroundZero)
{
    // No gnuplot check here: with --script only the script text is read.
    const std::string dir = make_temp_dir();
    copy_plot_fixture("compare-three-groups.tsv", dir);
    const process_result run =
        run_plot({"compare-three-groups.tsv", "--effect", "delta", "--script", "-o", "delta.pdf.gp"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string script = read_text(dir + "/delta.pdf.gp");
    // Delta lies in -1 to 1; the range adds 0.04 on each side, and a line without a head is drawn
    // across at zero.
    EXPECT_NE(script.find("set yrange [-1.04:1.04]"), std::string::npos);
    EXPECT_NE(script.find("set arrow from graph 0, first 0 to graph 1, first 0 nohead"), std::string::npos);
    // The scale axis is logarithmic, as for AUC.
    EXPECT_NE(script.find("set logscale x"), std::string::npos);
    // severe at 100 s: delta 1 with the interval 1 to 1, adjusted p 0.0108.
    EXPECT_NE(script.find("100\t1\t1\t1\t0.010822510822510822\n"), std::string::npos) << script;
}

TEST(CompareFigure, NamedGroupsForScanTables)
{
    ASSERT_FALSE(plot::find_on_path("gnuplot").empty());
    const std::string dir = make_temp_dir();
    copy_plot_fixture("scan-two-groups.tsv", dir);
    // NAME=REGEX names the groups by NAME in the legend instead of by the matched text.
    const process_result run = run_plot(
        {"scan-two-groups.tsv", "--group", "healthy=/nsr", "--group", "failing=/chf", "-o", "lambda.svg"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> groups = svg_plot_groups(read_text(dir + "/lambda.svg"));
    ASSERT_EQ(groups.size(), 4u);
    // The healthy group has one or two recordings depending on scale, so its count shows as a
    // range.
    EXPECT_EQ(svg_group_title(groups[2]), "healthy mean (n = 1 to 2)");
    EXPECT_EQ(svg_group_title(groups[3]), "failing mean (n = 2)");
}

TEST(CompareFigure, OptionsThatDoNotFit)
{
    const std::string dir = make_temp_dir();
    copy_plot_fixture("compare-three-groups.tsv", dir);
    // Both fixtures are copied so that the mixing case finds both tables.
    copy_plot_fixture("scan-two-groups.tsv", dir);
    // Each case pairs an argument list with a part of the expected error message.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"compare-three-groups.tsv", "--effect", "odds"}, "--effect takes auc or delta"},
        {{"compare-three-groups.tsv", "--group", "a=^a"}, "has its groups already"},
        {{"compare-three-groups.tsv", "scan-two-groups.tsv"}, "mix velmora-compare tables"},
        {{"scan-two-groups.tsv", "--effect", "auc"}, "--effect applies to a velmora-compare table"},
        {{"scan-two-groups.tsv", "--group", "a=data", "--group", "b=nsr"}, "matches both group a and group b"},
        {{"scan-two-groups.tsv", "--group", "a=data", "--group", "(nsr|chf)"}, "not both"},
        {{"scan-two-groups.tsv", "--individual"}, "give --group as well"},
    };
    // -o f.svg is appended to every case, so a missing output is never the reason for the failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "f.svg"});
        const process_result run = run_plot(args, dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace velmora
