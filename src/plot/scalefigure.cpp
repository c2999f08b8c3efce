#include "plot/scalefigure.h"

#include <algorithm>
#include <map>

#include "plot/numbers.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

std::string axes(const figure_target& target, int styles, const std::string& what)
{
    return "# Lambda against scale drawn by velmora-plot: " + what +
           "\n# Restyle freely and run with: gnuplot THIS-FILE\n\n" + terminal_commands(target) + "\n" +
           common_settings() + line_styles(styles) +
           "\nset logscale x\n"
           "set offsets graph 0.03, graph 0.03, 0, 0\n"
           "set yrange [0:*]\n"
           "set xlabel 'scale {/:Italic s} (s)'\n"
           "set ylabel 'lambda {/:Italic λ}'\n";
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

}  // namespace

std::string recordings_script(const std::vector<recording_series>& recordings, const figure_target& target)
{
    const int count = static_cast<int>(recordings.size());
    std::string script = axes(target, count, std::to_string(count) + " recordings");
    const recording_names names = short_names(recordings);
    if (count > most_legend_entries)
        script += "set key off\n";
    else if (names.shared_ending.empty())
        script += "set key outside right top vertical reverse Left\n";
    else
        script += "set key outside right top vertical reverse Left title " +
                  gnuplot_string(enhanced_literal("*" + names.shared_ending)) + "\n";
    script += "\n";
    for (int r = 0; r < count; ++r) {
        script += "$recording" + std::to_string(r + 1) + " << EOD\n# " + without_control_characters(recordings[r].file) +
                  ": scale (s), lambda\n";
        for (const lambda_point& point : recordings[r].points)
            script += shortest(point.scale_s) + "\t" + shortest(point.lambda) + "\n";
        script += "EOD\n";
    }
    script += "\nplot";
    for (int r = 0; r < count; ++r)
        script += continuation(r == 0) + "$recording" + std::to_string(r + 1) + " using 1:2 with linespoints ls " +
                  std::to_string(r + 1) + " title " + gnuplot_string(enhanced_literal(names.labels[r]));
    return script + "\n";
}

std::string groups_script(const std::vector<group_series>& groups, const figure_target& target)
{
    const int count = static_cast<int>(groups.size());
    std::string script = axes(target, count, std::to_string(count) + " groups");
    script += "set key below center horizontal reverse Left nobox title \"\\n\".'mean ± SD'\n"
              "set style fill transparent solid 0.2 noborder\n\n";
    for (int g = 0; g < count; ++g) {
        script += "$group" + std::to_string(g + 1) + " << EOD\n# " + without_control_characters(groups[g].label) +
                  ": scale (s), mean lambda, sample standard deviation, recordings\n";
        for (const group_point& point : groups[g].points)
            script += shortest(point.scale_s) + "\t" + shortest(point.mean) + "\t" + shortest(point.sd) + "\t" +
                      std::to_string(point.n) + "\n";
        script += "EOD\n";
    }
    // The bands first, so that no band covers a mean line.
    script += "\nplot";
    for (int g = 0; g < count; ++g)
        script += continuation(g == 0) + "$group" + std::to_string(g + 1) +
                  " using 1:($2-$3):($2+$3) with filledcurves ls " + std::to_string(g + 1) + " notitle";
    for (int g = 0; g < count; ++g) {
        const group_series& group = groups[g];
        const std::string label = enhanced_literal(group.label) + " (" + recordings_per_scale(group) + ")";
        script += continuation(false) + "$group" + std::to_string(g + 1) + " using 1:2 with linespoints ls " +
                  std::to_string(g + 1) + " title " + gnuplot_string(label);
    }
    return script + "\n";
}

}  // namespace velmora::plot
