/*
 * Turns measured tables into the rows of the comparison table. comparegroups puts each file in at
 * most one group by regex and gathers every group's samples once per scale. It emits one
 * Mann-Whitney row for each group against the first group per scale and adjusts those p-values
 * together; with three or more groups it then appends one Kruskal-Wallis row per scale, adjusted
 * as a separate family. comparepairs matches recordings present in both tables and runs the
 * signed-rank test per group and scale. finish stamps the measure name on every row and sets
 * incomplete, while notices collect what was left out for standard error.
 */
#include "compare/comparison.h"

#include <cmath>
#include <limits>
#include <set>
#include <span>

#include "compare/compare_error.h"
#include "stats/auc.h"
#include "stats/kruskalwallis.h"
#include "stats/mannwhitney.h"
#include "stats/quantiles.h"
#include "stats/ranks.h"
#include "stats/signedrank.h"

namespace velmora {

namespace {

// NaN marks a cell that could not be computed, as opposed to an empty optional, which marks a cell
// that does not apply.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// This is the name of the single group when no --group is given, and the group and reference of
// every Kruskal-Wallis row.
const std::string all_recordings = "all";

// The recordings of one group at one scale.
struct sample {
    std::vector<double> values;  // one per recording, in the order of the files
    // This is the sum of the flagged counts of the rows that contributed values, later reported as
    // n_flagged.
    long long flagged = 0;
};

struct summary {
    double median, q1, q3;
};

summary summarise(const std::vector<double>& values)
{
    const std::vector<double> ordered = sorted(values);
    return {medianofsorted(ordered), quantileofsorted(ordered, 0.25), quantileofsorted(ordered, 0.75)};
}

// Which group each file belongs to, -1 for none; the files in no group are
// named in a notice.
std::vector<int> assigngroups(const std::vector<std::string>& files, const std::vector<group_pattern>& groups,
                              std::vector<std::string>* notices)
{
    std::vector<int> membership;
    std::vector<std::string> unmatched;
    for (const std::string& file : files) {
        int found = -1;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (!std::regex_search(file, groups[g].regex))
                continue;
            // Groups are tried in order, so a file matching a second group throws at once and
            // names the first group it matched together with the second.
            if (found >= 0)
                throw compare_error("the recording " + file + " matches both group " + groups[found].name + " (" +
                                    groups[found].pattern + ") and group " + groups[g].name + " (" +
                                    groups[g].pattern + "): make the patterns exclusive, for example with ^ and $");
            found = static_cast<int>(g);
        }
        // With no groups, every file falls into group 0, which groupnames calls "all"; with
        // groups, an unmatched file gets -1 and is skipped everywhere.
        membership.push_back(groups.empty() ? 0 : found);
        if (!groups.empty() && found < 0)
            unmatched.push_back(file);
    }
    if (!unmatched.empty()) {
        std::string text = std::to_string(unmatched.size()) + " recording" + (unmatched.size() == 1 ? "" : "s") +
                           " in no group, left out:";
        // The notice names at most five files; for example, 7 unmatched files give "7 recordings
        // in no group, left out:" followed by five names and " ...".
        for (std::size_t i = 0; i < unmatched.size() && i < 5; ++i)
            text += " " + unmatched[i];
        if (unmatched.size() > 5)
            text += " ...";
        notices->push_back(text);
    }
    return membership;
}

std::vector<std::string> groupnames(const compare_settings& settings)
{
    std::vector<std::string> names;
    for (const group_pattern& group : settings.groups)
        names.push_back(group.name);
    if (names.empty())
        names.push_back(all_recordings);
    return names;
}

std::set<double> scalesof(const measured_table& table)
{
    // A std::set yields each scale once and in ascending order, which fixes the order of rows
    // within each test.
    std::set<double> scales;
    for (const auto& [file, byscale] : table.recordings)
        for (const auto& [scale, rows] : byscale)
            scales.insert(scale);
    return scales;
}

// Each group's recordings at one scale.
std::vector<sample> samplesat(const measured_table& table, const std::vector<int>& membership, std::size_t groups,
                              double scale)
{
    std::vector<sample> samples(groups);
    for (std::size_t f = 0; f < table.files.size(); ++f) {
        // Files in no group are skipped. So are files without a row at this scale, so group sizes
        // can differ from one scale to the next.
        if (membership[f] < 0)
            continue;
        const auto& byscale = table.recordings.at(table.files[f]);
        const auto at = byscale.find(scale);
        if (at == byscale.end())
            continue;
        // Values are appended in the order of table.files, and membership is indexed in the same
        // order.
        samples[membership[f]].values.push_back(at->second.value());
        samples[membership[f]].flagged += at->second.flagged;
    }
    return samples;
}

void leftoutnotices(const measured_table& table, std::vector<std::string>* notices, const std::string& which)
{
    if (table.error_rows > 0)
        notices->push_back(std::to_string(table.error_rows) + " row" + (table.error_rows == 1 ? "" : "s") +
                           " with status error left out" + which);
    if (table.unmeasured_rows > 0)
        notices->push_back(std::to_string(table.unmeasured_rows) + " row" + (table.unmeasured_rows == 1 ? "" : "s") +
                           " without a surrogate baseline (or with surrogates of no spread, for z) left out" + which);
}

std::string fewnote(const std::string& group)
{
    return "fewer than 2 recordings in " + group + " at this scale";
}

void addnote(comparison_row* row, const std::string& note)
{
    if (note.empty())
        return;
    // Notes accumulate as a list joined by "; ", and an empty note is ignored so no stray
    // separator appears.
    row->note += row->note.empty() ? note : "; " + note;
}

comparison_row mannwhitneyrow(const std::string& group, const sample& x, const std::string& reference,
                              const sample& y, double level)
{
    comparison_row row;
    row.test = "mann-whitney";
    row.group = group;
    row.reference = reference;
    row.n = static_cast<long long>(x.values.size());
    row.n_ref = static_cast<long long>(y.values.size());
    const summary sx = summarise(x.values);
    const summary sy = summarise(y.values);
    row.median = sx.median, row.q1 = sx.q1, row.q3 = sx.q3;
    row.median_ref = sy.median, row.q1_ref = sy.q1, row.q3_ref = sy.q3;
    row.n_flagged = x.flagged + y.flagged;
    // If either side has fewer than 2 recordings, every test cell becomes NaN while the medians
    // and quartiles are still filled. The note names the group when the group falls short, and
    // otherwise names the reference.
    if (x.values.size() < 2 || y.values.size() < 2) {
        row.statistic = row.p = row.auc = row.auc_low = row.auc_high = nan;
        row.delta = row.delta_low = row.delta_high = row.shift = row.shift_low = row.shift_high = nan;
        row.note = fewnote(x.values.size() < 2 ? group : reference);
        return row;
    }
    const rank_test test = mannwhitney(x.values, y.values, level);
    row.statistic = test.statistic;
    row.p = test.p;
    // p_method stays empty when p is NaN, so no method is claimed for a p that was not computed.
    row.p_method = std::isnan(test.p) ? "" : (test.exact ? "exact" : "normal");
    row.shift = test.estimate, row.shift_low = test.low, row.shift_high = test.high;
    addnote(&row, test.note);
    const auc_interval auc = delongauc(x.values, y.values, level);
    row.auc = auc.auc, row.auc_low = auc.low, row.auc_high = auc.high;
    // Delta is a linear map of the AUC, so its interval maps the same way; for example, an AUC of
    // 0.75 [0.6, 0.9] gives a delta of 0.5 [0.2, 0.8].
    row.delta = 2 * auc.auc - 1, row.delta_low = 2 * auc.low - 1, row.delta_high = 2 * auc.high - 1;
    return row;
}

comparison_row kruskalrow(const std::vector<std::string>& names, const std::vector<sample>& samples)
{
    comparison_row row;
    row.test = "kruskal-wallis";
    row.group = row.reference = all_recordings;
    long long n = 0;
    std::vector<std::span<const double>> groups;
    for (const sample& s : samples) {
        n += static_cast<long long>(s.values.size());
        row.n_flagged += s.flagged;
        // Each span views a sample's own vector without copying it, so samples must stay alive
        // until kruskalwallis has run.
        groups.emplace_back(s.values);
    }
    row.n = n;
    // df is the number of groups minus one; for example, three groups give df 2.
    row.df = static_cast<int>(samples.size()) - 1;
    // A single group with fewer than 2 recordings makes the whole row NaN, and the note names the
    // first such group in group order.
    for (std::size_t g = 0; g < samples.size(); ++g)
        if (samples[g].values.size() < 2) {
            row.statistic = row.p = nan;
            row.note = fewnote(names[g]);
            return row;
        }
    const kruskal_wallis test = kruskalwallis(groups);
    row.statistic = test.h;
    row.p = test.p;
    row.p_method = "chi-squared";
    // When kruskalwallis returns a NaN p, the row keeps it and the note gives the reason.
    if (std::isnan(test.p))
        row.note = "every value is the same";
    return row;
}

// Adjusts the p of the rows of one test together.
void adjustrows(std::vector<comparison_row>& rows, std::size_t first, adjustment method)
{
    // The rows from first to the end form one family. Each must have p set, which every row
    // builder here does in both of its branches, NaN included.
    std::vector<double> p;
    for (std::size_t i = first; i < rows.size(); ++i)
        p.push_back(*rows[i].p);
    const std::vector<double> adjusted = adjustpvalues(p, method);
    for (std::size_t i = first; i < rows.size(); ++i)
        rows[i].p_adjusted = adjusted[i - first];
}

void finish(comparison_result* result, const compare_settings& settings)
{
    for (comparison_row& row : result->rows) {
        row.measure = measurename(settings.measure);
        // A row counts as incomplete only when it has both a note and a NaN p; a note from a test
        // that still produced a p does not count.
        if (!row.note.empty() && row.p && std::isnan(*row.p))
            result->incomplete = true;
    }
}

}  // namespace

const std::vector<std::string>& comparisoncolumns()
{
    // The static vector is built on the first call, so the returned reference stays valid for the
    // rest of the program; it holds 29 names.
    static const std::vector<std::string> names = {
        "test",     "group",    "reference",  "scale_s",   "measure",    "n",          "n_ref",
        "median",   "q1",       "q3",         "median_ref", "q1_ref",    "q3_ref",     "n_flagged",
        "statistic", "df",      "p",          "p_method",  "p_adjusted", "auc",        "auc_low",
        "auc_high", "delta",    "delta_low",  "delta_high", "shift",     "shift_low",  "shift_high",
        "note"};
    return names;
}

comparison_result comparegroups(const measured_table& table, const compare_settings& settings)
{
    comparison_result result;
    // Notices about the table's left-out rows come first, ahead of the notice about files in no
    // group.
    leftoutnotices(table, &result.notices, "");
    const std::vector<int> membership = assigngroups(table.files, settings.groups, &result.notices);
    const std::vector<std::string> names = groupnames(settings);
    const std::set<double> scales = scalesof(table);

    // at[k] holds the samples at the k-th scale in ascending order. It is computed once, and both
    // loops below walk the scales in the same order to index it.
    std::vector<std::vector<sample>> at;
    for (double scale : scales)
        at.push_back(samplesat(table, membership, names.size(), scale));

    std::size_t k = 0;
    for (double scale : scales) {
        // g starts at 1 because group 0 is the reference. For example, the groups healthy, chf and
        // af at 4 scales give 8 Mann-Whitney rows, followed by 4 Kruskal-Wallis rows.
        for (std::size_t g = 1; g < names.size(); ++g) {
            result.rows.push_back(mannwhitneyrow(names[g], at[k][g], names[0], at[k][0], settings.level));
            result.rows.back().scale_s = scale;
        }
        ++k;
    }
    // Every Mann-Whitney row, across all scales and groups, is adjusted as one family.
    adjustrows(result.rows, 0, settings.adjust);

    if (names.size() >= 3) {
        // first records where the Kruskal-Wallis rows begin, so that they are adjusted apart from
        // the Mann-Whitney rows.
        const std::size_t first = result.rows.size();
        k = 0;
        for (double scale : scales) {
            result.rows.push_back(kruskalrow(names, at[k++]));
            result.rows.back().scale_s = scale;
        }
        adjustrows(result.rows, first, settings.adjust);
    }
    finish(&result, settings);
    return result;
}

comparison_result comparepairs(const measured_table& first, const measured_table& second,
                               const compare_settings& settings)
{
    comparison_result result;
    leftoutnotices(first, &result.notices, " from the first table");
    leftoutnotices(second, &result.notices, " from the second table");
    // Membership comes from the first table's files only; a file found only in the second table
    // appears in the unpaired notice and is never tested.
    const std::vector<int> membership = assigngroups(first.files, settings.groups, &result.notices);
    const std::vector<std::string> names = groupnames(settings);

    std::vector<std::string> unpaired;
    for (const std::string& file : first.files)
        if (!second.recordings.contains(file))
            unpaired.push_back(file);
    for (const std::string& file : second.files)
        if (!first.recordings.contains(file))
            unpaired.push_back(file);
    // The notice gives the count but names only the first unpaired file, searching the first table
    // before the second.
    if (!unpaired.empty())
        result.notices.push_back(std::to_string(unpaired.size()) + " recording" + (unpaired.size() == 1 ? "" : "s") +
                                 " in only one of the two tables, left out (the first: " + unpaired.front() + ")");

    // Scales are taken from the first table, so a scale found only in the second table produces no
    // rows.
    for (double scale : scalesof(first)) {
        for (std::size_t g = 0; g < names.size(); ++g) {
            sample x, y;
            for (std::size_t f = 0; f < first.files.size(); ++f) {
                if (membership[f] != static_cast<int>(g))
                    continue;
                const auto& a = first.recordings.at(first.files[f]);
                const auto other = second.recordings.find(first.files[f]);
                if (other == second.recordings.end())
                    continue;
                const auto ia = a.find(scale);
                const auto ib = other->second.find(scale);
                if (ia == a.end() || ib == other->second.end())
                    continue;
                x.values.push_back(ia->second.value());
                y.values.push_back(ib->second.value());
                // The flags of both tables' rows are added into x.flagged, which becomes the row's
                // n_flagged.
                x.flagged += ia->second.flagged + ib->second.flagged;
            }
            comparison_row row;
            row.test = "signed-rank";
            row.group = names[g];
            row.scale_s = scale;
            // n and n_ref both count pairs, while reference stays empty because paired rows have
            // no reference group.
            row.n = row.n_ref = static_cast<long long>(x.values.size());
            const summary sx = summarise(x.values);
            const summary sy = summarise(y.values);
            row.median = sx.median, row.q1 = sx.q1, row.q3 = sx.q3;
            row.median_ref = sy.median, row.q1_ref = sy.q1, row.q3_ref = sy.q3;
            row.n_flagged = x.flagged;
            if (x.values.size() < 2) {
                row.statistic = row.p = row.delta = row.shift = row.shift_low = row.shift_high = nan;
                row.note = "fewer than 2 recordings of " + names[g] + " in both tables at this scale";
            } else {
                const rank_test test = signedrank(x.values, y.values, settings.level);
                row.statistic = test.statistic;
                row.p = test.p;
                row.p_method = std::isnan(test.p) ? "" : (test.exact ? "exact" : "normal");
                // nonzero counts pairs whose values differ, and it is the count passed to
                // rankbiserial. For example, 5 pairs with 2 equal give rankbiserial(V, 3); when
                // every pair is equal, delta is NaN.
                std::size_t nonzero = 0;
                for (std::size_t i = 0; i < x.values.size(); ++i)
                    nonzero += x.values[i] != y.values[i];
                row.delta = nonzero > 0 ? rankbiserial(test.statistic, nonzero) : nan;
                row.shift = test.estimate, row.shift_low = test.low, row.shift_high = test.high;
                addnote(&row, test.note);
            }
            result.rows.push_back(std::move(row));
        }
    }
    adjustrows(result.rows, 0, settings.adjust);
    finish(&result, settings);
    return result;
}

}  // namespace velmora
