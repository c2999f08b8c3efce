/*
 * Applies the clamping rules of each setting as it is stored.
 */
#include "numeric/run_settings.h"

#include <climits>

#include "numeric/runerror.h"

namespace velmora {

void setpolyorder(run_settings* settings, int order)
{
    // Keeps order + 1 from overflowing; an order of 2 gives 3 coefficients.
    if (order == INT_MAX)
        runerror("The polynomial order is out of range!");
    settings->poly_terms = order + 1;
}

void setscale(run_settings* settings, double scale_sec)
{
    // A scale of 1.5 is stored as 2.0.
    settings->scale_sec = (scale_sec < shortest_scale_sec) ? shortest_scale_sec : scale_sec;
}

void setinterval(run_settings* settings, double interval_sec)
{
    settings->interval_sec = (interval_sec < shortest_interval_sec) ? shortest_interval_sec : interval_sec;
}

void setfitmethod(run_settings* settings, int fit_method)
{
    // A negative method becomes 1, not 0, while 0 itself is kept.
    if (fit_method < 0)
        fit_method = 1;
    if (fit_method > 2)
        fit_method = 2;
    settings->fit_method = fit_method;
}

void setdensitydivisor(run_settings* settings, double density_divisor)
{
    // Only an exact zero is replaced; negative and tiny divisors pass unchanged.
    settings->density_divisor = (density_divisor == 0) ? 1.0 : density_divisor;
}

}  // namespace velmora
