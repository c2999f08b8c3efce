#pragma once

namespace velmora {

// The summary of a run: a readable line on standard error and the
// tab-separated line on standard output.
void printsummary(const char* input_name, double scale_sec, double incr_sd, double lambda);

}  // namespace velmora
