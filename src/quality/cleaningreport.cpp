/*
 * Builds the text lines describing what cleanintervals did, from its result and the rules used.
 * The unit comes first, with the reason only when it was chosen automatically, then one line per
 * rule in the order offset, range, neighbourhood, and last the kept count and time. Percentages
 * are of cleaned.total_seconds, the sum of every value read.
 */
#include "quality/cleaningreport.h"

#include "quality/printfstring.h"

namespace velmora {

namespace {

bool ruleapplied(const cleaning_rules& rules, cleaning_rule rule)
{
    switch (rule) {
    case cleaning_rule::offset:
        return rules.remove_offset;
    case cleaning_rule::range:
        return rules.apply_range;
    case cleaning_rule::neighbourhood:
        return rules.apply_neighbourhood;
    }
    return false;
}

double percentof(double part, double whole)
{
    // A recording of zero total time gives 0% instead of a division by zero.
    return (whole > 0.0) ? 100.0 * part / whole : 0.0;
}

// A duration as the report prints it: tenths of a second up to the length
// of any recording (116 days), three significant digits beyond, so that an
// absurd value never prints as hundreds of digits.
std::string seconds(double s)
{
    // E.g. 123.45 prints as "123.5 s", 2e8 as "2e+08 s".
    return (s > -1e7 && s < 1e7) ? printfstring("%.1f s", s) : printfstring("%.3g s", s);
}

}  // namespace

std::vector<std::string> cleaningreport(const cleaned_series& cleaned, const cleaning_rules& rules)
{
    std::vector<std::string> lines;
    const bool decided = (rules.unit == unit_choice::automatic);
    // unit_factor above 1 means the values were milliseconds and were divided by 1000.
    lines.push_back(cleaned.unit_factor > 1.0
                        ? printfstring("unit: milliseconds%s, divided by 1000", decided ? " (median above 100)" : "")
                        : printfstring("unit: seconds%s", decided ? " (median not above 100)" : ""));
    for (const cleaning_rule rule : {cleaning_rule::offset, cleaning_rule::range, cleaning_rule::neighbourhood}) {
        if (!ruleapplied(rules, rule)) {
            lines.push_back(printfstring("%s: off", rulename(rule)));
            continue;
        }
        const rule_tally& tally = cleaned.removed_by[static_cast<std::size_t>(rule)];
        lines.push_back(printfstring("%s: removed %zu interval%s, %s (%.3g%% of the time)", rulename(rule),
                                     tally.count, (tally.count == 1) ? "" : "s", seconds(tally.seconds).c_str(),
                                     percentof(tally.seconds, cleaned.total_seconds)));
    }
    double kept_seconds = 0.0;
    // Summed here from intervals, since cleaned_series stores no kept total.
    for (const double seconds : cleaned.intervals)
        kept_seconds += seconds;
    lines.push_back(printfstring("kept: %zu of %zu intervals, %s (%.3g%% of the time)", cleaned.intervals.size(),
                                 cleaned.value_count, seconds(kept_seconds).c_str(),
                                 percentof(kept_seconds, cleaned.total_seconds)));
    return lines;
}

}  // namespace velmora
