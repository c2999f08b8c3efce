#include "estimate/modeldensity.h"

#include <cmath>

#include "estimate/quadrature.h"
#include "numeric/onebased.h"

namespace velmora {

namespace {

// Parameters of the integrand, set by modeldensity and only read by
// mixkernel, which deinf calls with nothing but s; one set per thread, so
// that analyses can run side by side.
thread_local double kernel_x;
thread_local double lambda;
thread_local double lambda_sq;

}  // namespace

double mixkernel(double s)
{
    const double l = std::log(s) + lambda_sq;
    const double g = std::exp(-(kernel_x * kernel_x) / (s * (s + s))) * 0.3989422804014327;
    return (std::exp(-(l * l) / (lambda_sq + lambda_sq)) * 0.3989422804014327 * g) / ((s * s) * lambda);
}

double* modeldensity(const double* centers, int bin_count, double lambda_value, double* model)
{
    // The table is addressed from 0: the vector's spare element is cell 0.
    double* de_table = vector(1, de_table_len);
    lambda = lambda_value;
    lambda_sq = lambda * lambda;
    deinf_init(de_table_len, 1e-307, 1e-16, de_table);

    if (lambda == 0) {
        // No spread of the standard deviation: the model is the standard
        // normal density, its limit as lambda tends to 0 (the integrand
        // would be 0/0 everywhere).
        for (int k = 1; k <= bin_count; k++) {
            const double x = centers[k];
            model[k] = std::exp(-(x * x) / 2.0) * 0.3989422804014327;
        }
        return de_table;
    }

    for (int k = 1; k <= bin_count; k++) {
        kernel_x = centers[k];
        double result;
        double error_est;
        deinf(mixkernel, 0.0, de_table, &result, &error_est);
        // A bin whose refinement ran out of levels keeps its last sum.
        model[k] = result;
    }
    return de_table;
}

}  // namespace velmora
