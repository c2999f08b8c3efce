#pragma once

// The one reader of recordings: every companion command and the Python module
// turn a file into intervals through readrecording, whatever its format.
//
//   intervals  white-space separated numbers, read exactly as velmora reads
//              them; the unit is left to the caller's rule unless given
//   times      beat times, one per row; intervals are their differences
//   delimited  a header row, then rows of cells split on comma, semicolon or
//              tab; one column holds the intervals
//   wfdb       a binary beat annotation file NAME.EXT (MIT format) with the
//              header NAME.hea beside it; normal-to-normal intervals

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class record_format { automatic, intervals, times, delimited, wfdb };

// "auto", "intervals", "times", "delimited" or "wfdb".
const char* formatname(record_format format);

// The format named by text; false when text names none.
bool parseformat(std::string_view text, record_format* format);

enum class record_unit { automatic, seconds, milliseconds };

// What to read and how.
struct read_request {
    record_format format = record_format::automatic;
    record_unit unit = record_unit::automatic;
    std::string column;         // delimited: a header name, or a column number from 1; empty: the only numeric column
    std::string normal = "N";   // wfdb: the labels of the beats an NN interval may start and end at
    double frequency = 0.0;     // wfdb: samples per second (1 to 1e6), above the header's; 0: from the record
};

// The sampling frequencies a record may have, from a header, a time
// resolution note or --frequency: 1 Hz to 1 MHz.
constexpr double lowest_frequency = 1.0;
constexpr double highest_frequency = 1e6;

// What a request can get wrong, in plain English (an unknown label in
// normal, a frequency outside 1 Hz to 1 MHz); empty when it is fine.
std::string requestproblem(const read_request& request);

// Where an interval came from.
struct interval_origin {
    std::size_t row = 0;     // line of the file, counted from 1; for intervals, the value's place from 1; 0 for wfdb
    double beat_time = -1.0; // seconds from the start of the record to the beat that ends the interval; -1 if unknown
};

// An interval (or a row) the reader left out, and why.
struct dropped_interval {
    interval_origin origin;
    double value = 0.0;     // seconds; NaN for a row without a number
    std::string text;       // delimited: the cell as written
    std::string reason;     // wfdb: the beat label that is not normal; delimited: "empty" or "not a number"
};

// The clock time of the start of a record (wfdb: the header's base time and
// date).
struct clock_time {
    bool known = false;
    double seconds_of_day = 0.0;  // from midnight, 0 <= s < 86400
    bool has_date = false;
    int year = 0, month = 0, day = 0;
};

struct recording_data {
    record_format format = record_format::intervals;  // as decided, never automatic
    std::vector<double> values;                // the intervals, in order
    bool in_seconds = true;                    // false: intervals format, unit left to the caller's rule
    std::vector<interval_origin> origins;      // one for each value
    std::vector<dropped_interval> dropped;     // in file order
    std::vector<double> beat_times;            // wfdb: every beat, any label, seconds from sample 0
    std::vector<char> beat_labels;             // wfdb: their labels, one character each (see beatlabel)
    clock_time start;                          // wfdb: clock time of sample 0
    double frequency = 0.0;                    // wfdb: the sampling frequency used
    std::vector<std::string> notes;            // what the reader decided or noticed, one line each, for standard error
};

// Why a recording cannot be read: the message names the file and says what
// to do.
class record_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the recording at path. Throws record_error when it cannot be used.
recording_data readrecording(const std::string& path, const read_request& request);

// The unit rule of every companion command and interface: what the values
// are divided by to give seconds. 1 when they are in seconds already; for
// the intervals format, 1000 or 1 as the unit given says, else 1000 when
// the median of all values is above 100 (velmora itself looks at the first
// value only).
double intervalunitfactor(const recording_data& data, record_unit unit);

// The values in seconds: divided by intervalunitfactor.
std::vector<double> intervalseconds(const recording_data& data, record_unit unit);

// The dropped intervals counted per reason, "label count" pairs in the order
// first met, e.g. "A 66, V 2"; empty when none were dropped.
std::string droppedsummary(const recording_data& data);

}  // namespace velmora
