#include "estimate/quadrature.h"

#include <cmath>

namespace velmora {

namespace {

// Header cells 0..7, then the tuples of six cells from here on.
constexpr int first_slot = 11;

// The smallest table: the header and one first-level tuple.
constexpr int min_table_len = first_slot + 6;

// A slot no point was written to: x- and x+ are 1, so the integrand is
// evaluated at a finite point, and every weight is 0, so the term adds
// nothing and a tail loop that reaches it stops there.
void clear_slots(double* de_table, int from, int last_slot)
{
    for (int j = from; j <= last_slot; j += 6) {
        de_table[j] = 1.0;
        de_table[j + 1] = 1.0;
        de_table[j + 2] = 0.0;
        de_table[j + 3] = 0.0;
        de_table[j + 4] = 0.0;
        de_table[j + 5] = 0.0;
    }
}

}  // namespace

void deinf_init(int table_len, double tiny, double eps, double* de_table)
{
    // Too short for even one point: nothing can be built, and nothing is
    // written outside the bound.
    if (table_len < min_table_len)
        return;

    const double pi4 = std::atan(1.0);
    const double tmax = -std::log(tiny);
    const double e = 1.0 - std::log(0.1 * eps);
    const double h = 11.0 / e;
    const double g = std::exp(h);
    const double ginv = 1.0 / g;
    const double h4 = 4.0 * h;

    de_table[2] = eps;
    de_table[3] = std::exp(-ginv * e);
    de_table[4] = std::sqrt(0.1 * eps);
    de_table[5] = 1.0;
    de_table[6] = h4;
    de_table[7] = (pi4 * 2.0) * h;
    // Unused, but never left undefined.
    de_table[8] = 0.0;
    de_table[9] = 0.0;
    de_table[10] = 0.0;

    double step = 2.0;
    int blen = 0;  // B, unknown until the first level is built
    int k = first_slot;
    int j = first_slot;
    do {
        double t = step * 0.5;
        do {
            double pplus = pi4 * std::exp(h * t);
            double pminus = pi4 / std::exp(h * t);
            j = k;
            do {
                const double xplus = std::exp(pplus - pminus);
                const double xminus = 1 / xplus;
                const double w = (pplus + pminus) * h;
                de_table[j] = xminus;
                de_table[j + 1] = xplus;
                de_table[j + 2] = xminus * h4;
                de_table[j + 3] = xplus * h4;
                de_table[j + 4] = xminus * w;
                de_table[j + 5] = xplus * w;
                pplus = pplus * g;
                pminus = pminus * ginv;
                j = j + 6;
            } while (pplus < tmax && j <= table_len - 6);
            // The rest of this block holds no point.
            if (blen > 0)
                clear_slots(de_table, j, k + blen - 6);
            t = t + step;
            k = k + blen;
        } while (t < 1);
        step = step * 0.5;

        if (blen == 0) {
            // The first-level region has room for one tuple more than the
            // level holds, unless the level ended near the table bound.
            const int next = j;
            if (j > table_len - 12)
                j = j - 6;
            blen = j - 5;
            clear_slots(de_table, next, blen + 5);
            k = k + blen;
            de_table[1] = blen;
        }
        // The next level needs k - 11 cells from k on.
    } while (2LL * k - first_slot <= table_len);

    de_table[0] = k - 6;
}

void deinf(double (*f)(double), double a, const double* de_table, double* result, double* error_est)
{
    const int n = (int)(de_table[0] + 0.5);
    const int blen = (int)(de_table[1] + 0.5);
    const double z = de_table[4];

    // Centre point u = 0.
    double y = f(a + de_table[5]);
    double v = y * de_table[6];
    double s = y * de_table[7];
    double q = std::fabs(s);
    int kk = blen + 5;
    int j = 5;

    // First level, both sides together while x- is above the cut-off.
    double tminus;
    double tplus;
    do {
        j = j + 6;
        const double yminus = f(a + de_table[j]);
        const double yplus = f(a + de_table[j + 1]);
        v = v + (yminus * de_table[j + 2] + yplus * de_table[j + 3]);
        tminus = yminus * de_table[j + 4];
        tplus = yplus * de_table[j + 5];
        s = s + (tplus + tminus);
        q = q + (std::fabs(tplus) + std::fabs(tminus));
    } while (de_table[j] > z && j < kk);

    const double lim = q * de_table[3];
    const double goal = q * z;
    double d = 1 + 2 * goal;

    // First level, each side on its own until its terms fall below the limit.
    int iminus = j;
    while (std::fabs(tminus) > lim && iminus < kk) {
        iminus = iminus + 6;
        const double yminus = f(a + de_table[iminus]);
        v = v + yminus * de_table[iminus + 2];
        tminus = yminus * de_table[iminus + 4];
        s = s + tminus;
    }
    int iplus = j;
    while (std::fabs(tplus) > lim && iplus < kk) {
        iplus = iplus + 6;
        const double yplus = f(a + de_table[iplus + 1]);
        v = v + yplus * de_table[iplus + 3];
        tplus = yplus * de_table[iplus + 5];
        s = s + tplus;
    }
    const int npairs = (iminus < iplus ? iminus : iplus) - 11;

    // Refinement: each level adds the midpoints of the one before.
    double r = 1.0;
    long long m = 1;
    long long klim = (long long)kk + blen;
    while (d > goal && klim <= n) {
        const double s0 = s;
        const double v0 = v;
        int k = kk;
        do {
            for (int jj = k + 6; jj <= k + npairs; jj += 6) {
                const double yminus = f(a + de_table[jj]);
                const double yplus = f(a + de_table[jj + 1]);
                v = v + (yminus * de_table[jj + 2] + yplus * de_table[jj + 3]);
                s = s + (yminus * de_table[jj + 4] + yplus * de_table[jj + 5]);
            }
            int jj = k + npairs;
            do {
                jj = jj + 6;
                const double yminus = f(a + de_table[jj]);
                v = v + yminus * de_table[jj + 2];
                tminus = yminus * de_table[jj + 4];
                s = s + tminus;
            } while (std::fabs(tminus) > lim && jj < k + blen);
            jj = k + npairs;
            do {
                jj = jj + 6;
                const double yplus = f(a + de_table[jj + 1]);
                v = v + yplus * de_table[jj + 3];
                tplus = yplus * de_table[jj + 5];
                s = s + tplus;
            } while (std::fabs(tplus) > lim && jj < k + blen);
            k = k + blen;
        } while (k < klim);
        kk = (int)klim;

        d = r * (std::fabs(s - 2 * s0) + std::fabs(v - 2 * v0));
        r = r * 0.5;
        m = 2 * m;
        klim = 2 * klim - 5;
    }

    *result = s * r;
    if (d > goal)
        *error_est = -d * (double)m;  // out of levels before the target was met
    else
        *error_est = de_table[2] * (double)m * q;
}

}  // namespace velmora
