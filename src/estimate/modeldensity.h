#pragma once

namespace velmora {

// Cells of the quadrature table: one block made by the vector rule for 1..100000.
inline constexpr int de_table_len = 100000;

// The integrand of the model density at the standard deviation s, for the
// bin centre and lambda set by modeldensity.
double mixkernel(double s);

// Builds the quadrature table, fills model[1..bin_count] with the model
// density at centers[1..bin_count] and returns the table (addressed from 0,
// released by the caller with release_vector(table, 1, de_table_len)).
double* modeldensity(const double* centers, int bin_count, double lambda, double* model);

}  // namespace velmora
