// velmora-clean on the formats other than velmora's own: annotation records,
// delimited exports, beat times, and the records it must refuse.
#include <gtest/gtest.h>

#include <sstream>

#include "clean/cleanrun.h"
#include "fastio/shortest.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::copyintotempdir;
using testing::file_exists;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_clean;
using testing::shared_recording;
using testing::text_lines;
using testing::write_text;

// With the offset, range and neighbourhood rules off, the only intervals dropped are those next to
// beats not labelled normal. That gives 68 drops: the report holds its header plus 68 rows, and
// the 66 A and 2 V counts appear in the summary line.
TEST(CleanFormats, AnnotationRecordWithoutRulesWritesItsNormalIntervals)
{
    // shared_recording returns an empty path when the recording is absent, which turns the test
    // into a skip rather than a failure.
    const std::string atr = shared_recording("wfdb/100.atr");
    if (atr.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    // The header is copied into the same directory because an annotation record is refused without
    // its header beside it; see the "missing header" case below.
    const std::string dir = copyintotempdir(atr, "100.atr");
    write_text(dir + "/100.hea", read_text(shared_recording("wfdb/100.hea")));

    const process_result run =
        run_clean({"--no-offset", "--no-range", "--no-neighbourhood", "--report", "r.tsv", "100.atr", "nn.txt"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("100.atr: read as a WFDB annotation record with the header 100.hea.\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("read: 2204 intervals kept, 68 dropped: A 66, V 2\n"), std::string::npos) << run.err;
    const std::vector<std::string> nn = text_lines(read_text(dir + "/nn.txt"));
    ASSERT_EQ(nn.size(), 2204u);
    // The expected text comes from the same shortest formatter over the sample difference divided
    // by 360.0. The first interval is (370 - 77) / 360.0, so the comparison is between exact
    // strings, not parsed doubles.
    EXPECT_EQ(nn.front(), shortest((370 - 77) / 360.0));
    EXPECT_EQ(nn.back(), shortest((649991 - 649734) / 360.0));
    const std::vector<std::string> report = text_lines(read_text(dir + "/r.tsv"));
    // 69 lines are the header row and one row for each of the 68 dropped intervals.
    ASSERT_EQ(report.size(), 69u);
    EXPECT_EQ(report[0], "row\ttime\tvalue\treason");
    // The V beat at sample 546792 and the N beat after it end the two
    // intervals dropped with label V.
    int v_rows = 0;
    // Only rows whose last field, the reason, is exactly V end in a tab followed by V.
    for (const std::string& line : report)
        v_rows += line.ends_with("\tV") ? 1 : 0;
    EXPECT_EQ(v_rows, 2);
    const std::string v_time = shortest(546792 / 360.0);
    // Surrounding tabs make the time match a whole time field, never the tail or head of another
    // number.
    EXPECT_NE(read_text(dir + "/r.tsv").find('\t' + v_time + '\t'), std::string::npos);
}

// The same recording as an interval file, a delimited export with semicolons
// and decimal commas, and beat times: the same cleaned output.
TEST(CleanFormats, EveryFormatGivesTheSameIntervals)
{
    const std::string dir = make_temp_dir();
    // Milliseconds in halves, so that the differences of the beat times are
    // exact.
    const std::vector<int> tenths{8120, 7900, 8015, 12000, 6500, 8050, 7985, 8100, 7950, 8020, 8000, 7990, 8030};
    // The times file starts at 0, so its differences reproduce the intervals. The export's first
    // row names the columns, which the delimited reader needs.
    std::string intervals, exported = "Phone timestamp;RR-interval [ms]\n", times = "0\n";
    long long clock = 0;
    // Splits a tenths count at its last digit, so 8120 with '.' becomes "812.0" and with ','
    // becomes "812,0".
    auto text = [](long long tenth, char point) {
        return std::to_string(tenth / 10) + point + std::to_string(tenth % 10);
    };
    for (const int value : tenths) {
        clock += value;
        intervals += text(value, '.') + "\n";
        // The first field is a 't' followed by the running clock. Only the second column carries
        // the interval, written with a decimal comma.
        exported += 't';
        exported += std::to_string(clock) + ";" + text(value, ',') + "\n";
        times += text(clock, '.') + "\n";
    }
    write_text(dir + "/rr.txt", intervals);
    write_text(dir + "/export.csv", exported);
    write_text(dir + "/times.txt", times);

    // The plain run is the reference the other two outputs must equal, hence ASSERT rather than
    // EXPECT.
    const process_result plain = run_clean({"rr.txt"}, dir);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const process_result delimited = run_clean({"export.csv"}, dir);
    EXPECT_EQ(delimited.status, 0) << delimited.err;
    EXPECT_EQ(delimited.out, plain.out);
    // Beat times are read as such only when --format times is given.
    const process_result beat_times = run_clean({"--format", "times", "times.txt"}, dir);
    EXPECT_EQ(beat_times.status, 0) << beat_times.err;
    EXPECT_EQ(beat_times.out, plain.out);
}

TEST(CleanFormats, RecordsThatCannotBeReadLeaveNothingWritten)
{
    // bytes may hold embedded NUL bytes, so it is a std::string built with an explicit length
    // rather than a C string.
    const struct {
        const char* name;
        std::string bytes;
        const char* header;  // nullptr: none
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"missing header", std::string("\x4d\x04\x25\x05", 4), nullptr, {"--format", "wfdb"}, "needs its header beside it"},
        {"cut off", std::string("\x4d\x04\x25", 3), "in 1 360\n", {}, "is cut off inside a word at byte 2"},
        {"one beat", std::string("\x4d\x04\0\0", 4), "in 1 360\n", {}, "holds 1 beat, fewer than the two"},
        {"binary without header", std::string("\x4d\x04\0\0", 4), nullptr, {}, "is not a text file"},
        {"unknown label", std::string("\x4d\x04\x25\x05", 4), "in 1 360\n", {"--normal", "NZ"}, "'Z' is not a beat label"},
    };
    // Each case gets a fresh directory. The old out.txt content and the absence of r.tsv show that
    // a refused record writes neither file.
    for (const auto& c : cases) {
        const std::string dir = make_temp_dir();
        write_text(dir + "/in.atr", c.bytes);
        if (c.header != nullptr)
            write_text(dir + "/in.hea", c.header);
        write_text(dir + "/out.txt", "previous\n");
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--report", "r.tsv", "in.atr", "out.txt"});
        const process_result run = run_clean(args, dir);
        // The case rejected over its --normal value expects status 2; every unreadable record
        // expects 1.
        EXPECT_EQ(run.status, std::string(c.name) == "unknown label" ? 2 : 1) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(read_text(dir + "/out.txt"), "previous\n") << c.name;
        EXPECT_FALSE(file_exists(dir + "/r.tsv")) << c.name;
    }
}

// Files of intervals that cannot be read to their end: the message names the
// cause, and where reading stopped.
TEST(CleanFormats, ReadingMessagesNameTheCause)
{
    const std::string dir = make_temp_dir();
    // "0,812" reads as the value 0 and then stops at the comma. So one value precedes the stop,
    // and the message suggests the delimited format.
    write_text(dir + "/commas.txt", "0,812\n0,790\n");
    const process_result commas = run_clean({"commas.txt"}, dir);
    EXPECT_EQ(commas.status, 1);
    EXPECT_NE(commas.err.find("commas.txt: reading stopped at commas.txt row 1 at ',812'; the 1 values before it are "
                              "used. A decimal comma? Read the file with --format delimited, under a first row that "
                              "names the column.\n"),
              std::string::npos)
        << commas.err;
    // "." is the temporary directory itself, run from inside it.
    const process_result directory = run_clean({"."}, dir);
    EXPECT_EQ(directory.status, 1);
    EXPECT_NE(directory.err.find("velmora-clean: . is a directory, not a recording."), std::string::npos) << directory.err;
    // The byte-order mark is a separate literal because a hex escape would otherwise absorb the
    // following 0 as another hex digit.
    write_text(dir + "/bom.txt", "\xEF\xBB\xBF" "0.8\n0.81\n0.79\n");
    const process_result bom = run_clean({"bom.txt"}, dir);
    EXPECT_EQ(bom.status, 0) << bom.err;
    // The mark is skipped, not read as part of the first value, and does not reach the output.
    EXPECT_EQ(bom.out, "0.8\n0.81\n0.79\n");
}

}  // namespace
}  // namespace velmora
