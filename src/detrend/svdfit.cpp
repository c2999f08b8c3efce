/*
 * Fits a polynomial by least squares through a singular value decomposition of its design matrix.
 * fitsvd fills the design matrix with polybasis rows and has svdcmp factor it in place into U, w
 * and V. It then zeroes the tiny singular values, has svdsolve form the coefficients, and takes
 * the residual sum of squares from residualsquares. svdcmp runs three stages in order: Householder
 * bidiagonalisation, accumulation of the right and left transformations, and implicitly shifted QR
 * sweeps. All arrays are one-based, and each work array is released before its function returns.
 */
#include "detrend/svdfit.h"

#include <algorithm>
#include <cmath>

#include "detrend/polynomial.h"
#include "numeric/onebased.h"
#include "numeric/runerror.h"

namespace velmora {

namespace {

// |p| carrying the sign of q, where q = -0.0 counts as non-negative.
double withsign(double p, double q)
{
    // q >= 0.0 holds for -0.0, so withsign(3, -0.0) is 3 while withsign(3, -2) is -3.
    return (q >= 0.0) ? std::fabs(p) : -std::fabs(p);
}

}  // namespace

void fitsvd(const double* x, const double* y, int npts, double* coef, int nterms, double* rss)
{
    double* target = vector(1, npts);
    double* basis = vector(1, nterms);
    // Row i holds the powers of x[i]; for x[i] = 2 and nterms = 3 it is 1, 2, 4.
    double** design = matrix(1, npts, 1, nterms);
    double** vmat = matrix(1, nterms, 1, nterms);
    double* singval = vector(1, nterms);

    for (long i = 1; i <= npts; i++) {
        polybasis(x[i], basis, nterms);
        for (long j = 1; j <= nterms; j++)
            design[i][j] = basis[j];
        target[i] = y[i];
    }

    // From here on, design holds U rather than the design matrix, and vmat holds V.
    svdcmp(design, npts, nterms, singval, vmat);

    // Directions with singular values below 1e-10 of the largest get no weight.
    double wmax = 0.0;
    for (long j = 1; j <= nterms; j++)
        if (singval[j] > wmax)
            wmax = singval[j];
    // With a largest value of 5 the threshold is 5e-10. If every singular value is 0, the
    // threshold is 0, nothing is below it, and svdsolve gives all coefficients 0.
    const double thresh = wmax * 1e-10;
    for (long j = 1; j <= nterms; j++)
        if (singval[j] < thresh)
            singval[j] = 0.0;

    // svdsolve only reads target, so y is never written.
    svdsolve(design, singval, vmat, npts, nterms, target, coef);

    *rss = residualsquares(x, y, npts, coef, nterms, basis);

    release_vector(basis, 1, nterms);
    release_vector(target, 1, npts);
    release_matrix(design, 1, npts, 1, nterms);
    release_matrix(vmat, 1, nterms, 1, nterms);
    release_vector(singval, 1, nterms);
}

// Forms U^T b scaled by 1/w into proj, then multiplies by V; a direction whose w is 0 contributes
// nothing to out.
void svdsolve(double** u, const double* w, double** v, int m, int n, const double* b, double* out)
{
    double* proj = vector(1, n);

    for (long j = 1; j <= n; j++) {
        // An exact comparison is enough, because fitsvd writes exact zeros below its threshold.
        if (w[j] == 0.0) {
            proj[j] = 0.0;
            continue;
        }
        double s = 0.0;
        for (long i = 1; i <= m; i++)
            s = s + u[i][j] * b[i];
        proj[j] = s / w[j];
    }
    for (long j = 1; j <= n; j++) {
        double s = 0.0;
        for (long k = 1; k <= n; k++)
            s = s + v[j][k] * proj[k];
        out[j] = s;
    }

    release_vector(proj, 1, n);
}

// Divides the smaller magnitude by the larger, so the squared ratio is at most 1 and cannot
// overflow. For a = 3 and b = 4: r = 0.75, and 4 * sqrt(1.5625) = 5.
double hypotsafe(double a, double b)
{
    const double p = std::fabs(a);
    const double q = std::fabs(b);
    if (p > q) {
        const double r = q / p;
        return p * std::sqrt(1.0 + r * r);
    }
    // Both inputs are zero here; returning early avoids 0/0.
    if (q == 0.0)
        return 0.0;
    const double r = p / q;
    return q * std::sqrt(1.0 + r * r);
}

void svdcmp(double** a, int m, int n, double* w, double** v)
{
    double* superdiag = vector(1, n);
    double g = 0.0;
    double scale = 0.0;
    // Largest |w[i]| + |superdiag[i]| of the bidiagonal form; the QR stage treats a value as zero
    // when adding it to this leaves it unchanged.
    double bidiag_norm = 0.0;
    double s = 0.0;
    double f = 0.0;
    double h = 0.0;
    long l = 1;

    // Householder reduction to upper bidiagonal form: diagonal in w,
    // superdiagonal in superdiag.
    for (long i = 1; i <= n; i++) {
        l = i + 1;
        // Stores the previous pass's row transformation. On the first pass scale and g are 0, so
        // superdiag[1] is 0, which the convergence search below relies on.
        superdiag[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m) {
            for (long k = i; k <= m; k++)
                scale = scale + std::fabs(a[k][i]);
            // An all-zero column below the diagonal needs no reflection; w[i] then becomes 0.
            if (scale != 0.0) {
                for (long k = i; k <= m; k++) {
                    a[k][i] = a[k][i] / scale;
                    s = s + a[k][i] * a[k][i];
                }
                f = a[i][i];
                // The sign is taken opposite to f, so that f - g adds magnitudes instead of
                // cancelling.
                g = -withsign(std::sqrt(s), f);
                h = f * g - s;
                a[i][i] = f - g;
                for (long j = l; j <= n; j++) {
                    s = 0.0;
                    for (long k = i; k <= m; k++)
                        s = s + a[k][i] * a[k][j];
                    f = s / h;
                    for (long k = i; k <= m; k++)
                        a[k][j] = a[k][j] + f * a[k][i];
                }
                for (long k = i; k <= m; k++)
                    a[k][i] = a[k][i] * scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        // The last column has no superdiagonal element to its right, so no row reflection is made
        // for it.
        if (i <= m && i != n) {
            for (long k = l; k <= n; k++)
                scale = scale + std::fabs(a[i][k]);
            if (scale != 0.0) {
                for (long k = l; k <= n; k++) {
                    a[i][k] = a[i][k] / scale;
                    s = s + a[i][k] * a[i][k];
                }
                f = a[i][l];
                g = -withsign(std::sqrt(s), f);
                h = f * g - s;
                a[i][l] = f - g;
                // superdiag serves as scratch here; later passes overwrite it.
                for (long k = l; k <= n; k++)
                    superdiag[k] = a[i][k] / h;
                for (long j = l; j <= m; j++) {
                    s = 0.0;
                    for (long k = l; k <= n; k++)
                        s = s + a[j][k] * a[i][k];
                    for (long k = l; k <= n; k++)
                        a[j][k] = a[j][k] + s * superdiag[k];
                }
                for (long k = l; k <= n; k++)
                    a[i][k] = a[i][k] * scale;
            }
        }
        bidiag_norm = std::max(bidiag_norm, std::fabs(w[i]) + std::fabs(superdiag[i]));
    }

    // Right-hand transformations accumulated into v.
    for (long i = n; i >= 1; i--) {
        // g holds superdiag[i + 1], set at the end of the previous pass, and l is i + 1.
        if (i < n) {
            if (g != 0.0) {
                for (long j = l; j <= n; j++)
                    v[j][i] = (a[i][j] / a[i][l]) / g;
                for (long j = l; j <= n; j++) {
                    s = 0.0;
                    for (long k = l; k <= n; k++)
                        s = s + a[i][k] * v[k][j];
                    for (long k = l; k <= n; k++)
                        v[k][j] = v[k][j] + s * v[k][i];
                }
            }
            for (long j = l; j <= n; j++) {
                v[i][j] = 0.0;
                v[j][i] = 0.0;
            }
        }
        // Rows and columns beyond i were cleared above, so V is built up from the identity.
        v[i][i] = 1.0;
        g = superdiag[i];
        l = i;
    }

    // Left-hand transformations accumulated into a, which becomes U.
    for (long i = std::min(m, n); i >= 1; i--) {
        l = i + 1;
        g = w[i];
        for (long j = l; j <= n; j++)
            a[i][j] = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            for (long j = l; j <= n; j++) {
                s = 0.0;
                for (long k = l; k <= m; k++)
                    s = s + a[k][i] * a[k][j];
                f = (s / a[i][i]) * g;
                for (long k = i; k <= m; k++)
                    a[k][j] = a[k][j] + f * a[k][i];
            }
            for (long j = i; j <= m; j++)
                a[j][i] = a[j][i] * g;
        } else {
            for (long j = i; j <= m; j++)
                a[j][i] = 0.0;
        }
        // Completes column i of U; a column whose w is 0 becomes the unit vector e_i.
        a[i][i] = a[i][i] + 1.0;
    }

    // Diagonalisation by implicitly shifted QR steps with plane rotations.
    const auto negligible = [&bidiag_norm](double q) { return std::fabs(q) + bidiag_norm == bidiag_norm; };
    // Diagonalises one singular value at a time, from the bottom up; each converged w[k] leaves
    // the block above it smaller.
    for (long k = n; k >= 1; k--) {
        // After 30 sweeps without convergence, runerror ends the run.
        for (int its = 1; its <= 30; its++) {
            // Find the top l of the unreduced block ending at k. superdiag[1]
            // is always 0, so l = 1 ends the search and w[0] is never read.
            bool cancel = true;
            long nm = 0;
            for (l = k; l >= 1; l--) {
                nm = l - 1;
                if (l == 1 || negligible(superdiag[l])) {
                    cancel = false;
                    break;
                }
                if (negligible(w[nm]))
                    break;
            }
            // A negligible w[nm] splits the matrix, and rotations against it clear superdiag[l..k]
            // before the sweep.
            if (cancel) {
                // w[nm] is negligible: rotate superdiag[l] away.
                double cs = 0.0;
                double sn = 1.0;
                for (long i = l; i <= k; i++) {
                    f = sn * superdiag[i];
                    superdiag[i] = cs * superdiag[i];
                    if (negligible(f))
                        break;
                    g = w[i];
                    h = hypotsafe(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    cs = g * h;
                    sn = -f * h;
                    for (long j = 1; j <= m; j++) {
                        const double y = a[j][nm];
                        const double z = a[j][i];
                        a[j][nm] = y * cs + z * sn;
                        a[j][i] = z * cs - y * sn;
                    }
                }
            }

            double z = w[k];
            // With no superdiagonal left above w[k], that value is final; negating it and column k
            // of V keeps the product unchanged.
            if (l == k) {
                // Converged; singular values are made non-negative.
                if (z < 0.0) {
                    w[k] = -z;
                    for (long j = 1; j <= n; j++)
                        v[j][k] = -v[j][k];
                }
                break;
            }
            if (its == 30)
                runerror("no convergence in 30 svdcmp iterations");

            // Shift from the bottom 2 x 2 minor.
            double x = w[l];
            nm = k - 1;
            double y = w[nm];
            g = superdiag[nm];
            h = superdiag[k];
            // The shift is taken from the eigenvalue of the bottom 2 x 2 block closer to w[k]; f
            // becomes the first rotation's input for the sweep.
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = hypotsafe(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + withsign(g, f))) - h)) / x;

            // QR sweep from l to k.
            double cs = 1.0;
            double sn = 1.0;
            // Each step rotates columns j and j + 1 of V and of U, and chases the bulge down
            // towards k.
            for (long j = l; j <= nm; j++) {
                const long i = j + 1;
                g = superdiag[i];
                y = w[i];
                h = sn * g;
                g = cs * g;
                z = hypotsafe(f, h);
                superdiag[j] = z;
                cs = f / z;
                sn = h / z;
                f = x * cs + g * sn;
                g = g * cs - x * sn;
                h = y * sn;
                y = y * cs;
                for (long r = 1; r <= n; r++) {
                    x = v[r][j];
                    z = v[r][i];
                    v[r][j] = x * cs + z * sn;
                    v[r][i] = z * cs - x * sn;
                }
                z = hypotsafe(f, h);
                w[j] = z;
                // When z is 0, the rotation keeps the previous cs and sn, since dividing by zero
                // is not possible.
                if (z != 0.0) {
                    z = 1.0 / z;
                    cs = f * z;
                    sn = h * z;
                }
                f = cs * g + sn * y;
                x = cs * y - sn * g;
                for (long r = 1; r <= m; r++) {
                    y = a[r][j];
                    z = a[r][i];
                    a[r][j] = y * cs + z * sn;
                    a[r][i] = z * cs - y * sn;
                }
            }
            // After the sweep the block starts at l again, with its new bottom superdiagonal
            // element f and diagonal element x.
            superdiag[l] = 0.0;
            superdiag[k] = f;
            w[k] = x;
        }
    }

    release_vector(superdiag, 1, n);
}

}  // namespace velmora
