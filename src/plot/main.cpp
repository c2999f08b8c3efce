#include <cstdio>
#include <new>

#include "plot/figure.h"
#include "plot/gnuplot.h"
#include "plot/inputs.h"
#include "plot/options.h"
#include "plot/pendingoutput.h"
#include "plot/plot_error.h"

using namespace velmora::plot;

namespace {

void write_script(const plot_options& options, const plot_inputs& inputs)
{
    pending_output script(options.out);
    script.write(figure_script(options, inputs, options.figure));
    script.commit();
}

void draw_figure(const plot_options& options, const plot_inputs& inputs)
{
    const std::string gnuplot = require_gnuplot();
    pending_output figure(options.out);
    run_gnuplot(gnuplot, figure_script(options, inputs, figure.path()));
    figure.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const plot_options options = parse_options(argc, argv);
        if (options.help) {
            std::fputs(help_text(), stdout);
            return 0;
        }
        const plot_inputs inputs = read_inputs(options.inputs);
        if (options.script)
            write_script(options, inputs);
        else
            draw_figure(options, inputs);
        std::fprintf(stderr, "velmora-plot: wrote %s\n", options.out.c_str());
        return 0;
    } catch (const plot_error& error) {
        std::fprintf(stderr, "velmora-plot: %s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "velmora-plot: out of memory\n");
    }
    return 1;
}
