// The energy of a signal below and above a frequency, for the tests of the resampling's images.
#pragma once
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

// Energy of the output above and below a frequency, from a plain FFT of a Hann-windowed signal.
inline std::pair<double, double> energyBelowAndAbove(std::vector<double> x, double rate, double split) {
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
    double below = 0, above = 0;
    for (size_t k = 1; k < n / 2; ++k) (double(k) * rate / double(n) < split ? below : above) += std::norm(a[k]);
    return {below, above};
}
