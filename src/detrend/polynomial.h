#pragma once

namespace velmora {

// Fills p[1..nterms] with the powers 1, x, x^2, ... formed by repeated
// multiplication.
void polybasis(double x, double* p, int nterms);

// The polynomial coef[1..nterms] at x, summed from the constant term upward,
// each power taken with pow(). Deliberately not the products of polybasis.
double polyval(double x, const double* coef, int nterms);

}  // namespace velmora
