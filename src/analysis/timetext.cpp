/*
 * Reads and writes the text forms of times. parseduration, parseclocktime and parseperiod turn
 * option text into seconds, each returning false with an error phrase, and parseperiod builds on
 * parseclocktime. shiftedclock and clocktext move a recording clock by an offset and print the
 * result. Dates follow Gregorian leap rules and advance one day per loop step in dayslater, so
 * cost grows with the day count.
 */
#include "analysis/timetext.h"

#include <cmath>
#include <cstdio>

#include "numeric/optionnumbers.h"

namespace velmora {

namespace {

// Two digits, as clock times write hours, minutes and seconds.
bool twodigits(const std::string& text, std::size_t at, int* value)
{
    // The length check comes first, so indexing never reads past the end; both characters must be
    // ASCII digits.
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return false;
    *value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

bool isleap(int year)
{
    // Example: 1900 is not a leap year, but 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysinmonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must lie in 1..12, since it indexes the table at month - 1.
    return month == 2 && isleap(year) ? 29 : days[month - 1];
}

calendar_date dayslater(calendar_date date, long long days)
{
    // A days value of 0 or less leaves the date unchanged. Example: 2024-02-28 plus 2 days passes
    // through Feb 29 to 2024-03-01.
    for (long long d = 0; d < days; d++) {
        if (++date.day > daysinmonth(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                date.year++;
            }
        }
    }
    return date;
}

calendar_date daybefore(calendar_date date)
{
    // Example: 2024-03-01 goes back to 2024-02-29.
    if (--date.day < 1) {
        if (--date.month < 1) {
            date.month = 12;
            date.year--;
        }
        date.day = daysinmonth(date.year, date.month);
    }
    return date;
}

}  // namespace

bool parseduration(const std::string& text, double* seconds, std::string* error)
{
    struct unit {
        const char* suffix;
        double seconds;
    };
    // Only one suffix is stripped before the loop breaks. Text that is just a suffix, such as "h",
    // keeps it because of the size check, and so fails as a number. Example: "1.5h" gives number
    // "1.5" and factor 3600, which makes 5400 s.
    static const unit units[] = {{"min", 60.0}, {"h", 3600.0}, {"s", 1.0}};
    std::string number = text;
    double factor = 1.0;
    for (const unit& u : units) {
        const std::string suffix = u.suffix;
        if (number.size() > suffix.size() && number.compare(number.size() - suffix.size(), suffix.size(), suffix) == 0) {
            number.resize(number.size() - suffix.size());
            factor = u.seconds;
            break;
        }
    }
    double value = 0.0;
    if (!readoptionnumber(number.c_str(), &value)) {
        *error = "takes seconds, or a number with s, min or h (such as 90, 30min or 1h), not '" + text + "'";
        return false;
    }
    value *= factor;
    // The negated comparison also rejects NaN.
    if (!(value > 0.0) || !std::isfinite(value)) {
        *error = "must be a duration above zero, not '" + text + "'";
        return false;
    }
    *seconds = value;
    return true;
}

bool parseclocktime(const std::string& text, double* seconds_of_day, std::string* error)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // Only lengths 5 (HH:MM) and 8 (HH:MM:SS) pass, and the && chain stops before any index that a
    // shorter text lacks.
    const bool with_seconds = text.size() == 8;
    const bool fits = (text.size() == 5 || with_seconds) && twodigits(text, 0, &hours) && text[2] == ':' &&
                      twodigits(text, 3, &minutes) && (!with_seconds || (text[5] == ':' && twodigits(text, 6, &seconds)));
    if (!fits || hours > 23 || minutes > 59 || seconds > 59) {
        *error = "takes a clock time HH:MM or HH:MM:SS from 00:00 to 23:59:59, not '" + text + "'";
        return false;
    }
    *seconds_of_day = hours * 3600.0 + minutes * 60.0 + seconds;
    return true;
}

bool parseperiod(const std::string& text, daily_period* period, std::string* error)
{
    const std::size_t dash = text.find('-');
    double from = 0.0;
    double to = 0.0;
    std::string problem;
    // The error phrase from parseclocktime is discarded in favour of one describing the whole
    // period.
    if (dash == std::string::npos || !parseclocktime(text.substr(0, dash), &from, &problem) ||
        !parseclocktime(text.substr(dash + 1), &to, &problem)) {
        *error = "takes a daily period HH:MM-HH:MM (such as 22:00-06:00, over midnight), not '" + text + "'";
        return false;
    }
    if (from == to) {
        *error = "needs two different clock times, not '" + text + "'";
        return false;
    }
    period->from_s = from;
    // Example: 22:00-06:00 gives from = 79200 and to = 21600, so length = 21600 + 86400 - 79200 =
    // 28800 (8 h).
    period->length_s = to > from ? to - from : to + seconds_per_day - from;
    return true;
}

recording_clock shiftedclock(const recording_clock& clock, double seconds)
{
    recording_clock shifted = clock;
    // A non-finite shift, or one of a whole day or more, returns the clock unchanged. With
    // seconds_of_day within one day, a single wrap then moves the date by at most one day.
    if (!clock.known || !std::isfinite(seconds) || !(std::fabs(seconds) < seconds_per_day))
        return shifted;
    shifted.seconds_of_day += seconds;
    if (shifted.seconds_of_day >= seconds_per_day) {
        shifted.seconds_of_day -= seconds_per_day;
        shifted.date = dayslater(shifted.date, 1);
    } else if (shifted.seconds_of_day < 0.0) {
        shifted.seconds_of_day += seconds_per_day;
        shifted.date = daybefore(shifted.date);
    }
    return shifted;
}

std::string clocktext(const recording_clock& clock, double offset_s)
{
    if (!clock.known || !std::isfinite(offset_s))
        return {};
    // floor keeps the whole second below, so an offset reaching 3599.9 s past midnight prints
    // 00:59:59.
    const double total = std::floor(clock.seconds_of_day + offset_s);
    // Beyond some thirty thousand years a day count would overflow, and no
    // recording lasts that long.
    if (!(std::fabs(total) < 1e12))
        return {};
    // floor lets a negative total give a negative day count while second stays in [0, 86400).
    // Example: a total of -10 gives days = -1 and second = 86390, which prints as 23:59:50.
    const long long days = static_cast<long long>(std::floor(total / seconds_per_day));
    const long long second = static_cast<long long>(total - static_cast<double>(days) * seconds_per_day);
    char text[64];
    const int hh = static_cast<int>(second / 3600);
    const int mm = static_cast<int>(second / 60 % 60);
    const int ss = static_cast<int>(second % 60);
    // A date is printed only when known and within 0..36600 days, which keeps dayslater's per-day
    // loop bounded; otherwise only the time of day is printed.
    if (!clock.has_date || days < 0 || days > 366 * 100) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hh, mm, ss);
    } else {
        const calendar_date date = dayslater(clock.date, days);
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day, hh, mm, ss);
    }
    return text;
}

}  // namespace velmora
