// velmora-scan's windows in time: every row is velmora's summary line on a
// file that holds exactly the window's intervals, chosen by their beats'
// times in the recording as read, cleaned or not; periods of the day, over
// midnight and cut by the recording's ends; the errors of the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "scan/scanrun.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_program;
using testing::run_velmora;
using testing::runscan;
using testing::shared_recording;
using testing::write_text;

std::vector<std::string> splitby(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    if (!text.empty() && text.back() == separator && separator == '\t')
        parts.emplace_back();
    return parts;
}

std::vector<std::string> tokens(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string token; in >> token;)
        out.push_back(token);
    return out;
}

const std::string windowed_header = "file\twindow_start_s\twindow_end_s\tclock_start\tremoved_s\tscale_s\tscale_pts\t"
                                    "n_intervals\tn_increments\tsd\tlambda\tlambda2\tstatus\tflags\tmessage";

enum column { file_col, start_col, end_col, clock_col, removed_col, scale_col, pts_col, n_col, incr_col, sd_col,
              lambda_col, lambda2_col, status_col, flags_col, message_col, column_count };

// The rows of a successful velmora-scan run in dir, each as its fields.
std::vector<std::vector<std::string>> tablerows(const std::vector<std::string>& args, const std::string& dir)
{
    const process_result run = runscan(args, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : splitby(run.out, '\n'))
        rows.push_back(splitby(line, '\t'));
    return std::vector<std::vector<std::string>>(rows.begin() + (rows.empty() ? 0 : 1), rows.end());
}

std::vector<std::string> withclean(std::vector<std::string> args)
{
    args.insert(args.begin(), "--clean");
    return args;
}

// The header holds these columns first (a later column may follow).
void expectwindowedheader(const std::string& line)
{
    EXPECT_EQ(line.substr(0, windowed_header.size()), windowed_header);
    EXPECT_TRUE(line.size() == windowed_header.size() || line[windowed_header.size()] == '\t') << line;
}

// The recording's values as written, with each one's beat time in seconds:
// the unit decided by the median of the values.
struct beats {
    std::vector<std::string> values;
    std::vector<double> times;
};

beats beatsof(const std::string& text)
{
    beats b;
    b.values = tokens(text);
    std::vector<double> numbers;
    for (const std::string& value : b.values)
        numbers.push_back(std::stod(value));
    std::vector<double> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    const double factor = median > 100 ? 1000.0 : 1.0;
    double time = 0.0;
    for (const double value : numbers) {
        time += factor > 1 ? value / factor : value;
        b.times.push_back(time);
    }
    return b;
}

// What velmora-clean keeps of a recording, each value as it writes it with
// its beat's time as read, and the rows it removed (from 1) with their
// values as read, from its --report.
struct cleaning {
    beats kept;
    std::vector<std::pair<std::size_t, double>> removed;
};

cleaning cleaningof(const std::string& file, const std::string& dir)
{
    const process_result clean = run_program(
        VELMORA_CLEAN_BIN, {"velmora-clean", "--report", file + ".removed", file, file + ".clean"}, dir);
    EXPECT_EQ(clean.status, 0) << clean.err;
    cleaning result;
    const beats read = beatsof(read_text(dir + "/" + file));
    std::vector<bool> gone(read.values.size(), false);
    const std::vector<std::string> report = splitby(read_text(dir + "/" + file + ".removed"), '\n');
    for (std::size_t line = 1; line < report.size(); line++) {
        const std::vector<std::string> fields = splitby(report[line], '\t');
        const std::size_t row = std::stoul(fields[0]);
        gone[row - 1] = true;
        result.removed.emplace_back(row, std::stod(fields[1]));
    }
    result.kept.values = tokens(read_text(dir + "/" + file + ".clean"));
    for (std::size_t k = 0; k < read.times.size(); k++)
        if (!gone[k])
            result.kept.times.push_back(read.times[k]);
    EXPECT_EQ(result.kept.times.size(), result.kept.values.size());
    return result;
}

// Runs velmora on a file holding the intervals of [start, end) as written in
// the recording, and checks the row against its summary line.
void expectrowisvelmoras(const std::vector<std::string>& row, const beats& recording, double start, double end,
                         const std::string& dir, const std::string& what)
{
    std::string window_text;
    int count = 0;
    for (std::size_t i = 0; i < recording.values.size(); i++)
        if (start <= recording.times[i] && recording.times[i] < end) {
            window_text += recording.values[i] + "\n";
            count++;
        }
    write_text(dir + "/window.txt", window_text);
    EXPECT_EQ(row[n_col], std::to_string(count)) << what;
    const process_result velmora = run_velmora({"-s", row[scale_col], "window.txt"}, dir);
    ASSERT_EQ(row[status_col], "ok") << what << ": " << row[message_col];
    char summary[512];
    std::snprintf(summary, sizeof summary, "window.txt\t%5.1lf\t%7.1lf\t%5.4lf\n", std::stod(row[scale_col]),
                  std::stod(row[sd_col]), std::stod(row[lambda_col]));
    EXPECT_EQ(summary, velmora.out) << what;
}

struct window_case {
    std::string file;
    std::vector<std::string> options;
    double window_s, step_s;
};

// Consecutive, overlapping and spaced windows, in seconds and in
// milliseconds, as read and cleaned: each row at two scales is velmora's
// summary line on exactly that window's intervals, and the windows are the
// whole ones that end by the last beat as read, cleaned or not.
TEST(ScanWindows, EveryRowIsVelmoraOnTheWindowsIntervals)
{
    if (shared_recording("nsr047_rr_secs.txt").empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::vector<window_case> cases{
        {"nsr047_rr_secs.txt", {"--window", "1h"}, 3600, 3600},
        {"healthy000_ms.txt", {"--window", "2h", "--window-step", "50min"}, 7200, 3000},
        {"chf202_rr_secs.txt", {"--window", "5000", "--window-step", "9000s"}, 5000, 9000},
        {"chf218_rr_secs.txt", {"--clean", "--window", "3h"}, 10800, 10800},
    };
    for (const window_case& c : cases) {
        const std::string dir = make_temp_dir();
        write_text(dir + "/" + c.file, read_text(shared_recording(c.file)));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--scales", "25,300", c.file});
        const process_result scan = runscan(args, dir);
        ASSERT_EQ(scan.status, 0) << scan.err;

        const bool cleaned = std::find(c.options.begin(), c.options.end(), "--clean") != c.options.end();
        const beats as_read = beatsof(read_text(dir + "/" + c.file));
        const beats recording = cleaned ? cleaningof(c.file, dir).kept : as_read;
        const std::vector<std::string> lines = splitby(scan.out, '\n');
        ASSERT_FALSE(lines.empty());
        expectwindowedheader(lines[0]);
        std::size_t windows = 0;
        while (static_cast<double>(windows) * c.step_s + c.window_s <= as_read.times.back())
            windows++;
        ASSERT_GE(windows, 3u) << c.file;
        ASSERT_EQ(lines.size(), 1 + 2 * windows) << c.file;

        for (std::size_t line = 1; line < lines.size(); line++) {
            const std::vector<std::string> row = splitby(lines[line], '\t');
            ASSERT_GE(row.size(), static_cast<std::size_t>(column_count)) << lines[line];
            const std::size_t k = (line - 1) / 2;
            const double start = static_cast<double>(k) * c.step_s;
            EXPECT_EQ(std::stod(row[start_col]), start) << lines[line];
            EXPECT_EQ(std::stod(row[end_col]), start + c.window_s) << lines[line];
            EXPECT_EQ(row[clock_col], "");
            EXPECT_EQ(row[scale_col], line % 2 == 1 ? "25" : "300");
            expectrowisvelmoras(row, recording, start, start + c.window_s, dir, c.file + ": " + lines[line]);
        }
    }
}

// A period of the day over midnight gives one window per night; a stretch
// cut by the recording's start or end is analysed as far as it goes. The
// clock_start column holds the clock time of each window's start.
TEST(ScanWindows, PeriodsOfTheDay)
{
    if (shared_recording("nsr047_rr_secs.txt").empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string file = "nsr047_rr_secs.txt";
    const std::string dir = make_temp_dir();
    write_text(dir + "/" + file, read_text(shared_recording(file)));
    const beats recording = beatsof(read_text(dir + "/" + file));
    const double last = recording.times.back();
    ASSERT_GT(last, 86000.0);
    ASSERT_LT(last, 90000.0);

    struct period_case {
        std::string start_time, period;
        std::vector<std::vector<double>> windows;  // start, end as analysed (membership), shown end
        std::vector<std::string> clocks;
    };
    const std::vector<period_case> cases{
        // Starts at 20:30, so the night 22:00 to 06:00 lies inside.
        {"20:30", "22:00-06:00", {{5400, 34200, 34200}}, {"22:00:00"}},
        // Starts at 23:00 within the night: its rest, then the next night's
        // first part up to the last beat.
        {"23:00:00", "22:00-06:00", {{-3600, 25200, 25200}, {82800, 111600, last}}, {"23:00:00", "22:00:00"}},
        // A period within one day.
        {"08:15", "12:00-13:30", {{13500, 18900, 18900}}, {"12:00:00"}},
    };
    for (const period_case& c : cases) {
        const process_result scan =
            runscan({"--start-time", c.start_time, "--period", c.period, "--scales", "25,300", file}, dir);
        ASSERT_EQ(scan.status, 0) << scan.err;
        const std::vector<std::string> lines = splitby(scan.out, '\n');
        ASSERT_EQ(lines.size(), 1 + 2 * c.windows.size()) << scan.out;
        expectwindowedheader(lines[0]);
        for (std::size_t line = 1; line < lines.size(); line++) {
            const std::vector<std::string> row = splitby(lines[line], '\t');
            ASSERT_GE(row.size(), static_cast<std::size_t>(column_count)) << lines[line];
            const std::vector<double>& window = c.windows[(line - 1) / 2];
            EXPECT_EQ(std::stod(row[start_col]), std::max(window[0], 0.0)) << lines[line];
            EXPECT_EQ(std::stod(row[end_col]), window[2]) << lines[line];
            EXPECT_EQ(row[clock_col], c.clocks[(line - 1) / 2]) << lines[line];
            expectrowisvelmoras(row, recording, window[0], window[1], dir, c.period + ": " + lines[line]);
        }
    }
}

// The clock column continues past midnight and runs on from a start time
// with seconds; overlapping windows start every step.
TEST(ScanWindows, ClockTimeOfEachWindow)
{
    const std::string dir = make_temp_dir();
    // 100 intervals of 1 and 1.5 s in turn (exact in binary): beats at 1 s,
    // 2.5 s, 3.5 s, ..., 125 s.
    std::string text;
    for (int i = 0; i < 50; i++)
        text += "1\n1.5\n";
    write_text(dir + "/even.txt", text);
    const process_result scan = runscan(
        {"--window", "1min", "--window-step", "20", "--start-time", "23:59:30", "--scales", "10", "even.txt"}, dir);
    ASSERT_EQ(scan.status, 0) << scan.err;
    const std::vector<std::string> lines = splitby(scan.out, '\n');
    ASSERT_EQ(lines.size(), 5u) << scan.out;
    const std::vector<std::vector<std::string>> expected{
        {"0", "60", "23:59:30", "47"}, {"20", "80", "23:59:50", "48"}, {"40", "100", "00:00:10", "48"},
        {"60", "120", "00:00:30", "48"}};
    for (std::size_t w = 0; w < expected.size(); w++) {
        const std::vector<std::string> row = splitby(lines[w + 1], '\t');
        ASSERT_GE(row.size(), static_cast<std::size_t>(column_count)) << lines[w + 1];
        EXPECT_EQ((std::vector<std::string>{row[start_col], row[end_col], row[clock_col], row[n_col]}), expected[w])
            << lines[w + 1];
    }

    // Cleaning takes out a gap of 6 s at 162.25 s: the windows stay on the
    // recording's clock, and the window that held the gap says so.
    std::string steady;
    for (int i = 0; i < 100; i++)
        steady += "0.75\n0.8125\n";
    write_text(dir + "/gap.txt", steady + "6\n" + steady);
    const std::vector<std::string> windows{"--window", "1min", "--start-time", "08:00", "--scales", "10", "gap.txt"};
    const auto read = tablerows(windows, dir);
    const auto cleaned = tablerows(withclean(windows), dir);
    ASSERT_EQ(read.size(), 5u);  // 318.5 s of beats
    ASSERT_EQ(cleaned.size(), read.size());
    for (std::size_t w = 0; w < read.size(); w++) {
        EXPECT_EQ(cleaned[w][clock_col], read[w][clock_col]);
        EXPECT_EQ(cleaned[w][removed_col], w == 2 ? "6" : "0") << w;
        EXPECT_EQ(std::stoi(cleaned[w][n_col]), std::stoi(read[w][n_col]) - (w == 2 ? 1 : 0)) << w;
    }
    EXPECT_EQ(read[2][flags_col].rfind("gaps,", 0), 0u) << read[2][flags_col];
    EXPECT_EQ(cleaned[2][flags_col].find("gaps"), std::string::npos) << cleaned[2][flags_col];
}

// A windowed scan of a recording with long gaps, cleaned: the windows keep
// the clock they have as read, and the time removed inside them adds up to
// what velmora-clean's report removed there.
TEST(ScanWindows, CleaningKeepsTheRecordingsClock)
{
    if (shared_recording("chf218_rr_secs.txt").empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string file = "chf218_rr_secs.txt";  // gaps up to 29 s, 3349 s of them
    const std::string dir = make_temp_dir();
    write_text(dir + "/" + file, read_text(shared_recording(file)));
    const std::vector<std::string> windows{"--window", "1h", "--start-time", "09:00", "--scales", "25", file};
    const auto read = tablerows(windows, dir);
    const auto cleaned = tablerows(withclean(windows), dir);
    ASSERT_GE(read.size(), 20u);
    ASSERT_EQ(cleaned.size(), read.size());
    for (std::size_t w = 0; w < read.size(); w++)
        EXPECT_EQ(cleaned[w][clock_col], read[w][clock_col]) << w;

    const cleaning clean = cleaningof(file, dir);
    const beats as_read = beatsof(read_text(dir + "/" + file));
    const double end = std::stod(read.back()[end_col]);
    double reported = 0.0;
    for (const auto& [row, value] : clean.removed)
        if (as_read.times[row - 1] < end)
            reported += value;
    double removed = 0.0;
    for (const auto& row : cleaned)
        removed += std::stod(row[removed_col]);
    EXPECT_GT(reported, 3000.0);
    EXPECT_NEAR(removed, reported, 1e-6 * reported);
}

// A recording shorter than one window gives one error row per scale that
// says so, status 1, and the scan goes on with the next file; a file that
// cannot be read keeps its own message.
TEST(ScanWindows, RecordingShorterThanOneWindow)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/excerpt.txt", read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt"));
    const process_result scan =
        runscan({"--window", "30min", "--scales", "25,100", "excerpt.txt", "absent.txt"}, dir);
    EXPECT_EQ(scan.status, 1) << scan.err;
    const std::vector<std::string> lines = splitby(scan.out, '\n');
    ASSERT_EQ(lines.size(), 5u) << scan.out;
    expectwindowedheader(lines[0]);
    for (int scale = 0; scale < 2; scale++) {
        const std::vector<std::string> row = splitby(lines[1 + scale], '\t');
        ASSERT_GE(row.size(), static_cast<std::size_t>(column_count)) << lines[1 + scale];
        EXPECT_EQ(row[file_col], "excerpt.txt");
        EXPECT_EQ(row[scale_col], scale == 0 ? "25" : "100");
        EXPECT_EQ(row[start_col] + row[end_col] + row[n_col] + row[lambda_col], "");
        EXPECT_EQ(row[status_col], "error");
        EXPECT_NE(row[message_col].find("is shorter than one window (1800 s)"), std::string::npos) << row[message_col];
    }
    EXPECT_EQ(lines[3], "absent.txt\t\t\t\t\t25\t\t\t\t\t\t\terror\t\tFile absent.txt not found!\tvelmora="
                        VELMORA_PROJECT_VERSION " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25 clean=off"
                        " window=1800 step=1800 start_time=record surrogates=0");
}

// An annotation record's header gives the clock (--start-time, when given,
// overrides it); a record without a base time cannot place a period.
TEST(ScanWindows, ClockTimeFromARecordsHeader)
{
    if (shared_recording("wfdb/12726.hea").empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = make_temp_dir();
    for (const char* name : {"100.atr", "100.hea", "12726.wqrs", "12726.hea"})
        write_text(dir + "/" + name, read_text(shared_recording(std::string("wfdb/") + name)));

    // 12726 starts at 15:08:24 and lasts 55 minutes; its first beat comes
    // within the first seconds.
    const process_result scan = runscan({"--window", "10min", "--scales", "10", "12726.wqrs"}, dir);
    ASSERT_EQ(scan.status, 0) << scan.err;
    const std::vector<std::string> lines = splitby(scan.out, '\n');
    ASSERT_EQ(lines.size(), 6u) << scan.out;
    const auto seconds = [](const std::string& clock) {
        return std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 + std::stoi(clock.substr(6, 2));
    };
    const int first = seconds(splitby(lines[1], '\t')[clock_col]);
    EXPECT_GE(first, 15 * 3600 + 8 * 60 + 24);
    EXPECT_LT(first, 15 * 3600 + 8 * 60 + 34);
    for (std::size_t w = 1; w < 5; w++) {
        const int start = seconds(splitby(lines[1 + w], '\t')[clock_col]);
        EXPECT_LE(std::abs(start - first - 600 * static_cast<int>(w)), 1) << lines[1 + w];
    }

    const process_result given = runscan({"--window", "10min", "--start-time", "06:00", "--scales", "10", "12726.wqrs"}, dir);
    EXPECT_EQ(splitby(splitby(given.out, '\n')[1], '\t')[clock_col], "06:00:00");

    // A period without --start-time: the header places it.
    const process_result period = runscan({"--period", "15:20-15:40", "--scales", "10", "12726.wqrs"}, dir);
    ASSERT_EQ(period.status, 0) << period.err;
    const std::vector<std::string> stretch = splitby(splitby(period.out, '\n')[1], '\t');
    EXPECT_EQ(stretch[clock_col], "15:20:00");
    EXPECT_EQ(std::stod(stretch[end_col]) - std::stod(stretch[start_col]), 1200);

    // 100.hea gives no base time: error rows that say what to do.
    const process_result unknown = runscan({"--period", "22:00-06:00", "--scales", "10", "100.atr"}, dir);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find("\terror\t\tThe recording's clock time is unknown: give it with --start-time HH:MM"),
              std::string::npos)
        << unknown.out;
}

// Unusable window options end with status 2 and a message that names the
// option and says what it takes.
TEST(ScanWindows, UsageErrors)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/a.txt", "0.8\n0.9\n");
    struct usage_case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<usage_case> cases{
        {{"--window", "0"}, "--window must be a duration above zero, not '0'"},
        {{"--window", "-1h"}, "--window must be a duration above zero, not '-1h'"},
        {{"--window", "0min"}, "--window must be a duration above zero"},
        {{"--window", "1 h"}, "--window takes seconds, or a number with s, min or h"},
        {{"--window", "2d"}, "--window takes seconds, or a number with s, min or h"},
        {{"--window", "1h", "--window-step", "-5"}, "--window-step must be a duration above zero"},
        {{"--window-step", "10min"}, "--window-step needs --window"},
        {{"--period", "22:00-06:00"}, "--period needs the clock time at which the recordings start: give it with "
                                      "--start-time HH:MM"},
        {{"--start-time", "8:00", "--window", "1h"}, "--start-time takes a clock time HH:MM or HH:MM:SS"},
        {{"--start-time", "24:00", "--window", "1h"}, "--start-time takes a clock time"},
        {{"--start-time", "08:00", "--period", "22:00-22:00"}, "--period needs two different clock times"},
        {{"--start-time", "08:00", "--period", "22:00"}, "--period takes a daily period HH:MM-HH:MM"},
        {{"--start-time", "08:00", "--period", "22:00-06:00", "--window", "1h"}, "cannot be combined with --window"},
        {{"--window", "1h", "--dis", "out"}, "cannot be combined with --window or --period"},
    };
    for (const usage_case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("a.txt");
        const process_result scan = runscan(args, dir);
        EXPECT_EQ(scan.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(scan.out, "");
        EXPECT_EQ(scan.err.rfind("velmora-scan: ", 0), 0u) << scan.err;
        EXPECT_NE(scan.err.find(c.says), std::string::npos) << scan.err;
    }
}

}  // namespace
}  // namespace velmora
