/*
 * Renders one recording's HTML page: a heading with its group, then provenance, quality,
 * tachogram, lambda against scale, densities, lambda through the day, sensitivity to cleaning,
 * methods and the numbers table, in that order. Each section is built by its own helper from the
 * recording_report, the quality_summary made by summarisequality and the report_run. Figures come
 * from the figure helpers. The numbers table splits velmora-scan's own header and row text at
 * tabs, so the page shows the same text as the table. run.options must be set, because methods,
 * numberstable and recordingpage read through it.
 */
#include "report/pages.h"

#include <cmath>

#include "analysis/flags.h"
#include "fastio/shortest.h"
#include "quality/cleaning.h"
#include "report/figures.h"
#include "report/html.h"
#include "report/svg.h"
#include "scan/table.h"
#include "surrogate/surrogate.h"

namespace velmora {

namespace {

// Splits at tabs and drops newline characters. n tabs always give n+1 fields, so an empty line
// gives one empty field and a trailing tab gives an empty last field.
void splitfields(const std::string& line, std::vector<std::string>* fields)
{
    fields->clear();
    std::string field;
    for (const char c : line) {
        if (c == '\t') {
            fields->push_back(field);
            field.clear();
        } else if (c != '\n') {
            field += c;
        }
    }
    fields->push_back(field);
}

// Under two minutes, the time is shown in seconds with one decimal. Longer times are rounded to
// whole seconds and shown as hours and zero-padded minutes, with the leftover seconds dropped:
// 5430.4 s rounds to 5430 and reads "1 h 30 min". A non-finite time gives "-".
std::string duration(double seconds)
{
    if (!std::isfinite(seconds))
        return "-";
    if (seconds < 120.0)
        return fixed(seconds, 1) + " s";
    const long long total = std::llround(seconds);
    const long long hours = total / 3600;
    const long long minutes = (total % 3600) / 60;
    return std::to_string(hours) + " h " + (minutes < 10 ? "0" : "") + std::to_string(minutes) + " min";
}

std::string share(double part, double whole)
{
    // Example: 90 of 3600 s gives "2.50%". A whole of zero or less gives "-" instead of a division
    // by it.
    return whole > 0.0 ? fixed(100.0 * part / whole, 2) + "%" : "-";
}

std::string item(const std::string& key, const std::string& value_html)
{
    // Only the key is escaped here, so value_html must already be markup, with any text from the
    // data escaped by the caller.
    return "<dt>" + escapexml(key) + "</dt><dd>" + value_html + "</dd>\n";
}

// A negative size means the size is unknown, and an empty sha256 means the file could not be read.
// Format and reader's notes appear only when the input was read. The clock line tells, from
// clock_given, whether the start came from --start-time or from the record's header.
std::string provenance(const recording_report& report, const report_run& run)
{
    std::string html = "<section id=\"provenance\">\n<h2>Provenance</h2>\n<dl class=\"kv\">\n";
    html += item("Velmora", escapexml(run.version));
    html += item("Command line", "<code>" + escapexml(run.command_line) + "</code>");
    html += item("Date of the run", escapexml(run.date));
    html += item("Input", "<code>" + escapexml(report.path) + "</code>");
    html += item("Size", report.size_bytes < 0 ? "unknown" : std::to_string(report.size_bytes) + " bytes");
    html += item("SHA-256", report.sha256.empty() ? "the file could not be read" : "<code>" + report.sha256 + "</code>");
    if (report.input.read) {
        html += item("Format", escapexml(formatname(report.input.data.format)));
        std::string notes;
        for (const std::string& note : report.input.data.notes)
            notes += escapexml(note) + "<br>";
        html += item("Reader's notes", notes.empty() ? "none" : notes);
    }
    html += item("Clock", report.clock.known ? "the recording started at " + escapexml(clocktext(report.clock, 0.0)) +
                                                   (report.clock_given ? " (--start-time)" : " (the record's header)")
                                             : "unknown: times are from the start of the recording");
    html += item("Settings", "<code>" + escapexml(run.settings) + "</code>");
    html += "</dl>\n</section>\n";
    return html;
}

// Gives one row per entry, in list order, with each share measured against span_s. what is header
// text written into the markup unescaped, so callers pass fixed labels.
std::string takenouttable(const std::vector<taken_out>& list, const char* what, double span_s)
{
    std::string html = "<table>\n<tr><th>" + std::string(what) +
                       "</th><th>intervals</th><th>time</th><th>share of the recording</th></tr>\n";
    for (const taken_out& t : list)
        html += "<tr><td>" + escapexml(t.reason) + "</td><td class=\"n\">" + std::to_string(t.count) +
                "</td><td class=\"n\">" + duration(t.seconds) + "</td><td class=\"n\">" + share(t.seconds, span_s) +
                "</td></tr>\n";
    return html + "</table>\n";
}

// Lists, comma-joined, the scales of the rows whose flags hold word as a whole comma-separated
// item, matched the same way as in the quality summary's flag list.
std::string flagscales(const std::vector<scan_row>& rows, const std::string& word)
{
    std::string scales;
    for (const scan_row& row : rows)
        if (("," + row.flags + ",").find("," + word + ",") != std::string::npos)
            scales += (scales.empty() ? "" : ", ") + shortest(row.scale_s);
    return scales;
}

std::string qualitysection(const recording_report& report, const quality_summary& quality)
{
    std::string html = "<section id=\"quality\">\n<h2>Quality</h2>\n";
    // A recording that was not read shows only the first row's message, which is empty when there
    // are no rows, and none of the quality figures.
    if (!report.input.read) {
        std::string message = report.outcome.rows.empty() ? std::string() : report.outcome.rows.front().message;
        return html + "<p class=\"flag\">The recording could not be read: " + escapexml(message) + "</p>\n</section>\n";
    }
    html += "<dl class=\"kv\">\n";
    html += item("Intervals read", std::to_string(quality.intervals_read));
    html += item("Intervals analysed", std::to_string(quality.intervals_analysed));
    html += item("Length", duration(quality.span_s));
    html += item("Dropped or removed", duration(quality.taken_out_s) + " (" + share(quality.taken_out_s, quality.span_s) +
                                           " of the recording)");
    html += item("Longest gap between analysed beats",
                 duration(quality.longest_gap_s) + ", from " +
                     (report.clock.known ? clocktext(report.clock, quality.longest_gap_at_s)
                                         : duration(quality.longest_gap_at_s) + " after the start"));
    html += "</dl>\n";
    if (!quality.dropped.empty())
        html += "<h3>Dropped by the reader</h3>\n" + takenouttable(quality.dropped, "label or reason", quality.span_s);
    // An empty removed list means no cleaning was done, since summarisequality fills it for every
    // rule whenever cleaning ran.
    if (!quality.removed.empty())
        html += "<h3>Removed by cleaning</h3>\n" + takenouttable(quality.removed, "rule", quality.span_s);
    else
        html += "<p>Not cleaned (without --clean every interval read is analysed).</p>\n";
    html += "<figure>\n" + usablehoursfigure(report, quality) +
            "<figcaption>Usable time in each hour of the " +
            std::string(report.clock.known ? "clock" : "recording (its clock is unknown)") +
            ": the hour's time in the recording less what was dropped or removed, as minutes per hour (a first or "
            "last hour the recording covers in part is as wide as that part).</figcaption>\n</figure>\n";
    html += "<h3>Flags</h3>\n";
    if (quality.flags.empty()) {
        html += "<p>None: no row of this recording has a reason not to publish its lambda.</p>\n";
    } else {
        html += "<ul>\n";
        // The outer loop keeps the summary's order of flags; the inner loop finds each word's
        // meaning, and a word with no description is left out.
        for (const std::string& word : quality.flags)
            for (const flag_description& flag : flagdescriptions())
                if (word == flag.word)
                    html += "<li class=\"flag\"><b>" + escapexml(word) + "</b> (scales " +
                            escapexml(flagscales(report.outcome.rows, word)) + " s): " + escapexml(flag.meaning) +
                            "</li>\n";
        html += "</ul>\n";
    }
    if (!report.outcome.notes.empty()) {
        html += "<h3>Notes</h3>\n<ul class=\"note\">\n";
        for (const std::string& note : report.outcome.notes)
            html += "<li>" + escapexml(note) + "</li>\n";
        html += "</ul>\n";
    }
    return html + "</section>\n";
}

std::string interpolationwords(int mode)
{
    // A mode below 1 is a step function, 1 is linear, and any mode above 1 is a spline.
    return mode < 1 ? "a step function" : mode == 1 ? "linear interpolation" : "a natural cubic spline";
}

// Builds the methods paragraph as plain text from the run's scan options, then escapes it as a
// whole when wrapping it in the section.
std::string methods(const report_run& run)
{
    const scan_options& scan = run.options->scan;
    const run_settings& s = scan.settings;
    std::string text = "Heartbeat intervals were read";
    text += scan.reading.format == record_format::automatic
                ? std::string(" in the format their content showed")
                : " as " + std::string(formatname(scan.reading.format));
    if (scan.clean) {
        const cleaning_rules rules;
        text += " and cleaned by three rules in turn: a first value more than " + shortest(rules.offset_factor) +
                " times the median of the others was removed (the time to the first beat); values outside " +
                shortest(rules.min_seconds) + " s to " + shortest(rules.max_seconds) +
                " s were removed; and values that differed from the median of their " + std::to_string(rules.neighbours) +
                " kept neighbours on each side by more than " + shortest(rules.threshold * 100.0) +
                "% of it were removed";
    } else {
        text += "; they were not cleaned";
    }
    text += ". The series was resampled every " + shortest(s.interval_sec) + " s by " +
            interpolationwords(s.interp_mode) + ". At each scale (" ;
    for (std::size_t i = 0; i < scan.scales.size(); i++)
        text += (i ? ", " : "") + shortest(scan.scales[i]);
    text += " s) the increments of the series over that scale were taken after ";
    // poly_terms counts terms, so the order is one less: 3 terms gives polynomials of order 2, and
    // 1 or fewer means no detrending. A fit_method of 2 or more is described as singular value
    // decomposition.
    text += s.poly_terms <= 1 ? std::string("no detrending")
                              : "detrending with polynomials of order " + std::to_string(s.poly_terms - 1) + " fitted by " +
                                    (s.fit_method >= 2 ? "singular value decomposition" : "normal equations");
    text += ", and lambda, their departure from a Gaussian density, was estimated from their absolute moment of "
            "order " +
            shortest(s.moment_order) + " (densities over " + std::to_string(s.bin_count) + " bins).";
    // The surrogate baseline and the formula for surr_p are described only when surrogates were
    // drawn.
    if (scan.surrogates.count > 0)
        text += " As a baseline, " + std::to_string(scan.surrogates.count) + " " +
                (scan.surrogates.kind == surrogate_kind::iaaft
                     ? std::string("iterated amplitude-adjusted Fourier transform surrogates (the same intervals "
                                   "reordered to keep nearly the same spectrum)")
                     : std::string("shuffled surrogates (the same intervals in random order)")) +
                " of each recording, drawn from seed " + std::to_string(scan.surrogates.seed) +
                ", were analysed exactly as the recording; surr_p is (1 + surrogates with lambda at least the "
                "recording's) / (1 + surrogates).";
    text += " Analysis by Velmora " + run.version + " (velmora-report).";
    return "<section id=\"methods\">\n<h2>Methods</h2>\n<p>" + escapexml(text) + "</p>\n</section>\n";
}

std::string numberstable(const recording_report& report, const report_run& run)
{
    // The header is asked for with or without the surrogate columns to match what the rows hold.
    const bool surrogates = run.options->scan.surrogates.count > 0;
    std::vector<std::string> header;
    splitfields(scantableheader(false, surrogates), &header);
    std::string html = "<section id=\"numbers\">\n<h2>Numbers</h2>\n<p class=\"note\">velmora-scan's rows for this "
                       "recording, as report.tsv holds them (the settings column is under Provenance).</p>\n"
                       "<div class=\"wide\"><table class=\"numbers\">\n<tr>";
    // Every column but the file and the settings.
    for (std::size_t c = 1; c + 1 < header.size(); c++)
        html += "<th>" + escapexml(header[c]) + "</th>";
    html += "</tr>\n";
    for (const scan_row& row : report.outcome.rows) {
        const std::vector<std::string> fields = tablefields(row, run.settings);
        html += "<tr>";
        // header[c] labels each cell, so every row is expected to split into as many fields as the
        // header does.
        for (std::size_t c = 1; c + 1 < fields.size(); c++)
            html += "<td class=\"n\" data-column=\"" + escapexml(header[c]) + "\">" + escapexml(fields[c]) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table></div>\n</section>\n";
}

// Gives one figure per density panel; when no scale was analysed without error, there are no
// panels and only a sentence is shown.
std::string densitysection(const recording_report& report)
{
    std::string html = "<section id=\"densities\">\n<h2>Densities</h2>\n";
    if (report.densities.empty())
        return html + "<p>No scale was analysed without error.</p>\n</section>\n";
    html += "<figure>\n";
    for (const density_panel& panel : report.densities) {
        const scan_row* row = nullptr;
        // Exact equality works because densityscales copies each panel's scale from a row's
        // scale_s. With duplicate scales the last row wins, and a null row is passed when none
        // matches.
        for (const scan_row& r : report.outcome.rows)
            if (r.scale_s == panel.scale_s)
                row = &r;
        html += densityfigure(panel, row);
    }
    html += "<figcaption>The increments at the shortest, a middle and the longest scale, standardised: their "
            "histogram (black marks), the model density with the scale's lambda (solid line; dotted where the "
            "row is flagged) and the standard Gaussian (dashed) for reference, on a logarithmic axis.</figcaption>\n"
            "</figure>\n</section>\n";
    return html;
}

std::string throughthedaysection(const recording_report& report, const quality_summary& quality)
{
    std::string html = "<section id=\"day\">\n<h2>Lambda through the day</h2>\n";
    // hourly is empty unless analyserecording found the span long enough, at or above
    // through_the_day_shortest_s.
    if (report.hourly.empty())
        return html + "<p>Only for recordings of 4 hours or more.</p>\n</section>\n";
    html += "<figure>\n" + throughthedayfigure(report, quality);
    html += "<figcaption>Lambda in consecutive windows of one hour, each analysed as a recording of its own, "
            "drawn at the window's middle. ";
    // The caption explains times on the recording's clock when it is known, and times from the
    // start otherwise.
    html += report.clock.known
                ? "Times are on the recording's own clock, from " +
                      std::string(report.clock_given ? "--start-time" : "the record's header") +
                      "; the night, 22:00 to 06:00, is shaded. "
                : "The recording's clock is unknown: times are hours from its start (give --start-time for the clock). ";
    html += "The numbers are in report-windows.tsv (velmora-scan's table for the same options with --window 1h "
            "at these scales, without surrogates).</figcaption>\n</figure>\n</section>\n";
    return html;
}

std::string sensitivitysection(const recording_report& report)
{
    std::string html = "<section id=\"sensitivity\">\n<h2>Sensitivity to cleaning</h2>\n";
    if (report.sensitivity.empty())
        return html + "<p>Nothing was read.</p>\n</section>\n";
    // Column heads come from the first threshold's rows. sensitivity gives every threshold the
    // same chosen scales, so the columns line up.
    html += "<table class=\"sensitivity\">\n<tr><th>neighbourhood threshold</th><th>removed by it</th>";
    for (const scan_row& row : report.sensitivity.front().rows)
        html += "<th>lambda at " + escapexml(shortest(row.scale_s)) + " s</th>";
    html += "</tr>\n";
    for (const cleaning_sensitivity& tried : report.sensitivity) {
        // A threshold of zero or less shows "off", matching sensitivity, which turns the
        // neighbourhood rule off for those; 0.2 shows as "20%".
        html += "<tr><td>" + (tried.threshold > 0.0 ? fixed(100.0 * tried.threshold, 0) + "%" : std::string("off")) +
                "</td><td class=\"n\">" + std::to_string(tried.removed) + "</td>";
        for (const scan_row& row : tried.rows)
            html += "<td class=\"n\" data-threshold=\"" + shortest(tried.threshold) + "\">" +
                    (row.has_values ? shortest(row.lambda) + (row.flags.empty() ? "" : " (" + escapexml(row.flags) + ")")
                                    : "error: " + escapexml(row.message)) +
                    "</td>";
        html += "</tr>\n";
    }
    html += "</table>\n<p class=\"note\">Lambda at the shortest and a middle scale with the neighbourhood rule at "
            "each threshold and the other rules as --clean applies them: as velmora-scan gives it for what "
            "velmora-clean --threshold T (off: --no-neighbourhood) writes. Numbers in report-cleaning.tsv.</p>\n";
    return html + "</section>\n";
}

}  // namespace

// Splits scantablerow's text at tabs, so the fields index the same way as the split header.
std::vector<std::string> tablefields(const scan_row& row, const std::string& settings)
{
    std::vector<std::string> fields;
    splitfields(scantablerow(row, settings), &fields);
    return fields;
}

std::string recordingpage(const recording_report& report, const quality_summary& quality, const report_run& run)
{
    // The link to index.html assumes the cohort page sits in the same directory as this page.
    std::string html = pagestart(report.path + " - velmora-report");
    html += "<h1>" + escapexml(report.path) + "</h1>\n<p>";
    html += report.group.empty() ? "No group." : "Group: <b>" + escapexml(report.group) + "</b>.";
    html += " <a href=\"index.html\">All recordings</a></p>\n";
    html += provenance(report, run);
    html += qualitysection(report, quality);
    html += "<section id=\"tachogram\">\n<h2>Tachogram</h2>\n<figure>\n";
    // The tachogram needs the series as read, so an unread recording gets a sentence instead.
    html += report.input.read ? tachogramfigure(report, quality) : std::string("<p>Nothing was read.</p>\n");
    html += "<figcaption>Every analysed interval against the time of its beat, as the range of the intervals in each "
            "pixel column; ticks at the foot mark where intervals were dropped or removed.";
    html += report.clock.known ? " The night, 22:00 to 06:00 on the recording's clock, is shaded where the "
                                 "recording spans it." : "";
    html += "</figcaption>\n</figure>\n</section>\n";
    html += "<section id=\"lambda\">\n<h2>Lambda against scale</h2>\n<figure>\n" + lambdafigure(report.outcome.rows);
    html += "<figcaption>Lambda at each scale (filled points; hollow where the row is flagged, so its value is not to "
            "be taken as measured).";
    // The surrogate band is described only when surrogates were drawn, matching the methods and
    // numbers sections.
    if (run.options->scan.surrogates.count > 0)
        html += " The grey band is the surrogates' mean plus or minus two standard deviations (the table's surr_mean "
                "and surr_sd), the dashed line their mean; surr_p is written above each scale.";
    html += "</figcaption>\n</figure>\n</section>\n";
    html += densitysection(report);
    html += throughthedaysection(report, quality);
    html += sensitivitysection(report);
    html += methods(run);
    html += numberstable(report, run);
    html += pageend();
    return html;
}

}  // namespace velmora
