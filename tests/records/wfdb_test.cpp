// The reader on the shared annotation records, and on records written by the
// test's own encoder from a shared text recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "records/annotationwriter.h"
#include "records/recording.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::annotation_writer;
using testing::make_temp_dir;
using testing::shared_recording;
using testing::write_text;

std::map<char, int> labelcounts(const recording_data& data)
{
    std::map<char, int> counts;
    for (const char label : data.beat_labels)
        counts[label]++;
    return counts;
}

std::map<std::string, int> droppedcounts(const recording_data& data)
{
    std::map<std::string, int> counts;
    for (const dropped_interval& dropped : data.dropped)
        counts[dropped.reason]++;
    return counts;
}

TEST(WfdbRecords, Record100BeatsLabelsAndNormalIntervals)
{
    const std::string path = shared_recording("wfdb/100.atr");
    if (path.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const recording_data data = readrecording(path, {});

    EXPECT_EQ(data.format, record_format::wfdb);
    EXPECT_EQ(data.frequency, 360.0);
    EXPECT_FALSE(data.start.known);
    EXPECT_EQ(labelcounts(data), (std::map<char, int>{{'N', 2239}, {'A', 33}, {'V', 1}}));
    ASSERT_EQ(data.values.size(), 2204u);
    EXPECT_EQ(droppedcounts(data), (std::map<std::string, int>{{"A", 66}, {"V", 2}}));
    // The first beats are at samples 77 and 370 (a rhythm annotation at 18
    // comes before them), the last two at 649734 and 649991.
    EXPECT_EQ(data.beat_times.front(), 77 / 360.0);
    EXPECT_EQ(data.values.front(), (370 - 77) / 360.0);
    EXPECT_EQ(data.origins.front().beat_time, 370 / 360.0);
    EXPECT_EQ(data.values.back(), (649991 - 649734) / 360.0);

    // The V beat at sample 546792: the intervals into and out of it are
    // dropped with its label; the intervals beside them are kept.
    const double v_time = 546792 / 360.0;
    std::size_t v = 0;
    while (data.beat_times[v] != v_time)
        v++;
    ASSERT_EQ(data.beat_labels[v], 'V');
    ASSERT_EQ(data.beat_labels[v - 1], 'N');
    ASSERT_EQ(data.beat_labels[v + 1], 'N');
    ASSERT_EQ(data.beat_labels[v - 2], 'N');
    ASSERT_EQ(data.beat_labels[v + 2], 'N');
    int dropped_at_v = 0;
    for (const dropped_interval& dropped : data.dropped) {
        if (dropped.origin.beat_time == data.beat_times[v] || dropped.origin.beat_time == data.beat_times[v + 1]) {
            EXPECT_EQ(dropped.reason, "V");
            dropped_at_v++;
        }
    }
    EXPECT_EQ(dropped_at_v, 2);
    bool kept_before = false, kept_after = false;
    for (std::size_t k = 0; k < data.values.size(); k++) {
        if (data.origins[k].beat_time == data.beat_times[v - 1])
            kept_before = true;
        if (data.origins[k].beat_time == data.beat_times[v + 2])
            kept_after = true;
    }
    EXPECT_TRUE(kept_before);
    EXPECT_TRUE(kept_after);

    // Widening the normal labels to A keeps the A intervals, not the V ones.
    read_request wide;
    wide.normal = "NA";
    EXPECT_EQ(droppedcounts(readrecording(path, wide)), (std::map<std::string, int>{{"V", 2}}));
}

TEST(WfdbRecords, Record12726CounterFrequencyAndBaseTime)
{
    const std::string path = shared_recording("wfdb/12726.wqrs");
    if (path.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const recording_data data = readrecording(path, {});

    EXPECT_EQ(data.frequency, 250.0);  // 250/24000: the counter frequency does not count
    EXPECT_TRUE(data.start.known);
    EXPECT_EQ(data.start.seconds_of_day, 15 * 3600 + 8 * 60 + 24.0);
    EXPECT_FALSE(data.start.has_date);
    EXPECT_EQ(labelcounts(data), (std::map<char, int>{{'N', 3649}, {'?', 4}}));
    EXPECT_EQ(data.values.size(), 3648u);
    EXPECT_EQ(droppedcounts(data), (std::map<std::string, int>{{"?", 4}}));
    // Four unclassified beats at samples 53 to 788 open the record; the first
    // NN interval runs from 1034 to 1277, the last from 812370 to 812643.
    EXPECT_EQ(data.values.front(), (1277 - 1034) / 250.0);
    EXPECT_EQ(data.values.back(), (812643 - 812370) / 250.0);
}

// The shared recording in milliseconds, encoded at 1000 Hz with every kind of
// word the format has, reads back as exactly its intervals.
TEST(WfdbRecords, EncodedRecordingReadsBackExactly)
{
    const std::string source = shared_recording("healthy000_ms.txt");
    if (source.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    std::ifstream in(source);
    std::vector<long long> ms;
    for (long long value = 0; in >> value;)
        ms.push_back(value);
    ASSERT_GT(ms.size(), 1000u);

    annotation_writer writer;
    writer.annotation(22, 0);  // a note at time 0 sets the time resolution
    writer.aux("## time resolution: 1000");
    std::vector<double> expected;
    long long sample = 5000;
    writer.annotation(28, 10);  // a rhythm change
    writer.aux("(N");           // an odd length: padded
    writer.annotation(1, sample);
    char previous = 'N';
    for (std::size_t k = 0; k < ms.size(); k++) {
        sample += ms[k];
        if (k == 500)
            sample += 3'600'000;  // an hour's pause, bridged by a SKIP
        const char label = (k % 97 == 13) ? 'V' : (k % 89 == 7) ? 'A' : 'N';
        writer.annotation(label == 'V' ? 5 : label == 'A' ? 8 : 1, sample);
        if (k % 50 == 0) {
            writer.num(k % 7);
            writer.sub(1);
            writer.chn(k % 3);
        }
        if (k % 40 == 0)
            writer.annotation(24, sample + 2);  // a P wave: not a beat, between beats
        if (k % 60 == 0)
            writer.aux("QRS note");
        if (label == 'N' && previous == 'N')
            expected.push_back(static_cast<double>(k == 500 ? ms[k] + 3'600'000 : ms[k]) / 1000.0);
        previous = label;
    }
    writer.end();

    const std::string dir = make_temp_dir();
    write_text(dir + "/rec.atr", writer.bytes());
    write_text(dir + "/rec.hea", "# a comment line first\nrec 1 250 1000 08:30:05.5 29/02/2024\n");
    const recording_data data = readrecording(dir + "/rec.atr", {});
    EXPECT_EQ(data.frequency, 1000.0);  // the note, not the header's 250
    EXPECT_EQ(data.values, expected);
    EXPECT_EQ(data.start.seconds_of_day, 8 * 3600 + 30 * 60 + 5.5);
    EXPECT_EQ(data.start.year * 10000 + data.start.month * 100 + data.start.day, 20240229);
    EXPECT_EQ(data.beat_times.size(), ms.size() + 1);
}

TEST(WfdbRecords, FrequencyFromOptionAndDefault)
{
    annotation_writer writer;
    writer.annotation(1, 100);
    writer.annotation(1, 350);
    writer.annotation(1, 600);
    const std::string dir = make_temp_dir();
    write_text(dir + "/r.qrs", writer.bytes());  // no end word: the end of the file ends it

    read_request request;
    request.format = record_format::wfdb;
    request.frequency = 500.0;
    EXPECT_EQ(readrecording(dir + "/r.qrs", request).values, (std::vector<double>{0.5, 0.5}));

    write_text(dir + "/r.hea", "r\n");
    EXPECT_EQ(readrecording(dir + "/r.qrs", {}).values, (std::vector<double>{1.0, 1.0}));  // 250 Hz
}

std::string readfailure(const std::string& path, const read_request& request = {})
{
    try {
        readrecording(path, request);
    } catch (const record_error& error) {
        return error.what();
    }
    return "(no error)";
}

// The WFDB programs open an annotation file with a SKIP of -1 (after a note
// at sample 0, or first of all) and an annotation one sample later, so that
// time comes back to 0: only the annotations' own times must not run
// backwards.
TEST(WfdbRecords, SkipBelowSampleZeroAsTheWfdbProgramsWriteIt)
{
    const std::string dir = make_temp_dir();
    std::string bytes("\x00\xec\xff\xff\xff\xff", 6);  // SKIP -1
    bytes += std::string("\x01\x00", 2);                // code 0, one sample on: time 0 again
    for (int k = 0; k < 300; k++)
        bytes += "\xc8\x04";                            // N, 200 samples on
    bytes += std::string("\x00\x00", 2);
    write_text(dir + "/rec.atr", bytes);
    write_text(dir + "/rec.hea", "rec 1 250 100000\n");  // one signal declared, no signal lines
    const recording_data data = readrecording(dir + "/rec.atr", {});
    EXPECT_EQ(data.frequency, 250.0);
    EXPECT_EQ(data.values, std::vector<double>(299, 0.8));
    EXPECT_EQ(data.beat_times.front(), 0.8);

    // The resolution note first, then the SKIP back: the note still counts.
    annotation_writer writer;
    writer.annotation(22, 0);
    writer.aux("## time resolution: 500");
    writer.skip(-1);
    writer.annotation(0, 0);
    for (int k = 1; k <= 50; k++)
        writer.annotation(1, 200 * k);
    writer.end();
    write_text(dir + "/noted.atr", writer.bytes());
    write_text(dir + "/noted.hea", "noted 1 250 100000\n");
    const recording_data noted = readrecording(dir + "/noted.atr", {});
    EXPECT_EQ(noted.frequency, 500.0);
    EXPECT_EQ(noted.values, std::vector<double>(49, 0.4));
    EXPECT_NE(std::find(noted.notes.begin(), noted.notes.end(), "sampling frequency 500 Hz, from the time resolution note."),
              noted.notes.end());
}

// A text file beside a header is read as text, never decoded as annotations;
// asked for as wfdb it is refused, naming the format to ask for.
TEST(WfdbRecords, TextBesideAHeaderIsReadAsText)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/rec.hea", "rec 1 250\n");
    write_text(dir + "/rec.rr", "812\n790\n801.5\n1200\n650\n");
    read_request wide;
    wide.normal = "NLRej";
    const recording_data intervals = readrecording(dir + "/rec.rr", wide);
    EXPECT_EQ(intervals.format, record_format::intervals);
    EXPECT_EQ(intervals.values, (std::vector<double>{812, 790, 801.5, 1200, 650}));
    ASSERT_FALSE(intervals.notes.empty());
    EXPECT_EQ(intervals.notes.front(), "holds text, so it is read as intervals, not as a WFDB annotation file, though "
                                       "the header " + dir + "/rec.hea stands beside it.");

    write_text(dir + "/rec.ibi", "\xEF\xBB\xBFtime;RR (ms)\r\n0,812;812\r\n1,602;790\r\n");
    const recording_data delimited = readrecording(dir + "/rec.ibi", {});
    EXPECT_EQ(delimited.format, record_format::delimited);
    EXPECT_EQ(delimited.values, (std::vector<double>{0.812, 0.79}));

    struct refused_case {
        const char* file;
        const char* message;
    } refused[] = {
        {"rec.rr", "rec.rr holds text, not a binary WFDB annotation file; read it with --format intervals (or --format "
                   "times for beat times)."},
        {"rec.ibi", "rec.ibi holds text, not a binary WFDB annotation file; read it with --format delimited."},
    };
    for (const refused_case& c : refused) {
        read_request request;
        request.format = record_format::wfdb;
        EXPECT_EQ(readfailure(dir + "/" + c.file, request), dir + "/" + c.message);
    }
    write_text(dir + "/rec.u16", std::string("\xFF\xFE" "8\0" "1\0" "2\0" "\n\0", 10));
    EXPECT_NE(readfailure(dir + "/rec.u16").find("rec.u16 is UTF-16 text; save it as UTF-8"), std::string::npos);
}

// Sampling frequencies outside 1 Hz to 1 MHz are refused wherever they come
// from, and written as people write them.
TEST(WfdbRecords, FrequencyOutsideOneHertzToOneMegahertz)
{
    annotation_writer beats;
    beats.annotation(1, 100);
    beats.annotation(1, 300);
    const std::string dir = make_temp_dir();
    write_text(dir + "/r.atr", beats.bytes());
    struct header_case {
        const char* header;
        const char* message;  // "": read
    } cases[] = {
        {"r 1 1e-300", "The header DIR/r.hea gives the sampling frequency 1e-300 Hz, outside 1 Hz to 1 MHz; correct it, "
                       "or give the frequency of DIR/r.atr with --frequency F."},
        {"r 1 0.999", "frequency 0.999 Hz, outside"},
        {"r 1 1000000.5/2", "frequency 1000000.5 Hz, outside"},
        {"r 1 1", ""},
        {"r 1 1000000", ""},
        {"r 1 0", ""},  // none given: the default 250
    };
    for (const header_case& c : cases) {
        write_text(dir + "/r.hea", c.header);
        std::string expected = c.message;
        for (std::size_t at; (at = expected.find("DIR")) != std::string::npos;)
            expected.replace(at, 3, dir);
        const std::string message = readfailure(dir + "/r.atr");
        if (expected.empty())
            EXPECT_EQ(message, "(no error)") << c.header;
        else
            EXPECT_NE(message.find(expected), std::string::npos) << c.header << ": " << message;
    }
    read_request given;
    given.frequency = 500.0;  // stands in for the header's
    write_text(dir + "/r.hea", "r 1 1e-300");
    EXPECT_EQ(readrecording(dir + "/r.atr", given).values, (std::vector<double>{0.4}));

    annotation_writer noted;
    noted.annotation(22, 0);
    noted.aux("## time resolution: 1e9");
    noted.annotation(1, 100);
    noted.annotation(1, 300);
    write_text(dir + "/n.atr", noted.bytes());
    write_text(dir + "/n.hea", "n 1 360");
    EXPECT_NE(readfailure(dir + "/n.atr").find("The time resolution note of " + dir + "/n.atr gives the sampling "
                                               "frequency 1e+09 Hz, outside 1 Hz to 1 MHz"),
              std::string::npos);

    for (const double frequency : {1e-6, 0.5, 2e6}) {
        read_request request;
        request.frequency = frequency;
        const std::string problem = requestproblem(request);
        EXPECT_NE(problem.find("must lie between 1 and 1000000 samples per second"), std::string::npos) << problem;
        EXPECT_EQ(readfailure(dir + "/r.atr", request), problem);
    }
    read_request tiny;
    tiny.frequency = 1e-6;
    EXPECT_EQ(requestproblem(tiny).rfind("--frequency 1e-06: ", 0), 0u) << requestproblem(tiny);
}

TEST(WfdbRecords, BadRecordsNameTheFileAndTheFault)
{
    auto beats = [](annotation_writer& writer) {
        writer.annotation(1, 100);
        writer.annotation(1, 300);
    };
    struct bad_case {
        const char* name;
        std::string bytes;
        const char* header;  // nullptr: no header
        const char* message;
    };
    std::vector<bad_case> cases;
    {
        annotation_writer w;
        beats(w);
        cases.push_back({"missing header", w.bytes(), nullptr, "needs its header beside it"});
        cases.push_back({"cut inside a word", w.bytes() + "\x01", "r 1 360", "cut off inside a word at byte 4"});
    }
    {
        annotation_writer w;
        beats(w);
        w.skip(5000);
        cases.push_back({"cut inside a SKIP", w.bytes().substr(0, w.bytes().size() - 1), "r 1 360",
                         "cut off inside the operand of a SKIP"});
    }
    {
        annotation_writer w;
        beats(w);
        w.aux("abcd");
        cases.push_back({"cut inside an AUX", w.bytes().substr(0, w.bytes().size() - 2), "r 1 360",
                         "cut off inside an AUX text"});
    }
    {
        annotation_writer w;
        beats(w);
        w.skip(-250);
        w.annotation(1, 50);
        cases.push_back({"time backwards", w.bytes(), "r 1 360",
                         "time runs backwards at byte 10 (an annotation at sample 50 after one at sample 300)"});
    }
    {
        annotation_writer w;
        w.skip(-5);
        w.annotation(1, -4);
        w.annotation(1, 100);
        cases.push_back({"before sample 0", w.bytes(), "r 1 360",
                         "the annotation at byte 6 lies before the start of the record (sample -4)"});
    }
    {
        // At 1 Hz a beat past 2^33 s: beat times no longer exact.
        annotation_writer w;
        w.annotation(1, 100);
        for (int k = 0; k < 8; k++)
            w.skip(1 << 30);
        w.annotation(1, 100 + (std::int64_t{1} << 33) + 7);
        cases.push_back({"late beat", w.bytes(), "r 1 1", "its last beat lies 8589934699 s after the start, beyond 2^33 s"});
    }
    {
        annotation_writer w;
        w.annotation(1, 100);
        w.annotation(28, 300);
        cases.push_back({"one beat", w.bytes(), "r 1 360", "holds 1 beat, fewer than the two"});
    }
    {
        annotation_writer w;
        beats(w);
        cases.push_back({"bad frequency", w.bytes(), "r 1 fast", "the sampling frequency 'fast' cannot be read"});
        cases.push_back({"bad base time", w.bytes(), "r 1 360 1000 25:00:00", "the base time '25:00:00'"});
        cases.push_back({"bad base date", w.bytes(), "r 1 360 1000 10:00:00 30/02/2020", "the base date"});
        cases.push_back({"no record line", w.bytes(), "# only a comment\n", "holds no record line"});
    }
    for (const bad_case& c : cases) {
        const std::string dir = make_temp_dir();
        write_text(dir + "/r.atr", c.bytes);
        if (c.header != nullptr)
            write_text(dir + "/r.hea", c.header);
        read_request request;
        request.format = record_format::wfdb;
        try {
            readrecording(dir + "/r.atr", request);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const record_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(dir + "/r."), std::string::npos) << c.name << ": " << message;
        }
    }

    // The header named in place of the annotation file, as a WFDB record or
    // in the automatic guess (which read it as a delimited text).
    const std::string dir = make_temp_dir();
    write_text(dir + "/r.hea", "# a comment\nr 1 360\n");
    for (const record_format format : {record_format::automatic, record_format::wfdb}) {
        read_request request;
        request.format = format;
        try {
            readrecording(dir + "/r.hea", request);
            ADD_FAILURE() << formatname(format) << ": no error";
        } catch (const record_error& error) {
            EXPECT_NE(std::string(error.what()).find("r.hea is a record's header; name its annotation file"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace velmora
