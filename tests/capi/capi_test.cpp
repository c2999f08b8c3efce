// The C interface gives the analysis layer's numbers, refuses what it cannot
// use with a status and a message, and can be called from several threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/flags.h"
#include "analysis/recording.h"
#include "fastio/shortest.h"
#include "scan/scanrun.h"
#include "support/temp_files.h"
#include "surrogate/surrogate.h"
#include "velmora/velmora.h"

namespace {

using velmora::testing::shared_recording;

// A handle freed when the test leaves its scope.
struct result_holder {
    // The destructor frees whatever handle the call stored, also when an ASSERT leaves the test
    // early; the failing calls below leave it null.
    velmora_result* result = nullptr;
    ~result_holder() { velmora_result_free(result); }
};
struct options_holder {
    velmora_options* options = nullptr;
    // Creates the options handle and checks at once that creation succeeded; the destructor frees
    // it.
    options_holder() { EXPECT_EQ(velmora_options_new(&options), VELMORA_OK); }
    ~options_holder() { velmora_options_free(options); }
};

std::vector<double> recordingvalues(const std::string& name)
{
    // An empty path means the shared recording is not present; the empty vector then fails the
    // caller's ASSERT_FALSE.
    const std::string path = shared_recording(name);
    if (path.empty())
        return {};
    return velmora::readvalues(path).values;
}

double number(const velmora_result* result, const char* name)
{
    // Starting from NaN makes a failed lookup compare unequal to any expected value, and the
    // expectation shows the library's message.
    double value = NAN;
    EXPECT_EQ(velmora_result_number(result, name, &value), VELMORA_OK) << velmora_last_message();
    return value;
}

std::vector<double> numbers(const velmora_result* result, const char* name)
{
    const double* values = nullptr;
    size_t length = 0;
    EXPECT_EQ(velmora_result_numbers(result, name, &values, &length), VELMORA_OK) << velmora_last_message();
    // Copies the values out, so the vector outlives the result it came from.
    return std::vector<double>(values, values + length);
}

// The first text of a field, by name.
std::string text(const velmora_result* result, const char* name)
{
    // Fields are searched in order, and a field with no entries is passed over.
    for (size_t i = 0; i < velmora_result_fields(result); i++)
        if (std::strcmp(velmora_result_field_name(result, i), name) == 0 && velmora_result_field_length(result, i) > 0)
            return velmora_result_field_text(result, i, 0);
    ADD_FAILURE() << "no text field " << name;
    return "";
}

TEST(CInterface, AnalyseGivesTheAnalysisLayersNumbers)
{
    const std::vector<double> values = recordingvalues("healthy000_ms.txt");
    ASSERT_FALSE(values.empty());
    options_holder chosen;
    // These options mirror the settings below: unit ms is the factor 1000 given to
    // resampled_recording, and spline interpolation is interp_mode 2.
    ASSERT_EQ(velmora_options_set_text(chosen.options, "unit", "ms"), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_text(chosen.options, "interpolation", "spline"), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_number(chosen.options, "scale", 10), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_number(chosen.options, "order", 1), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_number(chosen.options, "bins", 40), VELMORA_OK);
    result_holder got;
    ASSERT_EQ(velmora_analyse(values.data(), values.size(), chosen.options, &got.result), VELMORA_OK)
        << velmora_last_message();
    // A call that succeeds leaves the thread's last message empty.
    EXPECT_STREQ(velmora_last_message(), "");

    velmora::run_settings settings;
    settings.interp_mode = 2;
    settings.scale_sec = 10;
    velmora::setpolyorder(&settings, 1);
    settings.bin_count = 40;
    const velmora::resampled_recording recording(values, 1000, settings);
    // The last argument is true here; the arrays increments, centers, hist and model below are
    // compared with this analysis's.
    const velmora::scale_analysis expected = velmora::analysescale(recording, 10, settings, true);
    ASSERT_TRUE(expected.ok);
    // Equality, not nearness: the C call must give the analysis layer's doubles exactly.
    EXPECT_EQ(number(got.result, "sd"), expected.sd);
    EXPECT_EQ(number(got.result, "lambda"), expected.lambda);
    EXPECT_EQ(number(got.result, "lambda2"), expected.lambda2);
    EXPECT_EQ(number(got.result, "scale_pts"), expected.scale_pts);
    EXPECT_EQ(number(got.result, "n_increments"), expected.nincr);
    EXPECT_EQ(number(got.result, "n_intervals"), static_cast<double>(values.size()));
    EXPECT_EQ(numbers(got.result, "increments"), expected.increments);
    EXPECT_EQ(numbers(got.result, "centers"), expected.centers);
    EXPECT_EQ(numbers(got.result, "hist"), expected.hist);
    EXPECT_EQ(numbers(got.result, "model"), expected.model);

    // The fields in their documented order, each with its kind and length.
    const char* names[] = {"scale", "step", "n_intervals", "scale_pts", "n_increments", "sd", "lambda", "lambda2",
                           "flags", "increments", "centers", "hist", "model"};
    // Thirteen fields: 0 to 7 are single numbers, 8 (flags) holds texts and the rest are arrays.
    ASSERT_EQ(velmora_result_fields(got.result), std::size(names));
    for (size_t i = 0; i < std::size(names); i++) {
        EXPECT_STREQ(velmora_result_field_name(got.result, i), names[i]);
        EXPECT_EQ(velmora_result_field_kind(got.result, i),
                  i < 8 ? VELMORA_NUMBER : i == 8 ? VELMORA_TEXTS : VELMORA_NUMBERS);
    }
    // flags has one entry here and centers has 40, one per bin.
    EXPECT_EQ(velmora_result_field_length(got.result, 8), 1u);
    EXPECT_EQ(velmora_result_field_length(got.result, 10), 40u);
    // Index 13 is one past the last field, and asking for it gives null rather than a name or an
    // array.
    EXPECT_EQ(velmora_result_field_name(got.result, 13), nullptr);
    EXPECT_EQ(velmora_result_field_numbers(got.result, 13), nullptr);
}

TEST(CInterface, ScanRowsEqualAnalyseAndCarryErrorRows)
{
    const std::vector<double> values = recordingvalues("chf204_rr_secs.txt");
    ASSERT_FALSE(values.empty());
    options_holder chosen;
    ASSERT_EQ(velmora_options_set_number(chosen.options, "order", 1), VELMORA_OK);
    // The 1e6 s scale is longer than the recording, so its row is an error, while the other two
    // must equal velmora_analyse at the same scale.
    const double scales[] = {16, 40, 1e6};
    result_holder table;
    ASSERT_EQ(velmora_scan(values.data(), values.size(), scales, 3, chosen.options, &table.result), VELMORA_OK)
        << velmora_last_message();
    const std::vector<double> sd = numbers(table.result, "sd"), lambda = numbers(table.result, "lambda");
    ASSERT_EQ(sd.size(), 3u);
    for (int i = 0; i < 2; i++) {
        // The same options object is reused with scale set for each row, so order 1 applies to
        // both calls.
        ASSERT_EQ(velmora_options_set_number(chosen.options, "scale", scales[i]), VELMORA_OK);
        result_holder one;
        ASSERT_EQ(velmora_analyse(values.data(), values.size(), chosen.options, &one.result), VELMORA_OK);
        EXPECT_EQ(sd[i], number(one.result, "sd"));
        EXPECT_EQ(lambda[i], number(one.result, "lambda"));
        // Text field 7 holds each row's status and field 8 its flags, which must match those of
        // the single analysis.
        EXPECT_STREQ(velmora_result_field_text(table.result, 7, i), "ok");
        EXPECT_STREQ(velmora_result_field_text(table.result, 8, i), text(one.result, "flags").c_str());
    }
    // The scale longer than the recording: an error row with velmora's message.
    EXPECT_TRUE(std::isnan(sd[2]) && std::isnan(lambda[2]));
    EXPECT_STREQ(velmora_result_field_text(table.result, 7, 2), "error");
    EXPECT_STREQ(velmora_result_field_text(table.result, 8, 0), "gaps");  // the recording as read has gaps
    EXPECT_STRNE(velmora_result_field_text(table.result, 9, 2), "");
    EXPECT_EQ(velmora_result_field_text(table.result, 9, 3), nullptr);
    // flagdescriptions()[2] is the entry for gaps; unknown or null flag names have no meaning.
    EXPECT_STREQ(velmora_flag_meaning("gaps"), velmora::flagdescriptions()[2].meaning);
    EXPECT_EQ(velmora_flag_meaning("nonsense"), nullptr);
    EXPECT_EQ(velmora_flag_meaning(nullptr), nullptr);

    // The default scales, and the scales as velmora-scan's --scales text.
    result_holder defaults, parsed;
    // Null scales with count 0 and null options take the defaults: 11 scales.
    ASSERT_EQ(velmora_scan(values.data(), values.size(), nullptr, 0, nullptr, &defaults.result), VELMORA_OK);
    EXPECT_EQ(velmora_result_field_length(defaults.result, 0), 11u);
    // scales given as text stand in for the absent array, so 16,40 gives the first two rows' sd
    // again.
    ASSERT_EQ(velmora_options_set_text(chosen.options, "scales", "16,40"), VELMORA_OK);
    ASSERT_EQ(velmora_scan(values.data(), values.size(), nullptr, 0, chosen.options, &parsed.result), VELMORA_OK);
    EXPECT_EQ(numbers(parsed.result, "sd"), std::vector<double>(sd.begin(), sd.begin() + 2));
}

TEST(CInterface, WindowedScanRowsEqualAnalyseOnEachWindow)
{
    const std::vector<double> values = recordingvalues("nsr047_rr_secs.txt");
    ASSERT_FALSE(values.empty());
    options_holder chosen;
    ASSERT_EQ(velmora_options_set_text(chosen.options, "window", "1h"), VELMORA_OK);
    // One-hour windows every 7200 s start at 0, 7200 and 14400 s; with the clock at 22:30 the
    // second starts at 00:30:00, across midnight.
    ASSERT_EQ(velmora_options_set_number(chosen.options, "window_step", 7200), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_text(chosen.options, "start_time", "22:30"), VELMORA_OK);
    const double scale = 25;
    result_holder table;
    ASSERT_EQ(velmora_scan(values.data(), values.size(), &scale, 1, chosen.options, &table.result), VELMORA_OK)
        << velmora_last_message();
    EXPECT_STREQ(velmora_result_field_name(table.result, 2), "clock_start");
    const std::vector<double> starts = numbers(table.result, "window_start_s");
    ASSERT_GE(starts.size(), 3u);
    EXPECT_STREQ(velmora_result_field_text(table.result, 2, 1), "00:30:00");

    // The second window, [7200, 10800) in beat time, analysed on its own.
    std::vector<double> inside;
    double time = 0;
    for (const double value : values) {
        time += value;
        if (time >= 7200 && time < 10800)
            inside.push_back(value);
    }
    result_holder one;
    // The scan ran at 25 s, the scale the defaults result reports, and its second row must equal
    // this analysis with null options.
    ASSERT_EQ(velmora_analyse(inside.data(), inside.size(), nullptr, &one.result), VELMORA_OK);
    EXPECT_EQ(numbers(table.result, "sd")[1], number(one.result, "sd"));
    EXPECT_EQ(numbers(table.result, "lambda")[1], number(one.result, "lambda"));
    EXPECT_EQ(numbers(table.result, "n_intervals")[1], static_cast<double>(inside.size()));

    // A step without a window, a period without a clock time.
    options_holder wrong;
    result_holder none;
    // Setting window_step alone succeeds; the pair is refused only when scan runs, while a
    // negative window is refused at once.
    ASSERT_EQ(velmora_options_set_number(wrong.options, "window_step", 60), VELMORA_OK);
    EXPECT_EQ(velmora_scan(values.data(), values.size(), nullptr, 0, wrong.options, &none.result),
              VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "window_step needs window");
    EXPECT_EQ(velmora_options_set_number(wrong.options, "window", -1), VELMORA_BAD_ARGUMENT);
}

// A read record's beat times and what its reader dropped put scan's windows
// on the record's own clock, as velmora-scan places them.
TEST(CInterface, TimingPutsWindowsOnTheRecordsClock)
{
    const std::string record = velmora::testing::shared_recording("wfdb/12726.wqrs");
    ASSERT_FALSE(record.empty());
    result_holder read;
    // velmora_read gives the intervals, each interval's origin time and the times and values of
    // what it dropped; set_timing hands these to scan so windows follow the record's own clock.
    ASSERT_EQ(velmora_read(record.c_str(), nullptr, &read.result), VELMORA_OK) << velmora_last_message();
    const std::vector<double> intervals = numbers(read.result, "intervals");
    const std::vector<double> times = numbers(read.result, "origin_time");
    const std::vector<double> dropped_times = numbers(read.result, "dropped_time");
    const std::vector<double> dropped_values = numbers(read.result, "dropped_value");
    options_holder chosen;
    ASSERT_EQ(velmora_options_set_text(chosen.options, "window", "10min"), VELMORA_OK);
    // start_time takes the reader's start_seconds as a number rather than a clock text.
    ASSERT_EQ(velmora_options_set_number(chosen.options, "start_time", number(read.result, "start_seconds")),
              VELMORA_OK);
    ASSERT_EQ(velmora_options_set_timing(chosen.options, times.data(), times.size(), dropped_times.data(),
                                         dropped_values.data(), dropped_times.size()),
              VELMORA_OK)
        << velmora_last_message();
    const double scale = 10;
    result_holder table;
    ASSERT_EQ(velmora_scan(intervals.data(), intervals.size(), &scale, 1, chosen.options, &table.result), VELMORA_OK)
        << velmora_last_message();

    // The command-line program reads the same record with the same window and scale; its output is
    // a header line and one line per window, each to be matched field by field.
    const velmora::testing::process_result command = velmora::testing::run_program(
        VELMORA_SCAN_BIN, {"velmora-scan", "--window", "10min", "--scales", "10", record});
    ASSERT_EQ(command.status, 0) << command.err;
    const std::vector<std::string> lines = velmora::testing::text_lines(command.out);
    ASSERT_EQ(lines.size() - 1, numbers(table.result, "scale_s").size());
    std::vector<std::string> clocks;
    for (size_t i = 0; i < velmora_result_field_length(table.result, 2); i++)
        clocks.emplace_back(velmora_result_field_text(table.result, 2, i));
    for (size_t row = 1; row < lines.size(); row++) {
        const auto field = [&](const char* name) { return velmora::testing::fieldnamed(lines[0], lines[row], name); };
        EXPECT_EQ(field("clock_start"), clocks[row - 1]);
        // Each printed number must parse back to the table's double exactly.
        for (const char* name : {"window_start_s", "removed_s", "n_intervals", "lambda", "lambda2"})
            EXPECT_EQ(std::stod(field(name)), numbers(table.result, name)[row - 1]) << name << " " << row;
    }
    EXPECT_EQ(clocks[0], "15:08:24");  // the header's base time: sample 0

    // Beat times that cannot be: refused at once, or by scan when they are
    // not one per interval.
    const double backwards[] = {2, 1};
    EXPECT_EQ(velmora_options_set_timing(chosen.options, backwards, 2, nullptr, nullptr, 0), VELMORA_BAD_ARGUMENT);
    EXPECT_NE(std::string(velmora_last_message()).find("ascending"), std::string::npos);
    const double two[] = {1, 2};
    ASSERT_EQ(velmora_options_set_timing(chosen.options, two, 2, nullptr, nullptr, 0), VELMORA_OK);
    result_holder refused;
    EXPECT_EQ(velmora_scan(intervals.data(), intervals.size(), &scale, 1, chosen.options, &refused.result),
              VELMORA_BAD_ARGUMENT);
    EXPECT_NE(std::string(velmora_last_message()).find("beat times for"), std::string::npos);
}

TEST(CInterface, CleanAppliesVelmoraCleansRules)
{
    // 3.5 and 0.1 sit at zero-based indexes 3 and 7 among values near 0.8; the rows reported count
    // from 1, hence 4 and 8.
    const std::vector<double> values = {0.8, 0.81, 0.79, 3.5, 0.8, 0.82, 0.8, 0.1, 0.79, 0.8, 0.81, 0.8};
    options_holder chosen;
    ASSERT_EQ(velmora_options_set_number(chosen.options, "no_neighbourhood", 1), VELMORA_OK);
    result_holder cleaned;
    ASSERT_EQ(velmora_clean(values.data(), values.size(), chosen.options, &cleaned.result), VELMORA_OK)
        << velmora_last_message();
    EXPECT_EQ(numbers(cleaned.result, "row"), (std::vector<double>{4, 8}));
    EXPECT_EQ(numbers(cleaned.result, "value"), (std::vector<double>{3.5, 0.1}));
    // Text field 3 gives the reason for each removal; with no_neighbourhood set, the first is
    // reported as range, and ten intervals remain.
    EXPECT_STREQ(velmora_result_field_text(cleaned.result, 3, 0), "range");
    EXPECT_EQ(numbers(cleaned.result, "intervals").size(), values.size() - 2);
}

// Collects every entry of one text field, addressed by its index.
std::vector<std::string> texts(const velmora_result* result, size_t field)
{
    std::vector<std::string> all;
    for (size_t k = 0; k < velmora_result_field_length(result, field); k++)
        all.emplace_back(velmora_result_field_text(result, field, k));
    return all;
}

TEST(CInterface, ReadTakesEveryFormatAndGivesSeconds)
{
    // The same intervals as milliseconds, as a semicolon export with decimal
    // commas and an empty cell, and as beat times (which only the format
    // option tells from intervals).
    const struct {
        const char* text;
        const char* format;
        double rows[3];
        // detected marks the files the reader recognises without the format option; the times file
        // would otherwise be taken as intervals, so only its told reading is checked.
        bool detected;
    } files[] = {
        {"800\n900\n1000\n", "intervals", {1, 2, 3}, true},
        {"rr;note\n0,8;a\n0,9;b\n;c\n1,0;d\n", "delimited", {2, 3, 5}, true},
        {"0\n0.8\n1.7\n2.7\n", "times", {2, 3, 4}, false},
    };
    // Each file is read once as detected and once with its format named, and each reading kept
    // must give the same intervals and rows.
    for (const auto& file : files) {
        result_holder read;
        const std::string path = velmora::testing::temp_file_with(file.text);
        ASSERT_EQ(velmora_read(path.c_str(), nullptr, &read.result), VELMORA_OK) << velmora_last_message();
        options_holder chosen;
        ASSERT_EQ(velmora_options_set_text(chosen.options, "format", file.format), VELMORA_OK);
        result_holder told;
        ASSERT_EQ(velmora_read(path.c_str(), chosen.options, &told.result), VELMORA_OK) << velmora_last_message();
        std::vector<const velmora_result*> results = {told.result};
        if (file.detected)
            results.push_back(read.result);
        for (const velmora_result* result : results) {
            const std::vector<double> intervals = numbers(result, "intervals");
            ASSERT_EQ(intervals.size(), 3u) << file.text;
            EXPECT_NEAR(intervals[0], 0.8, 1e-12);
            EXPECT_NEAR(intervals[2], 1.0, 1e-12);
            EXPECT_EQ(numbers(result, "origin_row"), std::vector<double>(file.rows, file.rows + 3));
            // Text field 0 names the format each reading used.
            EXPECT_EQ(texts(result, 0), std::vector<std::string>{file.format});
        }
    }

    // A WFDB record: NN intervals, the other beats dropped by label.
    const std::string record = velmora::testing::shared_recording("wfdb/100.atr");
    ASSERT_FALSE(record.empty());
    result_holder wfdb;
    ASSERT_EQ(velmora_read(record.c_str(), nullptr, &wfdb.result), VELMORA_OK) << velmora_last_message();
    // The counts pin this record: 2204 NN intervals at 360 samples per second, one label per beat
    // time in field 10, and 66 A and 2 V among the dropped reasons in field 8.
    EXPECT_EQ(numbers(wfdb.result, "intervals").size(), 2204u);
    EXPECT_EQ(number(wfdb.result, "frequency"), 360);
    const std::vector<std::string> labels = texts(wfdb.result, 10);
    EXPECT_EQ(labels.size(), numbers(wfdb.result, "beat_times").size());
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "V"), 1);
    const std::vector<std::string> reasons = texts(wfdb.result, 8);
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), "A"), 66);
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), "V"), 2);

    // Failures: the reader's message, naming the file.
    const std::string missing = velmora::testing::make_temp_dir() + "/missing.txt";
    result_holder none;
    // A failed read returns READ_FAILED, leaves the result null and names the file in its message.
    EXPECT_EQ(velmora_read(missing.c_str(), nullptr, &none.result), VELMORA_READ_FAILED);
    EXPECT_EQ(none.result, nullptr);
    EXPECT_NE(std::string(velmora_last_message()).find("missing.txt"), std::string::npos);
    EXPECT_EQ(velmora_read("", nullptr, &none.result), VELMORA_READ_FAILED);
    EXPECT_STREQ(velmora_last_message(), "No file name was given: name the recording to read.");
    options_holder wrong;
    ASSERT_EQ(velmora_options_set_text(wrong.options, "column", "hr"), VELMORA_OK);
    const std::string export_path = velmora::testing::temp_file_with("time;rr\n0,8;0,8\n");
    // Asking for a column the export's header lacks fails with a message naming the column.
    EXPECT_EQ(velmora_read(export_path.c_str(), wrong.options, &none.result), VELMORA_READ_FAILED);
    EXPECT_NE(std::string(velmora_last_message()).find("hr"), std::string::npos);
}

TEST(CInterface, RefusesWhatItCannotUseWithAMessage)
{
    options_holder chosen;
    const struct {
        const char* name;
        double value;
        const char* message;
    } numbers_refused[] = {
        {"scale", 1, "scale must be at least 2 (seconds), not 1"},
        {"step", NAN, "step must be a finite number, not nan"},
        {"order", 1.5, "order must be a whole number, not 1.5"},
        {"order", -1, "order must be at least 0 (0: no detrending), not -1"},
        {"bins", 1, "bins must be at least 2, not 1"},
        {"bins", 2147483647, "bins must be at most 1000000, not 2147483647"},
        {"order", 101, "order must be at most 100, not 101"},
        {"moment", 2,
         "moment takes a moment order from 0.01 to 10 other than 2 (the estimator divides by q - 2), not 2"},
        {"surrogates", -1, "surrogates must be at least 0 (0: none), not -1"},
        {"seed", 0.5, "seed must be a whole number from 0 to 9007199254740992 (larger ones as text), not 0.5"},
        {"frequency", 0, "frequency must be a positive number of samples per second, not 0"},
        {"no_range", 2, "no_range must be 0 or 1, not 2"},
        // velmora-clean's ranges, at once rather than at the call.
        {"neighbours", -3, "neighbours must be at least 2, not -3"},
        {"neighbours", 0, "neighbours must be at least 2, not 0"},
        {"neighbours", 1, "neighbours must be at least 2, not 1"},
        {"neighbours", 100000, "neighbours must be at most 100, not 100000"},
        {"neighbours", 5.5, "neighbours must be a whole number, not 5.5"},
        {"offset_factor", 0.5, "offset_factor must be at least 1, not 0.5"},
        {"offset_factor", INFINITY, "offset_factor must be a finite number, not inf"},
        {"min", -0.1, "min must be at least 0 (seconds), not -0.1"},
        {"max", 0, "max must be a finite number above 0 (seconds), not 0"},
        {"max", INFINITY, "max must be a finite number above 0 (seconds), not inf"},
        {"threshold", -1, "threshold must be a finite number above 0 (a fraction of the local median, such as 0.3), not -1"},
        {"threshold", NAN, "threshold must be a finite number above 0 (a fraction of the local median, such as 0.3), not nan"},
        {"scales", 10, "scales takes a text, not the number 10"},
        {"colour", 1, "unknown number option 'colour'"},
    };
    // Each refusal happens when the option is set, with exactly the message listed for it.
    for (const auto& refused : numbers_refused) {
        EXPECT_EQ(velmora_options_set_number(chosen.options, refused.name, refused.value), VELMORA_BAD_ARGUMENT);
        EXPECT_STREQ(velmora_last_message(), refused.message);
    }
    // The ends of the ranges are taken; a range's two ends, set one by one,
    // are checked together by the call.
    {
        // Each range end is accepted on its own; min 1.5 and max 1 are each valid, and only
        // velmora_clean, seeing both, refuses them.
        options_holder rules;
        for (const double neighbours : {2.0, 100.0})
            EXPECT_EQ(velmora_options_set_number(rules.options, "neighbours", neighbours), VELMORA_OK);
        EXPECT_EQ(velmora_options_set_number(rules.options, "offset_factor", 1), VELMORA_OK);
        EXPECT_EQ(velmora_options_set_number(rules.options, "min", 1.5), VELMORA_OK);
        EXPECT_EQ(velmora_options_set_number(rules.options, "max", 1), VELMORA_OK);
        const double some[] = {0.8, 0.81, 0.79};
        result_holder none;
        EXPECT_EQ(velmora_clean(some, 3, rules.options, &none.result), VELMORA_BAD_ARGUMENT);
        EXPECT_STREQ(velmora_last_message(), "The range needs 0 <= minimum < maximum, in seconds.");
    }
    EXPECT_EQ(velmora_options_set_text(chosen.options, "interpolation", "cubic"), VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "interpolation must be 'step', 'linear' or 'spline', not 'cubic'");
    EXPECT_EQ(velmora_options_set_text(chosen.options, "scales", "10,1"), VELMORA_BAD_ARGUMENT);
    // 2^64 is one past the largest unsigned 64-bit value and is refused, while 2^64 - 1 is taken;
    // as a number, seed stops at 2^53, beyond which doubles skip whole numbers.
    EXPECT_EQ(velmora_options_set_text(chosen.options, "seed", "18446744073709551616"), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(velmora_options_set_text(chosen.options, "seed", "18446744073709551615"), VELMORA_OK);
    EXPECT_EQ(velmora_options_set_text(chosen.options, "surrogate_kind", "phase"), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(velmora_options_set_text(chosen.options, "format", "edf"), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(velmora_options_set_text(chosen.options, "normal", "NZ"), VELMORA_BAD_ARGUMENT);
    // N passes and Z does not; the message lists every label taken.
    EXPECT_STREQ(velmora_last_message(), "normal: 'Z' is not a beat label; the beat labels are NLRBAaJSVrFejnE/fQ?");
    EXPECT_EQ(velmora_options_set_text(chosen.options, "colour", "red"), VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "unknown text option 'colour'");
    EXPECT_EQ(velmora_options_set_text(chosen.options, "surrogates", "many"), VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "surrogates takes a number, not the text 'many'");
    EXPECT_EQ(velmora_options_set_text(nullptr, "unit", "s"), VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "options is NULL");

    // Bad intervals, a unit that analyse cannot take, a failure of velmora's own.
    result_holder none;
    // Intervals are counted from 1 in messages, so the second value is interval 2; a length of 0
    // or a null array is refused too.
    const double negative[] = {0.8, -0.1};
    EXPECT_EQ(velmora_analyse(negative, 2, nullptr, &none.result), VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "interval 2 is -0.1: an interval must be a finite number, not negative");
    EXPECT_EQ(velmora_analyse(negative, 0, nullptr, &none.result), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(velmora_analyse(nullptr, 2, nullptr, &none.result), VELMORA_BAD_ARGUMENT);
    ASSERT_EQ(velmora_options_set_text(chosen.options, "unit", "auto"), VELMORA_OK);
    const double few[] = {0.8, 0.8, 0.8};
    // unit auto passes the setter but is refused by velmora_analyse as a bad argument.
    EXPECT_EQ(velmora_analyse(few, 3, chosen.options, &none.result), VELMORA_BAD_ARGUMENT);
    // Three intervals of 0.8 s under default options are valid arguments, but the analysis itself
    // fails, giving VELMORA_FAILED, a message and no result.
    EXPECT_EQ(velmora_analyse(few, 3, nullptr, &none.result), VELMORA_FAILED);
    EXPECT_STRNE(velmora_last_message(), "");
    EXPECT_EQ(none.result, nullptr);
    // An order that fits the 8 points of a segment at 2 s exactly.
    options_holder exact;
    ASSERT_EQ(velmora_options_set_number(exact.options, "order", 7), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_number(exact.options, "scale", 2), VELMORA_OK);
    // Order 7 has eight coefficients, as many as the eight points of a 2 s segment, and the call
    // refuses it with a message beginning with order.
    EXPECT_EQ(velmora_analyse(few, 3, exact.options, &none.result), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(std::string(velmora_last_message()).rfind("order ", 0), 0u) << velmora_last_message();

    // Reading a field that is not there, or not of the kind asked for.
    result_holder defaults;
    ASSERT_EQ(velmora_defaults(&defaults.result), VELMORA_OK);
    double value = 0;
    // The defaults result has a scale of 25 but no sd, and scales cannot be read as a single
    // number.
    EXPECT_EQ(velmora_result_number(defaults.result, "sd", &value), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(velmora_result_number(defaults.result, "scales", &value), VELMORA_BAD_ARGUMENT);
    EXPECT_EQ(number(defaults.result, "scale"), 25);
}

TEST(CInterface, SurrogatesAreVelmoraScans)
{
    // The first 3000 intervals of a recording, through velmora-scan and scan.
    std::vector<double> values = recordingvalues("nsr047_rr_secs.txt");
    ASSERT_GE(values.size(), 3000u);
    values.resize(3000);
    std::string text;
    // Each value is written with shortest so that velmora-scan reads back the same doubles the C
    // call is given.
    for (const double value : values)
        text += velmora::shortest(value) + "\n";
    const std::string path = velmora::testing::temp_file_with(text);
    const velmora::testing::process_result command = velmora::testing::runscan(
        {"--scales", "10,25,1000", "--surrogates", "3", "--seed", "7", "--surrogate-kind", "shuffle", path});
    ASSERT_EQ(command.status, 0) << command.err;

    options_holder chosen;
    ASSERT_EQ(velmora_options_set_number(chosen.options, "surrogates", 3), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_text(chosen.options, "seed", "7"), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_text(chosen.options, "surrogate_kind", "shuffle"), VELMORA_OK);
    ASSERT_EQ(velmora_options_set_text(chosen.options, "scales", "10,25,1000"), VELMORA_OK);
    result_holder table;
    ASSERT_EQ(velmora_scan(values.data(), values.size(), nullptr, 0, chosen.options, &table.result), VELMORA_OK)
        << velmora_last_message();
    // Every column of every row as the table prints it, after its file name
    // and before its settings (which the caller knows).
    std::istringstream lines(command.out);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header = velmora::testing::tablefields(line);
    ASSERT_EQ(header.back(), "settings");
    header.pop_back();
    // The printed table starts with the file name and ends with settings; the result has one field
    // for every column between them.
    ASSERT_EQ(velmora_result_fields(table.result), header.size() - 1);
    for (size_t row = 0; std::getline(lines, line); row++) {
        const std::vector<std::string> cells = velmora::testing::tablefields(line);
        for (size_t i = 0; i + 1 < header.size(); i++) {
            ASSERT_STREQ(velmora_result_field_name(table.result, i), header[i + 1].c_str());
            // Texts are compared as they stand; a NaN prints as an empty cell and any other number
            // in its shortest form.
            const std::string got = velmora_result_field_kind(table.result, i) == VELMORA_TEXTS
                                        ? velmora_result_field_text(table.result, i, row)
                                        : std::isnan(velmora_result_field_numbers(table.result, i)[row])
                                              ? ""
                                              : velmora::shortest(velmora_result_field_numbers(table.result, i)[row]);
            EXPECT_EQ(got, cells[i + 1]) << header[i + 1] << " of row " << row;
        }
    }

    // One surrogate: velmora-scan's number k of a whole recording.
    for (const char* kind : {"iaaft", "shuffle"}) {
        result_holder made;
        // Seed 7 and number 2 here correspond to the {7, 0, 2} passed to makesurrogate, and the
        // values and iteration count must match.
        ASSERT_EQ(velmora_surrogate(values.data(), values.size(), kind, 7, 2, &made.result), VELMORA_OK);
        const velmora::made_surrogate expected =
            velmora::makesurrogate(values, kind[0] == 'i' ? velmora::surrogate_kind::iaaft : velmora::surrogate_kind::shuffle,
                                   {7, 0, 2});
        EXPECT_EQ(numbers(made.result, "intervals"), expected.values) << kind;
        EXPECT_EQ(number(made.result, "iterations"), expected.iterations) << kind;
    }
    result_holder none;
    EXPECT_EQ(velmora_surrogate(values.data(), values.size(), "phase", 1, 0, &none.result), VELMORA_BAD_ARGUMENT);
    EXPECT_STREQ(velmora_last_message(), "kind must be 'iaaft' or 'shuffle', not 'phase'");
    // An empty series with a null kind is refused as a bad argument.
    EXPECT_EQ(velmora_surrogate(values.data(), 0, nullptr, 1, 0, &none.result), VELMORA_BAD_ARGUMENT);
}

TEST(CInterface, InterruptCheckStopsTheCall)
{
    // A scan that runs for seconds: the check, run on the calling thread
    // about ten times a second, stops it the second time it is asked.
    const std::vector<double> values = recordingvalues("nsr047_rr_secs.txt");
    ASSERT_FALSE(values.empty());
    struct check_state {
        int calls = 0;
        std::thread::id thread;
        bool elsewhere = false;
    } state{0, std::this_thread::get_id(), false};
    options_holder chosen;
    // The check counts its calls, marks any call from a thread other than the test's, and asks to
    // stop from the second call on.
    const velmora_interrupt_check stopsecond = [](void* context) -> int {
        auto* checked = static_cast<check_state*>(context);
        checked->elsewhere |= std::this_thread::get_id() != checked->thread;
        return ++checked->calls >= 2;
    };
    ASSERT_EQ(velmora_options_set_interrupt(chosen.options, stopsecond, &state), VELMORA_OK);
    // 200 surrogates keep the scan running long enough to be asked more than once.
    ASSERT_EQ(velmora_options_set_number(chosen.options, "surrogates", 200), VELMORA_OK);
    result_holder table;
    EXPECT_EQ(velmora_scan(values.data(), values.size(), nullptr, 0, chosen.options, &table.result),
              VELMORA_INTERRUPTED);
    // Exactly two calls show the scan stopped at the first nonzero answer, and elsewhere staying
    // false shows every call came on the calling thread.
    EXPECT_EQ(state.calls, 2);
    EXPECT_FALSE(state.elsewhere);
    // An interrupted call returns no result and leaves the message interrupted.
    EXPECT_EQ(table.result, nullptr);
    EXPECT_STREQ(velmora_last_message(), "interrupted");

    // Without an interrupt, the same check lets a call finish.
    const velmora_interrupt_check never = [](void*) -> int { return 0; };
    // table.result is still null after the interrupted scan, so it can take this call's result.
    ASSERT_EQ(velmora_options_set_interrupt(chosen.options, never, nullptr), VELMORA_OK);
    EXPECT_EQ(velmora_analyse(values.data(), values.size(), chosen.options, &table.result), VELMORA_OK);
}

TEST(CInterface, ThreadsGetTheirOwnResultsAndMessages)
{
    const std::vector<double> values = recordingvalues("healthy000_secs.txt");
    ASSERT_FALSE(values.empty());
    result_holder alone;
    ASSERT_EQ(velmora_analyse(values.data(), values.size(), nullptr, &alone.result), VELMORA_OK);
    // The single-threaded numbers are the reference every analysing thread must reproduce exactly.
    const double sd = number(alone.result, "sd"), lambda = number(alone.result, "lambda");

    // Half the threads analyse; the others fail, each with its own message.
    std::vector<int> agreed(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; t++)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; round++) {
                velmora_result* result = nullptr;
                // Even threads analyse and odd ones pass a NaN; each reads the last message right
                // after its own call, so a message leaking from another thread would break its
                // check.
                if (t % 2 == 0) {
                    const bool ok = velmora_analyse(values.data(), values.size(), nullptr, &result) == VELMORA_OK;
                    double got_sd = 0, got_lambda = 0;
                    velmora_result_number(result, "sd", &got_sd);
                    velmora_result_number(result, "lambda", &got_lambda);
                    agreed[t] += ok && got_sd == sd && got_lambda == lambda && *velmora_last_message() == '\0';
                } else {
                    const double bad[] = {1.0, NAN};
                    const bool refused = velmora_analyse(bad, 2, nullptr, &result) == VELMORA_BAD_ARGUMENT;
                    // 17 is the length of interval 2 is nan, so only the start of the message is
                    // compared.
                    agreed[t] += refused && std::strncmp(velmora_last_message(), "interval 2 is nan", 17) == 0;
                }
                velmora_result_free(result);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Three rounds each: every thread must agree all three times.
    EXPECT_EQ(agreed, std::vector<int>(8, 3));
}

TEST(CInterface, VersionOfTheLibraryIsTheHeaders)
{
    EXPECT_STREQ(velmora_version(), VELMORA_VERSION);
    // The version text must be the header's major, minor and patch numbers joined by dots.
    EXPECT_EQ(std::to_string(VELMORA_VERSION_MAJOR) + "." + std::to_string(VELMORA_VERSION_MINOR) + "." +
                  std::to_string(VELMORA_VERSION_PATCH),
              VELMORA_VERSION);
}

}  // namespace
