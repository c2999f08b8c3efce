/*
 * Supplies the default scales, reads a comma-separated list of scales and checks it. parsescales
 * reads each item as one number or as FROM:TO:COUNT, which it expands into COUNT scales spaced on
 * a log scale. It then passes the whole list to scalesproblem, so a parsed list and a list given
 * directly are refused by the same rules and in the same words. Every error leaves the result
 * empty.
 */
#include "analysis/scales.h"

#include <cmath>
#include <sstream>

#include "numeric/optionnumbers.h"
#include "numeric/run_settings.h"

namespace velmora {

std::vector<double> defaultscales()
{
    return {10, 16, 25, 40, 63, 100, 160, 250, 400, 630, 1000};
}

std::vector<double> parsescales(const std::string& list, std::string* error)
{
    std::vector<double> scales;
    std::istringstream items(list);
    std::string item;
    // A blank list yields no items, and scalesproblem then reports the list as empty.
    while (std::getline(items, item, ',')) {
        // A colon marks a range; an item without one is a single number of seconds.
        const std::size_t first_colon = item.find(':');
        if (first_colon == std::string::npos) {
            double scale = 0.0;
            if (!readoptionnumber(item.c_str(), &scale)) {
                *error = "'" + item + "' is not a number of seconds";
                return {};
            }
            scales.push_back(scale);
            continue;
        }
        const std::size_t second_colon = item.find(':', first_colon + 1);
        double from = 0.0;
        double to = 0.0;
        double count = 0.0;
        // COUNT must be a whole number from 1 to 10000, and both ends must be positive, because
        // the log spacing raises to / from to a power.
        if (second_colon == std::string::npos || !readoptionnumber(item.substr(0, first_colon).c_str(), &from) ||
            !readoptionnumber(item.substr(first_colon + 1, second_colon - first_colon - 1).c_str(), &to) ||
            !readoptionnumber(item.substr(second_colon + 1).c_str(), &count) || count < 1 || count > 10000 ||
            count != std::floor(count) || from <= 0 || to <= 0) {
            *error = "'" + item + "' is not a range FROM:TO:COUNT (positive seconds, COUNT a whole number from 1)";
            return {};
        }
        const int n = static_cast<int>(count);
        if (n == 1 && from != to) {
            // One scale cannot include both ends: nothing is dropped silently.
            *error = "'" + item + "' asks for one scale between two ends; give COUNT 2 or more to include both, or "
                     "the one scale alone";
            return {};
        }
        // "10:1000:3" gives 10, then 10 × 100^(1/2) = 100, then 1000, with both ends exactly as
        // written.
        for (int i = 0; i < n; i++) {
            // The ends are taken as written, the points between evenly in log.
            if (i == 0)
                scales.push_back(from);
            else if (i == n - 1)
                scales.push_back(to);
            else
                scales.push_back(from * std::pow(to / from, static_cast<double>(i) / (n - 1)));
        }
    }
    *error = scalesproblem(scales);
    // *error is always assigned, so it comes back empty on success; the shortest-scale limit
    // applies only here, after every range is expanded.
    if (!error->empty())
        return {};
    return scales;
}

std::string scalesproblem(const std::vector<double>& scales)
{
    if (scales.empty())
        return "the list of scales is empty";
    for (const double scale : scales) {
        std::ostringstream message;
        // isfinite is tested first because NaN fails every comparison and would slip past the
        // shortest-scale test.
        if (!std::isfinite(scale))
            message << "a scale of " << scale << " is not a number of seconds";
        else if (scale < shortest_scale_sec)
            message << "a scale of " << scale << " s is below the shortest scale, " << shortest_scale_sec << " s";
        if (!message.str().empty())
            return message.str();
    }
    return "";
}

}  // namespace velmora
