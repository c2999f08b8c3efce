#include "plot/lambdaseries.h"

#include <cmath>
#include <map>
#include <regex>

#include "plot/plot_error.h"

namespace velmora::plot {

namespace {

struct scale_entry {
    double lambda;
    const scan_row* row;
};

group_point summarise(double scale_s, const std::vector<double>& values)
{
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (const double v : values)
        sum += v;
    const double mean = sum / n;
    double squares = 0;
    for (const double v : values)
        squares += (v - mean) * (v - mean);
    const double sd = values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
    return {scale_s, mean, sd, static_cast<int>(values.size())};
}

}  // namespace

std::string group_label(const std::regex& pattern, const std::string& file)
{
    std::smatch match;
    if (!std::regex_search(file, match, pattern))
        return {};
    if (match.size() > 1 && match[1].matched)
        return match[1].str();
    return match[0].str();
}

std::regex group_pattern(const std::string& expression)
{
    try {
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
        if (!row.ok) {
            ++series.error_rows;
            continue;
        }
        const auto [place, added] = index.try_emplace(row.file, series.recordings.size());
        if (added) {
            series.recordings.push_back({row.file, {}});
            by_scale.emplace_back();
        }
        const auto [entry, fresh] = by_scale[place->second].try_emplace(row.scale_s, scale_entry{row.lambda, &row});
        if (!fresh)
            throw plot_error(row.file + " has two rows at scale " + row.scale_text + " (" + entry->second.row->where +
                             " and " + row.where + "); give each table once");
    }
    for (std::size_t r = 0; r < series.recordings.size(); ++r)
        for (const auto& [scale_s, entry] : by_scale[r])
            series.recordings[r].points.push_back({scale_s, entry.lambda});
    return series;
}

grouping group_recordings(const std::vector<recording_series>& recordings, const std::string& expression)
{
    const std::regex pattern = group_pattern(expression);
    grouping result;
    std::vector<std::map<double, std::vector<double>>> values;
    std::map<std::string, std::size_t> index;
    for (const recording_series& recording : recordings) {
        const std::string label = group_label(pattern, recording.file);
        if (label.empty()) {
            ++result.unmatched;
            continue;
        }
        const auto [place, added] = index.try_emplace(label, result.groups.size());
        if (added) {
            result.groups.push_back({label, 0, {}});
            values.emplace_back();
        }
        ++result.groups[place->second].recordings;
        for (const lambda_point& point : recording.points)
            values[place->second][point.scale_s].push_back(point.lambda);
    }
    for (std::size_t g = 0; g < result.groups.size(); ++g)
        for (const auto& [scale_s, lambdas] : values[g])
            result.groups[g].points.push_back(summarise(scale_s, lambdas));
    return result;
}

}  // namespace velmora::plot
