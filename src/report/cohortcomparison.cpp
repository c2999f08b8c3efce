/*
 * Builds the group comparison part of the cohort report page. comparecohort reads the report's
 * scan table as a lambda table and runs comparegroups on it with the report's --group list. It
 * keeps the rows, the notices and their TSV text, and stores a compare_error's message instead of
 * letting it escape. comparisonsection renders that result as an HTML section: an SVG figure of
 * each group's AUC across scales with its interval band, a table of every row, and the notices.
 * With fewer than two groups, both return empty results.
 */
#include "report/cohortcomparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "compare/compare_error.h"
#include "compare/output.h"
#include "compare/scantables.h"
#include "fastio/shortest.h"
#include "report/svg.h"

namespace velmora {

namespace {

std::string cell(const std::optional<double>& value, int decimals)
{
    // A missing, NaN or infinite value is shown as "-".
    return value && std::isfinite(*value) ? fixed(*value, decimals) : std::string("-");
}

std::string pcell(const std::optional<double>& p)
{
    if (!p || !std::isfinite(*p))
        return "-";
    char text[32];
    // p-values below 0.001 use exponent form with one decimal (0.00042 gives "4.2e-04"); others
    // get three decimals (0.0123 gives "0.012").
    std::snprintf(text, sizeof text, *p < 0.001 ? "%.1e" : "%.3f", *p);
    return text;
}

// Only Mann-Whitney rows are drawn. Groups keep the order in which they first appear, and the
// result is empty when no such row exists.
std::string aucfigure(const cohort_comparison& comparison)
{
    std::vector<std::string> groups;
    double low = std::numeric_limits<double>::infinity();
    double high = 0.0;
    for (const comparison_row& row : comparison.rows) {
        if (row.test != "mann-whitney")
            continue;
        if (std::find(groups.begin(), groups.end(), row.group) == groups.end())
            groups.push_back(row.group);
        // The scale range covers every Mann-Whitney row, including rows whose AUC is missing.
        low = std::min(low, row.scale_s);
        high = std::max(high, row.scale_s);
    }
    if (groups.empty())
        return {};
    // When every row has the same scale, the range is widened by a factor of 1.5 each way, so 10 s
    // becomes 6.67 to 15 s. The figure then adds a further factor of 1.1 at each end.
    if (!(high > low)) {
        low /= 1.5;
        high *= 1.5;
    }
    svg_figure figure(900, 300, {low / 1.1, high * 1.1, true, "scale (s)"}, {0.0, 1.0, false, "AUC"},
                      "AUC of each group against the reference");
    // A dotted line marks an AUC of 0.5, where a group does not differ from the reference.
    figure.line({{low / 1.1, 0.5}, {high * 1.1, 0.5}}, "stroke:#000;stroke-width:1;stroke-dasharray:1,3");
    // There are four colours and four dash patterns; a fifth group reuses the first group's style.
    const char* colours[] = {"#c0392b", "#1e8449", "#7d3c98", "#b9770e"};
    const char* dashes[] = {"none", "6,3", "2,2", "8,3,2,3"};
    std::vector<svg_legend_entry> legend;
    for (std::size_t g = 0; g < groups.size(); g++) {
        std::vector<svg_point> auc, lower, upper;
        for (const comparison_row& row : comparison.rows) {
            if (row.test != "mann-whitney" || row.group != groups[g] || !row.auc || !std::isfinite(*row.auc))
                continue;
            auc.push_back({row.scale_s, *row.auc});
            if (row.auc_low && row.auc_high && std::isfinite(*row.auc_low) && std::isfinite(*row.auc_high)) {
                lower.push_back({row.scale_s, *row.auc_low});
                upper.push_back({row.scale_s, *row.auc_high});
            }
        }
        const std::string colour = colours[g % 4];
        const std::string stroke = "stroke:" + colour + ";stroke-width:2;stroke-dasharray:" + dashes[g % 4];
        // The band is drawn only when every plotted AUC point has both bounds, so band and line
        // share the same scales.
        if (lower.size() == auc.size())
            figure.band(lower, upper, "fill:" + colour + ";fill-opacity:0.12;stroke:" + colour +
                                          ";stroke-width:0.8;stroke-dasharray:2,2");
        figure.line(auc, stroke);
        for (const svg_point& p : auc)
            figure.marker(p.x, p.y, false, colour);
        // Every group is labelled against the first row's reference.
        legend.push_back({groups[g] + " against " + comparison.rows.front().reference, stroke, false, "filled"});
    }
    legend.push_back({"interval of the AUC (band)", "fill:#999;fill-opacity:0.3;stroke:#999;stroke-dasharray:2,2", true});
    legend.push_back({"no difference (0.5)", "stroke:#000;stroke-width:1;stroke-dasharray:1,3"});
    figure.legend(legend);
    return figure.text();
}

}  // namespace

cohort_comparison comparecohort(const std::string& scan_table, const report_options& options)
{
    cohort_comparison comparison;
    // comparisonsection tests the same condition, so an empty comparison is never rendered.
    if (options.groups.size() < 2)
        return comparison;
    compare_settings settings;
    settings.groups = options.groups;
    try {
        measured_table table;
        // "report.tsv" is the name given along with the scan table's text. The table is read as
        // lambda values.
        readmeasuredtable("report.tsv", scan_table, measure_kind::lambda, &table);
        comparison_result result = comparegroups(table, settings);
        comparison.rows = std::move(result.rows);
        comparison.notices = std::move(result.notices);
        comparison.table = tsvtable(comparison.rows);
    } catch (const compare_error& problem) {
        comparison.problem = problem.what();
    }
    return comparison;
}

std::string comparisonsection(const cohort_comparison& comparison, const report_options& options)
{
    if (options.groups.size() < 2)
        return {};
    std::string html = "<section id=\"comparison\">\n<h2>Groups compared</h2>\n";
    // A stored problem replaces the whole section body with one flagged paragraph.
    if (!comparison.problem.empty())
        return html + "<p class=\"flag\">No comparison: " + escapexml(comparison.problem) + "</p>\n</section>\n";
    html += "<figure>\n" + aucfigure(comparison) +
            "<figcaption>The area under the ROC curve (AUC) of each group's lambda against the reference group's at "
            "each scale, as velmora-compare computes it: the probability that a recording of the group has a larger "
            "lambda than one of the reference; the band is its " +
            fixed(100.0 * compare_settings{}.level, 0) + "% interval.</figcaption>\n</figure>\n";
    html += "<div class=\"wide\"><table class=\"comparison\">\n<tr><th>test</th><th>group</th><th>reference</th>"
            "<th>scale (s)</th><th>n</th><th>n ref</th><th>median</th><th>median ref</th><th>p</th><th>p adjusted"
            "</th><th>AUC [interval]</th><th>note</th></tr>\n";
    for (const comparison_row& row : comparison.rows) {
        // n and n ref are blank when absent. The AUC cell is blank without an AUC; a missing bound
        // inside it shows as "-".
        html += "<tr><td>" + escapexml(row.test) + "</td><td>" + escapexml(row.group) + "</td><td>" +
                escapexml(row.reference) + "</td><td class=\"n\">" + escapexml(shortest(row.scale_s)) +
                "</td><td class=\"n\">" + (row.n ? std::to_string(*row.n) : "") + "</td><td class=\"n\">" +
                (row.n_ref ? std::to_string(*row.n_ref) : "") + "</td><td class=\"n\">" + cell(row.median, 3) +
                "</td><td class=\"n\">" + cell(row.median_ref, 3) + "</td><td class=\"n\">" + pcell(row.p) +
                "</td><td class=\"n\">" + pcell(row.p_adjusted) + "</td><td class=\"n\">" +
                (row.auc ? cell(row.auc, 2) + " [" + cell(row.auc_low, 2) + ", " + cell(row.auc_high, 2) + "]"
                         : std::string()) +
                "</td><td>" + escapexml(row.note) + "</td></tr>\n";
    }
    html += "</table></div>\n<p class=\"note\">p adjusted over the scales by Holm's method; every number is in "
            "<a href=\"report-compare.tsv\">report-compare.tsv</a>, velmora-compare's table of report.tsv with the "
            "same groups.</p>\n";
    // Notices follow the table, each as its own note paragraph.
    for (const std::string& notice : comparison.notices)
        html += "<p class=\"note\">" + escapexml(notice) + "</p>\n";
    return html + "</section>\n";
}

}  // namespace velmora
