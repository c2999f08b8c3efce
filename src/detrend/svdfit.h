#pragma once

namespace velmora {

// Unweighted least-squares polynomial fit through a singular value
// decomposition of the design matrix; same calling form as fitnormal.
void fitsvd(const double* x, const double* y, int npts, double* coef, int nterms, double* rss);

// a[1..m][1..n] = U diag(w) V^T: a is replaced by U, w[1..n] receives the
// (unsorted) singular values and v[1..n][1..n] the matrix V itself.
void svdcmp(double** a, int m, int n, double* w, double** v);

// out[1..n] = V diag(1/w) U^T b, with 1/w[j] taken as 0 where w[j] is 0.
void svdsolve(double** u, const double* w, double** v, int m, int n, const double* b, double* out);

// sqrt(a*a + b*b) without destructive overflow or underflow.
double hypotsafe(double a, double b);

}  // namespace velmora
