#pragma once

// Differential check of the number reader against fscanf itself, shared by
// the reader's tests and its fuzz target (fuzz/reader_fuzz.cpp).

#include <cstddef>
#include <string>

namespace velmora::testing {

// Reads bytes step by step with fscanf("%lf") and with numberreader (from
// memory when chunk is 0, else from a stream chunk bytes at a time) and
// returns "" when every step gives the same outcome, the same value bits and
// the same position, else a description of the first difference. Steps go on
// after a failed one (fscanf may consume part of a non-number) until the end
// or a failure that consumes nothing.
std::string comparescans(const std::string& bytes, std::size_t chunk);

}  // namespace velmora::testing
