/*
 * Draws the SVG figures of the recording and cohort report pages on an svg_figure: the tachogram,
 * usable minutes per hour, lambda against scale, density panels, lambda through the day, and every
 * recording of a cohort. The time-based figures share helpers that label the x axis with the
 * recording's clock when it is known, put ticks on its whole hours and shade 22:00 to 06:00. The
 * scale-based figures share lambda_range for their axes. Values that are missing or flagged become
 * NaN points, which break the lines, and flagged values get hollow markers instead.
 */
#include "report/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "report/svg.h"

namespace velmora {

namespace {

// The width of every full-width figure; density panels use 296 instead.
constexpr int figure_width = 900;
// Night runs from 22:00 to 06:00 of the next day, in hours of the day.
constexpr double night_from_h = 22.0;
constexpr double night_to_h = 6.0;

// Colours and dashes that stay apart in greyscale: each group has both.
struct line_style {
    const char* colour;
    const char* dash;
};
// There are six styles; a seventh group or scale reuses the first.
constexpr line_style group_styles[] = {
    {"#1b4f9c", "none"}, {"#c0392b", "6,3"}, {"#1e8449", "2,2"}, {"#7d3c98", "8,3,2,3"},
    {"#b9770e", "10,4"}, {"#000000", "1,3"},
};

// The clock time hours after the start, HH:MM, or the hours themselves.
std::string hourlabel(const recording_clock& clock, double hours)
{
    // Without a clock, whole hours show no decimals (3 gives "3") and other hours show two (2.5
    // gives "2.50").
    if (!clock.known)
        return fixed(hours, hours == std::floor(hours) ? 0 : 2);
    // The time wraps at midnight: a start of 84600 s (23:30) plus 1 h gives 88200 mod 86400 = 1800
    // s, which is "00:30". The % 1440 turns a round-up to 1440 minutes, for example from 23:59:45,
    // into 00:00.
    const long long minutes = std::llround(std::fmod(clock.seconds_of_day + hours * 3600.0, 86400.0) / 60.0) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

std::string timeaxislabel(const recording_clock& clock)
{
    return clock.known ? "clock time (the recording's own)" : "hours from the start of the recording (clock unknown)";
}

// Ticks every two to six hours on the clock's whole hours, or from the start.
void timeticks(svg_figure* figure, const recording_clock& clock, double span_h)
{
    // A span over 12 h gets a tick every 2 h, one over 3 h every hour, and shorter spans every
    // quarter hour.
    const double step = span_h > 12.0 ? 2.0 : span_h > 3.0 ? 1.0 : 0.25;
    // For example, a start at 22:40 (22.667 h) with a step of 2 gives an offset of 0.667, so the
    // first tick falls at 1.333 h, which is 00:00.
    const double offset_h = clock.known ? std::fmod(clock.seconds_of_day / 3600.0, step) : 0.0;
    std::vector<double> values;
    std::vector<std::string> labels;
    // When the start lies on a step, ticks begin at 0. The 1e-9 lets a tick exactly at the span's
    // end survive rounding.
    for (double h = offset_h > 0.0 ? step - offset_h : 0.0; h <= span_h + 1e-9; h += step) {
        values.push_back(h);
        labels.push_back(hourlabel(clock, h));
    }
    figure->xticks(values, labels);
}

// Shades the nights the recording spans; whether there was any.
bool shadenight(svg_figure* figure, const recording_clock& clock, double span_h, double y0, double y1)
{
    bool shaded = false;
    if (!clock.known)
        return shaded;
    const double start_h = clock.seconds_of_day / 3600.0;
    // Nights that overlap the recording, by the day they start on.
    for (double day = -1.0; day * 24.0 < start_h + span_h; day += 1.0) {
        // from and to are hours relative to the start. For a start at 23:00, day 0 gives -1 to 7,
        // which is shaded from 0 to min(span, 7).
        const double from = day * 24.0 + night_from_h - start_h;
        const double to = day * 24.0 + 24.0 + night_to_h - start_h;
        if (to <= 0.0 || from >= span_h)
            continue;
        // Each shaded rectangle is clipped to the recording.
        figure->rectangle(std::max(0.0, from), std::min(span_h, to), y0, y1, "fill:#e6e6f0;stroke:none");
        shaded = true;
    }
    return shaded;
}

}  // namespace

std::string tachogramfigure(const recording_report& report, const quality_summary& quality)
{
    const prepared_series& prepared = report.input.prepared;
    const std::vector<double>& times = prepared.timing.beat_times;
    // Beat times and values are paired by index; whichever vector is longer has its extra entries
    // ignored.
    const std::size_t count = std::min(times.size(), prepared.values.size());
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (std::size_t k = 0; k < count; k++) {
        // Dividing by unit_factor turns the series' values into seconds.
        const double seconds = prepared.values[k] / prepared.unit_factor;
        low = std::min(low, seconds);
        high = std::max(high, seconds);
    }
    // With no values, low stays infinite, and the axis falls back to 0 to 1 s.
    if (!(high >= low)) {
        low = 0.0;
        high = 1.0;
    }
    // The axis covers what the intervals reach, up to 2.5 s: a longer one
    // runs off the top.
    low = std::max(0.0, std::floor(low * 10.0) / 10.0);
    // Both ends are rounded outward to tenths, so 0.43 to 1.27 s gives an axis of 0.4 to 1.3 s.
    // The top is capped at 2.5 and the bottom kept at 0 or above.
    high = std::min(2.5, std::ceil(high * 10.0) / 10.0);
    // The span is at least 1e-6 h, so a recording of zero length still gives an axis with width.
    const double span_h = std::max(quality.span_s / 3600.0, 1e-6);
    svg_figure figure(figure_width, 260, {0.0, span_h, false, timeaxislabel(report.clock)},
                      {low, high, false, "interval (s)"}, "tachogram of " + report.path);
    const bool night = shadenight(&figure, report.clock, span_h, low, high);
    timeticks(&figure, report.clock, span_h);

    // A minimum-maximum envelope per pixel column keeps a day's page small.
    const int columns = figure.plotright() - figure.plotleft();
    // Each pixel column keeps the minimum and maximum interval of the beats that fall in it.
    std::vector<double> column_low(columns, std::numeric_limits<double>::infinity());
    std::vector<double> column_high(columns, -std::numeric_limits<double>::infinity());
    for (std::size_t k = 0; k < count; k++) {
        // The column comes from the beat's share of the span: a beat at 6 h of a 24 h span with
        // 800 columns falls in column 200. The clamp puts times outside the span into the edge
        // columns.
        const int c = std::clamp(static_cast<int>(times[k] / 3600.0 / span_h * columns), 0, columns - 1);
        const double seconds = prepared.values[k] / prepared.unit_factor;
        column_low[c] = std::min(column_low[c], seconds);
        column_high[c] = std::max(column_high[c], seconds);
    }
    std::string envelope;
    for (int c = 0; c < columns; c++) {
        // A column with no beats still holds its infinite start values and is skipped, which
        // leaves a gap.
        if (!(column_high[c] >= column_low[c]))
            continue;
        const double x = figure.plotleft() + c + 0.5;
        const double top = figure.py(column_high[c]);
        // Each stroke is at least one pixel tall, so a column holding a single value stays
        // visible.
        const double bottom = std::max(figure.py(column_low[c]), top + 1.0);
        envelope += 'M';
        envelope += fixed(x, 1) + "," + fixed(top, 1) + "V" + fixed(bottom, 1);
    }
    figure.path(envelope, "stroke:#1b4f9c;stroke-width:1");

    // Removed beats: a red tick per pixel column at the bottom.
    std::vector<bool> marked(columns, false);
    // Several removals in one column mark it once and give a single tick.
    for (const removed_time& removed : prepared.timing.removed) {
        const int c = std::clamp(static_cast<int>(removed.beat_time / 3600.0 / span_h * columns), 0, columns - 1);
        marked[c] = true;
    }
    std::string ticks;
    for (int c = 0; c < columns; c++)
        if (marked[c]) {
            ticks += 'M';
            // Each tick rises 8 px from the plot's bottom edge.
            ticks += fixed(figure.plotleft() + c + 0.5, 1) + "," + std::to_string(figure.plotbottom()) + "v-8";
        }
    figure.path(ticks, "stroke:#c0392b;stroke-width:1");
    std::vector<svg_legend_entry> legend = {{"interval (min-max per pixel)", "stroke:#1b4f9c;stroke-width:2"}};
    // The legend lists removed beats and night only when they were drawn.
    if (!ticks.empty())
        legend.push_back({"dropped or removed", "stroke:#c0392b;stroke-width:2"});
    if (night)
        legend.push_back({"night 22:00-06:00", "fill:#e6e6f0;stroke:#999", true});
    figure.legend(legend);
    return figure.text();
}

std::string usablehoursfigure(const recording_report& report, const quality_summary& quality)
{
    const double span_h = std::max(quality.span_s / 3600.0, 1e-6);
    svg_figure figure(figure_width, 180, {0.0, span_h, false, timeaxislabel(report.clock)},
                      {0.0, 60.0, false, "usable min"}, "usable minutes per hour of " + report.path);
    timeticks(&figure, report.clock, span_h);
    // There is one bar per hour entry; hour_s can be under 3600 for a partial hour.
    for (std::size_t h = 0; h < quality.usable_s.size(); h++) {
        const double from = quality.hour_start_s[h] / 3600.0;
        const double to = from + quality.hour_s[h] / 3600.0;
        // Each bar is inset by 4% of its width on each side.
        const double gap = 0.04 * (to - from);
        // The bar's height is the usable share of the hour's time in the
        // recording, in minutes per hour.
        const double minutes = quality.hour_s[h] > 0.0 ? 60.0 * quality.usable_s[h] / quality.hour_s[h] : 0.0;
        // For example, an entry of 1800 s with 1500 s usable gives a bar of 50 minutes per hour.
        // An entry of zero length gets a bar of 0.
        figure.rectangle(from + gap, to - gap, 0.0, minutes, "fill:#5d8aa8;stroke:#1b4f9c");
    }
    figure.legend({{"usable minutes per hour (of the hour's time in the recording)", "fill:#5d8aa8;stroke:#1b4f9c", true}});
    return figure.text();
}

namespace {

// The scales' range and lambda's, over the rows with a value.
struct lambda_range {
    // Starts at infinity, so the first row with values sets it.
    double scale_low = std::numeric_limits<double>::infinity();
    double scale_high = 0.0;
    double lambda_high = 0.0;

    // Rows without values leave the range unchanged.
    void add(const scan_row& row)
    {
        if (!row.has_values)
            return;
        scale_low = std::min(scale_low, row.scale_s);
        scale_high = std::max(scale_high, row.scale_s);
        lambda_high = std::max(lambda_high, row.lambda);
        // The surrogate band's top counts only with at least two analysed surrogates, the same
        // condition under which lambdafigure draws the band.
        if (row.with_surrogates && row.surrogates.analysed >= 2)
            lambda_high = std::max(lambda_high, row.surrogates.mean + 2.0 * row.surrogates.sd);
    }

    // The x axis ends where the data end.
    svg_axis scaleaxis() const
    {
        // With one scale s > 0 the axis runs from s/1.5 to s*1.5; with no usable scale it runs
        // from 1 to 10 s.
        if (!(scale_high > scale_low))
            return {scale_low > 0.0 && std::isfinite(scale_low) ? scale_low / 1.5 : 1.0,
                    scale_low > 0.0 && std::isfinite(scale_low) ? scale_low * 1.5 : 10.0, true, "scale (s)"};
        return {scale_low / 1.1, scale_high * 1.1, true, "scale (s)"};
    }
    // The lambda axis starts at 0 and reaches 12% above the highest value, and never less than
    // 0.1.
    svg_axis lambdaaxis() const { return {0.0, std::max(0.1, lambda_high * 1.12), false, "lambda"}; }
};

}  // namespace

std::string lambdafigure(const std::vector<scan_row>& rows)
{
    lambda_range range;
    for (const scan_row& row : rows)
        range.add(row);
    svg_figure figure(figure_width, 320, range.scaleaxis(), range.lambdaaxis(), "lambda against scale");
    // Whether surrogates are drawn is decided by the first row alone.
    const bool with_surrogates = !rows.empty() && rows.front().with_surrogates;
    std::vector<svg_point> lower, upper, mean, own;
    for (const scan_row& row : rows) {
        if (!row.has_values) {
            // A row without values adds a NaN point, so the line breaks at its scale.
            own.push_back({row.scale_s, std::numeric_limits<double>::quiet_NaN()});
            continue;
        }
        // A flagged value is not drawn as measured: the line breaks there.
        own.push_back({row.scale_s, row.flags.empty() ? row.lambda : std::numeric_limits<double>::quiet_NaN()});
        if (with_surrogates && row.surrogates.analysed >= 2) {
            // The band's lower edge is clipped at zero.
            lower.push_back({row.scale_s, std::max(0.0, row.surrogates.mean - 2.0 * row.surrogates.sd)});
            upper.push_back({row.scale_s, row.surrogates.mean + 2.0 * row.surrogates.sd});
        }
        // The surrogate mean needs one analysed surrogate, while the band needs two.
        if (with_surrogates && row.surrogates.analysed >= 1)
            mean.push_back({row.scale_s, row.surrogates.mean});
    }
    std::vector<svg_legend_entry> legend;
    if (!upper.empty()) {
        figure.band(lower, upper, "fill:#d5d5d5;stroke:#777;stroke-dasharray:2,2");
        legend.push_back({"surrogates: mean +/- 2 SD", "fill:#d5d5d5;stroke:#777;stroke-dasharray:2,2", true});
    }
    if (!mean.empty()) {
        figure.line(mean, "stroke:#555;stroke-width:1.5;stroke-dasharray:6,3");
        legend.push_back({"surrogates: mean", "stroke:#555;stroke-width:1.5;stroke-dasharray:6,3"});
    }
    figure.line(own, "stroke:#1b4f9c;stroke-width:2");
    // Every row with values gets a marker, including flagged ones, which the legend describes as
    // hollow.
    for (const scan_row& row : rows)
        if (row.has_values)
            figure.marker(row.scale_s, row.lambda, !row.flags.empty(), "#1b4f9c");
    legend.push_back({"lambda", "stroke:#1b4f9c;stroke-width:2", false, "filled"});
    legend.push_back({"lambda, flagged (not a measured value; see the flags)", "stroke:none", false, "hollow"});
    figure.legend(legend);
    // surr_p under each scale, inside the plot's foot.
    if (with_surrogates) {
        // The "surr_p:" label sits at the plot's foot, and each scale's p is printed 12 px above
        // it, under that scale.
        figure.pixeltext(figure.plotleft() + 4, figure.plotbottom() - 6, "surr_p:", "start", "font-size:10px");
        for (const scan_row& row : rows)
            if (row.has_values && row.surrogates.analysed >= 1)
                figure.pixeltext(figure.px(row.scale_s), figure.plotbottom() - 18, fixed(row.surrogates.p, 2), "middle",
                                 "font-size:10px");
    }
    return figure.text();
}

std::string densityfigure(const density_panel& panel, const scan_row* row)
{
    // The x range is symmetric, at least ±1, and wide enough for every non-empty bin's centre.
    double reach = 1.0;
    double top = 0.0;
    double bottom = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < panel.centers.size(); k++)
        if (panel.histogram[k] > 0.0) {
            reach = std::max(reach, std::fabs(panel.centers[k]));
            top = std::max(top, panel.histogram[k]);
            bottom = std::min(bottom, panel.histogram[k]);
        }
    // The y axis reaches twice the highest bin, and at least to 1.
    top = std::max(top, 0.5);
    // bottom is the smallest non-empty bin, capped at 1e-3 and floored at 1e-6: a smallest bin of
    // 0.02 gives 1e-3, and one of 1e-8 gives 1e-6.
    bottom = std::max(std::min(bottom, 1e-3), 1e-6);
    const std::string title = "scale " + fixed(panel.scale_s, panel.scale_s < 10 ? 1 : 0) + " s" +
                              (row != nullptr && row->has_values ? ", lambda " + fixed(row->lambda, 3) : "");
    svg_figure figure(296, 250, {-reach, reach, false, "standardised increment"}, {bottom, top * 2.0, true, "density"},
                      "densities at " + title);
    figure.heading(title);
    std::vector<svg_point> gaussian;
    // The standard normal density is sampled at 121 points across the x range. Points below bottom
    // become NaN, so the curve stops there instead of falling off the axis.
    for (int k = 0; k <= 120; k++) {
        const double x = -reach + 2.0 * reach * k / 120.0;
        const double y = std::exp(-0.5 * x * x) / std::sqrt(2.0 * 3.14159265358979323846);
        gaussian.push_back({x, y >= bottom ? y : std::numeric_limits<double>::quiet_NaN()});
    }
    figure.line(gaussian, "stroke:#777;stroke-width:1.2;stroke-dasharray:5,3");
    std::vector<svg_point> model;
    // The model curve is cut off below bottom in the same way.
    for (std::size_t k = 0; k < panel.centers.size(); k++)
        model.push_back({panel.centers[k], panel.model[k] >= bottom ? panel.model[k]
                                                                     : std::numeric_limits<double>::quiet_NaN()});
    const bool flagged = row != nullptr && !row->flags.empty();
    // A flagged lambda's model is no measured shape: drawn thin and dotted.
    figure.line(model, flagged ? "stroke:#1b4f9c;stroke-width:1;stroke-dasharray:1,3" : "stroke:#1b4f9c;stroke-width:1.8");
    std::string points;
    // Each non-empty bin is drawn as a 3.2 px dash with a 3.2 px stroke, which gives a square dot
    // centred on the bin.
    for (std::size_t k = 0; k < panel.centers.size(); k++)
        if (panel.histogram[k] > 0.0) {
            points += 'M';
            points += fixed(figure.px(panel.centers[k]) - 1.6, 1) + "," + fixed(figure.py(panel.histogram[k]), 1) +
                      "h3.2";
        }
    figure.path(points, "stroke:#000;stroke-width:3.2");
    return figure.text();
}

std::string throughthedayfigure(const recording_report& report, const quality_summary& quality)
{
    std::vector<double> scales;
    double high = 0.1;
    // Scales keep the order in which they first appear among the hourly rows.
    for (const scan_row& row : report.hourly) {
        if (std::find(scales.begin(), scales.end(), row.scale_s) == scales.end())
            scales.push_back(row.scale_s);
        if (row.has_values)
            high = std::max(high, row.lambda);
    }
    const double span_h = std::max(quality.span_s / 3600.0, 1e-6);
    svg_figure figure(figure_width, 300, {0.0, span_h, false, timeaxislabel(report.clock)},
                      {0.0, high * 1.15, false, "lambda"}, "lambda through the day");
    const bool night = shadenight(&figure, report.clock, span_h, 0.0, high * 1.15);
    timeticks(&figure, report.clock, span_h);
    // The time removed in each window, as a share of it: a bar up to a
    // tenth of the plot's height for the whole window.
    std::string removed;
    for (const scan_row& row : report.hourly) {
        // Removed-time bars use only the first scale's rows, so each window is drawn once.
        if (row.scale_s != scales.front() || !row.has_window || !(row.removed_s > 0.0))
            continue;
        const double length = row.window_end_s - row.window_start_s;
        // The share is capped at 1. For example, a share of 0.5 on a plot 200 px tall gives a bar
        // of 10 px; a bar is never under 1 px.
        const double share = std::min(1.0, row.removed_s / length);
        // Bars are inset by 2 px at each window edge.
        const double x0 = figure.px(row.window_start_s / 3600.0) + 2.0;
        const double x1 = figure.px(row.window_end_s / 3600.0) - 2.0;
        const double h = std::max(1.0, share * 0.1 * (figure.plotbottom() - figure.plottop()));
        removed += 'M';
        removed += fixed(x0, 1) + "," + fixed(figure.plotbottom() - h, 1) + "H" + fixed(x1, 1) + "V" +
                   std::to_string(figure.plotbottom()) + "H" + fixed(x0, 1) + "Z";
    }
    if (!removed.empty())
        figure.path(removed, "fill:#c0392b;stroke:none");
    std::vector<svg_legend_entry> legend;
    for (std::size_t s = 0; s < scales.size(); s++) {
        const line_style& style = group_styles[s % std::size(group_styles)];
        const std::string stroke = std::string("stroke:") + style.colour + ";stroke-width:1.8;stroke-dasharray:" + style.dash;
        std::vector<svg_point> points;
        // Each point sits at the middle of its window, in hours: (start + end) / 2 / 3600, which
        // is the / 7200 below.
        for (const scan_row& row : report.hourly)
            if (row.scale_s == scales[s] && row.has_window)
                points.push_back({(row.window_start_s + row.window_end_s) / 7200.0,
                                  row.has_values && row.flags.empty() ? row.lambda
                                                                      : std::numeric_limits<double>::quiet_NaN()});
        figure.line(points, stroke);
        for (const scan_row& row : report.hourly)
            if (row.scale_s == scales[s] && row.has_window && row.has_values)
                figure.marker((row.window_start_s + row.window_end_s) / 7200.0, row.lambda, !row.flags.empty(),
                              style.colour);
        legend.push_back({"lambda at " + fixed(scales[s], scales[s] < 10 ? 1 : 0) + " s", stroke, false, "filled"});
    }
    legend.push_back({"flagged (not a measured value)", "stroke:none", false, "hollow"});
    if (!removed.empty())
        legend.push_back({"time removed in the window (full: all of it)", "fill:#c0392b;stroke:none", true});
    if (night)
        legend.push_back({"night 22:00-06:00", "fill:#e6e6f0;stroke:#999", true});
    figure.legend(legend);
    return figure.text();
}

// Draws one line per recording, styled by group. Groups keep the order in which they first appear,
// and each group's legend entry counts its recordings.
std::string cohortfigure(const std::vector<cohort_line>& lines)
{
    lambda_range range;
    std::vector<std::string> groups;
    for (const cohort_line& line : lines) {
        for (const scan_row& row : *line.rows)
            range.add(row);
        if (std::find(groups.begin(), groups.end(), line.group) == groups.end())
            groups.push_back(line.group);
    }
    svg_figure figure(figure_width, 360, range.scaleaxis(), range.lambdaaxis(), "lambda against scale, every recording");
    std::vector<svg_legend_entry> legend;
    for (std::size_t g = 0; g < groups.size(); g++) {
        const line_style& style = group_styles[g % std::size(group_styles)];
        const std::string stroke = std::string("stroke:") + style.colour + ";stroke-width:1.2;stroke-dasharray:" + style.dash;
        std::size_t members = 0;
        for (const cohort_line& line : lines) {
            if (line.group != groups[g])
                continue;
            members++;
            std::vector<svg_point> points;
            for (const scan_row& row : *line.rows)
                points.push_back({row.scale_s, row.has_values && row.flags.empty()
                                                   ? row.lambda
                                                   : std::numeric_limits<double>::quiet_NaN()});
            figure.line(points, stroke);
            for (const scan_row& row : *line.rows)
                if (row.has_values && !row.flags.empty())
                    figure.marker(row.scale_s, row.lambda, true, style.colour);
        }
        // An empty group name is shown as "no group".
        legend.push_back({(groups[g].empty() ? std::string("no group") : groups[g]) + " (" + std::to_string(members) +
                              (members == 1 ? " recording)" : " recordings)"),
                          stroke});
    }
    legend.push_back({"flagged value", "stroke:none", false, "hollow"});
    figure.legend(legend);
    return figure.text();
}

}  // namespace velmora
