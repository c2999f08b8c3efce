#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "plot/gnuplot.h"
#include "plot/plot_run.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::copy_plot_fixture;
using testing::directory_entries;
using testing::example_densities;
using testing::make_temp_dir;
using testing::occurrences;
using testing::png_dimensions;
using testing::process_result;
using testing::read_text;
using testing::run_plot;
using testing::run_program;
using testing::write_text;
using testing::svg_group_title;
using testing::svg_plot_groups;

// Figures need gnuplot; ./run-tests installs it.
#define REQUIRE_GNUPLOT() \
    ASSERT_FALSE(plot::find_on_path("gnuplot").empty()) << "gnuplot is not on PATH: apt-get install gnuplot-nox"

// Takes args by value, so the caller's list is left untouched and the extended copy is returned.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

int nonzero_histogram_bins(const std::string& dis)
{
    int count = 0;
    double centre = 0, histogram = 0, model = 0;
    const char* at = dis.c_str();
    int used = 0;
    while (std::sscanf(at, "%lf %lf %lf%n", &centre, &histogram, &model, &used) == 3) {
        // The comparison adds 1 only for a positive histogram value, so zero bins are not counted.
        count += histogram > 0;
        at += used;
    }
    return count;
}

// Three curves of the shipped example, given out of order and drawn by
// increasing scale: per curve the histogram's symbols, the model's line, the
// dashed standard normal density and a legend entry showing both symbol and
// line; one legend entry for the Gaussians. Empty bins are left out of the
// log axis: the symbols number the non-empty bins.
TEST(DensityFigure, ExampleAtThreeScalesAsSvg)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    const std::vector<std::string> dis = example_densities(dir, {"10", "25", "100"});
    // Given as 100, 10, 25, while the checks below expect the groups in the order 10, 25, 100.
    const process_result run = run_plot({dis[2], dis[0], dis[1], "-o", "densities.svg"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string svg = read_text(dir + "/densities.svg");
    const std::vector<std::string> groups = svg_plot_groups(svg);
    // Four groups per curve plus the one legend group shared by the Gaussians.
    ASSERT_EQ(groups.size(), 3 * 4 + 1u);
    // For curve k, group 4k holds the histogram symbols, 4k+1 the model line, 4k+2 the Gaussian
    // and 4k+3 the legend entry.
    for (int k = 0; k < 3; ++k) {
        const int bins = nonzero_histogram_bins(read_text(dir + "/" + dis[k]));
        EXPECT_LT(bins, 100) << "the example should have empty bins";
        EXPECT_EQ(occurrences(groups[4 * k], "<use xlink:href='#gpPt"), bins) << dis[k];
        EXPECT_EQ(occurrences(groups[4 * k + 1], "<path "), 1) << dis[k];
        EXPECT_NE(groups[4 * k + 2].find("stroke-dasharray"), std::string::npos) << "the Gaussian is dashed";
    }
    EXPECT_EQ(svg_group_title(groups[3]), "scale 10 s");
    // Every curve after the first carries a power-of-ten factor in its title, as the SVG text
    // shows it.
    EXPECT_EQ(svg_group_title(groups[7]), "scale 25 s (×10-2)");
    EXPECT_EQ(svg_group_title(groups[11]), "scale 100 s (×10-4)");
    EXPECT_EQ(svg_group_title(groups[12]), "Gaussian (standard normal)");
    EXPECT_NE(svg.find("standardised increment (dimensionless)"), std::string::npos);
    EXPECT_NE(svg.find("probability density"), std::string::npos);
    EXPECT_NE(svg.find("nsr047_excerpt.txt;  symbols: histogram, lines: model"), std::string::npos);
    // The three scales leave three entries each and the figure one; an extra entry means a
    // temporary file stayed.
    EXPECT_EQ(directory_entries(dir).size(), 3 * 3 + 1u) << "no temporary file may stay behind";
}

TEST(DensityFigure, PngHasTheRequestedSize)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    const std::vector<std::string> dis = example_densities(dir, {"25"});
    // --size WxH sets the PNG's pixel size, read back with png_dimensions.
    const process_result run = run_plot(with(dis, {"--size", "640x480", "-o", "densities.png"}), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto size = png_dimensions(read_text(dir + "/densities.png"));
    EXPECT_EQ(size.width, 640u);
    EXPECT_EQ(size.height, 480u);
}

TEST(DensityFigure, PdfStartsAsAPdf)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    const std::vector<std::string> dis = example_densities(dir, {"25"});
    const process_result run = run_plot(with(dis, {"-o", "densities.pdf"}), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // A PDF begins with the bytes %PDF-.
    EXPECT_EQ(read_text(dir + "/densities.pdf").substr(0, 5), "%PDF-");
}

// Lambda comes from the table row of the same recording and scale text.
TEST(DensityFigure, LegendTakesLambdaFromTheScanTable)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    // The second scale is given with all its digits, so its file matches the second table row by
    // text.
    const std::vector<std::string> dis = example_densities(dir, {"10", "21.544346900318846"});
    // The last row has the same scale to fewer digits and lambda 9. The expected 1.720 below shows
    // it is not picked, since it matches only by rounded value.
    testing::write_text(dir + "/scan.tsv",
                        "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\n"
                        "examples/nsr047_excerpt.txt\t10\t40\t2000\t6000\t0.002\t1.78849\tok\t\n"
                        "examples/nsr047_excerpt.txt\t21.544346900318846\t86\t2000\t5900\t0.007\t1.7204\tok\t\n"
                        "examples/nsr047_excerpt.txt\t21.5443469\t86\t2000\t5900\t0.007\t9\tok\t\n");
    const process_result run = run_plot(with(dis, {"--table", "scan.tsv", "-o", "densities.svg"}), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> groups = svg_plot_groups(read_text(dir + "/densities.svg"));
    ASSERT_EQ(groups.size(), 2 * 4 + 1u);
    // Lambda is printed to three decimals, so 1.78849 becomes 1.788 and 1.7204 becomes 1.720; the
    // scale 21.544... shows as 21.5.
    EXPECT_EQ(svg_group_title(groups[3]), "scale 10 s, λ = 1.788");
    EXPECT_EQ(svg_group_title(groups[7]), "scale 21.5 s, λ = 1.720 (×10-2)");
}

// The script holds the data, so that it draws the same figure anywhere.
TEST(DensityFigure, ScriptRunsThroughGnuplot)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    const std::vector<std::string> dis = example_densities(dir, {"10", "100"});
    const process_result run = run_plot(with(dis, {"--script", "-o", "densities.svg.gp"}), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // In script mode the figure itself is not drawn.
    EXPECT_FALSE(testing::file_exists(dir + "/densities.svg"));

    const std::string elsewhere = make_temp_dir();
    const std::string script = read_text(dir + "/densities.svg.gp");
    // One inline data block per curve, and there are two curves.
    EXPECT_EQ(occurrences(script, "<< EOD\n"), 2);
    testing::write_text(elsewhere + "/densities.svg.gp", script);
    // Run in a second temporary directory holding only the script, so the figure can come only
    // from the data written inside it.
    const process_result drawn = run_program(plot::find_on_path("gnuplot"), {"gnuplot", "densities.svg.gp"}, elsewhere);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(svg_plot_groups(read_text(elsewhere + "/densities.svg")).size(), 2 * 4 + 1u);
}

// Two shard tables concatenated, with error rows: per group a band and a
// mean line; the error rows counted in one note.
TEST(ScaleFigure, GroupsWithErrorRows)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    copy_plot_fixture("scan-two-groups.tsv", dir);
    // A bare expression with no NAME=; the titles below show the groups named by the matched text,
    // nsr and chf.
    const process_result run = run_plot({"scan-two-groups.tsv", "--group", "(nsr|chf)", "-o", "lambda.svg"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // Both error rows are reported together in a single note.
    EXPECT_EQ(occurrences(run.err, "note:"), 1) << run.err;
    EXPECT_NE(run.err.find("skipped 2 table rows with status error"), std::string::npos) << run.err;

    const std::string svg = read_text(dir + "/lambda.svg");
    const std::vector<std::string> groups = svg_plot_groups(svg);
    ASSERT_EQ(groups.size(), 4u);
    // Group 0 is the first group's band, and groups 2 and 3 are the two mean lines.
    EXPECT_EQ(svg_group_title(groups[0]), "nsr: mean ± 1 SD");
    EXPECT_EQ(svg_group_title(groups[2]), "nsr mean (n = 1 to 2)");
    EXPECT_EQ(svg_group_title(groups[3]), "chf mean (n = 2)");
    EXPECT_EQ(occurrences(groups[2], "<use xlink:href='#gpPt"), 3 + 1) << "three scales and the legend sample";
    EXPECT_NE(svg.find("scale "), std::string::npos);
    EXPECT_NE(svg.find("lambda "), std::string::npos);
}

TEST(ScaleFigure, OneLinePerRecording)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    copy_plot_fixture("scan-two-groups.tsv", dir);
    const process_result run = run_plot({"scan-two-groups.tsv", "-o", "lambda.png"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --size, a PNG comes out 800 pixels wide.
    EXPECT_EQ(png_dimensions(read_text(dir + "/lambda.png")).width, 800u);

    // Without --group, each recording gets its own line, titled by a short name such as nsr001.
    const process_result svg_run = run_plot({"scan-two-groups.tsv", "-o", "lambda.svg"}, dir);
    ASSERT_EQ(svg_run.status, 0) << svg_run.err;
    const std::vector<std::string> groups = svg_plot_groups(read_text(dir + "/lambda.svg"));
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(svg_group_title(groups[0]), "nsr001");
    EXPECT_EQ(svg_group_title(groups[3]), "chf204");
}

// A table with surrogate columns: each line (or group) gets the surrogates'
// mean and a band of two standard deviations behind it, one legend entry for
// all of them; the script holds the numbers.
TEST(ScaleFigure, SurrogateBandsBehindTheLines)
{
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    copy_plot_fixture("scan-surrogates.tsv", dir);
    // The same table is drawn once per recording and once grouped; the surrogate groups come first
    // in both.
    for (const bool grouped : {false, true}) {
        std::vector<std::string> args = {"scan-surrogates.tsv", "-o", "lambda.svg"};
        if (grouped)
            args.insert(args.end(), {"--group", "(nsr|chf)"});
        const process_result run = run_plot(args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> groups = svg_plot_groups(read_text(dir + "/lambda.svg"));
        // Two bands, two surrogate means, the legend entry, then the lines
        // (and, grouped, their bands of one SD before them).
        ASSERT_EQ(groups.size(), grouped ? 9u : 7u);
        EXPECT_EQ(svg_group_title(groups[4]), "surrogates: central 95% (mean ± 2 SD)");
        // The last group is the last line drawn: the chf group's mean, or the recording chf202.
        EXPECT_EQ(svg_group_title(groups.back()), grouped ? "chf mean (n = 1)" : "chf202");
    }

    const process_result script = run_plot({"scan-surrogates.tsv", "--script", "-o", "lambda.svg.gp"}, dir);
    ASSERT_EQ(script.status, 0) << script.err;
    const std::string text = read_text(dir + "/lambda.svg.gp");
    // The surrogate numbers go into named data blocks, so the script carries them.
    EXPECT_NE(text.find("$surrogates1 << EOD"), std::string::npos);
    EXPECT_NE(text.find("10\t0.5\t0.06\n100\t0.43\t0.05\n"), std::string::npos) << text;
    EXPECT_NE(text.find("100\t0.4\t0\n"), std::string::npos) << "an empty surr_sd draws no band";
    // Surrogate bands are hatched with a dashed edge, apart from solid group
    // bands in greyscale too.
    EXPECT_EQ(occurrences(text, "with filledcurves ls 1 dt 2 lw 1 fs transparent pattern 4 border notitle"), 1) << text;
    EXPECT_EQ(occurrences(text, "fs transparent pattern 4 border title 'surrogates: central 95% (mean ± 2 SD)'"), 1);

    // An extra row whose surr_mean is the word "many" must make the whole table refused.
    write_text(dir + "/bad.tsv", read_text(dir + "/scan-surrogates.tsv") +
                                     "data/x.txt\t10\t40\t5\t5\t1\t0.5\t3\tmany\t0.1\t0.25\tok\t\n");
    const process_result bad = run_plot({"bad.tsv", "-o", "bad.svg"}, dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("surr_mean must be a number"), std::string::npos) << bad.err;
}

// The two numbers of "set xrange [A:B]" in a script.
std::pair<double, double> scale_range(const std::string& script)
{
    // Returns 0, 0 and records a failure when the line is missing or unreadable, so the caller's
    // range checks fail too.
    double least = 0, most = 0;
    const std::size_t at = script.find("set xrange [");
    if (at == std::string::npos || std::sscanf(script.c_str() + at, "set xrange [%lf:%lf]", &least, &most) != 2)
        ADD_FAILURE() << "no xrange in\n" << script;
    return {least, most};
}

// A table of `count` recordings per group at the scales 25 to 400 s.
std::string many_recordings(int per_group)
{
    // A reduced header with lambda2, flags and no scale_pts; every row fills lambda with 0.5 and
    // lambda2 with 0.25.
    std::string table = "file\tscale_s\tlambda\tlambda2\tstatus\tflags\tmessage\n";
    // Files are named data/nsr0.txt, data/chf0.txt and so on, so ^data/nsr and ^data/chf split
    // them. Two per group give 2 * 2 * 3 = 12 rows.
    for (const std::string group : {"nsr", "chf"})
        for (int r = 0; r < per_group; ++r)
            for (const char* scale : {"25", "100", "400"})
                table += "data/" + group + std::to_string(r) + ".txt\t" + scale + "\t0.5\t0.25\tok\t\t\n";
    return table;
}

// Groups each in one colour and dash pattern; their recordings as thin lines
// in that style, without legend entries of their own: with --individual, or
// by themselves beyond 8 recordings.
TEST(ScaleFigure, RecordingsAsThinLinesOfTheirGroup)
{
    const std::string dir = make_temp_dir();
    struct case_t {
        int per_group;
        bool individual;
        int thin_lines;
    };
    // Thin lines appear with --individual, or once the total passes 8: 2 + 2 and 4 + 4 recordings
    // give none, 2 + 2 with --individual gives 4, and 5 + 5 gives 10.
    for (const case_t c : {case_t{2, false, 0}, case_t{2, true, 4}, case_t{4, false, 0}, case_t{5, false, 10}}) {
        write_text(dir + "/many.tsv", many_recordings(c.per_group));
        std::vector<std::string> args = {"many.tsv", "--group", "normal=^data/nsr", "--group", "chf=^data/chf",
                                         "--script", "-o", "lambda.svg.gp"};
        if (c.individual)
            args.push_back("--individual");
        const process_result run = run_plot(args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = read_text(dir + "/lambda.svg.gp");
        const std::string where = std::to_string(2 * c.per_group) + " recordings, --individual " + (c.individual ? "on" : "off");
        // Each thin line ends in " lw 0.75 notitle", half in each group's line style.
        EXPECT_EQ(occurrences(text, " lw 0.75 notitle"), c.thin_lines) << where;
        EXPECT_EQ(occurrences(text, "with lines ls 1 lw 0.75 notitle"), c.thin_lines / 2) << where;
        EXPECT_EQ(occurrences(text, "with lines ls 2 lw 0.75 notitle"), c.thin_lines / 2) << where;
        // Exactly four titled plots: the thin lines add no legend entries.
        EXPECT_EQ(occurrences(text, " title '"), 4) << "a band and a mean per group: " << where;
        EXPECT_NE(text.find("title 'chf mean (n = " + std::to_string(c.per_group) + ")'"), std::string::npos) << text;
    }
    // This text is from the last case, 5 recordings per group.
    const std::string text = read_text(dir + "/lambda.svg.gp");
    EXPECT_NE(text.find("set style line 1 lc rgb '#000000' dt 1 "), std::string::npos);
    EXPECT_NE(text.find("set style line 2 lc rgb '#D55E00' dt 2 "), std::string::npos);
    // chf4 is the fifth chf recording and the second group, so its block is $group2_recording5.
    // The block opens with a comment naming the file and columns.
    EXPECT_NE(text.find("$group2_recording5 << EOD\n# data/chf4.txt: scale (s), lambda\n25\t0.5\n"), std::string::npos);

    // Without --group, more recordings than colours: a note says how to tell them apart.
    const process_result plain = run_plot({"many.tsv", "--script", "-o", "plain.svg.gp"}, dir);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.err.find("10 recordings share 7 colours; --group NAME=REGEX"), std::string::npos) << plain.err;
}

// --label renames groups and recordings in the legend; the scale axis spans
// the table's scales (10 to 1000 s here) with a small margin.
TEST(ScaleFigure, LabelsAndTheScaleAxis)
{
    const std::string dir = make_temp_dir();
    copy_plot_fixture("scan-two-groups.tsv", dir);
    // --label is taken both as two arguments and as --label=OLD=NEW.
    const process_result grouped =
        run_plot({"scan-two-groups.tsv", "--group", "(nsr|chf)", "--label", "chf=heart failure", "--label=nsr=healthy",
                  "--script", "-o", "groups.svg.gp"}, dir);
    ASSERT_EQ(grouped.status, 0) << grouped.err;
    const std::string groups = read_text(dir + "/groups.svg.gp");
    EXPECT_NE(groups.find("title 'heart failure: mean ± 1 SD'"), std::string::npos) << groups;
    EXPECT_NE(groups.find("title 'healthy mean (n = 1 to 2)'"), std::string::npos) << groups;

    // A label matches a recording by its full file name or by its short name.
    const process_result single = run_plot({"scan-two-groups.tsv", "--label", "data/nsr001_rr_secs.txt=first",
                                            "--label", "chf204=last", "--script", "-o", "lambda.svg.gp"}, dir);
    ASSERT_EQ(single.status, 0) << single.err;
    const std::string lines = read_text(dir + "/lambda.svg.gp");
    EXPECT_NE(lines.find("title 'first'"), std::string::npos) << lines;
    EXPECT_NE(lines.find("title 'last'"), std::string::npos) << lines;
    // A recording with no label keeps its short name.
    EXPECT_NE(lines.find("title 'nsr016'"), std::string::npos) << lines;

    // The range must contain 10 to 1000 and extend less than a factor of 1.3 past each end: least
    // lies between about 7.69 and 10.
    for (const std::string& text : {groups, lines}) {
        const auto [least, most] = scale_range(text);
        EXPECT_LT(least, 10);
        EXPECT_GT(least, 10 / 1.3);
        EXPECT_GT(most, 1000);
        EXPECT_LT(most, 1000 * 1.3);
    }

    // A text without =, an empty old name and an empty new name are each refused.
    for (const char* bad : {"chf", "=x", "chf="}) {
        const process_result run = run_plot({"scan-two-groups.tsv", "--label", bad, "-o", "x.svg"}, dir);
        EXPECT_EQ(run.status, 1) << bad;
        EXPECT_NE(run.err.find("--label takes OLD=NEW"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace velmora
