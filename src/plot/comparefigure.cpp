/*
 * Builds a gnuplot script from comparison table rows. Points are grouped into one line per group
 * and reference pair, in order of first appearance, and keyed by scale within each line. Each line
 * is then written as an inline data block, and its rows whose adjusted p is below 0.05 are copied
 * into a second block. The plot command draws the interval bands, then the effect lines, then
 * black rings over the significant scales, plus one shared key entry for the rings when any exist.
 */
#include "plot/comparefigure.h"

#include <cmath>
#include <map>

#include "plot/numbers.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// The threshold on adjusted p that puts a row into the marked block; it matches the block header
// and key entry text.
constexpr double significance = 0.05;

struct effect_line {
    std::string group;
    std::string reference;
    // An ordered map, so each line's rows come out by increasing scale whatever the table's order;
    // a repeated scale keeps the last point.
    std::map<double, const comparison_point*> by_scale;
};

}  // namespace

std::string comparison_script(const std::vector<comparison_point>& points, bool delta, const figure_target& target)
{
    // One line per group, in the order of the table.
    std::vector<effect_line> lines;
    for (const comparison_point& point : points) {
        std::size_t k = 0;
        // A linear search over the lines seen so far; a pair matching on group but not on
        // reference starts a new line.
        while (k < lines.size() && (lines[k].group != point.group || lines[k].reference != point.reference))
            ++k;
        if (k == lines.size())
            lines.push_back({point.group, point.reference, {}});
        // Stores a pointer into points, which is used only before this function returns.
        lines[k].by_scale[point.scale_s] = &point;
    }
    const int count = static_cast<int>(lines.size());
    const std::string name = delta ? "Cliff's delta" : "AUC";
    // The no-effect level drawn as a dotted horizontal line: 0 for delta, 0.5 for AUC.
    const double none = delta ? 0.0 : 0.5;

    std::string script = "# " + name + " against scale drawn by velmora-plot from a velmora-compare table: " +
                         std::to_string(count) + (count == 1 ? " group" : " groups") +
                         " against the reference\n# Restyle freely and run with: gnuplot THIS-FILE\n\n" +
                         terminal_commands(target) + "\n" + common_settings() + line_styles(count) +
                         "\nset logscale x\n"
                         "set offsets graph 0.03, graph 0.03, 0, 0\n"
                         "set yrange [" + std::string(delta ? "-1.04:1.04" : "-0.02:1.02") + "]\n"
                         "set xlabel 'scale {/:Italic s} (s)'\n"
                         "set ylabel " + gnuplot_string(enhanced_literal(name) + " with " +
                                                        std::string(delta ? "interval" : "DeLong interval")) +
                         "\n"
                         "set key below center horizontal reverse Left nobox\n"
                         "set style fill transparent solid 0.15 noborder\n"
                         "set arrow from graph 0, first " + shortest(none) + " to graph 1, first " + shortest(none) +
                         " nohead dt 3 lw 1 lc rgb 'gray40' back\n\n";

    // Records which lines got any marked row, so empty marked blocks are left out of the plot.
    std::vector<bool> marks(count, false);
    for (int g = 0; g < count; ++g) {
        script += "$effect" + std::to_string(g + 1) + " << EOD\n# " +
                  without_control_characters(lines[g].group + " against " + lines[g].reference) + ": scale (s), " +
                  name + ", interval low, interval high, adjusted p\n";
        std::string marked;
        for (const auto& [scale_s, point] : lines[g].by_scale) {
            const double value = delta ? point->delta : point->auc;
            const double low = delta ? point->delta_low : point->auc_low;
            const double high = delta ? point->delta_high : point->auc_high;
            if (std::isnan(value) || std::isnan(low) || std::isnan(high))
                continue;  // too few recordings at this scale: no point
            const std::string row = shortest(scale_s) + "\t" + shortest(value) + "\t" + shortest(low) + "\t" +
                                    shortest(high) + "\t" + shortest(point->p_adjusted) + "\n";
            script += row;
            // A NaN p_adjusted compares false, so such a row is drawn but not ringed.
            if (point->p_adjusted < significance)
                marked += row;
        }
        script += "EOD\n";
        script += "$marked" + std::to_string(g + 1) + " << EOD\n# the scales whose adjusted p is below 0.05\n" +
                  marked + "EOD\n";
        marks[g] = !marked.empty();
    }

    // Bands first, so that no band covers a line; the rings last.
    script += "\nplot";
    // Blocks are numbered from 1 to match line styles ls 1 to count.
    for (int g = 0; g < count; ++g)
        script += std::string(g == 0 ? " " : ", \\\n     ") + "$effect" + std::to_string(g + 1) +
                  " using 1:3:4 with filledcurves ls " + std::to_string(g + 1) + " notitle";
    for (int g = 0; g < count; ++g)
        script += ", \\\n     $effect" + std::to_string(g + 1) + " using 1:2 with linespoints ls " +
                  std::to_string(g + 1) + " title " +
                  gnuplot_string(enhanced_literal(lines[g].group + " vs " + lines[g].reference));
    bool any_marked = false;
    for (int g = 0; g < count; ++g)
        if (marks[g]) {
            script += ", \\\n     $marked" + std::to_string(g + 1) +
                      " using 1:2 with points pt 6 ps 2.2 lw 1.5 lc rgb 'black' notitle";
            any_marked = true;
        }
    // One key entry stands for all rings, added only when at least one marked block is plotted.
    if (any_marked)
        script += ", \\\n     keyentry with points pt 6 ps 2.2 lw 1.5 lc rgb 'black' title 'adjusted p < 0.05'";
    return script + "\n";
}

}  // namespace velmora::plot
