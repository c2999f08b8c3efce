#pragma once

#include <string>
#include <vector>

namespace velmora::testing {

struct process_result {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
};

// Runs the built velmora program with the given arguments (argument 0 is
// "velmora") in the directory cwd (the test's own when empty) and captures
// both streams.
process_result run_velmora(const std::vector<std::string>& args, const std::string& cwd = "");

// Runs any program by path; args[0] becomes its argument 0.
process_result run_program(const std::string& path, const std::vector<std::string>& args, const std::string& cwd = "");

}  // namespace velmora::testing
