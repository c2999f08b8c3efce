/*
 * Reads the first line of a WFDB header that is neither blank nor a comment, and turns its fields
 * into a wfdb_header. The line is split on spaces and tabs. The third field gives the sampling
 * frequency, the fifth the base time and the sixth the base date. Each helper checks its field and
 * returns false instead of throwing; parsewfdbheader turns a false into a record_error that quotes
 * the field and the header's path. Fields after the sixth, and lines after the record line, are
 * never read.
 */
#include "records/wfdbheader.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "records/lines.h"
#include "records/textfile.h"

namespace velmora {

namespace {

// Runs of spaces and tabs count as one separator, and leading or trailing ones yield no empty
// field, so " a  b\t" gives {"a", "b"}. The views point into line and are only valid while its
// text lives.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            at++;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            end++;
        if (end > at)
            found.push_back(line.substr(at, end - at));
        at = end;
    }
    return found;
}

bool wholenumber(std::string_view text, int* value)
{
    if (text.empty())
        return false;
    // Succeeds only when from_chars takes the whole text as an int, so "12x" fails, and so does a
    // number too large for int. A leading minus is accepted, so callers check the range
    // themselves.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

// "hh:mm:ss", "mm:ss" or "ss", the seconds possibly with a fraction.
bool clockfield(std::string_view text, double* seconds_of_day)
{
    // Splits at every colon, so "1:2:3:4" gives four parts and is refused. An empty text gives one
    // empty part, which the seconds test below rejects.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() > 3)
        return false;
    double seconds = 0.0;
    const std::string_view last = parts.back();
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), seconds);
    // The minus is refused here because from_chars would accept it, and !(seconds >= 0) also
    // rejects NaN. Seconds of 60 or more pass only when they stand alone: "90" is 90 s into the
    // day, but "1:90" fails.
    if (last.empty() || last.front() == '-' || error != std::errc() || end != last.data() + last.size() ||
        !(seconds < 60.0 || parts.size() == 1) || !(seconds >= 0.0))
        return false;
    int minutes = 0, hours = 0;
    if (parts.size() >= 2 && (!wholenumber(parts[parts.size() - 2], &minutes) || minutes < 0 || minutes > 59))
        return false;
    if (parts.size() == 3 && (!wholenumber(parts[0], &hours) || hours < 0 || hours > 23))
        return false;
    // For example, "12:30:15.5" gives 12*3600 + 30*60 + 15.5 = 45015.5. The total must stay under
    // one day, which also limits a lone seconds field.
    const double total = hours * 3600.0 + minutes * 60.0 + seconds;
    if (!(total < 86400.0))
        return false;
    *seconds_of_day = total;
    return true;
}

// "dd/mm/yyyy".
bool datefield(std::string_view text, clock_time* start)
{
    // Both slashes are required. Day, month and year are the texts before, between and after them,
    // so a third slash ends up in the year part and fails wholenumber.
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return false;
    int day = 0, month = 0, year = 0;
    if (!wholenumber(text.substr(0, first), &day) || !wholenumber(text.substr(first + 1, second - first - 1), &month) ||
        !wholenumber(text.substr(second + 1), &year))
        return false;
    // February is given 29 days here, and the leap test below refuses 29/02 in a common year, such
    // as 1900 (divisible by 100 but not by 400).
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > month_days[month - 1] || year < 1 || year > 9999)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return false;
    // Only the date members are written; the caller sets the time of day and its known flag.
    start->has_date = true;
    start->year = year;
    start->month = month;
    start->day = day;
    return true;
}

}  // namespace

wfdb_header parsewfdbheader(const std::string& text, const std::string& path)
{
    line_walker lines(text);
    std::string_view line;
    std::vector<std::string_view> record;
    // Only the first line that is not blank and does not start with '#' is parsed; the loop stops
    // there.
    while (lines.next(&line)) {
        const std::string_view content = trimmedcell(line);
        if (content.empty() || content.front() == '#')
            continue;
        record = fields(content);
        break;
    }
    if (record.empty())
        throw record_error("The header " + path + " holds no record line.");

    wfdb_header header;
    auto bad = [&path](const char* what, std::string_view field) {
        return record_error("The header " + path + ": the " + what + " " + quotedtoken(std::string(field)) +
                            " cannot be read.");
    };
    // Field 0 is the record name, field 1 the signal count, and field 2 the frequency.
    if (record.size() >= 3) {
        // frequency[/counter[(base)]]: the sampling frequency comes first.
        const std::string_view field = record[2];
        // Only the text before the first slash is read, so "360/10(0)" gives 360; the counter and
        // base are ignored.
        const std::string_view number = field.substr(0, field.find('/'));
        double frequency = 0.0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), frequency);
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(frequency) ||
            frequency < 0.0)
            throw bad("sampling frequency", field);
        // A frequency of 0 is accepted, but it leaves the default 250 with frequency_given false,
        // so the caller treats it as not given.
        if (frequency > 0.0) {
            header.frequency = frequency;
            header.frequency_given = true;
        }
    }
    if (record.size() >= 5) {
        // The known flag is set only after the time has been read; a bad time throws first.
        if (!clockfield(record[4], &header.start.seconds_of_day))
            throw bad("base time", record[4]);
        header.start.known = true;
    }
    // A bad sixth field throws even when the base time was read without error.
    if (record.size() >= 6 && !datefield(record[5], &header.start))
        throw bad("base date", record[5]);
    return header;
}

}  // namespace velmora
