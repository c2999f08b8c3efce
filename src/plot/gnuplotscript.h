#pragma once

#include <string>
#include <string_view>

#include "plot/options.h"

namespace velmora::plot {

// Where and how a script draws its figure.
struct figure_target {
    figure_format format;
    double width, height;  // pixels for svg and png, centimetres for pdf
    std::string output;    // the file gnuplot writes
};

// Text as a single-quoted gnuplot string; control characters become '?'.
std::string gnuplot_string(std::string_view text);

// Text that enhanced-text labels show as written (no subscripts from the
// underscores of file names): markup characters get a backslash.
std::string enhanced_literal(std::string_view text);

// Encoding, terminal, size, font and output.
std::string terminal_commands(const figure_target& target);

// How many line styles have a colour of their own; beyond it colours repeat
// with other dash and point types.
int distinct_colours();

// Line styles 1..count: colours that stay apart in greyscale print, and
// dash and point types that vary with them.
std::string line_styles(int count);

// Shared look: font of the key, tics.
std::string common_settings();

}  // namespace velmora::plot
