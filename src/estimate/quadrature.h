#pragma once

namespace velmora {

// Builds the table of a double-exponential quadrature over [a, inf) in
// de_table[0..table_len-1], addressed from 0.
void deinf_init(int table_len, double tiny, double eps, double* de_table);

// Integral of f over [a, inf) from a table of deinf_init; *error_est is
// negative when the table ran out of levels before the target was met.
void deinf(double (*f)(double), double a, const double* de_table, double* result, double* error_est);

}  // namespace velmora
