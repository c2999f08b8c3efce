#include "detrend/segmentsfast.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "detrend/normalfit.h"
#include "detrend/polynomial.h"
#include "detrend/segments.h"
#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"
#include "numeric/onebased.h"

namespace velmora {

namespace {

// Beyond these the plain loop runs: it is then no slower per point, and the
// tables would take real memory.
constexpr int most_terms = 64;
constexpr long long most_table_values = 1 << 20;

// Segments solved together in one elimination.
constexpr int batch_segments = 4096;

// Below this many points a second thread costs more than it saves.
constexpr long long parallel_points = 2'000'000;

// The tables every segment shares, one-based rows for the positions k =
// 1..scale_pts: the polybasis powers (for the right-hand sides) and the
// pow() powers (for polyval), nterms values each.
struct position_tables {
    int nterms = 0;
    std::vector<double> basis;   // a spare value in front, then row after row
    std::vector<double> powers;

    const double* basisrow(long k) const { return basis.data() + (k - 1) * nterms; }
    const double* powerrow(long k) const { return powers.data() + (k - 1) * nterms; }
};

position_tables maketables(int scale_pts, int nterms)
{
    position_tables t;
    t.nterms = nterms;
    const std::size_t values = static_cast<std::size_t>(scale_pts) * nterms + 1;
    t.basis.resize(values);
    t.powers.resize(values);
    for (long k = 1; k <= scale_pts; k++) {
        const double x = static_cast<double>(k);
        polybasis(x, t.basis.data() + (k - 1) * nterms, nterms);
        double* power = t.powers.data() + (k - 1) * nterms;
        for (long i = 2; i <= nterms; i++)
            power[i] = std::pow(x, static_cast<double>(i - 1));
    }
    return t;
}

// rhs[j][column] = sum over k of y[k] * basis_j(k), added in ascending k
// from 0.0, as fitnormal forms its right-hand side.
void righthandside(const double* y, int scale_pts, const position_tables& t, double** rhs, int column)
{
    for (long j = 1; j <= t.nterms; j++)
        rhs[j][column] = 0.0;
    for (long k = 1; k <= scale_pts; k++) {
        const double* basis = t.basisrow(k);
        for (long j = 1; j <= t.nterms; j++)
            rhs[j][column] = rhs[j][column] + y[k] * basis[j];
    }
}

// y[k] = y[k] - polyval(k, coef): polyval's sum from the constant term up,
// with the table's pow() values.
void subtractfit(double* y, int scale_pts, const position_tables& t, double** coef, int column)
{
    for (long k = 1; k <= scale_pts; k++) {
        const double* power = t.powerrow(k);
        double fitted = coef[1][column];
        for (long i = 2; i <= t.nterms; i++)
            fitted = fitted + coef[i][column] * power[i];
        y[k] = y[k] - fitted;
    }
}

// Segment s (0-based) of the increments, as a one-based array.
double* segment(double* incr, long long s, int scale_pts)
{
    return incr + s * scale_pts;
}

}  // namespace

void detrendsegmentswith(int threads, double* incr, int nincr, int scale_pts, int poly_terms, int fit_method)
{
    const long long segments = (scale_pts >= 1) ? nincr / scale_pts : 0;
    if (fit_method > 1 || poly_terms < 1 || poly_terms > most_terms || segments < 1 ||
        static_cast<long long>(scale_pts) * poly_terms > most_table_values) {
        detrendsegments(incr, nincr, scale_pts, poly_terms, fit_method);
        return;
    }
    position_tables tables;
    try {
        tables = maketables(scale_pts, poly_terms);
    } catch (const std::bad_alloc&) {
        detrendsegments(incr, nincr, scale_pts, poly_terms, fit_method);
        return;
    }

    // The normal matrix every fit starts from; each elimination takes a copy.
    double* positions = vector(1, scale_pts);
    for (long k = 1; k <= scale_pts; k++)
        positions[k] = static_cast<double>(k);
    double* basis = vector(1, poly_terms);
    double** normal = matrix(1, poly_terms, 1, poly_terms);
    normalmatrix(positions, scale_pts, poly_terms, normal, basis);
    release_vector(basis, 1, poly_terms);
    release_vector(positions, 1, scale_pts);

    const int batch = static_cast<int>(std::min<long long>(segments, batch_segments));
    double** inverse = matrix(1, poly_terms, 1, poly_terms);
    double** columns = matrix(1, poly_terms, 1, batch);

    for (long long first = 0; first < segments; first += batch) {
        stopifcancelled();
        const int count = static_cast<int>(std::min<long long>(batch, segments - first));
        // Runs work(s, column) for every segment of the batch, split over
        // the threads; no part touches another's segments or columns.
        auto oversegments = [&](const auto& work) {
            const int parts = std::max(1, std::min(threads, count));
            runparts(parts, [&](int part) {
                const int from = static_cast<int>(static_cast<long long>(count) * part / parts);
                const int to = static_cast<int>(static_cast<long long>(count) * (part + 1) / parts);
                for (int c = from; c < to; c++)
                    work(first + c, c + 1);
            });
        };

        oversegments([&](long long s, int column) {
            righthandside(segment(incr, s, scale_pts), scale_pts, tables, columns, column);
        });
        for (long j = 1; j <= poly_terms; j++)
            for (long k = 1; k <= poly_terms; k++)
                inverse[j][k] = normal[j][k];
        // On this thread: a singular matrix ends the run here, as the plain
        // loop's first fit would.
        gaussj(inverse, poly_terms, columns, count);
        oversegments([&](long long s, int column) {
            subtractfit(segment(incr, s, scale_pts), scale_pts, tables, columns, column);
        });
    }

    release_matrix(columns, 1, poly_terms, 1, batch);
    release_matrix(inverse, 1, poly_terms, 1, poly_terms);
    release_matrix(normal, 1, poly_terms, 1, poly_terms);
}

void detrendsegmentsfast(double* incr, int nincr, int scale_pts, int poly_terms, int fit_method)
{
    const int threads = (nincr >= parallel_points) ? enginethreads() : 1;
    detrendsegmentswith(threads, incr, nincr, scale_pts, poly_terms, fit_method);
}

}  // namespace velmora
