#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::plot {

enum class figure_format { svg, png, pdf };

struct plot_options {
    std::vector<std::string> inputs;
    std::string out;     // -o: the figure, or with --script the script
    std::string figure;  // the figure's file: out, or out without ".gp" with --script
    figure_format format = figure_format::svg;
    bool script = false;
    std::string table;                 // --table: lambdas for density legends
    std::optional<std::string> group;  // --group REGEX: one regular expression over file names
    std::vector<std::pair<std::string, std::string>> named_groups;  // --group NAME=REGEX, repeated
    bool individual = false;  // --individual: each group's recordings as thin lines too
    std::vector<std::pair<std::string, std::string>> labels;  // --label OLD=NEW, repeated
    std::vector<double> scales;  // --scales: the scales to draw in lambda against time; empty for all
    std::string scales_text;     // as given, for messages
    bool grouped() const { return group || !named_groups.empty(); }
    std::optional<std::string> effect;  // --effect auc or delta, for a velmora-compare table
    double width = 0, height = 0;      // pixels for svg and png, centimetres for pdf
    std::optional<double> shift_decades;  // --shift, for densities
    std::optional<std::string> shade;     // --shade: a daily period HH:MM-HH:MM, for lambda against clock time
    double shade_from_s = 0, shade_length_s = 0;  // that period read
    bool help = false;
};

// Reads the command line; plot_error when it cannot be used.
plot_options parse_options(int argc, char** argv);

// The text of --help.
const char* help_text();

}  // namespace velmora::plot
