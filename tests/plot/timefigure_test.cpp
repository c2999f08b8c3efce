// Lambda against time from windowed velmora-scan tables: the columns found
// by name, the clock axis running on past midnight, hours from the start
// where a clock time is missing, group means, shading, and the figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plot/gnuplot.h"
#include "plot/plot_error.h"
#include "plot/plot_run.h"
#include "plot/scantable.h"
#include "plot/timeseries.h"
#include "support/temp_files.h"

namespace velmora::plot {
namespace {

using testing::make_temp_dir;
using testing::occurrences;
using testing::process_result;
using testing::read_text;
using testing::run_plot;
using testing::svg_group_title;
using testing::svg_plot_groups;
using testing::write_text;

// A windowed table: window_start_s, window_end_s and clock_start come between file and scale_s.
const std::string header = "file\twindow_start_s\twindow_end_s\tclock_start\tscale_s\tscale_pts\tn_intervals\t"
                           "n_increments\tsd\tlambda\tstatus\tmessage\n";

// Builds an ok row with fixed point, interval and increment counts and a fixed sd. Only the file,
// window, clock time, scale and lambda vary.
std::string row(const std::string& file, const std::string& start, const std::string& end, const std::string& clock,
                const std::string& scale, const std::string& lambda)
{
    return file + "\t" + start + "\t" + end + "\t" + clock + "\t" + scale + "\t100\t5000\t14000\t1000\t" + lambda +
           "\tok\t\n";
}

// Adds no header, so callers choose the header text or leave it out.
std::vector<scan_row> table(const std::string& text)
{
    std::vector<scan_row> rows;
    parse_scan_table("t.tsv", text, rows);
    return rows;
}

TEST(TimeSeries, ClockTimesRunOnPastMidnight)
{
    // The fourth row is an error row and is counted, not drawn. b.txt starts at a clock time 9
    // hours after a.txt's.
    const std::vector<scan_row> rows =
        table(header + row("a.txt", "0", "3600", "23:00:00", "25", "0.5") +
              row("a.txt", "0", "3600", "23:00:00", "100", "0.25") +
              row("a.txt", "3600", "7200", "00:00:00", "25", "0.75") +
              "a.txt\t7200\t10800\t01:00:00\t25\t100\t9\t\t\t\terror\ttoo short\n" +
              row("b.txt", "0", "3600", "08:00:00", "25", "0.125"));
    ASSERT_TRUE(has_windows(rows));
    // Lines are kept per file and scale in order of first appearance: a at 25, a at 100, then b at
    // 25. Each point sits at the middle of its window.
    const time_series series = time_series_of(rows);
    EXPECT_EQ(series.axis, time_axis::clock);
    EXPECT_FALSE(series.dated);
    EXPECT_EQ(series.error_rows, 1);
    ASSERT_EQ(series.lines.size(), 3u);  // a at 25 s, a at 100 s, b at 25 s
    EXPECT_EQ(series.lines[0].file, "a.txt");
    EXPECT_EQ(series.lines[0].scale_s, 25);
    ASSERT_EQ(series.lines[0].points.size(), 2u);
    // 23:00:00 plus half of a 3600 s window gives 23 × 3600 + 1800.
    EXPECT_EQ(series.lines[0].points[0].x, 23 * 3600 + 1800);
    // The window clocked 00:00:00 is earlier than the one before it, so a day is added: 24 × 3600
    // + 1800.
    EXPECT_EQ(series.lines[0].points[1].x, 24 * 3600 + 1800);  // not back at 00:30 of the first day
    EXPECT_EQ(series.lines[0].points[1].lambda, 0.75);
    EXPECT_EQ(series.lines[1].scale_s, 100);
    EXPECT_EQ(series.lines[2].points[0].x, 8 * 3600 + 1800);
}

TEST(TimeSeries, DatesHoursAndGroups)
{
    // With dates the x value counts from the start of 1970-01-01. The second window is 00:01:00 on
    // the next day plus half of 60 s: 86400 + 60 + 30.
    const time_series dated = time_series_of(table(header + row("a.txt", "0", "60", "1970-01-02T00:00:00", "10", "1") +
                                                   row("a.txt", "60", "120", "1970-01-02T00:01:00", "10", "1")));
    EXPECT_EQ(dated.axis, time_axis::clock);
    EXPECT_TRUE(dated.dated);
    EXPECT_EQ(dated.lines[0].points[1].x, 86400 + 90);

    // One recording without a clock time puts every line on hours from the start.
    const time_series hours = time_series_of(table(header + row("nsr1.txt", "0", "3600", "10:00:00", "25", "0.5") +
                                                   row("nsr2.txt", "0", "3600", "", "25", "0.25") +
                                                   row("nsr2.txt", "1800", "5400", "", "25", "0.75") +
                                                   row("chf1.txt", "0", "3600", "", "25", "1")));
    // One empty clock_start is enough to put every line on hours. nsr2's second window, 1800 to
    // 5400 s, has its middle at 3600 s, which is 1 hour.
    EXPECT_EQ(hours.axis, time_axis::hours);
    EXPECT_EQ(hours.lines[1].points[1].x, 1);

    // "(nsr)" matches nsr1 and nsr2; chf1 is unmatched. Their first windows share the x of 0.5 h,
    // so they pool: (0.5 + 0.25) / 2 = 0.375 with n 2. nsr2's point at 1 h stands alone, with n 1
    // and sd 0.
    const time_grouping groups = group_time_lines(hours.lines, "(nsr)");
    EXPECT_EQ(groups.unmatched, 1);
    ASSERT_EQ(groups.lines.size(), 1u);
    EXPECT_EQ(groups.lines[0].recordings, 2);
    ASSERT_EQ(groups.lines[0].points.size(), 2u);
    EXPECT_EQ(groups.lines[0].points[0].lambda, 0.375);  // both recordings' first hour
    EXPECT_EQ(groups.lines[0].n[0], 2);
    EXPECT_EQ(groups.lines[0].n[1], 1);
    EXPECT_EQ(groups.lines[0].sd[1], 0);
}

TEST(TimeSeries, UnusableTables)
{
    // Whole-recording rows among windowed ones, a clock time in another
    // form, one window twice.
    const std::string whole = "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\n"
                              "b.txt\t25\t100\t9\t9\t1\t0.5\tok\t\n";
    // A windowed row first, then whole-recording rows parsed from another text into the same
    // vector, which mixes the two kinds.
    std::vector<scan_row> mixed = table(header + row("a.txt", "0", "60", "", "10", "1"));
    parse_scan_table("u.tsv", whole, mixed);
    EXPECT_THROW(time_series_of(mixed), plot_error);
    // "8:00" is not written as HH:MM:SS and is refused.
    EXPECT_THROW(time_series_of(table(header + row("a.txt", "0", "60", "8:00", "10", "1"))), plot_error);
    EXPECT_THROW(time_series_of(table(header + row("a.txt", "0", "60", "", "10", "1") + row("a.txt", "0", "60", "", "10", "1"))),
                 plot_error);
    // This one fails while parsing, before any time series is made.
    EXPECT_THROW(table(header + row("a.txt", "", "60", "", "10", "1")), plot_error);  // ok row without its start
}

TEST(ScanTable, ColumnsAreFoundByName)
{
    // A table with more columns between lambda and status reads the same.
    const std::vector<scan_row> rows =
        table("file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\textra\tstatus\tmessage\n"
              "r.txt\t25\t100\t9\t9\t0.1\t0.75\t3\tok\t\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].lambda, 0.75);
    EXPECT_FALSE(rows[0].has_window);
    // A scan header needs file first and all of scale_s, lambda, status and message. Missing
    // message or a different first column gives false.
    EXPECT_FALSE(starts_with_scan_header("file\tscale_s\tlambda\tstatus\n"));
    EXPECT_FALSE(starts_with_scan_header("name\tscale_s\tlambda\tstatus\tmessage\n"));
    EXPECT_TRUE(starts_with_scan_header(header));

    // Only the settings column follows message.
    const std::vector<scan_row> made =
        table("file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\tsettings\n"
              "r.txt\t25\t100\t9\t9\t0.1\t0.75\tok\t\tvelmora=0.1.0 t=0.25\n"
              "r.txt\t1000\t\t\t\t\t\terror\ttoo short\tvelmora=0.1.0 t=0.25\n");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].lambda, 0.75);
    EXPECT_EQ(made[1].message, "too short");
    EXPECT_FALSE(starts_with_scan_header("file\tscale_s\tlambda\tstatus\tmessage\textra\n"));
}

// Figures need gnuplot; ./run-tests installs it.
#define REQUIRE_GNUPLOT() \
    ASSERT_FALSE(find_on_path("gnuplot").empty()) << "gnuplot is not on PATH: apt-get install gnuplot-nox"

TEST(TimeFigure, OneLinePerScaleWithTheNightShaded)
{
    // The figure tests run the real gnuplot found on PATH.
    REQUIRE_GNUPLOT();
    const std::string dir = make_temp_dir();
    std::string text = header;
    // 24 hourly windows with clock times starting at 10:00 and wrapping through % 24, so the night
    // from 22:00 to 06:00 falls on recording hours 12 to 20. There are two scales per window and
    // their lambdas rise with the hour.
    for (int hour = 0; hour < 24; hour++) {
        const std::string start = std::to_string(hour * 3600), end = std::to_string(hour * 3600 + 3600);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:00:00", (hour + 10) % 24);
        text += row("rec.txt", start, end, clock, "25", std::to_string(0.3 + hour / 100.0));
        text += row("rec.txt", start, end, clock, "100", std::to_string(0.2 + hour / 80.0));
    }
    write_text(dir + "/hourly.tsv", text);
    const process_result run = run_plot({"hourly.tsv", "--shade", "22:00-06:00", "-o", "hourly.svg"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(occurrences(run.err, "note:"), 0) << run.err;
    const std::string svg = read_text(dir + "/hourly.svg");
    const std::vector<std::string> groups = svg_plot_groups(svg);
    // Two lines, one per scale in table order, and then the shaded band, titled with an en dash.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(svg_group_title(groups[0]), "25 s");
    EXPECT_EQ(svg_group_title(groups[1]), "100 s");
    EXPECT_EQ(svg_group_title(groups[2]), "22:00–06:00");
    EXPECT_NE(svg.find("clock time (from the table's clock_start) at the middle of each window"), std::string::npos);
    EXPECT_NE(svg.find(">00:00<"), std::string::npos);

    // --scales draws only the scales asked for, in the table's order.
    const process_result chosen = run_plot({"hourly.tsv", "--scales", "100", "--script", "-o", "one.svg.gp"}, dir);
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    const std::string one = read_text(dir + "/one.svg.gp");
    EXPECT_EQ(occurrences(one, "<< EOD"), 1) << one;
    EXPECT_NE(one.find("# rec.txt at 100 s: time, lambda"), std::string::npos) << one;
    // The "=" form of --scales also works. The lines still follow the table's order, with 25
    // before 100, whatever order is asked for. The label for rec becomes the key's title.
    const process_result both = run_plot({"hourly.tsv", "--scales=100,25", "--label", "rec=night shift", "--script",
                                          "-o", "two.svg.gp"}, dir);
    ASSERT_EQ(both.status, 0) << both.err;
    const std::string two = read_text(dir + "/two.svg.gp");
    EXPECT_LT(two.find("at 25 s"), two.find("at 100 s"));
    EXPECT_NE(two.find("set key below center horizontal reverse Left nobox title 'night shift'"), std::string::npos) << two;
    // Group bands say what they span.
    const process_result grouped = run_plot({"hourly.tsv", "--group", "(rec)", "--script", "-o", "g.svg.gp"}, dir);
    ASSERT_EQ(grouped.status, 0) << grouped.err;
    EXPECT_EQ(occurrences(read_text(dir + "/g.svg.gp"), "title 'bands: mean ± 1 SD'"), 1);
    // Each wrong use must end with status 1 and say the quoted text on standard error.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } wrong[] = {
        {{"hourly.tsv", "--scales", "50"}, "no ok row at scale 50 s; its scales are 25, 100"},
        {{"hourly.tsv", "--scales", "25,,100"}, "--scales takes scales in seconds separated by commas"},
        {{"hourly.tsv", "--scales", "-25"}, "--scales takes scales"},
    };
    // The arguments are copied so that "-o x.svg" can be appended to them.
    for (const auto& c : wrong) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "x.svg"});
        const process_result run = run_plot(args, dir);
        EXPECT_EQ(run.status, 1) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }

    // Without clock times the shade cannot be placed: said in a note.
    write_text(dir + "/noclock.tsv", header + row("rec.txt", "0", "3600", "", "25", "0.5") +
                                         row("rec.txt", "3600", "7200", "", "25", "0.6"));
    const process_result hours = run_plot({"noclock.tsv", "--shade", "22:00-06:00", "-o", "hours.svg"}, dir);
    ASSERT_EQ(hours.status, 0) << hours.err;
    EXPECT_NE(hours.err.find("needs clock times"), std::string::npos) << hours.err;
    EXPECT_NE(read_text(dir + "/hours.svg").find("hours from the start of the recording (the table has no clock_start)"),
              std::string::npos);

    // --shade on a whole-recording table, or a period that is none.
    write_text(dir + "/whole.tsv", "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\n"
                                   "b.txt\t25\t100\t9\t9\t1\t0.5\tok\t\n");
    // --shade and --scales need a windowed table. A whole-recording table makes both runs fail.
    EXPECT_EQ(run_plot({"whole.tsv", "--shade", "22:00-06:00", "-o", "w.svg"}, dir).status, 1);
    const process_result whole = run_plot({"whole.tsv", "--scales", "25", "-o", "w.svg"}, dir);
    EXPECT_EQ(whole.status, 1);
    EXPECT_NE(whole.err.find("--scales applies to lambda against time"), std::string::npos) << whole.err;
    // "22-06" lacks the minutes, so it is not a daily period.
    const process_result bad = run_plot({"hourly.tsv", "--shade", "22-06", "-o", "b.svg"}, dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("--shade takes a daily period HH:MM-HH:MM"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace velmora::plot
