#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::plot {

// The whole content of a file; plot_error when it cannot be read.
std::string read_whole_file(const std::string& path);

// The lines of a text, without their line ends (a carriage return before
// the line feed goes too); no empty last line for a final line feed.
std::vector<std::string_view> split_lines(std::string_view text);

// The fields of a line between tabs.
std::vector<std::string_view> split_tabs(std::string_view line);

// The fields of a text between separators.
std::vector<std::string_view> split_on(std::string_view text, char separator);

// The fields of a line between runs of spaces and tabs.
std::vector<std::string_view> split_blanks(std::string_view line);

// Text with every control character replaced by '?', for messages and
// for the comments and strings of a gnuplot script.
std::string without_control_characters(std::string_view text);

// A line of a file as a message shows it: at most 60 characters, control
// characters as '?'.
std::string quote_line(std::string_view line);

// The last component of a path.
std::string base_name(const std::string& path);

}  // namespace velmora::plot
