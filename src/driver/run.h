#pragma once

namespace velmora {

// Runs one analysis from the command line to the exit status; does not return.
[[noreturn]] void runvelmora(int argc, char** argv);

}  // namespace velmora
