#include "plot/densityfigure.h"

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

}  // namespace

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

std::string density_script(const std::vector<density_curve>& curves, const std::vector<std::optional<double>>& lambdas,
                           double shift_decades, const figure_target& target)
{
    const density_legend legend = legend_of(curves, lambdas);
    const int count = static_cast<int>(curves.size());

    std::string script = "# Probability densities drawn by velmora-plot from\n";
    for (const density_curve& curve : curves)
        script += "#   " + without_control_characters(curve.path) + "\n";
    script += "# Restyle freely and run with: gnuplot THIS-FILE\n\n";
    script += terminal_commands(target) + "\n" + common_settings() + line_styles(count) + "\n";
    script += "set logscale y\n"
              "set format y '10^{%L}'\n"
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
              "shifted(k) = (shift * k == 0) ? '' : sprintf(' (×10^{%g})', -shift*k)\n\n";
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
                  step + ") : NaN) with lines" + style + " dt 1 notitle, \\\n     keyentry with linespoints" + style +
                  " dt 1 title " + gnuplot_string(legend.entries[k]) + ".shifted(" + step + ")";
    }
    return script + "\n";
}

}  // namespace velmora::plot
