#pragma once

namespace velmora {

// Writes the density file: per bin its centre, and the histogram and model
// densities divided by density_divisor.
void writedensities(const char* dis_name, const double* centers, const double* hist, const double* model,
                    int bin_count, double density_divisor);

// The summary of a run: a readable line on standard error and the
// tab-separated line on standard output.
void printsummary(const char* input_name, double scale_sec, double incr_sd, double lambda);

}  // namespace velmora
