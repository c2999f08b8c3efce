#pragma once

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace velmora::plot {

// How --group sorts recordings into groups: one regular expression whose
// first capture (or whole match) names a file's group, or named groups
// NAME=REGEX as velmora-compare takes them, each searched in the file name.
class group_rule {
public:
    static group_rule expression(const std::string& text);
    static group_rule named(const std::vector<std::pair<std::string, std::string>>& groups);

    // The group of a file; empty when it is in none. With named groups a
    // file in two is a plot_error.
    std::string label(const std::string& file) const;

    // The rule as the command line gave it, for messages.
    const std::string& text() const { return text_; }

private:
    std::vector<std::pair<std::string, std::regex>> named_;  // empty for one expression
    std::regex expression_;
    std::string text_;
};

// Reads NAME=REGEX when text has that form (a name of letters, digits, '_',
// '.' or '-' before the first '='); false for a plain expression.
bool split_named_group(const std::string& text, std::pair<std::string, std::string>* group);

}  // namespace velmora::plot
