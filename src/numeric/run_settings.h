#pragma once

namespace velmora {

// Every setting of a run, filled from the command line before any stage runs
// and read-only afterwards.
struct run_settings {
    int interp_mode = 0;           // below 1 step, 1 linear, above 1 cubic spline
    int poly_terms = 3;            // polynomial coefficients for detrending; 1 or less: none
    int fit_method = 1;            // 1 or less normal equations, 2 singular value decomposition
    int bin_count = 100;           // histogram bins, rows of the density file
    double moment_order = 0.25;    // order q of the absolute moment behind lambda
    double density_divisor = 1.0;  // divides both densities in the density file
    double scale_sec = 25.0;       // coarse-graining scale, analysis time unit
    double interval_sec = 0.25;    // resampling interval, analysis time unit
    int series_mode = 0;           // 0: 1000 x increment; 1 or more: standardised
};

// The shortest scale and resampling interval a run takes.
constexpr double shortest_scale_sec = 2.0;
constexpr double shortest_interval_sec = 0.01;

// The rules of the settings that every command taking them applies the same
// way: the order becomes a number of coefficients (an order of INT_MAX stops
// the run), a scale below 2.0 becomes 2.0, an interval below 0.01 becomes
// 0.01, a fitting method below 0 becomes 1 and above 2 becomes 2, and a
// density divisor of 0 becomes 1.0.
void setpolyorder(run_settings* settings, int order);
void setscale(run_settings* settings, double scale_sec);
void setinterval(run_settings* settings, double interval_sec);
void setfitmethod(run_settings* settings, int fit_method);
void setdensitydivisor(run_settings* settings, double density_divisor);

}  // namespace velmora
