#pragma once

namespace velmora {

// Standardises incr[1..nincr] by incr_sd in place and estimates the square of
// lambda from the mean absolute moment of order moment_order; lambda is its
// square root, or 0 when the estimate is not positive.
void estimatelambda(double* incr, int nincr, double incr_sd, double moment_order, double* lambda2, double* lambda);

// Natural logarithm of the gamma function, x > 0.
double lngamma(double x);

}  // namespace velmora
