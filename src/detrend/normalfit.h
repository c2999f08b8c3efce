#pragma once

namespace velmora {

// Unweighted least-squares polynomial fit of y[1..npts] at x[1..npts] through
// the normal equations: coef[1..nterms] (constant term first) and the residual
// sum of squares at *rss.
void fitnormal(const double* x, const double* y, int npts, double* coef, int nterms, double* rss);

// The normal matrix of that fit, both triangles: normal[j][k] is the sum over
// the points, in order, of the products of their polybasis powers j and k;
// basis[1..nterms] is work space.
void normalmatrix(const double* x, int npts, int nterms, double** normal, double* basis);

// Gauss-Jordan elimination with full pivoting on one-based matrices: a[1..n][1..n]
// becomes its inverse, b[1..n][1..m] the solutions of a x = b.
void gaussj(double** a, int n, double** b, int m);

}  // namespace velmora
