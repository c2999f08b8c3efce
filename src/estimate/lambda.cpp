/*
 * Scales the increments in place by their standard deviation, sums their absolute powers of order
 * q with momentsumfast, and turns the log of the scaled mean, less (q/2)·log 2 and
 * lngamma((q+1)/2), times 2/(q(q-2)) into lambda squared; lngamma sums a fixed six-term series.
 */
#include "estimate/lambda.h"

#include <cmath>
#include <cstdio>

#include "estimate/momentsum.h"
#include "numeric/report.h"
#include "numeric/runerror.h"

namespace velmora {

void estimatelambda(double* incr, int nincr, double incr_sd, double moment_order, double* lambda2, double* lambda)
{
    // Increments that do not vary, or that overflowed, cannot be standardised.
    if (incr_sd == 0.0 || !std::isfinite(incr_sd))
        runerror("The standard deviation of the increments is zero or not finite!");

    const double q = moment_order;
    // One-based: incr[0] is untouched, and the caller's array keeps the standardised values
    // afterwards.
    for (int k = 1; k <= nincr; k++)
        incr[k] = incr[k] / incr_sd;

    const double moment_sum = momentsumfast(incr, nincr, q);

    const double a = std::log((moment_sum / static_cast<double>(nincr)) * 1.772453850905516);
    const double b = a - (q * 0.5) * std::log(2.0);
    const double d = b - lngamma(0.5 * (q + 1.0));
    *lambda2 = d * (2.0 / (q * (q - 2.0)));

    // A non-positive estimate has no real square root, so it is reported and lambda becomes 0.
    if (*lambda2 > 0) {
        *lambda = std::sqrt(*lambda2);
    } else {
        report("square of lambda = %lf\n", *lambda2);
        *lambda = 0.0;
    }
}

double lngamma(double x)
{
    static const double coefficients[6] = {76.18009172947146, -86.50532032941678, 24.01409824083091,
                                           -1.231739572450155, 0.001208650973866179, -5.395239384953e-6};
    double t = x + 5.5;
    t = t - (x + 0.5) * std::log(t);
    double y = x;
    double series = 1.000000000190015;
    for (double c : coefficients) {
        y = y + 1;
        series = series + c / y;
    }
    return std::log(2.5066282746310007 * series / x) - t;
}

}  // namespace velmora
