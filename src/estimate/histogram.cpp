#include "estimate/histogram.h"

#include <cmath>

#include "numeric/runerror.h"

namespace velmora {

void histdensity(int n, const double* data, int nbins, double* centers, double* hist)
{
    double min = data[1];
    double max = data[1];
    for (int i = 2; i <= n; i++) {
        if (min > data[i])
            min = data[i];
        if (max < data[i])
            max = data[i];
    }

    double lo = 0.0;
    double hi = 0.0;
    if (std::fabs(min) < std::fabs(max)) {
        lo = -max;
        hi = max;
    } else {
        lo = min;
        hi = -min;
    }

    // nbins bins of width w span one width more than the range, with their
    // edges on whole multiples of w so that zero is a bin boundary.
    const double w = (hi - lo) / (nbins - 1);
    const double m = std::floor(hi / w);
    const double r = hi - m * w;
    const double o = (r > w / 2) ? lo - r + w / 2 : lo - r - w / 2;

    hist[0] = 0;
    for (int j = 1; j <= nbins; j++) {
        centers[j] = o + j * w;
        hist[j] = 0;
    }
    for (int i = 1; i <= n; i++) {
        const double position = (data[i] - o) / w + 0.5;
        // Bin 0 collects the values just below the first bin and is never
        // read; anything outside 0..nbins (impossible for finite data on a
        // positive width) is refused rather than counted out of bounds.
        if (!(position >= 0.0 && position < nbins + 1.0))
            runerror("histdensity: a value falls outside the bins!");
        hist[static_cast<int>(position)] += 1;
    }
    for (int j = 1; j <= nbins; j++)
        hist[j] = hist[j] / n / w;
}

}  // namespace velmora
