#include "detrend/segments.h"

#include <cstdio>

#include "detrend/normalfit.h"
#include "detrend/polynomial.h"
#include "detrend/svdfit.h"
#include "numeric/cancellation.h"
#include "numeric/onebased.h"
#include "numeric/report.h"
#include "numeric/runerror.h"

namespace velmora {

void checkdetrendlength(int ngrid, int scale_pts)
{
    // The message ends in its own line break, so the report shows an empty line.
    if (ngrid < scale_pts)
        runerror("The data length is not enough!\n");
}

void announcedetrend(int poly_terms)
{
    // Widened so that no value of poly_terms can overflow the subtraction.
    report("detrend using polynomial fits of order %lld\n", static_cast<long long>(poly_terms) - 1);
}

void detrendsegments(double* incr, int nincr, int scale_pts, int poly_terms, int fit_method)
{
    double* segx = vector(1, scale_pts);
    double* segy = vector(1, scale_pts);
    double* coef = vector(1, poly_terms);
    double rss = 0.0;

    // Every segment is fitted against its local positions 1..scale_pts.
    for (long k = 1; k <= scale_pts; k++)
        segx[k] = static_cast<double>(k);

    // nincr is a whole number of segments; a partial tail (never handed in)
    // would be left as it is rather than read past incr[nincr].
    if (scale_pts >= 1) {
        for (long j = 1; j + scale_pts - 1 <= nincr; j += scale_pts) {
            stopifcancelled();
            for (long k = 1; k <= scale_pts; k++)
                segy[k] = incr[j + k - 1];
            if (fit_method <= 1)
                fitnormal(segx, segy, scale_pts, coef, poly_terms, &rss);
            else
                fitsvd(segx, segy, scale_pts, coef, poly_terms, &rss);
            for (long k = 1; k <= scale_pts; k++)
                incr[j + k - 1] = segy[k] - polyval(segx[k], coef, poly_terms);
        }
    }

    release_vector(segx, 1, scale_pts);
    release_vector(segy, 1, scale_pts);
    release_vector(coef, 1, poly_terms);
}

}  // namespace velmora
