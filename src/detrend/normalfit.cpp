/*
 * Fits a polynomial by least squares through the normal equations. normalmatrix sums the basis
 * products over the points. fitnormal adds the right-hand side and solves with gaussj, which does
 * Gauss-Jordan elimination with full pivoting, leaving the inverse in the matrix and the solution
 * in the right-hand sides. Arrays are one-based, and a singular system stops the run through
 * runerror.
 */
#include "detrend/normalfit.h"

#include <cmath>

#include "detrend/polynomial.h"
#include "numeric/onebased.h"
#include "numeric/runerror.h"

namespace velmora {

// basis is scratch of nterms entries that polybasis refills for each point; normal must be nterms
// by nterms.
void normalmatrix(const double* x, int npts, int nterms, double** normal, double* basis)
{
    for (long j = 1; j <= nterms; j++)
        for (long k = 1; k <= nterms; k++)
            normal[j][k] = 0.0;

    // Lower triangle and diagonal, every point weight one.
    for (long i = 1; i <= npts; i++) {
        polybasis(x[i], basis, nterms);
        for (long j = 1; j <= nterms; j++) {
            const double w = basis[j];
            for (long k = 1; k <= j; k++)
                normal[j][k] = normal[j][k] + w * basis[k];
        }
    }
    // The matrix is symmetric, so the upper triangle is copied from the lower one instead of being
    // summed again.
    for (long j = 2; j <= nterms; j++)
        for (long k = 1; k < j; k++)
            normal[k][j] = normal[j][k];
}

void fitnormal(const double* x, const double* y, int npts, double* coef, int nterms, double* rss)
{
    // The right-hand side is an nterms by 1 matrix because gaussj solves for columns of right-hand
    // sides.
    double** rhs = matrix(1, nterms, 1, 1);
    double* basis = vector(1, nterms);
    double** normal = matrix(1, nterms, 1, nterms);

    normalmatrix(x, npts, nterms, normal, basis);
    for (long j = 1; j <= nterms; j++)
        rhs[j][1] = 0.0;
    for (long i = 1; i <= npts; i++) {
        polybasis(x[i], basis, nterms);
        for (long j = 1; j <= nterms; j++)
            rhs[j][1] = rhs[j][1] + y[i] * basis[j];
    }

    // After this rhs holds the coefficients and normal holds the inverse of the normal matrix.
    gaussj(normal, nterms, rhs, 1);
    for (long j = 1; j <= nterms; j++)
        coef[j] = rhs[j][1];

    *rss = residualsquares(x, y, npts, coef, nterms, basis);

    release_vector(basis, 1, nterms);
    release_matrix(rhs, 1, nterms, 1, 1);
    release_matrix(normal, 1, nterms, 1, nterms);
}

void gaussj(double** a, int n, double** b, int m)
{
    int* pivot_col = ivector(1, n);
    int* pivot_row = ivector(1, n);
    int* pivot_count = ivector(1, n);
    for (long j = 1; j <= n; j++)
        pivot_count[j] = 0;

    for (long i = 1; i <= n; i++) {
        // Full pivot search over the rows and columns not yet pivoted; on equal
        // magnitudes the last one met wins, and NaN never qualifies.
        double big = 0.0;
        long irow = 0;
        long icol = 0;
        for (long j = 1; j <= n; j++) {
            // A row whose index is an already used pivot column holds a finished pivot row and is
            // skipped.
            if (pivot_count[j] == 1)
                continue;
            for (long k = 1; k <= n; k++) {
                if (pivot_count[k] == 0) {
                    // Since big starts at 0 and the test is >=, a zero candidate can be chosen;
                    // Singular Matrix-2 catches it below.
                    if (std::fabs(a[j][k]) >= big) {
                        big = std::fabs(a[j][k]);
                        irow = j;
                        icol = k;
                    }
                } else if (pivot_count[k] > 1) {
                    // A column pivoted twice means the matrix is singular.
                    runerror("gaussj: Singular Matrix-1");
                }
            }
        }
        // Every candidate left is NaN: there is no pivot for this pass.
        if (icol == 0)
            runerror("gaussj: Singular Matrix-1");
        pivot_count[icol]++;

        // Move the pivot onto the diagonal.
        if (irow != icol) {
            for (long l = 1; l <= n; l++) {
                const double t = a[irow][l];
                a[irow][l] = a[icol][l];
                a[icol][l] = t;
            }
            for (long l = 1; l <= m; l++) {
                const double t = b[irow][l];
                b[irow][l] = b[icol][l];
                b[icol][l] = t;
            }
        }
        pivot_row[i] = static_cast<int>(irow);
        pivot_col[i] = static_cast<int>(icol);
        if (a[icol][icol] == 0.0)
            runerror("gaussj: Singular Matrix-2");

        const double pivinv = 1.0 / a[icol][icol];
        // Setting the diagonal to 1 before scaling leaves 1/pivot there, the inverse's entry built
        // in place: for the 1 by 1 system 4x = 8, a ends as 0.25 and b as 2.
        a[icol][icol] = 1.0;
        for (long l = 1; l <= n; l++)
            a[icol][l] = a[icol][l] * pivinv;
        for (long l = 1; l <= m; l++)
            b[icol][l] = b[icol][l] * pivinv;

        for (long ll = 1; ll <= n; ll++) {
            if (ll == icol)
                continue;
            const double dum = a[ll][icol];
            // Zeroing before the subtraction leaves -dum/pivot in this column, again building the
            // inverse in place.
            a[ll][icol] = 0.0;
            for (long l = 1; l <= n; l++)
                a[ll][l] = a[ll][l] - a[icol][l] * dum;
            for (long l = 1; l <= m; l++)
                b[ll][l] = b[ll][l] - b[icol][l] * dum;
        }
    }

    // Undo the row exchanges on the columns of the inverse, last pivot first.
    for (long l = n; l >= 1; l--) {
        if (pivot_row[l] != pivot_col[l]) {
            for (long k = 1; k <= n; k++) {
                const double t = a[k][pivot_row[l]];
                a[k][pivot_row[l]] = a[k][pivot_col[l]];
                a[k][pivot_col[l]] = t;
            }
        }
    }

    release_ivector(pivot_count, 1, n);
    release_ivector(pivot_row, 1, n);
    release_ivector(pivot_col, 1, n);
}

}  // namespace velmora
