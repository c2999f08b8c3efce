#pragma once

#include <string>

namespace velmora::plot {

// The path of an executable file named program in a folder of PATH; empty
// when there is none.
std::string find_on_path(const std::string& program);

// The gnuplot on PATH; plot_error naming the Debian package when absent.
std::string require_gnuplot();

// Runs gnuplot (without a shell) on the script, which it reads from a
// temporary file; its messages go to standard error. plot_error when
// gnuplot does not finish with status 0.
void run_gnuplot(const std::string& gnuplot, const std::string& script);

}  // namespace velmora::plot
