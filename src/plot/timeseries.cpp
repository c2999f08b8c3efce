/*
 * Turns windowed velmora-scan rows into lambda-against-time lines, and averages such lines over
 * groups of recordings. time_series_of first screens the rows: it counts error and unmeasured rows
 * and demands a window on every other row. It picks a clock axis only if every remaining row's
 * clock_start can be read. Each window's midpoint is placed on that axis from a per-recording
 * origin, and the points are collected into one line per file and scale, sorted by x.
 * group_time_lines then pools those lines by group label and scale and, at each x, takes the mean,
 * sample standard deviation and count.
 */
#include "plot/timeseries.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>

#include "plot/lambdaseries.h"
#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

constexpr double seconds_per_day = 86400;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d)
{
    // Shifting January and February into the previous year puts the leap day at the end. For
    // 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080; 4 × 146097 + 135080 − 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads exactly count decimal digits from position at, with no sign. It gives false when the text
// is too short or a character is no digit.
bool digits(std::string_view text, std::size_t at, std::size_t count, int* value)
{
    *value = 0;
    if (at + count > text.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        *value = *value * 10 + (text[i] - '0');
    }
    return true;
}

struct clock_reading {
    double seconds;  // since 1970-01-01 when dated, else since midnight
    bool dated;
};

// HH:MM:SS or YYYY-MM-DDTHH:MM:SS, as velmora-scan writes clock_start.
std::optional<clock_reading> read_clock(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length alone picks the form: 19 characters is dated, 8 is a time of day, and any other
    // length is rejected.
    const bool dated = text.size() == 19;
    std::size_t at = 0;
    if (dated) {
        if (!digits(text, 0, 4, &y) || text[4] != '-' || !digits(text, 5, 2, &mo) || text[7] != '-' ||
            !digits(text, 8, 2, &d) || text[10] != 'T' || mo < 1 || mo > 12 || d < 1 || d > 31)
            return std::nullopt;
        at = 11;
    } else if (text.size() != 8) {
        return std::nullopt;
    }
    if (!digits(text, at, 2, &h) || text[at + 2] != ':' || !digits(text, at + 3, 2, &mi) || text[at + 5] != ':' ||
        !digits(text, at + 6, 2, &s) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    // "22:30:15" gives 81015 seconds.
    double seconds = h * 3600.0 + mi * 60.0 + s;
    if (dated)
        seconds += static_cast<double>(days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d))) *
                   seconds_per_day;
    return clock_reading{seconds, dated};
}

}  // namespace

bool has_windows(const std::vector<scan_row>& rows)
{
    for (const scan_row& row : rows)
        if (row.has_window)
            return true;
    return false;
}

time_series time_series_of(const std::vector<scan_row>& rows)
{
    time_series series;
    std::vector<const scan_row*> ok;
    bool every_clock = true;
    bool every_date = true;
    for (const scan_row& row : rows) {
        // Error and unmeasured rows are counted and left out before the window check, so only ok,
        // measured rows must carry a window.
        if (!row.ok) {
            ++series.error_rows;
            continue;
        }
        if (row.unmeasured) {
            ++series.unmeasured;
            continue;
        }
        if (!row.has_window)
            throw plot_error(row.where + " has no window, while other rows have: plot windowed and "
                             "whole-recording tables apart");
        if (row.clock_start.empty()) {
            every_clock = false;
        } else {
            const auto clock = read_clock(row.clock_start);
            if (!clock)
                throw plot_error(row.where + ": clock_start must be HH:MM:SS or YYYY-MM-DDTHH:MM:SS, read " +
                                 quote_line(row.clock_start));
            every_date = every_date && clock->dated;
        }
        ok.push_back(&row);
    }
    // One kept row without a clock_start sends every row to the hours axis. With no kept rows, the
    // axis is hours too.
    series.axis = every_clock && !ok.empty() ? time_axis::clock : time_axis::hours;
    // If some clocks are dated and some are not, the axis is undated, and the dated readings are
    // cut to a time of day below.
    series.dated = series.axis == time_axis::clock && every_date;

    // Where each recording's time 0 lies on the axis: its first row's clock
    // less that row's start, so that a recording's windows run on past
    // midnight instead of wrapping round.
    std::map<std::string, double> origin;
    std::map<std::pair<std::string, double>, std::size_t> line_of;
    std::map<std::size_t, std::map<double, const scan_row*>> points;
    series.first_x = INFINITY;
    series.last_x = -INFINITY;
    for (const scan_row* row : ok) {
        double zero = 0;  // where the recording's time 0 lies on the axis, in seconds
        double unit = 1;
        if (series.axis == time_axis::clock) {
            double clock = read_clock(row->clock_start)->seconds;
            if (!series.dated)
                clock = std::fmod(clock, seconds_per_day);
            // The origin is fixed by the recording's first kept row. For example, the clock reads
            // 23:00 (82800) at window start 0. A later window of 7200–7500 then sits at 82800 +
            // 7350 = 90150, past midnight, instead of wrapping.
            zero = origin.try_emplace(row->file, clock - row->window_start_s).first->second;
        } else {
            // On the hours axis every recording starts at 0, and seconds are divided into hours:
            // window 1800–5400 gives x = 1.
            unit = 3600;
        }
        const double x = (zero + (row->window_start_s + row->window_end_s) / 2) / unit;
        series.first_x = std::min(series.first_x, (zero + row->window_start_s) / unit);
        series.last_x = std::max(series.last_x, (zero + row->window_end_s) / unit);
        // Lines are indexed by file and scale in the order first seen.
        const auto [place, added] = line_of.try_emplace({row->file, row->scale_s}, series.lines.size());
        if (added)
            series.lines.push_back({row->file, row->scale_s, row->scale_text, {}, {}, {}, 1});
        // Keying points by x both sorts them ascending and catches a second row for the same
        // window of the same line.
        const auto [entry, fresh] = points[place->second].try_emplace(x, row);
        if (!fresh)
            throw plot_error(row->file + " has two rows for one window at scale " + row->scale_text + " (" +
                             entry->second->where + " and " + row->where + "); give each table once");
    }
    for (auto& [line, by_x] : points)
        for (const auto& [x, row] : by_x)
            series.lines[line].points.push_back({x, row->lambda});
    // Recordings in the order of their first row, each with its scales.
    std::vector<time_line> ordered;
    std::vector<std::string> files;
    for (const time_line& line : series.lines)
        if (std::find(files.begin(), files.end(), line.file) == files.end())
            files.push_back(line.file);
    for (const std::string& file : files)
        for (const time_line& line : series.lines)
            if (line.file == file)
                ordered.push_back(line);
    series.lines = std::move(ordered);
    return series;
}

time_grouping group_time_lines(const std::vector<time_line>& lines, const std::string& expression)
{
    return group_time_lines(lines, group_rule::expression(expression));
}

time_grouping group_time_lines(const std::vector<time_line>& lines, const group_rule& rule)
{
    time_grouping result;
    std::map<std::pair<std::string, double>, std::size_t> group_of;
    std::vector<std::map<double, std::vector<double>>> values;
    std::map<std::string, bool> counted_unmatched;
    for (const time_line& line : lines) {
        const std::string label = rule.label(line.file);
        // An empty label means the rule did not match. Unmatched files are counted once, however
        // many scales they have.
        if (label.empty()) {
            if (counted_unmatched.try_emplace(line.file, true).second)
                ++result.unmatched;
            continue;
        }
        const auto [place, added] = group_of.try_emplace({label, line.scale_s}, result.lines.size());
        if (added) {
            // recordings starts at 0, and each line joining the group adds one.
            result.lines.push_back({label, line.scale_s, line.scale_text, {}, {}, {}, 0});
            values.emplace_back();
        }
        ++result.lines[place->second].recordings;
        for (const time_point& point : line.points)
            values[place->second][point.x].push_back(point.lambda);
    }
    for (std::size_t g = 0; g < result.lines.size(); ++g) {
        for (const auto& [x, lambdas] : values[g]) {
            const double n = static_cast<double>(lambdas.size());
            double sum = 0;
            for (const double v : lambdas)
                sum += v;
            const double mean = sum / n;
            double squares = 0;
            for (const double v : lambdas)
                squares += (v - mean) * (v - mean);
            result.lines[g].points.push_back({x, mean});
            // Sample standard deviation with n − 1: lambdas 2 and 4 give mean 3 and SD √2 ≈ 1.414.
            // A single value gives 0.
            result.lines[g].sd.push_back(lambdas.size() > 1 ? std::sqrt(squares / (n - 1)) : 0);
            result.lines[g].n.push_back(static_cast<int>(lambdas.size()));
        }
    }
    return result;
}

}  // namespace velmora::plot
