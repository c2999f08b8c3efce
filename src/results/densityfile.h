#pragma once

#include <cstdio>
#include <string>

namespace velmora {

// Writes the density file: per bin its centre, and the histogram and model
// densities divided by density_divisor.
void writedensities(const char* dis_name, const double* centers, const double* hist, const double* model,
                    int bin_count, double density_divisor);

// The same content as text, for files written through safe_output.
std::string densitytext(const double* centers, const double* hist, const double* model, int bin_count,
                        double density_divisor);

// One row of the density file, "%lf\t%8.7lf\t%12.11lf\n", formatted at out
// (which needs room for three numbers); returns the end of the row.
char* formatdensityrow(char* out, double center, double hist, double model);

// The same row printed by fprintf: the plain form, which tests hold equal.
void printdensityrow(std::FILE* file, double center, double hist, double model);

}  // namespace velmora
