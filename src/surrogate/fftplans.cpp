#include "surrogate/fftplans.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <numbers>

namespace velmora {

namespace {

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex& plannerlock()
{
    static std::mutex lock;
    return lock;
}

// Lengths kept per thread.
constexpr std::size_t kept_lengths = 4;

// Lengths whose largest prime factor is above this take the chirp-z way:
// FFTW handles such factors by Rader's algorithm, at 72 ms for a forward
// and backward pair at 112,807 points here against 5 ms at 112,918.
constexpr int largest_direct_factor = 1000;

int largestprimefactor(int n)
{
    int largest = 1;
    for (int p = 2; static_cast<long long>(p) * p <= n; p++)
        while (n % p == 0) {
            largest = p;
            n /= p;
        }
    return std::max(largest, n);
}

fftw_complex* fftwcomplex(void* p)
{
    return static_cast<fftw_complex*>(p);
}

}  // namespace

bool real_transform::useschirp(int n)
{
    return largestprimefactor(n) > largest_direct_factor;
}

real_transform::real_transform(int n, bool chirp)
    : n_(n), chirp_(chirp), series_(nullptr), spectrum_(nullptr), forward_(nullptr), backward_(nullptr)
{
    const std::lock_guard lock(plannerlock());
    const auto fail = [this] {
        if (forward_ != nullptr)
            fftw_destroy_plan(static_cast<fftw_plan>(forward_));
        if (backward_ != nullptr)
            fftw_destroy_plan(static_cast<fftw_plan>(backward_));
        fftw_free(series_);
        fftw_free(spectrum_);
        fftw_free(work_);
        throw std::bad_alloc();
    };
    series_ = fftw_alloc_real(static_cast<std::size_t>(n));
    spectrum_ = fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
    if (series_ == nullptr || spectrum_ == nullptr)
        fail();
    if (!chirp_) {
        forward_ = fftw_plan_dft_r2c_1d(n, series_, fftwcomplex(spectrum_), FFTW_ESTIMATE);
        backward_ = fftw_plan_dft_c2r_1d(n, fftwcomplex(spectrum_), series_, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
        if (forward_ == nullptr || backward_ == nullptr)
            fail();
        return;
    }

    chirp_length_ = 1;
    while (chirp_length_ < 2 * n - 1)
        chirp_length_ *= 2;
    const std::size_t m = static_cast<std::size_t>(chirp_length_);
    work_ = fftw_alloc_complex(m);
    if (work_ == nullptr)
        fail();
    forward_ = fftw_plan_dft_1d(chirp_length_, fftwcomplex(work_), fftwcomplex(work_), FFTW_FORWARD, FFTW_ESTIMATE);
    backward_ = fftw_plan_dft_1d(chirp_length_, fftwcomplex(work_), fftwcomplex(work_), FFTW_BACKWARD, FFTW_ESTIMATE);
    if (forward_ == nullptr || backward_ == nullptr)
        fail();

    // exp(-i pi j^2 / n), with j^2 reduced modulo 2n so that the angle stays
    // small and exact.
    chirp_factors_.resize(static_cast<std::size_t>(n));
    const long long period = 2LL * n;
    for (long long j = 0; j < n; j++) {
        const double angle = std::numbers::pi * static_cast<double>((j * j) % period) / n;
        chirp_factors_[static_cast<std::size_t>(j)] = {std::cos(angle), -std::sin(angle)};
    }
    // The kernel conj(chirp) at offsets -(n-1) ... n-1, wrapped, transformed
    // and divided by the length (FFTW's backward transform does not).
    auto* work = reinterpret_cast<std::complex<double>*>(work_);
    std::fill(work, work + m, std::complex<double>(0));
    for (std::size_t j = 0; j < static_cast<std::size_t>(n); j++) {
        work[j] = std::conj(chirp_factors_[j]);
        if (j > 0)
            work[m - j] = std::conj(chirp_factors_[j]);
    }
    fftw_execute(static_cast<fftw_plan>(forward_));
    kernel_.assign(work, work + m);
    for (std::complex<double>& k : kernel_)
        k /= static_cast<double>(m);
    full_in_.resize(static_cast<std::size_t>(n));
    full_out_.resize(static_cast<std::size_t>(n));
}

real_transform::~real_transform()
{
    const std::lock_guard lock(plannerlock());
    fftw_destroy_plan(static_cast<fftw_plan>(forward_));
    fftw_destroy_plan(static_cast<fftw_plan>(backward_));
    fftw_free(series_);
    fftw_free(spectrum_);
    fftw_free(work_);
}

// out_k = sum_j in_j exp(-2 pi i jk/n) = chirp_k sum_j (in_j chirp_j) conj(chirp_{k-j}).
void real_transform::chirpdft(std::span<const std::complex<double>> in, std::span<std::complex<double>> out)
{
    const std::size_t n = static_cast<std::size_t>(n_);
    const std::size_t m = static_cast<std::size_t>(chirp_length_);
    auto* work = reinterpret_cast<std::complex<double>*>(work_);
    for (std::size_t j = 0; j < n; j++)
        work[j] = in[j] * chirp_factors_[j];
    std::fill(work + n, work + m, std::complex<double>(0));
    fftw_execute(static_cast<fftw_plan>(forward_));
    for (std::size_t j = 0; j < m; j++)
        work[j] *= kernel_[j];
    fftw_execute(static_cast<fftw_plan>(backward_));
    for (std::size_t k = 0; k < out.size(); k++)
        out[k] = work[k] * chirp_factors_[k];
}

void real_transform::forward()
{
    if (!chirp_) {
        fftw_execute(static_cast<fftw_plan>(forward_));
        return;
    }
    for (std::size_t j = 0; j < full_in_.size(); j++)
        full_in_[j] = series_[j];
    chirpdft(full_in_, spectrum());
}

void real_transform::backward()
{
    if (!chirp_) {
        fftw_execute(static_cast<fftw_plan>(backward_));
        return;
    }
    // x_j = sum_k X_k exp(2 pi i jk/n) = conj(DFT(conj X))_j, the spectrum
    // completed by X_{n-k} = conj(X_k); the result is real.
    const std::span<std::complex<double>> half = spectrum();
    const std::size_t n = full_in_.size();
    for (std::size_t k = 0; k < n; k++)
        full_in_[k] = k < half.size() ? std::conj(half[k]) : half[n - k];
    chirpdft(full_in_, full_out_);
    for (std::size_t j = 0; j < n; j++)
        series_[j] = full_out_[j].real();
}

real_transform& real_transform::forlength(int n)
{
    // Most recently used first.
    thread_local std::vector<std::unique_ptr<real_transform>> cache;
    for (std::size_t i = 0; i < cache.size(); i++) {
        if (cache[i]->length() == n) {
            std::rotate(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(i),
                        cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *cache.front();
        }
    }
    if (cache.size() == kept_lengths)
        cache.pop_back();
    cache.insert(cache.begin(), std::make_unique<real_transform>(n, useschirp(n)));
    return *cache.front();
}

}  // namespace velmora
