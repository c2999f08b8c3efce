#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/densitylambda.h"
#include "plot/densityfile.h"
#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/scantable.h"

namespace velmora::plot {
namespace {

TEST(DensityName, ScaleComesFromScanNamesOnly)
{
    struct name_case {
        const char* path;
        const char* recording;
        const char* scale_text;
    };
    // A scale is taken only from a ".s<positive number>" part just before ".dis", and any leading
    // directory is dropped. Names such as "sx", "s-5", "s0", or ".s25" with nothing before it keep
    // the whole stem as the recording and give an empty scale text.
    for (const name_case& c : std::vector<name_case>{
             {"out/nsr047_rr_secs.txt.s25.dis", "nsr047_rr_secs.txt", "25"},
             {"chf202_rr_secs.txt.s21.544346900318846.dis", "chf202_rr_secs.txt", "21.544346900318846"},
             {"examples/nsr047_excerpt.txt.dis", "nsr047_excerpt.txt", ""},
             {"rec.sx.dis", "rec.sx", ""},
             {"rec.s-5.dis", "rec.s-5", ""},
             {"rec.s0.dis", "rec.s0", ""},
             {".s25.dis", ".s25", ""},
         }) {
        SCOPED_TRACE(c.path);
        const density_name name = parse_density_name(c.path);
        EXPECT_EQ(name.recording, c.recording);
        EXPECT_EQ(name.scale_text, c.scale_text);
    }
}

TEST(LegendNumbers, ScaleWithThreeSignificantDigitsAndLambdaWithThreeDecimals)
{
    // Scales keep three significant digits but never lose integer digits: 21.544… gives 21.5,
    // 215.44… gives 215, and 1000 stays 1000. Lambdas are rounded to three decimals: 1.78849 gives
    // 1.788.
    EXPECT_EQ(legend_scale(10), "10");
    EXPECT_EQ(legend_scale(21.544346900318846), "21.5");
    EXPECT_EQ(legend_scale(215.44346900318845), "215");
    EXPECT_EQ(legend_scale(1000), "1000");
    EXPECT_EQ(legend_scale(2.5), "2.5");
    EXPECT_EQ(legend_lambda(1.78849), "1.788");
    EXPECT_EQ(shortest(0.1), "0.1");
}

// Nine columns, in the order a whole-recording scan table writes them, ending with message.
const std::string header = "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\n";

std::vector<scan_row> table(const std::string& rows)
{
    std::vector<scan_row> parsed;
    // parse_scan_table appends to the vector it is given. The name passed first is the one each
    // row's where reports.
    parse_scan_table("t.tsv", header + rows, parsed);
    return parsed;
}

TEST(ScanTable, RowsKeepTheScaleTextAndTheMessage)
{
    const std::vector<scan_row> rows = table("a/r.txt\t21.544346900318846\t86\t9\t9\t0.1\t0.75\tok\t\r\n" + header +
                                             "a/r.txt\t1000\t4000\t\t\t\t\terror\ttoo short\tfor the scale\n\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].scale_text, "21.544346900318846");
    EXPECT_EQ(rows[0].lambda, 0.75);
    EXPECT_TRUE(rows[0].ok);
    EXPECT_FALSE(rows[1].ok);
    EXPECT_EQ(rows[1].message, "too short\tfor the scale");
    EXPECT_EQ(rows[1].where, "t.tsv, line 4");
}

TEST(ScanTable, MalformedRowsAreRefused)
{
    // Each row here differs from a valid ok row in one field and must make parsing throw rather
    // than be skipped.
    for (const char* row : {"r.txt\t10\t40\t9\t9\t0.1\t0.7\tok\n",     // eight fields
                            "r.txt\t\t40\t9\t9\t0.1\t0.7\tok\t\n",     // ok without scale
                            "r.txt\t-10\t40\t9\t9\t0.1\t0.7\tok\t\n",  // negative scale
                            "r.txt\t10\t40\t9\t9\t0.1\tnan\tok\t\n",   // lambda not finite
                            "\t10\t40\t9\t9\t0.1\t0.7\tok\t\n"}) {     // no file
        SCOPED_TRACE(row);
        EXPECT_THROW(table(row), plot_error);
    }
}

TEST(TableLambda, MatchesBaseNameAndScaleText)
{
    const std::vector<scan_row> rows = table("data/r.txt\t10\t40\t9\t9\t0.1\t0.7\tok\t\n"
                                             "data/r.txt\t100\t400\t9\t9\t0.1\t\terror\ttoo short\n"
                                             "data/q.txt\t10\t40\t9\t9\t0.1\t0.2\tok\t\n");
    // Four curves: scale text "10", "100", "10.0" and none. Only the first finds an ok row; the
    // error row at 100 gives no lambda.
    const std::vector<density_curve> curves = {{"r.txt.s10.dis", parse_density_name("r.txt.s10.dis"), {}},
                                               {"r.txt.s100.dis", parse_density_name("r.txt.s100.dis"), {}},
                                               {"r.txt.s10.0.dis", parse_density_name("r.txt.s10.0.dis"), {}},
                                               {"r.txt.dis", parse_density_name("r.txt.dis"), {}}};
    // lambdas runs parallel to curves, and each curve without a lambda is left empty. The three
    // empty ones account for the three notes.
    const density_lambdas found = lambdas_from_table(curves, "t.tsv", rows);
    ASSERT_EQ(found.lambdas.size(), 4u);
    EXPECT_EQ(found.lambdas[0], 0.7);
    EXPECT_FALSE(found.lambdas[1]) << "an error row has no lambda";
    EXPECT_FALSE(found.lambdas[2]) << "10.0 is not the text 10";
    EXPECT_FALSE(found.lambdas[3]);
    EXPECT_EQ(found.notes.size(), 3u);
}

TEST(TableLambda, TwoFilesOfOneNameAreAmbiguous)
{
    const std::vector<scan_row> rows = table("healthy/r.txt\t10\t40\t9\t9\t0.1\t0.7\tok\t\n"
                                             "failure/r.txt\t10\t40\t9\t9\t0.1\t1.7\tok\t\n");
    const std::vector<density_curve> curves = {{"r.txt.s10.dis", parse_density_name("r.txt.s10.dis"), {}}};
    // Both rows reduce to the base name r.txt at scale 10, so the curve could take either lambda,
    // and this throws.
    EXPECT_THROW(lambdas_from_table(curves, "t.tsv", rows), plot_error);
}

}  // namespace
}  // namespace velmora::plot
