#pragma once

#include <complex>
#include <span>
#include <vector>

namespace velmora {

// Real-to-complex and complex-to-real transforms of one length over FFTW,
// with the plans and their buffers made once per length and thread and
// reused. Each thread keeps the plans of the last few lengths it used (the
// surrogates of one recording, or of its windows, share a length); a cohort
// of many lengths does not pile plans up.
//
// Plans are made with FFTW_ESTIMATE: a measured plan depends on timings, and
// another plan may round the last bits differently, which would make
// surrogates differ from run to run.
//
// A length with a large prime factor (cleaned 24-hour recordings have prime
// lengths) is transformed FFTW's own way many times slower than its
// neighbours; such lengths go through Bluestein's chirp-z transform instead,
// a convolution done by complex transforms of a power-of-two length. Which
// way a length takes depends on the length alone (useschirp).
class real_transform {
public:
    // The transforms of length n (n >= 1) for the calling thread.
    static real_transform& forlength(int n);

    // Whether length n goes through the chirp-z transform.
    static bool useschirp(int n);

    int length() const { return n_; }
    int bins() const { return n_ / 2 + 1; }

    // The buffers the transforms work on: the real series (length()) and
    // its spectrum (bins()).
    std::span<double> series() { return {series_, static_cast<std::size_t>(n_)}; }
    std::span<std::complex<double>> spectrum()
    {
        return {reinterpret_cast<std::complex<double>*>(spectrum_), static_cast<std::size_t>(bins())};
    }

    void forward();   // series() -> spectrum()
    void backward();  // spectrum() -> series(), times length(); spectrum() is overwritten

    // chirp: the chirp-z way for this length, whatever useschirp says (the
    // tests hold both ways equal).
    real_transform(int n, bool chirp);
    ~real_transform();
    real_transform(const real_transform&) = delete;
    real_transform& operator=(const real_transform&) = delete;

private:
    void chirpdft(std::span<const std::complex<double>> in, std::span<std::complex<double>> out);

    int n_;
    bool chirp_;
    double* series_;
    void* spectrum_;  // fftw_complex[bins()]
    void* forward_;   // fftw_plan: r2c of length n, or complex forward of the chirp length
    void* backward_;  // fftw_plan: c2r of length n, or complex backward of the chirp length
    // The chirp-z way: its power-of-two length, its work buffer, the chirp
    // exp(-i pi j^2 / n) and the transformed convolution kernel.
    int chirp_length_ = 0;
    void* work_ = nullptr;  // fftw_complex[chirp_length_]
    std::vector<std::complex<double>> chirp_factors_;
    std::vector<std::complex<double>> kernel_;
    std::vector<std::complex<double>> full_in_, full_out_;
};

}  // namespace velmora
