/*
 * Tests how series_of gathers scan rows into one list of points per recording, sorted by scale,
 * and counts the error rows. It also tests how group_recordings pools recordings by a regular
 * expression into a mean and a sample deviation per scale. ok_row and error_row build scan_row
 * values directly, without the table parser. So scale_text comes from std::to_string and where is
 * fixed, and neither test depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/lambdaseries.h"
#include "plot/plot_error.h"

namespace velmora::plot {
namespace {

// std::to_string gives "10.000000" for 10, so scale_text here is not the text a table would hold.
scan_row ok_row(const std::string& file, double scale, double lambda)
{
    scan_row row;
    row.file = file;
    row.scale_text = std::to_string(scale);
    row.scale_s = scale;
    row.ok = true;
    row.lambda = lambda;
    row.where = "t.tsv";
    return row;
}

scan_row error_row(const std::string& file, double scale)
{
    // Built from ok_row with lambda 0 and then marked not ok, so only the ok flag differs from an
    // ok row.
    scan_row row = ok_row(file, scale, 0);
    row.ok = false;
    return row;
}

TEST(TableSeries, RowsGatherPerRecordingByScaleAndErrorsAreCounted)
{
    // Recordings come in order of first appearance, so b.txt comes before a.txt. c.txt has only an
    // error row and gets no recording. b's points are sorted as 10, then 100. The error rows are b
    // at 1000 and c at 10, which makes 2.
    const table_series series = series_of({ok_row("b.txt", 100, 0.5), ok_row("a.txt", 10, 0.9),
                                           error_row("b.txt", 1000), ok_row("b.txt", 10, 0.7),
                                           error_row("c.txt", 10)});
    EXPECT_EQ(series.error_rows, 2);
    ASSERT_EQ(series.recordings.size(), 2u);
    EXPECT_EQ(series.recordings[0].file, "b.txt");
    ASSERT_EQ(series.recordings[0].points.size(), 2u);
    EXPECT_EQ(series.recordings[0].points[0].scale_s, 10);
    EXPECT_EQ(series.recordings[0].points[0].lambda, 0.7);
    EXPECT_EQ(series.recordings[0].points[1].scale_s, 100);
    EXPECT_EQ(series.recordings[1].file, "a.txt");
}

TEST(TableSeries, TwoRowsOfOneRecordingAtOneScaleAreRefused)
{
    // One file at one scale twice cannot become one point, so this throws.
    EXPECT_THROW(series_of({ok_row("a.txt", 10, 0.9), ok_row("a.txt", 10, 0.8)}), plot_error);
}

// Three recordings of a group at scale 10 (0.2, 0.4, 0.6: mean 0.4, sample
// deviation 0.2), two at scale 100; the first capture names the group.
TEST(Groups, MeanAndSampleDeviationPerScale)
{
    const table_series series = series_of({ok_row("d/nsr1.txt", 10, 0.2), ok_row("d/nsr2.txt", 10, 0.4),
                                           ok_row("d/nsr3.txt", 10, 0.6), ok_row("d/nsr1.txt", 100, 0.3),
                                           ok_row("d/nsr2.txt", 100, 0.5), ok_row("d/chf1.txt", 10, 1.5),
                                           ok_row("d/other.txt", 10, 9)});
    // The pattern is searched in the whole path, and the first capture becomes the label.
    // d/other.txt matches nothing and counts as unmatched. For nsr at 100 s the values 0.3 and 0.5
    // give mean 0.4 and sd sqrt((0.01+0.01)/1) = sqrt(0.02).
    const grouping groups = group_recordings(series.recordings, "/(nsr|chf)[0-9]");
    EXPECT_EQ(groups.unmatched, 1);
    ASSERT_EQ(groups.groups.size(), 2u);

    const group_series& nsr = groups.groups[0];
    EXPECT_EQ(nsr.label, "nsr");
    EXPECT_EQ(nsr.recordings, 3);
    ASSERT_EQ(nsr.points.size(), 2u);
    EXPECT_EQ(nsr.points[0].scale_s, 10);
    EXPECT_EQ(nsr.points[0].n, 3);
    EXPECT_NEAR(nsr.points[0].mean, 0.4, 1e-15);
    EXPECT_NEAR(nsr.points[0].sd, 0.2, 1e-15);
    EXPECT_EQ(nsr.points[1].n, 2);
    EXPECT_NEAR(nsr.points[1].mean, 0.4, 1e-15);
    EXPECT_NEAR(nsr.points[1].sd, std::sqrt(0.02), 1e-15);

    const group_series& chf = groups.groups[1];
    EXPECT_EQ(chf.label, "chf");
    EXPECT_EQ(chf.points[0].n, 1);
    EXPECT_EQ(chf.points[0].mean, 1.5);
    EXPECT_EQ(chf.points[0].sd, 0) << "one recording has no spread to show";
}

TEST(Groups, WithoutCaptureTheWholeMatchNamesTheGroup)
{
    const table_series series = series_of({ok_row("nsr1.txt", 10, 0.2), ok_row("chf1.txt", 10, 1.2)});
    // Without a capture the whole match, here the leading letters, is the label. The malformed
    // pattern "[a-" is reported as plot_error.
    const grouping groups = group_recordings(series.recordings, "^[a-z]+");
    ASSERT_EQ(groups.groups.size(), 2u);
    EXPECT_EQ(groups.groups[0].label, "nsr");
    EXPECT_EQ(groups.groups[1].label, "chf");
    EXPECT_THROW(group_recordings(series.recordings, "[a-"), plot_error);
}

}  // namespace
}  // namespace velmora::plot
