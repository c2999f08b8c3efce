#include "resample/spline.h"

#include "numeric/onebased.h"
#include "numeric/runerror.h"

namespace velmora {

void splineresample(const double* intervals, int n, double* grid, int ngrid, double interval_sec)
{
    double* knot_time = vector(1, n);
    double* knot_value = vector(1, n);
    double* knot_d2 = vector(1, n);

    // Each value stands at the event that opens its interval; the event
    // times are a running sum in index order, so the last interval is added
    // but opens no knot.
    double s = 0.0;
    for (int k = 1; k <= n; k++) {
        knot_time[k] = s;
        knot_value[k] = intervals[k];
        s = s + intervals[k];
    }

    if (n >= 2) {
        splcoef(knot_time, knot_value, n, 1e30, 1e30, knot_d2);
    } else if (n == 1) {
        // One knot has no piece to solve for; its natural end is 0. Any
        // evaluation then meets a zero-width bracket and ends the run.
        knot_d2[1] = 0.0;
    }

    // Counting from 0 gives the integer k - 1 of grid point k directly and
    // cannot overflow for any ngrid.
    for (int i = 0; i < ngrid; i++) {
        const double t = static_cast<double>(i) * interval_sec;
        splint(knot_time, knot_value, knot_d2, n, t, &grid[i + 1]);
    }

    release_vector(knot_d2, 1, n);
    release_vector(knot_value, 1, n);
    release_vector(knot_time, 1, n);
}

void splcoef(const double* x, const double* y, int n, double slope_first, double slope_last, double* d2)
{
    // Both ends need a piece: with fewer than two knots nothing is written.
    if (n < 2)
        return;

    double* sweep = vector(1, n - 1);

    // First end: natural, or the prescribed slope. Exactly 9.9e29 is still
    // a slope.
    if (slope_first > 9.9e29) {
        d2[1] = 0.0;
        sweep[1] = 0.0;
    } else {
        d2[1] = -0.5;
        sweep[1] = (3.0 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - slope_first);
    }

    // Forward elimination of the tridiagonal system; d2 holds the
    // eliminated off-diagonal factors until the back-substitution.
    for (int i = 2; i <= n - 1; i++) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * d2[i - 1] + 2.0;
        d2[i] = (sig - 1.0) / p;
        sweep[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        sweep[i] = (sweep[i] * 6.0 / (x[i + 1] - x[i - 1]) - sig * sweep[i - 1]) / p;
    }

    // Last end, the same rule as the first.
    double qn = 0.0;
    double un = 0.0;
    if (!(slope_last > 9.9e29)) {
        qn = 0.5;
        un = (3.0 / (x[n] - x[n - 1])) * (slope_last - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }
    d2[n] = (un - qn * sweep[n - 1]) / (qn * d2[n - 1] + 1.0);

    for (int k = n - 1; k >= 1; k--)
        d2[k] = d2[k + 1] * d2[k] + sweep[k];

    release_vector(sweep, 1, n - 1);
}

void splint(const double* xa, const double* ya, const double* d2a, int n, double t, double* result)
{
    // Without a knot there is no bracket to read.
    if (n < 1)
        runerror("Bad xa input to routine splint");

    // Bisect the whole knot range at every call. A t on a knot falls into
    // the piece that starts there; outside the range the end pieces extend.
    int klo = 1;
    int khi = n;
    while (khi - klo > 1) {
        // The midpoint (khi + klo) / 2, formed without overflowing an int.
        const int k = klo + (khi - klo) / 2;
        if (t < xa[k])
            khi = k;
        else
            klo = k;
    }

    const double h = xa[khi] - xa[klo];
    if (h == 0.0)
        runerror("Bad xa input to routine splint");

    const double a = (xa[khi] - t) / h;
    const double b = (t - xa[klo]) / h;
    *result = (a * ya[klo] + b * ya[khi]) + ((a * a * a - a) * d2a[klo] + (b * b * b - b) * d2a[khi]) * (h * h) / 6.0;
}

}  // namespace velmora
