#include "plot/densityfigure.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "plot/numbers.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

std::string datablock(const density_curve& curve, int number)
{
    std::string text = "$density" + std::to_string(number) + " << EOD\n# " + without_control_characters(curve.path) +
                       ": bin centre, histogram density, model density\n";
    for (const density_bin& bin : curve.bins)
        text += shortest(bin.centre) + "\t" + shortest(bin.histogram) + "\t" + shortest(bin.model) + "\n";
    return text + "EOD\n";
}

// The smallest density above zero of a curve: the Gaussian drawn with it
// stops there, so that its tails do not stretch the axis below the data.
double least_positive_density(const density_curve& curve)
{
    double least = std::numeric_limits<double>::infinity();
    for (const density_bin& bin : curve.bins) {
        if (bin.histogram > 0)
            least = std::min(least, bin.histogram);
        if (bin.model > 0)
            least = std::min(least, bin.model);
    }
    return least;
}

}  // namespace

std::vector<std::size_t> by_scale(const std::vector<density_curve>& curves)
{
    std::vector<std::size_t> order(curves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A curve whose name carries no scale keeps its place before the others.
    const auto scale = [&curves](std::size_t i) {
        return curves[i].name.scale_text.empty() ? -std::numeric_limits<double>::infinity() : curves[i].name.scale_s;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scale(a) < scale(b); });
    return order;
}

density_legend legend_of(const std::vector<density_curve>& curves, const std::vector<std::optional<double>>& lambdas)
{
    bool one_recording = true;
    for (const density_curve& curve : curves)
        one_recording = one_recording && curve.name.recording == curves.front().name.recording;

    density_legend legend;
    if (one_recording)
        legend.title = enhanced_literal(curves.front().name.recording);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const density_name& name = curves[i].name;
        std::string entry = one_recording ? "" : enhanced_literal(name.recording);
        const auto add = [&entry](const std::string& part) { entry += (entry.empty() ? "" : ", ") + part; };
        if (!name.scale_text.empty())
            add("scale " + legend_scale(name.scale_s) + " s");
        if (lambdas[i])
            add("{/:Italic λ} = " + legend_lambda(*lambdas[i]));
        if (entry.empty())
            entry = enhanced_literal(base_name(curves[i].path));
        legend.entries.push_back(entry);
    }
    return legend;
}

std::string density_script(const std::vector<density_curve>& given_curves,
                           const std::vector<std::optional<double>>& given_lambdas, double shift_decades,
                           const figure_target& target)
{
    // Top to bottom by increasing scale, whatever the order of the files.
    std::vector<density_curve> curves;
    std::vector<std::optional<double>> lambdas;
    for (const std::size_t i : by_scale(given_curves)) {
        curves.push_back(given_curves[i]);
        lambdas.push_back(given_lambdas[i]);
    }
    const density_legend legend = legend_of(curves, lambdas);
    const int count = static_cast<int>(curves.size());

    std::string script = "# Probability densities drawn by velmora-plot from\n";
    for (const density_curve& curve : curves)
        script += "#   " + without_control_characters(curve.path) + "\n";
    script += "# Restyle freely and run with: gnuplot THIS-FILE\n\n";
    script += terminal_commands(target) + "\n" + common_settings() + line_styles(count) + "\n";
    script += "set logscale y\n"
              "set format y '10^{%L}'\n"
              "set samples 500\n"
              "set xlabel 'standardised increment (dimensionless)'\n"
              "set ylabel 'probability density'\n";
    // Below the axes the legend hides no data, however the curves lie; its
    // title starts with an empty line to keep it apart from the axis label.
    std::string key_title = "symbols: histogram, lines: model";
    if (!legend.title.empty())
        key_title = legend.title + ";  " + key_title;
    script += "set key below center horizontal reverse Left nobox title \"\\n\"." + gnuplot_string(key_title) + "\n";
    script += "\n# Curve k (from 0) is drawn shift*k decades lower; its legend says so.\n"
              "shift = " + shortest(shift_decades) + "\n"
              "factor(k) = 10.0**(-shift*k)\n"
              "shifted(k) = (shift * k == 0) ? '' : sprintf(' (×10^{%g})', -shift*k)\n"
              "# The standard normal density, for reference, down to the least density of its curve.\n"
              "gaussian(x) = exp(-x*x/2) / sqrt(2*pi)\n"
              "reference(x, k, least) = gaussian(x) >= least ? gaussian(x)*factor(k) : NaN\n\n";
    for (int k = 0; k < count; ++k)
        script += datablock(curves[k], k + 1);

    // Empty bins (and a model density that underflowed) have no place on a
    // log axis: NaN leaves them out.
    script += "\nplot";
    // Each curve has one legend entry showing both its symbol and its line.
    // The model lines are solid: the curves are apart already, and short
    // dashes between bins a symbol wide would hide the line.
    for (int k = 0; k < count; ++k) {
        const std::string block = "$density" + std::to_string(k + 1);
        const std::string style = " ls " + std::to_string(k + 1);
        const std::string step = std::to_string(k);
        script += std::string(k == 0 ? " " : ", \\\n     ") + block + " using 1:($2 > 0 ? $2*factor(" + step +
                  ") : NaN) with points" + style + " notitle, \\\n     " + block + " using 1:($3 > 0 ? $3*factor(" +
                  step + ") : NaN) with lines" + style + " dt 1 notitle, \\\n     reference(x, " + step + ", " +
                  shortest(least_positive_density(curves[k])) + ") with lines lc rgb 'gray40' dt 2 lw 1 notitle, \\\n"
                  "     keyentry with linespoints" + style + " dt 1 title " + gnuplot_string(legend.entries[k]) +
                  ".shifted(" + step + ")";
    }
    return script + ", \\\n     keyentry with lines lc rgb 'gray40' dt 2 lw 1 title 'Gaussian (standard normal)'\n";
}

}  // namespace velmora::plot
