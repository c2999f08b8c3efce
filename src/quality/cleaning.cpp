/*
 * Applies the cleaning rules in three passes that only mark rows, then builds the result in a last
 * pass. rule_of holds, for each row, the first rule that removed it; later rules skip marked rows,
 * and the neighbourhood rule sees only the values still kept. The last pass converts every value
 * to seconds, adds all of them to total_seconds, and sends each either to intervals or, with its
 * rule tallied, to removed.
 */
#include "quality/cleaning.h"

#include <cmath>
#include <stdexcept>

#include "quality/printfstring.h"
#include "quality/robust.h"

namespace velmora {

namespace {

// An explicit unit fixes the divisor; only automatic asks seriesunitfactor to judge from the
// values.
double unitfactorof(std::span<const double> values, unit_choice unit)
{
    switch (unit) {
    case unit_choice::seconds:
        return 1.0;
    case unit_choice::milliseconds:
        return 1000.0;
    case unit_choice::automatic:
        break;
    }
    return seriesunitfactor(values);
}

// !(value >= 0) catches NaN as well as negatives; the row in the message counts from 1.
void checkvalues(std::span<const double> values)
{
    for (std::size_t k = 0; k < values.size(); k++)
        if (!(values[k] >= 0.0) || !std::isfinite(values[k]))
            throw std::invalid_argument(printfstring("Bad interval %g at row %zu!", values[k], k + 1));
}

// For each of the intervals still kept (seconds, in order), whether it
// differs from the median of its neighbours by more than threshold times it.
std::vector<bool> neighbourhoodoutliers(const std::vector<double>& seconds, std::size_t neighbours, double threshold)
{
    const std::size_t n = seconds.size();
    const std::size_t width = 2 * neighbours;  // the window without its centre
    std::vector<bool> outlier(n, false);
    std::vector<double> window;
    window.reserve(width);
    // The window holds 2*neighbours values besides i, centred when possible and shifted inwards
    // near an end to stay full, e.g. neighbours 2, n 10: i 0 uses rows 1..4, i 9 uses rows 5..8.
    for (std::size_t i = 0; i < n; i++) {
        std::size_t lo = (i > neighbours) ? i - neighbours : 0;
        std::size_t hi = lo + width;  // inclusive
        // When the series has no more than width + 1 values, the window is every other value.
        if (hi >= n) {
            hi = n - 1;
            lo = (hi > width) ? hi - width : 0;
        }
        window.clear();
        for (std::size_t j = lo; j <= hi; j++)
            if (j != i)
                window.push_back(seconds[j]);
        // Empty only when one value is kept; it then counts as no outlier.
        if (window.empty())
            continue;
        const double reference = median(window);
        // E.g. threshold 0.3 and median 0.8 s: a value outside 0.56..1.04 s is an outlier.
        outlier[i] = std::fabs(seconds[i] - reference) > threshold * reference;
    }
    return outlier;
}

}  // namespace

const char* rulename(cleaning_rule rule)
{
    switch (rule) {
    case cleaning_rule::offset:
        return "offset";
    case cleaning_rule::range:
        return "range";
    case cleaning_rule::neighbourhood:
        return "neighbourhood";
    }
    return "?";
}

std::string rulesproblem(const cleaning_rules& rules)
{
    // Each check is written as !(valid) so that a NaN setting, which fails every comparison, is
    // reported as a problem.
    if (rules.remove_offset && !(rules.offset_factor >= 1.0 && std::isfinite(rules.offset_factor)))
        return "The offset factor must be a number of at least 1.";
    if (rules.apply_range &&
        !(rules.min_seconds >= 0.0 && rules.min_seconds < rules.max_seconds && std::isfinite(rules.max_seconds)))
        return "The range needs 0 <= minimum < maximum, in seconds.";
    if (rules.apply_neighbourhood && !(rules.neighbours >= fewest_neighbours && rules.neighbours <= most_neighbours))
        return printfstring("The number of neighbours on each side must be between %d and %d.", fewest_neighbours,
                            most_neighbours);
    if (rules.apply_neighbourhood && !(rules.threshold > 0.0 && std::isfinite(rules.threshold)))
        return "The neighbourhood threshold must be a positive fraction, such as 0.3 for 30%.";
    return "";
}

cleaned_series cleanintervals(std::span<const double> values, const cleaning_rules& rules)
{
    if (const std::string problem = rulesproblem(rules); !problem.empty())
        throw std::invalid_argument(problem);
    checkvalues(values);

    cleaned_series cleaned;
    cleaned.unit_factor = unitfactorof(values, rules.unit);
    cleaned.value_count = values.size();

    // rule_of[k]: the rule that removed row k + 1, if any.
    std::vector<int> rule_of(values.size(), -1);
    auto remove = [&](std::size_t k, cleaning_rule rule) { rule_of[k] = static_cast<int>(rule); };

    if (rules.remove_offset && hasleadingoffset(values, rules.offset_factor))
        remove(0, cleaning_rule::offset);

    if (rules.apply_range)
        for (std::size_t k = 0; k < values.size(); k++) {
            const double seconds = values[k] / cleaned.unit_factor;
            // rule_of[k] < 0 keeps a row already removed as offset from being counted again by
            // range.
            if (rule_of[k] < 0 && !(seconds >= rules.min_seconds && seconds <= rules.max_seconds))
                remove(k, cleaning_rule::range);
        }

    if (rules.apply_neighbourhood) {
        // kept_rows maps each position in kept_seconds back to its row, so the outlier flags land
        // on the right rows.
        std::vector<std::size_t> kept_rows;
        std::vector<double> kept_seconds;
        for (std::size_t k = 0; k < values.size(); k++)
            if (rule_of[k] < 0) {
                kept_rows.push_back(k);
                kept_seconds.push_back(values[k] / cleaned.unit_factor);
            }
        const std::vector<bool> outlier =
            neighbourhoodoutliers(kept_seconds, static_cast<std::size_t>(rules.neighbours), rules.threshold);
        for (std::size_t i = 0; i < kept_rows.size(); i++)
            if (outlier[i])
                remove(kept_rows[i], cleaning_rule::neighbourhood);
    }

    for (std::size_t k = 0; k < values.size(); k++) {
        const double seconds = values[k] / cleaned.unit_factor;
        // total_seconds sums every value read, removed ones included, so percentages are of the
        // whole recording.
        cleaned.total_seconds += seconds;
        if (rule_of[k] < 0) {
            cleaned.intervals.push_back(seconds);
            continue;
        }
        const auto rule = static_cast<cleaning_rule>(rule_of[k]);
        cleaned.removed.push_back({k + 1, values[k], rule});
        rule_tally& tally = cleaned.removed_by[static_cast<std::size_t>(rule)];
        tally.count++;
        tally.seconds += seconds;
    }
    return cleaned;
}

}  // namespace velmora
