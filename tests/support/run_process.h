#pragma once

#include <functional>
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

// A program running in the background, its standard output and error going
// to files.
struct background_program {
    int pid = -1;
    std::string out_path;
    std::string err_path;
};

// Starts a program by path in the directory cwd, with the environment
// variables env ("NAME=value") added to or replacing the test's own.
background_program start_program(const std::string& path, const std::vector<std::string>& args,
                                 const std::string& cwd, const std::vector<std::string>& env = {});

// Runs a program as run_program does, with the largest file it may write
// limited to file_size_limit bytes (RLIMIT_FSIZE, as ulimit -f sets it); its
// standard output and error are files too, under the same limit.
process_result run_program_limited(const std::string& path, const std::vector<std::string>& args,
                                   const std::string& cwd, long file_size_limit);

// Sends signal (none when 0) and waits for the program to end.
process_result finish_program(const background_program& program, int signal);

// Polls until done() holds or seconds have passed; whether it held.
bool wait_until(const std::function<bool()>& done, double seconds);

}  // namespace velmora::testing
