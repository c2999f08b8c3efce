#pragma once

#include <string>
#include <vector>

namespace velmora::testing {

// A new, empty directory under the system's temporary directory.
std::string make_temp_dir();

// Writes text to a new file in a new temporary directory and returns its path.
std::string temp_file_with(const std::string& text, const std::string& name = "series.txt");

void write_text(const std::string& path, const std::string& text);
std::string read_text(const std::string& path);  // "" when the file cannot be read
bool file_exists(const std::string& path);
// The names in a directory (without . and ..), sorted; none when it cannot be read.
std::vector<std::string> directory_entries(const std::string& dir);
// The lines of a text, without their line ends.
std::vector<std::string> text_lines(const std::string& text);

// Path of a file of the shared recordings, or "" when they are not beside
// the repository.
std::string shared_recording(const std::string& name);

// A new temporary directory holding a copy of the file at source under
// name; velmora writes its result files beside its input, so runs on a
// shared recording work on such a copy.
std::string copyintotempdir(const std::string& source, const std::string& name);

// The file names of the shared recordings.
const std::vector<std::string>& shared_recording_names();

// A test name for a shared recording: "nsr047", "healthy000_ms".
std::string recordingtestname(const std::string& name);

}  // namespace velmora::testing
