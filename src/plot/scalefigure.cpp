#include "plot/scalefigure.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "plot/numbers.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// The scale axis spans the data's scales with a margin of 0.06 decade, not
// gnuplot's extension to the next power of ten.
std::string scale_range(double least_s, double most_s)
{
    constexpr double margin = 1.15;
    return "set xrange [" + shortest(least_s / margin) + ":" + shortest(most_s * margin) + "]\n";
}

std::string axes(const figure_target& target, int styles, const std::string& what, const std::string& range)
{
    return "# Lambda against scale drawn by velmora-plot: " + what +
           "\n# Restyle freely and run with: gnuplot THIS-FILE\n\n" + terminal_commands(target) + "\n" +
           common_settings() + line_styles(styles) +
           "\nset logscale x\n" + range +
           "set yrange [0:*]\n"
           "set xlabel 'scale {/:Italic s} (s)'\n"
           "set ylabel 'lambda {/:Italic λ}'\n";
}

template <typename Points>
void widen(const Points& points, double& least_s, double& most_s)
{
    for (const auto& point : points) {
        least_s = std::min(least_s, point.scale_s);
        most_s = std::max(most_s, point.scale_s);
    }
}

std::string recordings_range(const std::vector<recording_series>& recordings)
{
    double least_s = std::numeric_limits<double>::infinity(), most_s = -least_s;
    for (const recording_series& recording : recordings)
        widen(recording.points, least_s, most_s);
    return least_s <= most_s ? scale_range(least_s, most_s) : "";
}

std::string groups_range(const std::vector<group_series>& groups)
{
    double least_s = std::numeric_limits<double>::infinity(), most_s = -least_s;
    for (const group_series& group : groups) {
        widen(group.points, least_s, most_s);
        for (const recording_series& recording : group.members)
            widen(recording.points, least_s, most_s);
    }
    return least_s <= most_s ? scale_range(least_s, most_s) : "";
}

// The legend's name for a group or recording after --label.
std::string relabelled(const std::string& name, const legend_labels& labels)
{
    for (const auto& [old_name, new_name] : labels)
        if (old_name == name)
            return new_name;
    return name;
}

// The recordings' names without what they all share: the folder, and an
// ending such as "_rr_secs.txt" when it starts at a separator. That shared
// ending becomes the legend's title.
struct recording_names {
    std::vector<std::string> labels;
    std::string shared_ending;
};

recording_names short_names(const std::vector<recording_series>& recordings)
{
    recording_names names;
    std::map<std::string, int> uses;
    for (const recording_series& recording : recordings)
        ++uses[base_name(recording.file)];
    for (const recording_series& recording : recordings) {
        const std::string base = base_name(recording.file);
        names.labels.push_back(uses[base] > 1 ? recording.file : base);
    }

    std::string ending = names.labels.front();
    for (const std::string& label : names.labels) {
        std::size_t same = 0;
        while (same < ending.size() && same < label.size() &&
               ending[ending.size() - 1 - same] == label[label.size() - 1 - same])
            ++same;
        ending = ending.substr(ending.size() - same);
    }
    // Keep at least one character of every name, and cut only at a separator.
    std::size_t shortest_label = ending.size() + 1;
    for (const std::string& label : names.labels)
        shortest_label = std::min(shortest_label, label.size());
    if (ending.size() >= shortest_label)
        ending = ending.substr(ending.size() - shortest_label + 1);
    const std::size_t separator = ending.find_first_of("._-");
    ending = separator == std::string::npos ? "" : ending.substr(separator);
    if (recordings.size() > 1 && !ending.empty()) {
        for (std::string& label : names.labels)
            label.resize(label.size() - ending.size());
        names.shared_ending = ending;
    }
    return names;
}

// "n = 6", or "n = 2 to 6" when some recordings have no value at some
// scales, so that the legend does not claim more than the means hold.
std::string recordings_per_scale(const group_series& group)
{
    int least = group.recordings;
    for (const group_point& point : group.points)
        least = std::min(least, point.n);
    if (least == group.recordings)
        return "n = " + std::to_string(least);
    return "n = " + std::to_string(least) + " to " + std::to_string(group.recordings);
}

std::string continuation(bool first)
{
    return first ? " " : ", \\\n     ";
}

// The surrogates' baseline behind a line: a hatched band of their mean +- 2
// standard deviations (about their central 95%) with a dashed edge in the
// line's colour, and their mean as a thin dotted line, both without a title;
// one grey legend entry stands for all of them. Hatching and dashes keep
// it apart from a group's solid band in greyscale.
const char* const surrogate_key = "keyentry with filledcurves lc rgb 'gray40' dt 2 lw 1 fs transparent pattern 4 border "
                                  "title 'surrogates: central 95% (mean ± 2 SD)'";

std::string surrogate_block(const std::string& name, const std::string& what,
                            const std::vector<std::array<double, 3>>& points)
{
    std::string block = name + " << EOD\n# " + without_control_characters(what) +
                        ": scale (s), surrogates' mean lambda, their standard deviation\n";
    for (const auto& [scale_s, mean, sd] : points)
        block += shortest(scale_s) + "\t" + shortest(mean) + "\t" + shortest(sd) + "\n";
    return block + "EOD\n";
}

std::string surrogate_plots(const std::string& name, int style)
{
    const std::string ls = std::to_string(style);
    // Hatching that leans one way for odd styles and the other for even
    // ones, so that overlapping bands stay apart.
    const std::string pattern = style % 2 == 1 ? "4" : "5";
    return name + " using 1:($2-2*$3):($2+2*$3) with filledcurves ls " + ls +
           " dt 2 lw 1 fs transparent pattern " + pattern + " border notitle" + continuation(false) +
           name + " using 1:2 with lines ls " + ls + " dt 3 lw 1 notitle";
}

// Hollow circles at 0 for the lambdas whose square was at or below zero,
// appended to the plot command (the data block goes before it).
std::string unmeasured_plot(const std::vector<double>& scales)
{
    if (scales.empty())
        return "";
    std::string data;
    for (const double scale_s : scales)
        data += shortest(scale_s) + "\t0\n";
    return ", \\\n     '-' using 1:2 with points pt 6 ps 1.2 lc rgb 'black' title 'λ^2 ≤ 0: no measured λ'\n" + data + "e";
}

// A recording's legend name: --label may name it by its file as the table
// has it, by the file's base name, by that name up to its first dot or by
// the short name the legend shows.
std::string recording_label(const std::string& file, const std::string& short_name, const legend_labels& labels)
{
    const std::string base = base_name(file);
    for (const std::string& name : {file, base, base.substr(0, base.find('.')), short_name})
        if (const std::string renamed = relabelled(name, labels); renamed != name)
            return renamed;
    return short_name;
}

std::string individual_block(const std::string& name, const recording_series& recording, std::vector<double>& unmeasured)
{
    std::string block = name + " << EOD\n# " + without_control_characters(recording.file) + ": scale (s), lambda\n";
    for (const lambda_point& point : recording.points) {
        if (!point.measured) {
            block += "\n";
            unmeasured.push_back(point.scale_s);
            continue;
        }
        block += shortest(point.scale_s) + "\t" + shortest(point.lambda) + "\n";
    }
    return block + "EOD\n";
}

}  // namespace

std::string recordings_script(const std::vector<recording_series>& recordings, const legend_labels& labels,
                              const figure_target& target)
{
    const int count = static_cast<int>(recordings.size());
    std::string script = axes(target, count, std::to_string(count) + " recordings", recordings_range(recordings));
    const recording_names names = short_names(recordings);
    if (count > most_legend_entries)
        script += "set key off\n";
    // Below the axes, which keep the figure's width: gnuplot sizes a key at
    // the side by its widest guess of the text and squeezes the axes.
    else if (names.shared_ending.empty())
        script += "set key below center horizontal reverse Left nobox\n";
    else
        script += "set key below center horizontal reverse Left nobox title \"\\n\"." +
                  gnuplot_string(enhanced_literal("*" + names.shared_ending)) + "\n";
    script += "\n";
    std::vector<int> with_surrogates;
    std::vector<double> unmeasured;
    for (int r = 0; r < count; ++r) {
        script += "$recording" + std::to_string(r + 1) + " << EOD\n# " + without_control_characters(recordings[r].file) +
                  ": scale (s), lambda\n";
        std::vector<std::array<double, 3>> baseline;
        for (const lambda_point& point : recordings[r].points) {
            // An unmeasured lambda breaks the line (a blank line) and is
            // drawn apart, hollow.
            if (!point.measured) {
                script += "\n";
                unmeasured.push_back(point.scale_s);
                continue;
            }
            script += shortest(point.scale_s) + "\t" + shortest(point.lambda) + "\n";
            if (point.has_surrogates)
                baseline.push_back({point.scale_s, point.surr_mean, point.surr_sd});
        }
        script += "EOD\n";
        if (!baseline.empty()) {
            with_surrogates.push_back(r);
            script += surrogate_block("$surrogates" + std::to_string(r + 1), recordings[r].file, baseline);
        }
    }
    script += "\nplot";
    // The baselines first, so that no band covers a recording's line.
    for (const int r : with_surrogates)
        script += continuation(r == with_surrogates.front()) + surrogate_plots("$surrogates" + std::to_string(r + 1), r + 1);
    if (!with_surrogates.empty() && count <= most_legend_entries)
        script += continuation(false) + surrogate_key;
    for (int r = 0; r < count; ++r)
        script += continuation(r == 0 && with_surrogates.empty()) + "$recording" + std::to_string(r + 1) + " using 1:2 with linespoints ls " +
                  std::to_string(r + 1) + " title " +
                  gnuplot_string(enhanced_literal(recording_label(recordings[r].file, names.labels[r], labels)));
    return script + unmeasured_plot(unmeasured) + "\n";
}

std::string groups_script(const std::vector<group_series>& groups, bool individual, const legend_labels& labels,
                          const figure_target& target)
{
    const int count = static_cast<int>(groups.size());
    std::string script = axes(target, count, std::to_string(count) + " groups", groups_range(groups));
    script += "set key below center horizontal reverse Left nobox\n"
              "set style fill transparent solid 0.2 noborder\n\n";
    std::vector<int> with_surrogates;
    std::vector<std::string> individual_plots;
    std::vector<double> unmeasured;
    for (int g = 0; g < count; ++g) {
        const std::string number = std::to_string(g + 1);
        script += "$group" + number + " << EOD\n# " + without_control_characters(groups[g].label) +
                  ": scale (s), mean lambda, sample standard deviation, recordings\n";
        std::vector<std::array<double, 3>> baseline;
        for (const group_point& point : groups[g].points) {
            script += shortest(point.scale_s) + "\t" + shortest(point.mean) + "\t" + shortest(point.sd) + "\t" +
                      std::to_string(point.n) + "\n";
            if (point.has_surrogates)
                baseline.push_back({point.scale_s, point.surr_mean, point.surr_sd});
        }
        script += "EOD\n";
        if (!baseline.empty()) {
            with_surrogates.push_back(g);
            script += surrogate_block("$surrogates" + number,
                                      groups[g].label + " (mean of the recordings' surrogate means; root mean square "
                                                        "of their standard deviations)",
                                      baseline);
        }
        if (!individual)
            continue;
        // Each recording as a thin line in its group's colour and dashes,
        // without a legend entry of its own.
        for (std::size_t r = 0; r < groups[g].members.size(); ++r) {
            const std::string name = "$group" + number + "_recording" + std::to_string(r + 1);
            script += individual_block(name, groups[g].members[r], unmeasured);
            individual_plots.push_back(name + " using 1:2 with lines ls " + number + " lw 0.75 notitle");
        }
    }
    // The bands first, so that no band covers a line; the surrogates'
    // hatched bands behind everything.
    script += "\nplot";
    for (const int g : with_surrogates)
        script += continuation(g == with_surrogates.front()) + surrogate_plots("$surrogates" + std::to_string(g + 1), g + 1);
    if (!with_surrogates.empty())
        script += continuation(false) + surrogate_key;
    for (int g = 0; g < count; ++g) {
        const std::string name = enhanced_literal(relabelled(groups[g].label, labels));
        script += continuation(g == 0 && with_surrogates.empty()) + "$group" + std::to_string(g + 1) +
                  " using 1:($2-$3):($2+$3) with filledcurves ls " + std::to_string(g + 1) + " title " +
                  gnuplot_string(name + ": mean ± 1 SD");
    }
    for (const std::string& plot : individual_plots)
        script += continuation(false) + plot;
    for (int g = 0; g < count; ++g) {
        const group_series& group = groups[g];
        const std::string label = enhanced_literal(relabelled(group.label, labels)) + " mean (" +
                                  recordings_per_scale(group) + ")";
        script += continuation(false) + "$group" + std::to_string(g + 1) + " using 1:2 with linespoints ls " +
                  std::to_string(g + 1) + " lw 3 title " + gnuplot_string(label);
    }
    return script + unmeasured_plot(unmeasured) + "\n";
}

}  // namespace velmora::plot
