/*
 * Entry point of velmora-plot: installs interrupt handlers, parses the options, reads the inputs,
 * then either writes the gnuplot script or runs gnuplot to draw the figure. Both paths write
 * through a safe_output and commit only at the end, so an exception skips the commit. Each known
 * error kind is printed to standard error with the program's name and ends in exit status 1.
 */
#include <sys/stat.h>

#include <cstdio>
#include <new>

#include "fastio/interrupts.h"
#include "fastio/safeoutput.h"
#include "plot/figure.h"
#include "plot/gnuplot.h"
#include "plot/inputs.h"
#include "plot/options.h"
#include "plot/plot_error.h"

using namespace velmora::plot;

namespace {

void write_script(const plot_options& options, const plot_inputs& inputs)
{
    velmora::safe_output script(options.out);
    // The script draws into options.figure, the output name without its ".gp".
    script.write(figure_script(options, inputs, options.figure));
    script.commit();
}

void draw_figure(const plot_options& options, const plot_inputs& inputs)
{
    const std::string gnuplot = require_gnuplot();
    velmora::safe_output figure(options.out);
    // The script draws into the staging path rather than OUT, so gnuplot writes the staged file
    // that commit then takes over.
    run_gnuplot(gnuplot, figure_script(options, inputs, figure.stagingpath()));
    struct stat drawn {};
    // gnuplot can exit with 0 and still write nothing; a missing or empty staged file stops the
    // commit.
    if (stat(figure.stagingpath().c_str(), &drawn) != 0 || drawn.st_size == 0)
        throw plot_error("no figure came out for " + options.out + "; it is left as it was");
    figure.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    velmora::installinterrupthandlers("velmora-plot");
    try {
        const plot_options options = parse_options(argc, argv);
        if (options.help)
            return velmora::writehelp("velmora-plot", help_text()) ? 0 : 1;
        const plot_inputs inputs = read_inputs(options.inputs);
        if (options.script)
            write_script(options, inputs);
        else
            draw_figure(options, inputs);
        // The closing note goes to standard error, like every other message.
        std::fprintf(stderr, "velmora-plot: wrote %s\n", options.out.c_str());
        return 0;
    } catch (const plot_error& error) {
        std::fprintf(stderr, "velmora-plot: %s\n", error.what());
    } catch (const velmora::output_error& error) {
        std::fprintf(stderr, "velmora-plot: %s; it is left as it was\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "velmora-plot: out of memory\n");
    }
    return 1;
}
