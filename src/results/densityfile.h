#pragma once

namespace velmora {

// Writes the density file: per bin its centre, and the histogram and model
// densities divided by density_divisor.
void writedensities(const char* dis_name, const double* centers, const double* hist, const double* model,
                    int bin_count, double density_divisor);

}  // namespace velmora
