/*
 * Reads the command line of velmora-plot into plot_options and holds its help text. parse_options
 * walks the arguments once, sorting each into an input, a flag or an option with a value, and
 * checks each value as it is read. After the loop it requires inputs and an output, derives the
 * figure's name from the output (dropping ".gp" with --script), picks the format from that name
 * and only then checks or fills in the size, whose limits depend on the format.
 */
#include "plot/options.h"

#include <string_view>

#include "analysis/timetext.h"
#include "plot/grouprule.h"
#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// Default size, inclusive range and unit of one figure format.
struct size_limits {
    double default_width, default_height, least, most;
    const char* unit;
};

size_limits limits_for(figure_format format)
{
    // PDF: 12x9 centimetres by default, each side from 2 to 200; svg and png: 800x600 pixels, each
    // side from 100 to 10000.
    if (format == figure_format::pdf)
        return {12, 9, 2, 200, "centimetres"};
    return {800, 600, 100, 10000, "pixels"};
}

// The format follows the figure's suffix; out is passed only so the messages name what the user
// wrote.
figure_format format_of(const std::string& figure, const std::string& out, bool script)
{
    if (figure.ends_with(".svg"))
        return figure_format::svg;
    if (figure.ends_with(".png"))
        return figure_format::png;
    if (figure.ends_with(".pdf"))
        return figure_format::pdf;
    // With --script the figure name is OUT without ".gp", so "lambda.gp" leaves "lambda", which
    // fails here.
    if (script)
        throw plot_error("with --script, -o names the script after the figure it draws: FIGURE.gp where "
                         "FIGURE ends in .svg, .png or .pdf (for example -o lambda.pdf.gp), not " + out);
    throw plot_error("unknown figure format " + out + ": the name after -o must end in .svg, .png or .pdf");
}

void read_size(const std::string& text, plot_options& options)
{
    // The first 'x' or ',' divides the sides: "800x600" and "800,600" both give 800 and 600.
    const std::size_t cross = text.find_first_of("x,");
    const auto width = parse_number(std::string_view(text).substr(0, cross));
    // With no divider there is no height and the text is refused; "800x600x2" fails too, because
    // "600x2" is no whole number. Negative sides pass here and fail the range check.
    const auto height = cross == std::string::npos ? std::nullopt : parse_number(std::string_view(text).substr(cross + 1));
    if (!width || !height)
        throw plot_error("--size takes WIDTHxHEIGHT, for example 800x600 (or 12x9 centimetres for a PDF), not " +
                         text);
    options.width = *width;
    options.height = *height;
}

void check_size(plot_options& options, bool given)
{
    const size_limits limits = limits_for(options.format);
    // Without --size the format's defaults are used, and no range check is needed.
    if (!given) {
        options.width = limits.default_width;
        options.height = limits.default_height;
        return;
    }
    // Both limits are inclusive.
    const auto inside = [&](double v) { return v >= limits.least && v <= limits.most; };
    if (!inside(options.width) || !inside(options.height))
        throw plot_error("--size: width and height must lie between " + shortest(limits.least) + " and " +
                         shortest(limits.most) + " " + limits.unit + " for this format");
    // The range check comes first, so the cast to int only sees values up to 10000; 800.5 is
    // refused for svg and png, while a PDF may take 12.5x9.
    if (options.format != figure_format::pdf &&
        (options.width != static_cast<int>(options.width) || options.height != static_cast<int>(options.height)))
        throw plot_error("--size: an SVG or PNG size is in whole pixels");
}

}  // namespace

plot_options parse_options(int argc, char** argv)
{
    plot_options options;
    bool size_given = false;
    bool only_inputs = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // After "--" every argument is an input, and a lone "-" or anything not starting with '-'
        // is one at any point.
        if (only_inputs || arg == "-" || !arg.starts_with("-")) {
            options.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            only_inputs = true;
            continue;
        }
        // Help returns at once, skipping the remaining arguments and every check below.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--script") {
            options.script = true;
            continue;
        }
        if (arg == "--individual") {
            options.individual = true;
            continue;
        }

        // The options that take a value, as "--name VALUE" or "--name=VALUE".
        std::string value;
        bool attached = false;
        // Only "--name=VALUE" is split at the first '='; "-o=x" is not, and then counts as an
        // unknown option.
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
            attached = true;
        }
        // After a split the name is checked alone, so "--script=x" becomes "--script", is not in
        // this list and is reported with the argument as given.
        const bool takes_value =
            arg == "-o" || arg == "--output" || arg == "--table" || arg == "--group" || arg == "--size" || arg == "--shift" ||
            arg == "--shade" || arg == "--effect" || arg == "--label" || arg == "--scales";
        if (!takes_value)
            throw plot_error("unknown option " + std::string(argv[i]) + " (velmora-plot --help lists the options)");
        // A separate value is the next argument even when it starts with '-': "-o -x" names the
        // output "-x".
        if (!attached) {
            if (i + 1 >= argc)
                throw plot_error("option " + arg + " needs a value (velmora-plot --help lists the options)");
            value = argv[++i];
        }

        // A repeated -o replaces the earlier one.
        if (arg == "-o" || arg == "--output")
            options.out = value;
        else if (arg == "--label") {
            const std::size_t equals = value.find('=');
            // OLD and NEW must both be non-empty; the split is at the first '=', so NEW may
            // contain one.
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
                throw plot_error("--label takes OLD=NEW, the name shown in the legend and what to show instead "
                                 "(for example --label chf='heart failure'), not " + value);
            // Each --label adds a pair in the order given.
            options.labels.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
        else if (arg == "--scales") {
            // A repeated --scales replaces the earlier list instead of adding to it.
            options.scales.clear();
            options.scales_text = value;
            std::size_t from = 0;
            while (true) {
                const std::size_t comma = value.find(',', from);
                // The last piece runs to the end of the text; "25,100" gives 25 and then 100,
                // while an empty piece as in "25,,100" is refused.
                const auto scale = parse_number(std::string_view(value).substr(from, comma - from));
                // A scale must be above 0; 0 and negative values are refused.
                if (!scale || !(*scale > 0))
                    throw plot_error("--scales takes scales in seconds separated by commas, for example "
                                     "--scales 25,100, not " + value);
                options.scales.push_back(*scale);
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
        }
        else if (arg == "--table")
            options.table = value;
        else if (arg == "--group") {
            std::pair<std::string, std::string> named;
            // A NAME=REGEX form joins the named list; a second plain expression is refused.
            if (split_named_group(value, &named))
                options.named_groups.push_back(named);
            else if (options.group)
                throw plot_error("--group REGEX is given once; to name several groups repeat --group NAME=REGEX");
            else
                options.group = value;
            // Checked after each --group, so mixing the two forms fails whichever comes first.
            if (options.group && !options.named_groups.empty())
                throw plot_error("--group takes either one REGEX or NAME=REGEX for each group, not both");
        } else if (arg == "--effect") {
            // Only the two words auc and delta are taken.
            if (value != "auc" && value != "delta")
                throw plot_error("--effect takes auc or delta, not " + value);
            options.effect = value;
        }
        else if (arg == "--shade") {
            daily_period period;
            std::string problem;
            // On failure the parser's problem text completes the message after "--shade ".
            if (!parseperiod(value, &period, &problem))
                throw plot_error("--shade " + problem);
            // The period is kept both as written and as its start and length in seconds.
            options.shade = value;
            options.shade_from_s = period.from_s;
            options.shade_length_s = period.length_s;
        } else if (arg == "--size") {
            read_size(value, options);
            size_given = true;
        } else {
            // Only --shift is left to reach this branch; it takes 0 to 20 decades.
            const auto decades = parse_number(value);
            if (!decades || *decades < 0 || *decades > 20)
                throw plot_error("--shift takes a number of decades between 0 and 20, not " + value);
            options.shift_decades = *decades;
        }
    }

    // These checks come after the loop, so inputs and -o may appear in any order.
    if (options.inputs.empty())
        throw plot_error("no input: give density files (.dis) or a velmora-scan table (velmora-plot --help)");
    if (options.out.empty())
        throw plot_error("no output: give the figure's name with -o OUT, ending in .svg, .png or .pdf");
    // The output name later goes into a gnuplot string that replaces control characters, so a name
    // holding one would be drawn under another name.
    if (without_control_characters(options.out) != options.out)
        throw plot_error("the output name holds a control character");
    // Without --script the figure is the output itself.
    options.figure = options.out;
    if (options.script) {
        if (!options.out.ends_with(".gp"))
            throw plot_error("with --script, -o names the script after the figure it draws: FIGURE.gp where "
                             "FIGURE ends in .svg, .png or .pdf (for example -o lambda.pdf.gp), not " + options.out);
        // The last three characters, ".gp", are dropped: "lambda.pdf.gp" draws "lambda.pdf".
        options.figure.resize(options.figure.size() - 3);
    }
    options.format = format_of(options.figure, options.out, options.script);
    // The size is checked last, against the limits of the format just chosen.
    check_size(options, size_given);
    return options;
}

const char* help_text()
{
    return R"help(Usage: velmora-plot [options] INPUT... -o OUT

Draws the figures of the method with gnuplot (Debian package gnuplot-nox).
The kind of figure follows from the inputs:

  Densities      every INPUT is a density file: <input>.dis from velmora, or
                 <input>.s<scale>.dis from velmora-scan --dis. The histogram
                 is drawn as symbols, the model density as a line, on a
                 logarithmic axis against the standardised increment; empty
                 bins are left out. Each curve after the first is shifted down
                 (see --shift) and its legend says by how much. The legend
                 shows the recording, the scale (from a .s<scale>.dis name)
                 and lambda (from --table). Curves are drawn by increasing
                 scale, each with the standard normal density as a dashed
                 grey line for reference.

  Lambda against scale
                 INPUT is a velmora-scan table (several shard tables may be
                 given, or concatenated). Lambda against the scale in seconds
                 on a logarithmic axis, one line per recording, or one mean
                 line per group with --group. Rows with status error are
                 skipped and counted in a note on standard error.

  Effect against scale
                 INPUT is a table of velmora-compare. Per group against the
                 reference the AUC (or Cliff's delta, --effect delta) against
                 the scale on a logarithmic axis, its interval as a band, a
                 dotted line at no effect (0.5, or 0), and a ring at every
                 scale whose adjusted p is below 0.05.

  Lambda against time
                 INPUT is a table of velmora-scan --window or --period.
                 Lambda at the middle of each window, against the clock time
                 when every row has its clock_start, else against hours from
                 the start (the axis label says which); one line per
                 recording and scale, or per group and scale with --group
                 (windows at the same time averaged).

Bands: a group's band is its mean plus and minus one sample standard
deviation (legend: "mean ± 1 SD"). A surrogate band is the surrogates' mean
plus and minus two standard deviations, about their central 95% (legend:
"surrogates: central 95% (mean ± 2 SD)"); it is hatched with a dashed edge,
so that it differs from a group's solid band in greyscale too. A lambda whose
square was at or below zero is no measurement: a hollow circle at 0.
The scale axis spans the scales in the table, with a small margin.

Options:
  -o, --output OUT   the figure; its name chooses the format: .svg, .png or
                     .pdf. An existing OUT is replaced only once the new
                     figure is complete.
  --table FILE       a velmora-scan table whose lambdas label density curves:
                     the row whose file has the density file's recording name
                     and whose scale_s is the scale in its name.
  --group REGEX      for tables: group the recordings by this regular
                     expression (ECMAScript syntax), searched in the file
                     column; its first parenthesised part, or else the whole
                     match, names the group. Draws per group the mean lambda
                     at each scale with a band of plus and minus one sample
                     standard deviation. Example: --group '(nsr|chf)'.
                     Recordings that do not match are left out and counted.
                     Each group has one colour and one dash pattern; with
                     more than 8 recordings (or with --individual) each
                     recording is drawn too, as a thin line of its group's
                     colour, and the legend keeps one entry per group.
  --group NAME=REGEX the same with groups named as velmora-compare names them:
                     repeat it once per group; a recording whose file column
                     contains a match of REGEX belongs to group NAME, and one
                     in two groups is an error. Example: --group
                     'healthy=^(nsr|healthy)' --group 'chf=^chf'.
  --individual       with --group: draw each recording as a thin line of its
                     group's colour under the group's mean.
  --label OLD=NEW    show NEW in the legend where it would show OLD (a group
                     or a recording's name as the legend writes it); repeat
                     it for several names.
  --effect E         velmora-compare tables: auc (default) or delta.
  --scales LIST      lambda against time: draw only these scales in seconds,
                     separated by commas (for example 25,100), as the table's
                     scale_s gives them.
  --shade A-B        lambda against clock time: shade the daily period from
                     clock time A to B (HH:MM-HH:MM; 22:00-06:00 runs over
                     midnight), the night say.
  --size WxH         figure size: pixels for .svg and .png (default 800x600),
                     centimetres for .pdf (default 12x9).
  --shift DECADES    densities: shift each curve this many decades below the
                     one before (default 2; 0 draws them over each other).
  --script           write the gnuplot script, with the data inline, instead
                     of the figure, to restyle it and run it with gnuplot
                     SCRIPT. OUT is then FIGURE.gp (for example
                     -o densities.pdf.gp), and the script draws FIGURE.
  -h, --help         show this text.

Examples:
  velmora-plot rec.txt.s10.dis rec.txt.s100.dis --table scan.tsv -o rec.svg
  velmora-scan ... > scan.tsv
  velmora-plot scan.tsv --group '(nsr|chf)' -o lambda.pdf
  velmora-scan --window 1h --start-time 10:00 --scales 25 rec.txt > hourly.tsv
  velmora-plot hourly.tsv --shade 22:00-06:00 -o hourly.png
  velmora-compare --group 'healthy=^(nsr|healthy)' --group chf=^chf scan.tsv > compare.tsv
  velmora-plot compare.tsv -o auc.svg

Exit status: 0 when the figure (or script) is written, 1 otherwise.
)help";
}

}  // namespace velmora::plot
