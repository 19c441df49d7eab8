// Power spectra, and the energy of a signal below and above a frequency (the resampling's images).
#pragma once
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

// Power of each bin (0 .. n/2) of a plain FFT of the Hann-windowed signal, zero-padded to a power
// of two n; bin k is at k * rate / n.
inline std::vector<double> powerSpectrum(const std::vector<double>& x) {
    size_t n = 1;
    while (n < x.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < x.size(); ++i)
        a[i] = x[i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(x.size() - 1)));
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t j = 0; j < len / 2; ++j, wn *= w) {
                const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * wn;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k) power[k] = std::norm(a[k]);
    return power;
}

// Energy of the output above and below a frequency, from a plain FFT of a Hann-windowed signal.
inline std::pair<double, double> energyBelowAndAbove(const std::vector<double>& x, double rate, double split) {
    const std::vector<double> power = powerSpectrum(x);
    const double n = 2.0 * double(power.size() - 1);
    double below = 0, above = 0;
    for (size_t k = 1; k + 1 < power.size(); ++k) (double(k) * rate / n < split ? below : above) += power[k];
    return {below, above};
}
