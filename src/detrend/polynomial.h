#pragma once

namespace velmora {

// Fills p[1..nterms] with the powers 1, x, x^2, ... formed by repeated
// multiplication.
void polybasis(double x, double* p, int nterms);

// The polynomial coef[1..nterms] at x, summed from the constant term upward,
// each power taken with pow(). Deliberately not the products of polybasis.
double polyval(double x, const double* coef, int nterms);

// Residual sum of squares of the fit coef[1..nterms] to (x[i], y[i]),
// i = 1..npts, with the fitted values formed from polybasis products (not
// polyval); basis[1..nterms] is the caller's work vector.
double residualsquares(const double* x, const double* y, int npts, const double* coef, int nterms, double* basis);

}  // namespace velmora
