/*
 * Writes a gnuplot script plotting lambda against time. It emits the terminal commands, axes for a
 * clock or an hours axis, optional shading of a daily period, and a key whose title takes up what
 * all lines share. Then it writes each line's points as an inline data block, followed by one plot
 * command that draws them. With groups, each point also carries a sample standard deviation and a
 * recording count, drawn as a translucent band behind its line. Data block i, line style i and
 * legend entry i all belong to lines[i], so the order of series.lines fixes colours and legend
 * order.
 */
#include "plot/timefigure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "plot/numbers.h"
#include "plot/scalefigure.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

constexpr double day = 86400;
constexpr const char* shade_colour = "#dde3ee";

// "22:00–06:00" for the key.
std::string shade_label(const shaded_period& shade)
{
    const auto clock = [](double seconds) {
        // The fmod lets a period run past midnight: from 79200 with length 28800, the end 108000
        // becomes 21600, so the label reads "22:00–06:00".
        const long s = std::lround(std::fmod(seconds, day));
        char text[32];
        std::snprintf(text, sizeof text, "%02ld:%02ld", s / 3600, s / 60 % 60);
        return std::string(text);
    };
    return clock(shade.from_s) + "–" + clock(shade.from_s + shade.length_s);
}

// Tics every 1, 2, 3, 6 or 12 hours or every few days: at most eight over
// the span, so that the clock times stay apart.
double tic_step_s(double span_s)
{
    // A span of 10 hours gives 10 tics at 1 hour but 5 at 2 hours, so 2 hours. Past 96 hours it
    // counts in whole days: 5 days gives ceil(0.625) = 1 day, and 20 days gives 3.
    for (const double hours : {1.0, 2.0, 3.0, 6.0, 12.0})
        if (span_s / (hours * 3600) <= 8)
            return hours * 3600;
    return day * std::ceil(span_s / day / 8);
}

std::string axes(const time_series& series, const std::string& what, int styles, double first_x, double last_x)
{
    std::string script = "# Lambda against time drawn by velmora-plot: " + what +
                         "\n# Restyle freely and run with: gnuplot THIS-FILE\n\n";
    script += common_settings() + line_styles(styles) + "set xrange [" + shortest(first_x) + ":" +
              shortest(last_x) + "]\n"
              "set yrange [0:*]\n"
              "set ylabel 'lambda {/:Italic λ}'\n";
    if (series.axis == time_axis::clock) {
        // Gnuplot's time axis counts seconds from 1970; a time of day alone
        // is placed on that first day and those after it.
        script += "set xdata time\nset timefmt '%s'\n";
        // Dates show under the clock only when every row was dated and the figure spans more than
        // a day.
        script += std::string("set format x ") + (series.dated && last_x - first_x > day ? "\"%d %b\\n%H:%M\"" : "'%H:%M'") +
                  "\n";
        const double step = tic_step_s(last_x - first_x);
        // The first tic lies on a multiple of the step at or before first_x, so tics fall on round
        // clock times: first_x 79500 with a 7200 step starts at 79200.
        script += "set xtics " + shortest(std::floor(first_x / step) * step) + ", " + shortest(step) + "\n";
        // Where the clock comes from, since a reader cannot tell it from
        // the figure.
        script += "set xlabel " +
                  gnuplot_string(enhanced_literal(std::string("clock time (from the table's clock_start") +
                                                  (series.dated ? ", with the records' dates" : "") +
                                                  ") at the middle of each window")) + "\n";
    } else {
        script += "set xlabel " +
                  gnuplot_string(enhanced_literal("hours from the start of the recording (the table has no "
                                                  "clock_start), at the middle of each window")) + "\n";
    }
    return script;
}

// One rectangle for every stretch of the daily period that meets [first, last].
std::string shading(const shaded_period& shade, double first_x, double last_x)
{
    std::string script;
    int object = 1;
    // Starting a day before first_x's day catches a period that began the evening before. With
    // first_x 3600 and a 22:00 period of 8 hours, start is -7200 and end is 21600, so 3600–21600
    // is shaded. Periods ending before first_x are passed over.
    for (double start = std::floor(first_x / day) * day - day + shade.from_s; start <= last_x; start += day) {
        const double end = start + shade.length_s;
        if (end < first_x)
            continue;
        // Each rectangle is clipped to [first_x, last_x] so it stays within the xrange, and each
        // gets the next object number.
        script += "set object " + std::to_string(object++) + " rect from " + shortest(std::max(start, first_x)) +
                  ", graph 0 to " + shortest(std::min(end, last_x)) +
                  ", graph 1 fillcolor rgb '" + shade_colour + "' fillstyle solid 1.0 noborder behind\n";
    }
    return script;
}

std::string continuation(bool first)
{
    // The first plot term follows "plot" after a space; each later one follows a comma and a
    // backslash line continuation.
    return first ? " " : ", \\\n     ";
}

// A recording's base name or a group's label, or what --label shows
// instead; a recording may be named by its file, base name, or base name up
// to its first dot.
std::string legend_name(const std::string& file, bool groups, const legend_labels& labels)
{
    // Group labels are used as given, since they are no paths. For a recording, "/data/rec01.tsv"
    // can be renamed through "/data/rec01.tsv", "rec01.tsv" or "rec01". The first matching pair in
    // labels wins.
    const std::string name = groups ? file : base_name(file);
    const std::string stem = name.substr(0, name.find('.'));
    for (const auto& [old_name, new_name] : labels)
        if (old_name == file || old_name == name || (!groups && old_name == stem))
            return new_name;
    return name;
}

std::string label_of(const time_line& line, bool groups, bool one_file, bool one_scale, const legend_labels& labels)
{
    const std::string name = legend_name(line.file, groups, labels);
    const std::string scale = legend_scale(line.scale_s) + " s";
    // What every line shares, the file or the scale, is moved into the key's title by time_script,
    // so each entry shows only what differs.
    std::string label = one_file ? scale : one_scale ? name : name + ", " + scale;
    if (groups)
        label += " (n = " + std::to_string(line.recordings) + ")";
    return enhanced_literal(label);
}

}  // namespace

std::string time_script(const time_series& series, bool groups, const std::optional<shaded_period>& shade,
                        const legend_labels& labels, const figure_target& target)
{
    const std::vector<time_line>& lines = series.lines;
    const int count = static_cast<int>(lines.size());
    const double first_x = series.first_x;
    const double last_x = series.last_x;
    std::set<std::string> files;
    std::set<double> scales;
    for (const time_line& line : lines) {
        files.insert(line.file);
        scales.insert(line.scale_s);
    }
    // These two sets decide which part the key title takes over and label_of leaves out.
    const bool one_file = files.size() == 1;
    const bool one_scale = scales.size() == 1;

    std::string script = terminal_commands(target) + "\n";
    script += axes(series, std::to_string(count) + (groups ? " group lines" : " recording lines"), count, first_x, last_x);
    // Shading needs times of day, so an hours axis is never shaded.
    const bool shaded = shade && series.axis == time_axis::clock;
    if (shaded)
        script += shading(*shade, first_x, last_x);
    // The key below the figure, so that the time axis keeps the width.
    const std::string key = "set key below center horizontal reverse Left nobox";
    // Past most_legend_entries the key is switched off, and the band entry further down is left
    // out as well.
    if (count > most_legend_entries)
        script += "set key off\n";
    else if (one_file && !groups)
        script += key + " title " + gnuplot_string(enhanced_literal(legend_name(lines.front().file, false, labels))) +
                  "\n";
    else if (one_scale)
        script += key + " title " +
                  gnuplot_string(enhanced_literal("scale " + legend_scale(lines.front().scale_s) + " s")) + "\n";
    else
        script += key + "\n";
    if (groups)
        script += "set style fill transparent solid 0.2 noborder\n";
    script += "\n";

    for (int l = 0; l < count; ++l) {
        const time_line& line = lines[l];
        // Blocks are named $line1, $line2, … in the order of lines. Each starts with a comment
        // naming its columns, and the file name is masked because it lands inside the script.
        script += "$line" + std::to_string(l + 1) + " << EOD\n# ";
        script += without_control_characters(line.file) + " at " + line.scale_text + " s: time, lambda";
        script += groups ? ", sample standard deviation, recordings\n" : "\n";
        for (std::size_t p = 0; p < line.points.size(); ++p) {
            script += shortest(line.points[p].x) + "\t" + shortest(line.points[p].lambda);
            // Group rows carry the columns x, mean lambda, SD and n; the band below reads columns
            // 2 and 3.
            if (groups) {  // appended piece by piece: GCC 12 warns falsely of overlapping copies otherwise
                script += '\t';
                script += shortest(line.sd[p]);
                script += '\t';
                script += std::to_string(line.n[p]);
            }
            script += "\n";
        }
        script += "EOD\n";
    }
    script += "\nplot";
    bool first = true;
    // Bands are plotted before any line so that the lines are drawn over them.
    if (groups)
        for (int l = 0; l < count; ++l) {
            // Three columns make filledcurves fill between mean minus SD and mean plus SD.
            script += continuation(first) + "$line" + std::to_string(l + 1) +
                      " using 1:($2-$3):($2+$3) with filledcurves ls " + std::to_string(l + 1) + " notitle";
            first = false;
        }
    for (int l = 0; l < count; ++l) {
        // The one_file argument excludes groups, matching the key-title choice above, so a file's
        // name is never dropped from the entry unless the title holds it.
        script += continuation(first) + "$line" + std::to_string(l + 1) + " using 1:2 with linespoints ls " +
                  std::to_string(l + 1) + " title " +
                  gnuplot_string(label_of(lines[l], groups, one_file && !groups, one_scale, labels));
        first = false;
    }
    // The bands' convention, as in lambda against scale.
    if (groups && count <= most_legend_entries)
        script += continuation(false) +
                  "keyentry with filledcurves fc rgb 'gray50' fs transparent solid 0.2 noborder title 'bands: mean ± 1 SD'";
    if (shaded)
        script += continuation(false) + "keyentry with boxes fillcolor rgb '" + shade_colour +
                  "' fillstyle solid 1.0 noborder title " + gnuplot_string(shade_label(*shade));
    return script + "\n";
}

}  // namespace velmora::plot
