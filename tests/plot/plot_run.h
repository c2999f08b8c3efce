#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace velmora::testing {

// Runs the built velmora-plot with the given arguments in the directory cwd.
process_result run_plot(const std::vector<std::string>& args, const std::string& cwd = "");

// Densities of the shipped example at the scales given, made by velmora in
// dir as nsr047_excerpt.txt.s<scale>.dis (the names velmora-scan gives
// them); returns their names.
std::vector<std::string> example_densities(const std::string& dir, const std::vector<std::string>& scales);

// A copy of a fixture of tests/plot/fixtures in dir.
std::string copy_plot_fixture(const std::string& name, const std::string& dir);

// The plot elements of a gnuplot SVG, in drawing order: the text of each
// <g id="gnuplot_plot_N"> group.
std::vector<std::string> svg_plot_groups(const std::string& svg);

// The <title> of a plot element: its legend entry (gnuplot's own name for
// elements without one).
std::string svg_group_title(const std::string& group);

// How often text occurs in a string.
int occurrences(const std::string& text, const std::string& what);

struct png_size {
    std::uint32_t width = 0, height = 0;
};

// Width and height from the IHDR chunk of a PNG; zero when the bytes do not
// start with the PNG signature and an IHDR chunk.
png_size png_dimensions(const std::string& bytes);

}  // namespace velmora::testing
