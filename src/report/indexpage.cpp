/*
 * Writes the cohort page: the run's provenance, a table with a row per recording linking to its
 * own page, the cohort figure, and then the caller's comparison markup appended unchanged before
 * the page closes. Each cohort_entry supplies its row's numbers, and its rows feed both the lambda
 * columns and the figure.
 */
#include "report/pages.h"

#include <cmath>

#include "analysis/flags.h"
#include "fastio/shortest.h"
#include "report/figures.h"
#include "report/html.h"
#include "report/svg.h"

namespace velmora {

namespace {

// Rounds to whole seconds first, then splits into hours and minutes and drops the leftover
// seconds: 5430.4 s gives 5430, which is 1 hour and 30 minutes, written 1:30. Hours are neither
// padded nor wrapped at 24.
std::string hoursminutes(double seconds)
{
    const long long total = std::llround(seconds);
    const long long minutes = (total % 3600) / 60;
    return std::to_string(total / 3600) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// Lambda at a scale to three decimals, marked when flagged; "error" on an
// error row.
std::string lambdaat(const cohort_entry& entry, double scale)
{
    // The scale is matched by exact equality, so a row is found only when the report scale is the
    // very value the row carries; when no row matches, a dash is shown.
    for (const scan_row& row : entry.rows)
        if (row.scale_s == scale) {
            if (!row.ok)
                return "error";
            const std::string text = fixed(row.lambda, 3);
            return row.flags.empty() ? text : text + " *";
        }
    return "-";
}

}  // namespace

std::string indexpage(const std::vector<cohort_entry>& entries, const report_run& run,
                      const std::string& comparison_html)
{
    // run.options is dereferenced without a check, so it must point to the run's options.
    const report_options& options = *run.options;
    std::string html = pagestart("velmora-report: " + std::to_string(entries.size()) + " recordings");
    html += "<h1>" + std::to_string(entries.size()) + (entries.size() == 1 ? " recording" : " recordings") + "</h1>\n";
    html += "<section id=\"provenance\">\n<dl class=\"kv\">\n<dt>Velmora</dt><dd>" + escapexml(run.version) +
            "</dd>\n<dt>Command line</dt><dd><code>" + escapexml(run.command_line) +
            "</code></dd>\n<dt>Date of the run</dt><dd>" + escapexml(run.date) + "</dd>\n<dt>Settings</dt><dd><code>" +
            escapexml(run.settings) + "</code></dd>\n";
    for (const group_pattern& group : options.groups)
        html += "<dt>Group " + escapexml(group.name) + "</dt><dd>paths matching <code>" + escapexml(group.pattern) +
                "</code></dd>\n";
    html += "</dl>\n<p>Every number shown is in <a href=\"report.tsv\">report.tsv</a>, velmora-scan's table for the "
            "same options.</p>\n</section>\n";

    html += "<section id=\"recordings\">\n<h2>Recordings</h2>\n<table class=\"cohort\">\n<tr><th>recording</th>"
            "<th>group</th><th>length (h:mm)</th><th>dropped or removed</th><th>flags</th>";
    for (const double scale : options.report_scales)
        html += "<th>lambda at " + escapexml(shortest(scale)) + " s</th>";
    html += "</tr>\n";
    for (const cohort_entry& entry : entries) {
        std::string flags;
        for (const std::string& word : entry.flags)
            flags += (flags.empty() ? "" : ", ") + word;
        // The page path is percent-encoded for the link and then escaped for the attribute, while
        // the path shown as text is only escaped.
        html += "<tr><td><a href=\"" + escapexml(linktarget(entry.page)) + "\">" + escapexml(entry.path) + "</a></td>";
        html += "<td>" + escapexml(entry.group) + "</td>";
        html += "<td class=\"n\">" + hoursminutes(entry.span_s) + "</td>";
        // This is the share of the span that was dropped or removed: 90 s out of 3600 s gives
        // 2.50%. A span of zero or less shows a dash instead of dividing.
        html += "<td class=\"n\">" + (entry.span_s > 0.0 ? fixed(100.0 * entry.taken_out_s / entry.span_s, 2) + "%" : "-") +
                "</td>";
        html += "<td class=\"flag\">" + escapexml(flags) + "</td>";
        for (const double scale : options.report_scales)
            html += "<td class=\"n\">" + escapexml(lambdaat(entry, scale)) + "</td>";
        html += "</tr>\n";
    }
    html += "</table>\n<p class=\"note\">* flagged at that scale: see the recording's page for why.</p>\n</section>\n";

    // Each line points into its entry's rows, so the entries must outlive the cohortfigure call;
    // here they do.
    std::vector<cohort_line> lines;
    for (const cohort_entry& entry : entries)
        lines.push_back({entry.group, &entry.rows});
    html += "<section id=\"groups\">\n<h2>Lambda against scale by group</h2>\n<figure>\n" + cohortfigure(lines) +
            "<figcaption>Each recording's lambda against scale as a thin line, coloured and dashed by its group; "
            "hollow points are flagged values, not to be taken as measured.</figcaption>\n</figure>\n</section>\n";
    html += comparison_html;
    html += pageend();
    return html;
}

}  // namespace velmora
