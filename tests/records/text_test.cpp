// The text formats: interval lists as velmora reads them, beat times and
// delimited exports, and the messages for files that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/recording.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::temp_file_with;
using testing::write_text;

std::string failure(const std::string& path, const read_request& request = {})
{
    try {
        readrecording(path, request);
    } catch (const record_error& error) {
        return error.what();
    }
    return "(no error)";
}

read_request format(record_format f)
{
    read_request request;
    request.format = f;
    return request;
}

// One recording in four forms gives the same intervals in seconds.
TEST(TextRecords, DelimitedAndBeatTimesEqualTheIntervalFile)
{
    const std::vector<double> expected{0.812, 0.79, 0.8015, 1.2, 0.65};
    const recording_data list = readrecording(temp_file_with("812\n790\n801.5\n1200\n650\n"), {});
    EXPECT_EQ(list.format, record_format::intervals);
    EXPECT_FALSE(list.in_seconds);
    EXPECT_EQ(intervalseconds(list, record_unit::automatic), expected);

    const recording_data export_rows = readrecording(
        temp_file_with("\xEF\xBB\xBFPhone timestamp;RR-interval [ms]\r\n"
                       "2024-03-01T08:00:00.812;812\r\n2024-03-01T08:00:01.602;790\r\n"
                       "2024-03-01T08:00:02.403;801,5\r\n2024-03-01T08:00:03.603;\r\n"
                       "2024-03-01T08:00:03.603;1200\r\n2024-03-01T08:00:04.253;650\r\n2024-03-01T08:00:05;n/a\r\n"),
        {});
    EXPECT_EQ(export_rows.format, record_format::delimited);
    EXPECT_EQ(export_rows.values, expected);
    ASSERT_EQ(export_rows.dropped.size(), 2u);
    EXPECT_EQ(export_rows.dropped[0].origin.row, 5u);
    EXPECT_EQ(export_rows.dropped[0].reason, "empty");
    EXPECT_EQ(export_rows.dropped[1].origin.row, 8u);
    EXPECT_EQ(export_rows.dropped[1].reason, "not a number");
    EXPECT_EQ(export_rows.dropped[1].text, "n/a");
    EXPECT_EQ(export_rows.origins[2].row, 4u);

    // A record's header beside an export of the same name does not make the
    // export an annotation file.
    const std::string dir = make_temp_dir();
    write_text(dir + "/rec.csv", "time;rr\nx;812\nx;790\nx;801,5\nx;1200\nx;650\n");
    write_text(dir + "/rec.hea", "rec 1 128\n");
    EXPECT_EQ(readrecording(dir + "/rec.csv", {}).values, expected);

    // Beat times in milliseconds (judged from the median difference).
    const recording_data times =
        readrecording(temp_file_with("1000\n1812\n2602\n3403.5\n4603.5\n5253.5\n"), format(record_format::times));
    EXPECT_EQ(times.values, expected);
    EXPECT_EQ(times.origins.back().row, 6u);
    EXPECT_EQ(times.origins.back().beat_time, 5.2535);

    // Tabs, the column by name and by number, seconds from the name.
    const std::string tabs =
        temp_file_with("time\tvalue_s\tnote\n1.1\t0.812\tx\n1.9\t0.79\t\n2.7\t0.8015\t\n3.9\t1.2\t\n4.5\t0.65\t\n");
    read_request by_name = format(record_format::delimited);
    by_name.column = "value_s";
    EXPECT_EQ(readrecording(tabs, by_name).values, expected);
    by_name.column = "2";
    EXPECT_EQ(readrecording(tabs, by_name).values, expected);
    EXPECT_NE(failure(tabs).find(": name the column of intervals with --column NAME or --column N (2 columns hold "
                                 "numbers); its columns are 1 'time' (numbers), 2 'value_s' (numbers), 3 'note'."),
              std::string::npos)
        << failure(tabs);
    by_name.column = "rr";
    EXPECT_NE(failure(tabs, by_name).find("has no column 'rr'"), std::string::npos);

    // One column under its name, with decimal commas: a comma in a row is
    // then part of the number, never a cell boundary (which read "0,812" as 0).
    const recording_data one_column =
        readrecording(temp_file_with("rr\n0,812\n0,79\n0,8015\n1,2\n0,65\n"), format(record_format::delimited));
    EXPECT_EQ(one_column.values, expected);
    EXPECT_NE(one_column.notes.front().find("the only column, decimal commas accepted"), std::string::npos)
        << one_column.notes.front();
}

// The column of intervals is chosen over the whole file: an index is never
// taken for intervals, a column empty at first is a candidate, and among
// several columns of numbers a name that says intervals decides.
TEST(TextRecords, DelimitedColumnChosenOverTheWholeFile)
{
    std::string late_rr = "beat,rr_ms\n";
    for (int row = 1; row <= 20; row++)
        late_rr += std::to_string(row) + ",\n";
    late_rr += "21,812\n22,790\n23,801\n";
    struct column_case {
        const char* name;
        std::string text;
        std::vector<double> values;  // none: refused
        const char* says;            // in the first note, or in the message
    } cases[] = {
        {"rr empty on the first rows", late_rr, {0.812, 0.79, 0.801}, "column 2 'rr_ms', cells split on ','."},
        {"index from 0", "n;value\n0;0,812\n1;0,79\n2;0,801\n", {0.812, 0.79, 0.801}, "column 2 'value'"},
        {"index from 1 after the intervals", "ibi\tbeat\n812\t1\n790\t2\n801\t3\n", {0.812, 0.79, 0.801}, "column 1 'ibi'"},
        {"name with a unit decides", "time [s];RR-interval [ms]\n0.812;812\n1.602;790\n2.403;801\n", {0.812, 0.79, 0.801},
         "column 2 'RR-interval [ms]' (its name says intervals; 2 columns hold numbers)"},
        {"IBI (s) decides", "t,IBI (s),hr\n0.8,0.812,74\n1.6,0.79,76\n2.4,0.801,75\n", {0.812, 0.79, 0.801},
         "column 2 'IBI (s)' (its name says intervals; 3 columns hold numbers)"},
        {"no name decides", "a,b\n1.5,812\n2.5,790\n", {},
         ": name the column of intervals with --column NAME or --column N (2 columns hold numbers); its columns are "
         "1 'a' (numbers), 2 'b' (numbers)."},
        {"two names say intervals", "rr,nn\n812,812\n790,790\n", {}, "its columns are 1 'rr' (numbers), 2 'nn' (numbers)."},
        {"only an index", "beat;note\n1;a\n2;b\n3;c\n", {},
         ": name the column of intervals with --column NAME or --column N (no column holds intervals); its columns "
         "are 1 'beat' (an index), 2 'note'."},
    };
    for (const column_case& c : cases) {
        const std::string path = temp_file_with(c.text, "export.csv");
        if (c.values.empty()) {
            EXPECT_NE(failure(path).find(c.says), std::string::npos) << c.name << ": " << failure(path);
            continue;
        }
        const recording_data data = readrecording(path, {});
        EXPECT_EQ(data.values, c.values) << c.name;
        ASSERT_GE(data.notes.size(), 2u) << c.name;
        EXPECT_NE(data.notes[1].find(c.says), std::string::npos) << c.name << ": " << data.notes[1];
    }

    // Asked for by name, an index is read all the same.
    read_request by_name;
    by_name.column = "beat";
    EXPECT_EQ(readrecording(temp_file_with("beat;note\n1;a\n2;b\n3;c\n"), by_name).values,
              (std::vector<double>{1, 2, 3}));
}

// A row with more cells than the header is misread somewhere: refused,
// naming the row. A cell in double quotes may hold the delimiter.
TEST(TextRecords, DelimitedRowsAndTheirCells)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/comma.csv", "time,rr\n08:00:00,812\n08:00:01,851,5\n08:00:02,790\n");
    EXPECT_EQ(failure(dir + "/comma.csv"),
              dir + "/comma.csv row 3 holds 3 cells under a header of 2 (cells split on ','). A decimal comma? Separate "
                    "the cells with semicolons, or put a cell that holds a comma in double quotes (\"851,5\").");

    write_text(dir + "/quoted.csv", "\"time\",\"rr\"\n08:00:00,812\n\"08:00:01\", \"851,5\" \n\"08:00:02\",\"790\",\n"
                                    "08:00:03,\"say \"\"hi\"\"\"\n08:00:04,\"8\n");
    const recording_data quoted = readrecording(dir + "/quoted.csv", {});
    EXPECT_EQ(quoted.values, (std::vector<double>{0.812, 0.8515, 0.79}));  // a trailing empty cell is no extra cell
    ASSERT_EQ(quoted.dropped.size(), 2u);
    EXPECT_EQ(quoted.dropped[0].text, "say \"\"hi\"\"");
    EXPECT_EQ(quoted.dropped[1].text, "\"8");  // a quote never closed: the cell as written
}

// Beat times give the exact differences of the times as written, however
// large, or are refused where doubles cannot hold them to a microsecond.
TEST(TextRecords, BeatTimesExactOrRefused)
{
    const std::vector<double> expected{0.79, 0.801, 1.2};
    for (const char* times : {"1700000000.812\n1700000001.602\n1700000002.403\n1700000003.603\n",
                              "1700000000812\n1700000001602\n1700000002403\n1700000003603\n",
                              "+0.812\n1.602e0\n2403e-3\n3.603\n"})
        EXPECT_EQ(readrecording(temp_file_with(times), format(record_format::times)).values, expected) << times;

    struct refused_case {
        const char* times;
        const char* message;
    } refused[] = {
        {"1e15\n1000000000000000.8\n1000000000000001.6\n",
         "as large as 1000000000000001.6 s are held only to 0.125 s, too coarse for exact intervals. "
         "Subtract the first beat time from every time: beat times must stay below 2^33 s (8589934592 s), or 2^43 ms."},
        {"8589934592\n8589934593\n", "held only to 1.9073486328125e-06 s"},
        {"8796093022208\n8796093023008\n", "as large as 8796093023008 ms are held only to 0.001953125 ms"},
        // More than 18 digits: differences of doubles, which keep too few.
        {"1000000000.0000000001\n1000000000.0000100001\n1000000000.0000200001\n",
         "too coarse for exact intervals as short as 1.00135803222656"},
    };
    for (const refused_case& c : refused) {
        const std::string path = temp_file_with(c.times);
        const std::string message = failure(path, format(record_format::times));
        EXPECT_EQ(message.rfind(path + ": beat times as large as ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // Just below the bounds.
    EXPECT_EQ(readrecording(temp_file_with("8589934590\n8589934591\n"), format(record_format::times)).values,
              (std::vector<double>{1.0}));
    EXPECT_EQ(readrecording(temp_file_with("8796093021407\n8796093022207\n"), format(record_format::times)).values,
              (std::vector<double>{0.8}));
}

TEST(TextRecords, BeatTimesThatDoNotIncrease)
{
    EXPECT_NE(failure(temp_file_with("0.5\n1.3\n1.3\n"), format(record_format::times)).find("row 3: a beat time not after"),
              std::string::npos);
    EXPECT_NE(failure(temp_file_with("1.0\n"), format(record_format::times)).find("fewer than two beat times"),
              std::string::npos);
}

// Where an interval list stops early the reader says where and why; files
// that are no interval list say what they are.
TEST(TextRecords, MessagesNameTheRealCause)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/commas.txt", "0,812\n0,790\n");
    const recording_data commas = readrecording(dir + "/commas.txt", {});
    EXPECT_EQ(commas.values, (std::vector<double>{0.0}));  // as velmora reads it
    EXPECT_EQ(commas.notes, (std::vector<std::string>{"reading stopped at " + dir + "/commas.txt row 1 at ',812'; the 1 "
                                                      "values before it are used. A decimal comma? Read the file with "
                                                      "--format delimited, under a first row that names the "
                                                      "column."}));
    write_text(dir + "/header.txt", "RR\n0.8\n");
    EXPECT_EQ(failure(dir + "/header.txt", format(record_format::intervals)),
              "No data was read! Reading stopped at " + dir + "/header.txt row 1 at 'RR'. A header row or a delimited "
              "export? Read it with --format delimited.");
    write_text(dir + "/late.txt", "0.8\n0.81\n0,79\n0.8\n");
    const recording_data late = readrecording(dir + "/late.txt", {});
    EXPECT_EQ(late.values, (std::vector<double>{0.8, 0.81, 0.0}));
    ASSERT_EQ(late.notes.size(), 1u);
    EXPECT_EQ(late.notes[0], "reading stopped at " + dir + "/late.txt row 3 at ',79'; the 3 values before it are "
                             "used. A decimal comma? Read the file with --format delimited, under a first row that "
                             "names the column.");

    write_text(dir + "/bom.txt", "\xEF\xBB\xBF" "0.8\n0.9\n");
    EXPECT_EQ(readrecording(dir + "/bom.txt", {}).values, (std::vector<double>{0.8, 0.9}));
    write_text(dir + "/binary.txt", std::string("0.8\n\0\x07\x01", 7));
    EXPECT_NE(failure(dir + "/binary.txt").find("is not a text file (a NUL byte at offset 4)"), std::string::npos);
    write_text(dir + "/utf16.txt", "\xFF\xFE" "0\0.\08\0");
    EXPECT_NE(failure(dir + "/utf16.txt").find("is UTF-16 text"), std::string::npos);
    EXPECT_EQ(failure(dir), dir + " is a directory, not a recording. Name a file in it.");
    EXPECT_EQ(failure(dir + "/absent.txt"), "File " + dir + "/absent.txt not found!");
    write_text(dir + "/empty.txt", "\n \n");
    EXPECT_EQ(failure(dir + "/empty.txt"), "No data was read!");
    write_text(dir + "/negative.txt", "0.8\n-1\n");
    EXPECT_EQ(failure(dir + "/negative.txt"), "Bad interval -1 at row 2!");

    write_text(dir + "/locked.txt", "0.8\n");
    ::chmod((dir + "/locked.txt").c_str(), 0);
    if (::geteuid() != 0) {  // root reads it all the same
        EXPECT_EQ(failure(dir + "/locked.txt"), "Cannot read " + dir + "/locked.txt: permission denied. Check the "
                                                                      "file's permissions.");
    }
}

TEST(TextRecords, RequestProblems)
{
    read_request request;
    request.normal = "N+";
    EXPECT_NE(requestproblem(request).find("'+' is not a beat label"), std::string::npos);
    request.normal = "";
    EXPECT_NE(requestproblem(request).find("--normal needs at least one beat label"), std::string::npos);
    request.normal = "N";
    for (const double frequency : {1.0, 360.0, 1e6})
    {
        request.frequency = frequency;
        EXPECT_EQ(requestproblem(request), "") << frequency;
    }
    record_format parsed{};
    EXPECT_TRUE(parseformat("delimited", &parsed));
    EXPECT_EQ(parsed, record_format::delimited);
    EXPECT_FALSE(parseformat("csv", &parsed));
}

}  // namespace
}  // namespace velmora
