// velmora-scan on annotation records: the same rows as on their NN intervals
// written as text, apart from the file column.
#include <gtest/gtest.h>

#include <sstream>

#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_program;
using testing::shared_recording;
using testing::write_text;

// The table's rows without their first column.
std::vector<std::string> rowsbutfile(const std::string& table)
{
    // Each row is kept from its first tab onward, so the differing file names drop out and the
    // other columns are compared.
    std::vector<std::string> rows;
    std::istringstream in(table);
    std::string line;
    // The first line is the header and is skipped.
    std::getline(in, line);  // header
    while (std::getline(in, line))
        rows.push_back(line.substr(line.find('\t')));
    return rows;
}

TEST(ScanFormats, AnnotationRecordsScanLikeTheirNormalIntervals)
{
    if (shared_recording("wfdb/100.atr").empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = make_temp_dir();
    // Each annotation record is copied together with its .hea header file into the same directory.
    for (const char* name : {"100.atr", "100.hea", "12726.wqrs", "12726.hea"})
        write_text(dir + "/" + name, read_text(shared_recording(std::string("wfdb/") + name)));

    for (const char* record : {"100.atr", "12726.wqrs"}) {
        // velmora-clean, with its filters turned off, writes the record's NN intervals as text to
        // nn.txt, the reference input.
        const process_result nn = run_program(VELMORA_CLEAN_BIN, {"velmora-clean", "--no-offset", "--no-range",
                                                                  "--no-neighbourhood", record, "nn.txt"}, dir);
        ASSERT_EQ(nn.status, 0) << nn.err;
        const process_result annotated = run_program(VELMORA_SCAN_BIN, {"velmora-scan", "--scales", "10,25,100", record}, dir);
        const process_result text = run_program(VELMORA_SCAN_BIN, {"velmora-scan", "--scales", "10,25,100", "nn.txt"}, dir);
        EXPECT_EQ(annotated.status, 0) << annotated.err;
        EXPECT_EQ(rowsbutfile(annotated.out), rowsbutfile(text.out)) << record;
        // Three scales give three rows for the one recording.
        EXPECT_EQ(rowsbutfile(annotated.out).size(), 3u);
        EXPECT_NE(annotated.err.find(std::string(record) + ": read as wfdb; read as a WFDB annotation record"),
                  std::string::npos)
            << annotated.err;
    }
    const process_result cleaned = run_program(VELMORA_SCAN_BIN, {"velmora-scan", "--clean", "--scales", "25", "100.atr"}, dir);
    // With --clean the run reports the beats it dropped, with counts by label.
    EXPECT_NE(cleaned.err.find("dropped 68 (A 66, V 2)"), std::string::npos) << cleaned.err;
    EXPECT_NE(cleaned.err.find("100.atr: cleaned:"), std::string::npos) << cleaned.err;
}

TEST(ScanFormats, ReadingErrorsBecomeErrorRows)
{
    const std::string dir = make_temp_dir();
    // Semicolons, decimal commas and two columns leave the column of intervals unknown.
    write_text(dir + "/export.csv", "time;value\n0,5;0,8\n1,3;0,81\n");
    const process_result run = run_program(VELMORA_SCAN_BIN, {"velmora-scan", "--scales", "25", "export.csv"}, dir);
    // A reading error becomes an error row in the table and status 1; the run does not stop.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("export.csv\t25\t\t\t\t\t\t\terror\t\texport.csv: name the column of intervals with --column"),
              std::string::npos)
        << run.out;
    const process_result usage = run_program(VELMORA_SCAN_BIN, {"velmora-scan", "--format", "csv", "export.csv"}, dir);
    // This gives status 2, distinct from the status 1 of a table that holds error rows.
    EXPECT_EQ(usage.status, 2);
}

}  // namespace
}  // namespace velmora
