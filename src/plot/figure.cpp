/*
 * Chooses which figure velmora-plot draws from the kind of input, checks that each option given
 * suits that figure, and passes the prepared data to that figure's script writer. figure_script
 * tries the cases in a fixed order: compare tables, then density files, then scan tables with
 * windows (lambda against clock time), and otherwise lambda against scale. Each case rejects
 * options that belong to another figure with a plot_error. Skipped or unusable rows are reported
 * as notes on standard error and do not stop the figure.
 */
#include "plot/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "plot/comparefigure.h"
#include "plot/densityfigure.h"
#include "plot/densitylambda.h"
#include "plot/lambdaseries.h"
#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/scalefigure.h"
#include "plot/timefigure.h"
#include "plot/timeseries.h"

namespace velmora::plot {

namespace {

// Used when --shift is not given: curve k is drawn 2k decades lower, so the third curve (k = 2) is
// multiplied by 10^-4.
constexpr double default_shift_decades = 2;

// Notes go to standard error, kept apart from the script text the functions return.
void note(const std::string& text)
{
    std::fprintf(stderr, "velmora-plot: note: %s\n", text.c_str());
}

// plural(1, "row", "rows") gives "1 row"; any other count, 0 included, takes the second form.
std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

group_rule rule_of(const plot_options& options)
{
    // An expression given with --group takes precedence over named groups when both are set.
    return options.group ? group_rule::expression(*options.group) : group_rule::named(options.named_groups);
}

std::string effects(const plot_options& options, const plot_inputs& inputs, const figure_target& target)
{
    // With compare tables, the grouping, --table, --shift and --shade options are errors.
    if (options.grouped())
        throw plot_error("--group applies to velmora-scan tables; a velmora-compare table has its groups already");
    if (!options.table.empty() || options.shift_decades || options.shade)
        throw plot_error("--table, --shift and --shade do not apply to a velmora-compare table");
    if (inputs.comparisons.empty())
        throw plot_error("the velmora-compare table holds no Mann-Whitney rows (groups against a reference) to draw");
    if (inputs.other_comparisons > 0)
        note("left out " + plural(inputs.other_comparisons, "row", "rows") +
             " of other tests (Kruskal-Wallis, signed-rank); the figure shows each group against the reference");
    // Only the value "delta" selects Cliff's delta; an unset --effect, or any other value, draws
    // the AUC.
    return comparison_script(inputs.comparisons, options.effect.value_or("auc") == "delta", target);
}

std::string densities(const plot_options& options, const plot_inputs& inputs, const figure_target& target)
{
    if (options.grouped())
        throw plot_error("--group applies to velmora-scan tables, and the inputs are density files");
    if (options.shade)
        throw plot_error("--shade applies to lambda against clock time, and the inputs are density files");
    // A single curve without a positive density stops the whole figure.
    for (const density_curve& curve : inputs.densities)
        if (!has_positive_density(curve))
            throw plot_error(curve.path + " holds no density above zero, which a logarithmic axis could show");
    // Without --table, every entry stays empty and the legends show no lambda; the vector has one
    // entry per density curve either way.
    std::vector<std::optional<double>> lambdas(inputs.densities.size());
    if (!options.table.empty()) {
        density_lambdas found = lambdas_from_table(inputs.densities, options.table, read_scan_table_file(options.table));
        for (const std::string& text : found.notes)
            note(text);
        // The notes are printed before the lambdas are moved, and a curve with a note keeps an
        // empty lambda.
        lambdas = std::move(found.lambdas);
    }
    return density_script(inputs.densities, lambdas, options.shift_decades.value_or(default_shift_decades), target);
}

std::string lambda_against_scale(const plot_options& options, const plot_inputs& inputs, const figure_target& target)
{
    if (!options.table.empty())
        throw plot_error("--table labels density curves; to plot a velmora-scan table give it as an input");
    if (options.shift_decades)
        throw plot_error("--shift applies to density curves, and the inputs are velmora-scan tables");

    const table_series series = series_of(inputs.table_rows);
    // Error rows and unmeasured rows only produce notes; the figure stops only when no row at all
    // has status ok.
    if (series.error_rows > 0)
        note("skipped " + plural(series.error_rows, "table row", "table rows") + " with status error");
    if (series.unmeasured > 0)
        note(plural(series.unmeasured, "table row has", "table rows have") +
             " lambda squared at or below zero: drawn as hollow circles at 0 and left out of lines and group means");
    if (series.recordings.empty())
        throw plot_error("no row of the table has status ok: there is nothing to plot");

    if (!options.grouped()) {
        const int count = static_cast<int>(series.recordings.size());
        // The legend-size note is checked first, so only a count of recordings at or below
        // most_legend_entries can get the colour note.
        if (count > most_legend_entries)
            note("no legend for " + std::to_string(count) + " recordings; --group draws one mean line per group");
        else if (count > distinct_colours())
            note(std::to_string(count) + " recordings share " + std::to_string(distinct_colours()) +
                 " colours; --group NAME=REGEX gives each group one colour and its recordings thin lines");
        return recordings_script(series.recordings, options.labels, target);
    }
    const group_rule rule = rule_of(options);
    // grouping reports the recordings that match no group, and these are left out of the figure.
    const grouping groups = group_recordings(series.recordings, rule);
    if (groups.groups.empty())
        throw plot_error(rule.text() + " matches none of the files in the table");
    if (groups.unmatched > 0)
        note(plural(groups.unmatched, "recording matches", "recordings match") + " no group of " + rule.text() +
             " and " + (groups.unmatched == 1 ? "is" : "are") + " left out");
    if (static_cast<int>(groups.groups.size()) > distinct_colours())
        note(std::to_string(groups.groups.size()) + " groups share " + std::to_string(distinct_colours()) +
             " colours: some differ only by dash pattern and symbol; fewer groups keep every colour apart");
    // Individual recordings are drawn when --individual asks for them, and also whenever the
    // recordings outnumber most_recordings_without_individuals.
    const bool individual =
        options.individual || static_cast<int>(series.recordings.size()) > most_recordings_without_individuals;
    return groups_script(groups.groups, individual, options.labels, target);
}

bool same_scale(double a, double b)
{
    // A relative tolerance of 1e-9 of the larger magnitude: 25 and 25.0000000001 count as the same
    // scale, while 0 matches only 0.
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

// --scales: only the lines at the scales asked for; each must be in the table.
void keep_scales(time_series& series, const plot_options& options)
{
    // kept serves only to detect a requested scale with no line; the final order comes from the
    // second pass below.
    std::vector<time_line> kept;
    for (const double scale_s : options.scales) {
        const std::size_t before = kept.size();
        for (const time_line& line : series.lines)
            if (same_scale(line.scale_s, scale_s))
                kept.push_back(line);
        if (kept.size() == before) {
            // The error lists each scale text once, in the order the lines first show it.
            std::vector<std::string> present;
            for (const time_line& line : series.lines)
                if (std::find(present.begin(), present.end(), line.scale_text) == present.end())
                    present.push_back(line.scale_text);
            std::string listed;
            for (const std::string& scale : present)
                listed += (listed.empty() ? "" : ", ") + scale;
            throw plot_error("--scales " + options.scales_text + ": the table has no ok row at scale " +
                             shortest(scale_s) + " s; its scales are " + listed);
        }
    }
    // In the table's order of recordings and scales.
    std::vector<time_line> ordered;
    // Looping over the table's lines on the outside keeps the table's order. The break adds a line
    // only once, even when it matches two requested scales.
    for (const time_line& line : series.lines)
        for (const double scale_s : options.scales)
            if (same_scale(line.scale_s, scale_s)) {
                ordered.push_back(line);
                break;
            }
    series.lines = std::move(ordered);
}

std::string lambda_against_time(const plot_options& options, const plot_inputs& inputs, const figure_target& target)
{
    if (!options.table.empty())
        throw plot_error("--table labels density curves; to plot a velmora-scan table give it as an input");
    if (options.shift_decades)
        throw plot_error("--shift applies to density curves, and the inputs are velmora-scan tables");

    // --individual is rejected outright here, with or without --group.
    if (options.individual)
        throw plot_error("--individual applies to lambda against scale; a table with windows draws each recording "
                         "without --group");
    time_series series = time_series_of(inputs.table_rows);
    if (series.error_rows > 0)
        note("skipped " + plural(series.error_rows, "table row", "table rows") + " with status error");
    if (series.unmeasured > 0)
        note("left out " + plural(series.unmeasured, "table row", "table rows") +
             " whose lambda squared was at or below zero: their lambda of 0 is no measured value");
    if (series.lines.empty())
        throw plot_error("no row of the table has status ok: there is nothing to plot");
    // Filtering happens after the empty check, so a table without ok rows reports that fault
    // rather than a missing scale.
    if (!options.scales.empty())
        keep_scales(series, options);
    std::optional<shaded_period> shade;
    if (options.shade) {
        // Shading needs the clock axis; on any other axis the request only produces a note and
        // nothing is shaded.
        if (series.axis == time_axis::clock)
            shade = shaded_period{options.shade_from_s, options.shade_length_s};
        else
            note("--shade " + *options.shade + " needs clock times, and the table has none (velmora-scan "
                 "--start-time gives them); nothing is shaded");
    }
    if (!options.grouped()) {
        if (static_cast<int>(series.lines.size()) > most_legend_entries)
            note("no legend for " + std::to_string(series.lines.size()) +
                 " lines; --group draws one mean line per group, --scales fewer scales");
        return time_script(series, false, shade, options.labels, target);
    }
    const group_rule rule = rule_of(options);
    const time_grouping groups = group_time_lines(series.lines, rule);
    if (groups.lines.empty())
        throw plot_error(rule.text() + " matches none of the files in the table");
    if (groups.unmatched > 0)
        note(plural(groups.unmatched, "recording matches", "recordings match") + " no group of " + rule.text() +
             " and " + (groups.unmatched == 1 ? "is" : "are") + " left out");
    // Only the lines are replaced by the grouped ones; the axis and the counts of series are kept
    // for time_script.
    series.lines = groups.lines;
    return time_script(series, true, shade, options.labels, target);
}

}  // namespace

std::string figure_script(const plot_options& options, const plot_inputs& inputs, const std::string& output)
{
    // A single target carries the format, size and output path into whichever script is written.
    const figure_target target{options.format, options.width, options.height, output};
    // Compare tables are checked first, so --effect is accepted only there, and --individual is
    // checked only after that branch.
    if (inputs.compare_tables)
        return effects(options, inputs, target);
    if (options.effect)
        throw plot_error("--effect applies to a velmora-compare table");
    if (options.individual && !options.grouped())
        throw plot_error("--individual draws each group's recordings under its mean: give --group as well");
    // Density files come before the scan-table checks, so --scales and --shade are not tested
    // against has_windows for them.
    if (!inputs.densities.empty())
        return densities(options, inputs, target);
    if (!options.scales.empty() && !has_windows(inputs.table_rows))
        throw plot_error("--scales applies to lambda against time, from a velmora-scan table with windows");
    if (options.shade && !has_windows(inputs.table_rows))
        throw plot_error("--shade applies to lambda against clock time, from a velmora-scan table with windows");
    // Windows in the table rows decide between lambda against time and lambda against scale.
    if (has_windows(inputs.table_rows))
        return lambda_against_time(options, inputs, target);
    return lambda_against_scale(options, inputs, target);
}

}  // namespace velmora::plot
