#pragma once

#include <string>

namespace velmora {

// The text forms of times that velmora-scan's options and the Python
// module's keywords take: durations, clock times of day and daily periods.
// Each reader returns false and sets *error (a phrase to follow the
// option's name) when the text cannot be used.

// A duration: seconds, or a number followed by s, min or h ("90", "90s",
// "30min", "1.5h"). It must be above zero.
bool parseduration(const std::string& text, double* seconds, std::string* error);

// A clock time of day, HH:MM or HH:MM:SS (00:00 to 23:59:59), as the
// seconds since midnight.
bool parseclocktime(const std::string& text, double* seconds_of_day, std::string* error);

// A daily period FROM-TO of two clock times; TO before FROM runs over
// midnight ("22:00-06:00"). FROM and TO must differ.
struct daily_period {
    double from_s = 0.0;    // seconds since midnight
    double length_s = 0.0;  // from FROM to TO, above 0 and below one day
};
bool parseperiod(const std::string& text, daily_period* period, std::string* error);

inline constexpr double seconds_per_day = 86400.0;

// The calendar date of a recording's start, when a record's header gives one.
struct calendar_date {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// Where a recording's time 0 lies on the clock: the time of day, and the
// date when known.
struct recording_clock {
    bool known = false;
    double seconds_of_day = 0.0;
    bool has_date = false;
    calendar_date date;
};

// The clock moved by seconds (either way), the date with it.
recording_clock shiftedclock(const recording_clock& clock, double seconds);

// The clock time offset_s seconds after the recording's start, to the whole
// second below: HH:MM:SS, or YYYY-MM-DDTHH:MM:SS when the date is known.
// Empty when the clock is unknown.
std::string clocktext(const recording_clock& clock, double offset_s);

}  // namespace velmora
