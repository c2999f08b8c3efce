#pragma once

#include <string>

namespace velmora::testing {

// A new, empty directory under the system's temporary directory.
std::string make_temp_dir();

// Writes text to a new file in a new temporary directory and returns its path.
std::string temp_file_with(const std::string& text, const std::string& name = "series.txt");

void write_text(const std::string& path, const std::string& text);
std::string read_text(const std::string& path);  // "" when the file cannot be read
bool file_exists(const std::string& path);

// Path of a file of the shared recordings, or "" when they are not beside
// the repository.
std::string shared_recording(const std::string& name);

}  // namespace velmora::testing
