/*
 * Builds pieces of gnuplot script text for the figures: a single-quoted string, a label with
 * enhanced-text markup escaped, the terminal and output commands for each figure format, numbered
 * line styles and the shared look of axes and key. The functions are independent of each other;
 * terminal_commands quotes the output path with gnuplot_string.
 */
#include "plot/gnuplotscript.h"

#include <string_view>

#include "plot/numbers.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// A colour-blind-safe palette without its yellow, which vanishes on white;
// black first. Neighbours differ in lightness as well as in hue.
constexpr std::string_view colours[] = {"#000000", "#D55E00", "#0072B2", "#009E73",
                                        "#CC79A7", "#56B4E9", "#E69F00"};
// gnuplot's dash types 1 to 5: solid, dashed, dotted, dash-dot, dash-dot-dot.
constexpr int dash_types = 5;
// Open circle, open square, open triangle, open diamond, filled circle,
// filled square, filled triangle, filled diamond.
constexpr int point_types[] = {6, 4, 8, 12, 7, 5, 9, 13};

}  // namespace

std::string gnuplot_string(std::string_view text)
{
    // Inside gnuplot's single quotes only a doubled quote stands for a quote, so each quote is
    // written twice: it's becomes 'it''s'.
    std::string quoted = "'";
    for (const char c : without_control_characters(text)) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

std::string enhanced_literal(std::string_view text)
{
    std::string literal;
    for (const char c : text) {
        // Each of ^ _ @ & ~ { } and backslash gets a backslash in front, so rec_1 becomes rec\_1
        // and shows its underscore instead of a subscript 1.
        if (std::string_view("^_@&~{}\\").find(c) != std::string_view::npos)
            literal += '\\';
        literal += c;
    }
    return literal;
}

std::string terminal_commands(const figure_target& target)
{
    // Width and height joined as W,H in the target's own units; pixels for svg and png.
    std::string size = shortest(target.width) + "," + shortest(target.height);
    std::string terminal;
    switch (target.format) {
    case figure_format::svg:
        terminal = "svg size " + size + " enhanced font 'sans-serif,14' background rgb 'white'";
        break;
    case figure_format::png:
        terminal = "pngcairo size " + size + " enhanced font 'sans,14' background rgb 'white'";
        break;
    case figure_format::pdf:
        // The PDF size is rebuilt with explicit cm units, for example 12cm,9cm, and its font, line
        // width and point size are set smaller for the page.
        size = shortest(target.width) + "cm," + shortest(target.height) + "cm";
        terminal = "pdfcairo size " + size + " enhanced font 'sans,10' linewidth 0.75 pointscale 0.6";
        break;
    }
    // The output path goes through gnuplot_string, so quotes and control characters in it cannot
    // break the command.
    return "set encoding utf8\n"
           "set terminal " + terminal + "\n"
           "set output " + gnuplot_string(target.output) + "\n";
}

int distinct_colours()
{
    // Seven, the entries of the palette.
    return static_cast<int>(std::size(colours));
}

std::string line_styles(int count)
{
    std::string text;
    // Style k+1 takes colour k mod 7, dash type k mod 5 + 1 and point k mod 8; style 8 (k = 7) is
    // black with dash type 3 and point 13. The three cycles line up again only after 280 styles.
    for (int k = 0; k < count; ++k)
        text += "set style line " + std::to_string(k + 1) + " lc rgb '" +
                std::string(colours[k % std::size(colours)]) + "' dt " + std::to_string(k % dash_types + 1) +
                " pt " + std::to_string(point_types[k % std::size(point_types)]) + " ps 1 lw 2\n";
    return text;
}

std::string common_settings()
{
    // Border 3 draws only the bottom and left axes, and nomirror keeps tics off the top and right
    // sides that are not drawn.
    return "set key box samplen 3 spacing 1.2\n"
           "set tics nomirror out\n"
           "set mxtics\n"
           "set border 3\n";
}

}  // namespace velmora::plot
