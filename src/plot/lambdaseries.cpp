/*
 * Turns velmora-scan rows into lambda series and groups them. series_of keeps the ok rows of each
 * recording in a map keyed by scale, so every recording's points come out by increasing scale, and
 * refuses two rows at one scale. group_recordings labels each recording through a group_rule,
 * pools the measured points of a group at each scale and reduces them with summarise to a mean, a
 * sample standard deviation and, when every point has them, surrogate figures. group_label and
 * group_pattern provide the matching and the compiled expression that the rules use.
 */
#include "plot/lambdaseries.h"

#include <cmath>
#include <map>
#include <regex>

#include "plot/plot_error.h"

namespace velmora::plot {

namespace {

// A pointer to the row, kept only while series_of runs; the values are copied out before it
// returns.
struct scale_entry {
    const scan_row* row;
};

group_point summarise(double scale_s, const std::vector<lambda_point>& points)
{
    // n is at least 1: each list reaching here was created by a push_back.
    const double n = static_cast<double>(points.size());
    double sum = 0;
    for (const lambda_point& p : points)
        sum += p.lambda;
    const double mean = sum / n;
    double squares = 0;
    for (const lambda_point& p : points)
        squares += (p.lambda - mean) * (p.lambda - mean);
    // The sample standard deviation, dividing by n - 1; lambdas 1.0 and 1.4 give mean 1.2, squares
    // 0.08 and sd 0.283. One point gives 0.
    const double sd = points.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
    group_point summary{scale_s, mean, sd, static_cast<int>(points.size())};

    // Starts true, and any point without surrogates turns it false for the whole scale.
    summary.has_surrogates = true;
    double surr_sum = 0;
    double surr_squares = 0;
    for (const lambda_point& p : points) {
        summary.has_surrogates = summary.has_surrogates && p.has_surrogates;
        surr_sum += p.surr_mean;
        surr_squares += p.surr_sd * p.surr_sd;
    }
    if (summary.has_surrogates) {
        summary.surr_mean = surr_sum / n;
        // The root mean square of the surrogates' standard deviations: 0.3 and 0.4 give sqrt((0.09
        // + 0.16) / 2) = 0.354.
        summary.surr_sd = std::sqrt(surr_squares / n);
    }
    return summary;
}

}  // namespace

std::string group_label(const std::regex& pattern, const std::string& file)
{
    std::smatch match;
    if (!std::regex_search(file, match, pattern))
        return {};
    // The first capture wins when it took part: "(nsr|chf)" on chf07.txt gives chf; with "x(a)?"
    // on "x" the capture did not take part and the whole match "x" is used.
    if (match.size() > 1 && match[1].matched)
        return match[1].str();
    return match[0].str();
}

std::regex group_pattern(const std::string& expression)
{
    try {
        // ECMAScript grammar; a regex_error becomes a plot_error that names the expression.
        return std::regex(expression, std::regex::ECMAScript);
    } catch (const std::regex_error& error) {
        throw plot_error("--group " + expression + " is not a valid regular expression: " + error.what());
    }
}

table_series series_of(const std::vector<scan_row>& rows)
{
    table_series series;
    std::vector<std::map<double, scale_entry>> by_scale;
    std::map<std::string, std::size_t> index;
    for (const scan_row& row : rows) {
        // Rows that are not ok add no point and are only counted.
        if (!row.ok) {
            ++series.error_rows;
            continue;
        }
        // The index maps a file to its place, so recordings stay in the order of their first row.
        const auto [place, added] = index.try_emplace(row.file, series.recordings.size());
        if (added) {
            series.recordings.push_back({row.file, {}});
            by_scale.emplace_back();
        }
        if (row.unmeasured)
            ++series.unmeasured;
        // Scales are compared exactly as doubles; a second row at the same scale for the same file
        // is an error that names both rows' places.
        const auto [entry, fresh] = by_scale[place->second].try_emplace(row.scale_s, scale_entry{&row});
        if (!fresh)
            throw plot_error(row.file + " has two rows at scale " + row.scale_text + " (" + entry->second.row->where +
                             " and " + row.where + "); give each table once");
    }
    // Map order yields each recording's points by increasing scale.
    for (std::size_t r = 0; r < series.recordings.size(); ++r)
        for (const auto& [scale_s, entry] : by_scale[r])
            series.recordings[r].points.push_back({scale_s, entry.row->lambda, entry.row->has_surrogates,
                                                   entry.row->surr_mean, entry.row->surr_sd, !entry.row->unmeasured});
    return series;
}

grouping group_recordings(const std::vector<recording_series>& recordings, const std::string& expression)
{
    return group_recordings(recordings, group_rule::expression(expression));
}

grouping group_recordings(const std::vector<recording_series>& recordings, const group_rule& rule)
{
    grouping result;
    std::vector<std::map<double, std::vector<lambda_point>>> values;
    std::map<std::string, std::size_t> index;
    for (const recording_series& recording : recordings) {
        const std::string label = rule.label(recording.file);
        // An empty label counts as unmatched, and that includes a capture that took part but
        // matched nothing, as "()" does.
        if (label.empty()) {
            ++result.unmatched;
            continue;
        }
        const auto [place, added] = index.try_emplace(label, result.groups.size());
        if (added) {
            result.groups.push_back({label, 0, {}});
            values.emplace_back();
        }
        // A recording counts towards its group even when none of its points is measured.
        ++result.groups[place->second].recordings;
        result.groups[place->second].members.push_back(recording);
        // A lambda whose square was at or below zero is no measured 0: the
        // group's mean leaves it out.
        for (const lambda_point& point : recording.points)
            if (point.measured)
                values[place->second][point.scale_s].push_back(point);
    }
    // A group's points follow increasing scale; n can differ between scales when recordings lack
    // some of them.
    for (std::size_t g = 0; g < result.groups.size(); ++g)
        for (const auto& [scale_s, lambdas] : values[g])
            result.groups[g].points.push_back(summarise(scale_s, lambdas));
    return result;
}

}  // namespace velmora::plot
