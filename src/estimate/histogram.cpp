#include "estimate/histogram.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "numeric/enginethreads.h"
#include "numeric/runerror.h"

namespace velmora {

namespace {

// Below this many values a second thread costs more than it saves.
constexpr int parallel_values = 1'000'000;

// The smallest and largest of data[1..n] as the sequential scan finds them:
// the first value that compares below (above) all before it, so the first
// of equal zeros, and a NaN first value that nothing replaces.
struct value_range {
    double min;
    double max;
};

// The scan of data[first..last] from start: the same rule, continued.
value_range scanrange(const double* data, long first, long last, value_range start)
{
    value_range r = start;
    for (long i = first; i <= last; i++) {
        if (r.min > data[i])
            r.min = data[i];
        if (r.max < data[i])
            r.max = data[i];
    }
    return r;
}

// nbins bins of width w span one width more than the range, with their
// edges on whole multiples of w so that zero is a bin boundary; bin j is
// centred at offset + j * w.
struct bin_layout {
    double w;
    double offset;
};

bin_layout layout(value_range range, int nbins)
{
    double lo = 0.0;
    double hi = 0.0;
    if (std::fabs(range.min) < std::fabs(range.max)) {
        lo = -range.max;
        hi = range.max;
    } else {
        lo = range.min;
        hi = -range.min;
    }
    const double w = (hi - lo) / (nbins - 1);
    const double m = std::floor(hi / w);
    const double r = hi - m * w;
    const double o = (r > w / 2) ? lo - r + w / 2 : lo - r - w / 2;
    return {w, o};
}

// Where a value falls: its bin is the whole part. Bin 0 collects the values
// just below the first bin and is never read; anything outside 0..nbins
// (impossible for finite data on a positive width) is refused rather than
// counted out of bounds.
double binposition(double value, bin_layout bins)
{
    return (value - bins.offset) / bins.w + 0.5;
}

bool inbins(double position, int nbins)
{
    return position >= 0.0 && position < nbins + 1.0;
}

void setcenters(bin_layout bins, int nbins, double* centers, double* hist)
{
    hist[0] = 0;
    for (int j = 1; j <= nbins; j++) {
        centers[j] = bins.offset + j * bins.w;
        hist[j] = 0;
    }
}

void todensities(int n, bin_layout bins, int nbins, double* hist)
{
    for (int j = 1; j <= nbins; j++)
        hist[j] = hist[j] / n / bins.w;
}

}  // namespace

void histdensity(int n, const double* data, int nbins, double* centers, double* hist)
{
    const value_range range = scanrange(data, 2, n, {data[1], data[1]});
    const bin_layout bins = layout(range, nbins);
    setcenters(bins, nbins, centers, hist);
    for (int i = 1; i <= n; i++) {
        const double position = binposition(data[i], bins);
        if (!inbins(position, nbins))
            runerror("histdensity: a value falls outside the bins!");
        hist[static_cast<int>(position)] += 1;
    }
    todensities(n, bins, nbins, hist);
}

void histdensitywith(int threads, int n, const double* data, int nbins, double* centers, double* hist)
{
    if (threads <= 1 || n < threads || nbins < 1) {
        histdensity(n, data, nbins, centers, hist);
        return;
    }
    // Per part: its range scan, its counts and whether a value fell outside.
    struct part_result {
        value_range range;
        std::vector<long long> counts;
        bool outside = false;
    };
    std::vector<part_result> parts;
    try {
        parts.resize(static_cast<std::size_t>(threads));
        for (part_result& p : parts)
            p.counts.assign(static_cast<std::size_t>(nbins) + 1, 0);
    } catch (const std::bad_alloc&) {
        histdensity(n, data, nbins, centers, hist);
        return;
    }
    auto first = [&](int part) { return 1 + static_cast<long>(static_cast<long long>(n) * part / threads); };

    // Each part continues the scan from data[1]; taken in order with the
    // same rule, the parts' results give the sequential scan's.
    runparts(threads, [&](int part) {
        parts[part].range = scanrange(data, first(part), first(part + 1) - 1, {data[1], data[1]});
    });
    value_range range = parts[0].range;
    for (int part = 1; part < threads; part++) {
        if (range.min > parts[part].range.min)
            range.min = parts[part].range.min;
        if (range.max < parts[part].range.max)
            range.max = parts[part].range.max;
    }
    const bin_layout bins = layout(range, nbins);

    // Counts are whole numbers, the same in any order; a value outside the
    // bins sends the whole histogram to the plain loop, which stops there.
    runparts(threads, [&](int part) {
        part_result& p = parts[part];
        for (long i = first(part); i < first(part + 1); i++) {
            const double position = binposition(data[i], bins);
            if (!inbins(position, nbins)) {
                p.outside = true;
                return;
            }
            p.counts[static_cast<std::size_t>(position)]++;
        }
    });
    for (const part_result& p : parts) {
        if (p.outside) {
            histdensity(n, data, nbins, centers, hist);
            return;
        }
    }
    setcenters(bins, nbins, centers, hist);
    for (int j = 0; j <= nbins; j++) {
        long long count = 0;
        for (const part_result& p : parts)
            count += p.counts[static_cast<std::size_t>(j)];
        hist[j] = static_cast<double>(count);
    }
    todensities(n, bins, nbins, hist);
}

void histdensityfast(int n, const double* data, int nbins, double* centers, double* hist)
{
    histdensitywith((n >= parallel_values) ? enginethreads() : 1, n, data, nbins, centers, hist);
}

}  // namespace velmora
