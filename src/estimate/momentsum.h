#pragma once

namespace velmora {

// The sum of |x[k]|^q for k = 1..n, each power added in turn onto 0.0 in
// ascending k, the powers taken with pow(): the plain loop.
double momentsum(const double* x, int n, double q);

// The same sum, bit for bit: for long series the powers, which are
// independent, are taken side by side on the engine's threads in bounded
// chunks, and added in the same order.
double momentsumfast(const double* x, int n, double q);

// The same with the thread count given, whatever the length (for tests and
// benchmarks).
double momentsumwith(int threads, const double* x, int n, double q);

}  // namespace velmora
