#include "detrend/polynomial.h"

#include <cmath>

namespace velmora {

// Loop indices are long throughout the fitting code, so that a count of
// INT_MAX cannot overflow the index after the last pass.

void polybasis(double x, double* p, int nterms)
{
    // An empty basis has no p[1] to write.
    if (nterms < 1)
        return;
    p[1] = 1.0;
    for (long j = 2; j <= nterms; j++)
        p[j] = p[j - 1] * x;
}

double polyval(double x, const double* coef, int nterms)
{
    // The empty polynomial is 0; coef[1] does not exist then.
    if (nterms < 1)
        return 0.0;
    double s = coef[1];
    for (long i = 2; i <= nterms; i++)
        s = s + coef[i] * std::pow(x, static_cast<double>(i - 1));
    return s;
}

double residualsquares(const double* x, const double* y, int npts, const double* coef, int nterms, double* basis)
{
    double rss = 0.0;
    for (long i = 1; i <= npts; i++) {
        polybasis(x[i], basis, nterms);
        double f = 0.0;
        for (long j = 1; j <= nterms; j++)
            f = f + coef[j] * basis[j];
        const double d = y[i] - f;
        rss = rss + d * d;
    }
    return rss;
}

}  // namespace velmora
