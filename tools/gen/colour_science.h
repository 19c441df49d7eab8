// Colour measures for tuning the art: sRGB to CIE L*a*b*, the CIEDE2000 difference, WCAG contrast and simulated colour blindness.
#pragma once
#include <algorithm>
#include <cmath>

#include "image.h"

// Takes 8-bit sRGB colours into linear light and from there to L*a*b*, luminance or simulated
// vision, and converts results back to sRGB. The matrices and the averaging work on light, so
// srgb_to_linear has to run before them and linear_to_srgb after. The functions keep no state
// between calls. delta_e2000 and contrast_ratio take two colours and give the same result in
// either order.
struct Lab {
    double L = 0, a = 0, b = 0;
};

inline double srgb_to_linear(double v) {
    // Channels come in as 0..255; 10 becomes 0.039 and takes the straight segment, giving about
    // 0.003.
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
inline double linear_to_srgb(double v) {
    // Matrix results can fall outside 0..1, so the clamp holds the returned channel within 0..255.
    v = std::clamp(v, 0.0, 1.0);
    return 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// Linear RGB (0..1) to L*a*b* under D65.
inline Lab linear_to_lab(double r, double g, double b) {
    // The divisors are the sums of the matrix rows, so white gives X = Y = Z = 1 and lands on L =
    // 100, a = b = 0.
    const double X = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double Y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double Z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The cube root and the straight line meet at 6/29, so there is no jump near black.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}
inline Lab to_lab(Rgb c) { return linear_to_lab(srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)); }

inline double hue_degrees(Lab c) {
    // atan2 gives -180..180; a = 0, b = -10 yields -90, returned as 270.
    double h = std::atan2(c.b, c.a) * 180.0 / 3.14159265358979;
    return h < 0 ? h + 360 : h;
}
inline double chroma(Lab c) { return std::hypot(c.a, c.b); }

// CIEDE2000 colour difference (kL = kC = kH = 1).
inline double delta_e2000(Lab p, Lab q) {
    constexpr double PI = 3.14159265358979, DEG = PI / 180;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    // g nears 0.5 for greys and 0 for strong colours, so a is stretched by up to half near the
    // neutral axis.
    const double c7 = std::pow(cm, 7), g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) / DEG;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = C2 - C1;
    double dh = 0;
    if (C1 * C2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(C1 * C2) * std::sin(dh / 2 * DEG);
    const double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2;
    // A grey has hue 0, so with one grey the plain sum is already the other colour's hue.
    double hm = h1 + h2;
    if (C1 * C2 != 0) {
        // Averages across the 0/360 seam: 330 and 10 give 350, not 170.
        if (std::fabs(h1 - h2) <= 180) hm = (h1 + h2) / 2;
        else hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double T = 1 - 0.17 * std::cos((hm - 30) * DEG) + 0.24 * std::cos(2 * hm * DEG) +
                     0.32 * std::cos((3 * hm + 6) * DEG) - 0.20 * std::cos((4 * hm - 63) * DEG);
    // A bell around hue 275: 30 degrees at its centre, about 11 at hue 300.
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double Cm7 = std::pow(Cm, 7), Rc = 2 * std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7)));
    const double Sl = 1 + 0.015 * (Lm - 50) * (Lm - 50) / std::sqrt(20 + (Lm - 50) * (Lm - 50));
    const double Sc = 1 + 0.045 * Cm, Sh = 1 + 0.015 * Cm * T, Rt = -std::sin(2 * dTheta * DEG) * Rc;
    const double l = dL / Sl, c = dC / Sc, h = dH / Sh;
    // The last term can be negative, but Rt stays within 2 in size, so the root never gets a
    // negative sum.
    return std::sqrt(l * l + c * c + h * h + Rt * c * h);
}
inline double delta_e2000(Rgb p, Rgb q) { return delta_e2000(to_lab(p), to_lab(q)); }

// WCAG relative luminance, and the contrast ratio of two colours (1 to 21).
inline double relative_luminance(Rgb c) {
    return 0.2126 * srgb_to_linear(c.r) + 0.7152 * srgb_to_linear(c.g) + 0.0722 * srgb_to_linear(c.b);
}
inline double contrast_ratio(Rgb p, Rgb q) {
    const double a = relative_luminance(p), b = relative_luminance(q);
    // The lighter colour goes on top whatever the argument order; white on black gives 1.05 / 0.05
    // = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Kinds of vision; the colour-blind ones are the full-severity matrices of Machado, Oliveira and
// Fernandes (2009), applied to linear RGB.
enum Vision { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };
// Same order as Vision, whose values can index it.
constexpr const char* VISION_NAMES[4] = {"normal", "protanopia", "deuteranopia", "tritanopia"};

inline Rgb simulate(Rgb c, Vision v) {
    // Rows follow Vision, each a 3 x 3 matrix stored row by row. Its rows sum to 1, so greys stay
    // grey.
    static const double M[4][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},
        {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},
        {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},
    };
    if (v == NORMAL) return c;
    const double r = srgb_to_linear(c.r), g = srgb_to_linear(c.g), b = srgb_to_linear(c.b);
    const double* m = M[v];
    return rgb(float(linear_to_srgb(m[0] * r + m[1] * g + m[2] * b)),
               float(linear_to_srgb(m[3] * r + m[4] * g + m[5] * b)),
               float(linear_to_srgb(m[6] * r + m[7] * g + m[8] * b)));
}

// Mean colour of the pixels, averaged as light (in linear RGB).
template <typename Pixels>
Rgb mean_colour(const Pixels& pixels) {
    double r = 0, g = 0, b = 0;
    size_t n = 0;
    // Black and white average to about 188 rather than 128, because the mean is taken in light.
    for (Rgb c : pixels) r += srgb_to_linear(c.r), g += srgb_to_linear(c.g), b += srgb_to_linear(c.b), ++n;
    // No pixels gives a default Rgb instead of a division by zero.
    if (n == 0) return {};
    return rgb(float(linear_to_srgb(r / n)), float(linear_to_srgb(g / n)), float(linear_to_srgb(b / n)));
}

// L*a*b* (D65) back to sRGB, clamped to the displayable range.
inline Rgb lab_to_rgb(Lab c) {
    // Undoes f of linear_to_lab; its threshold 6/29 is the cube root of 216/24389.
    auto finv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
    const double fy = (c.L + 16) / 116, fx = fy + c.a / 500, fz = fy - c.b / 200;
    const double X = 0.95047 * finv(fx), Y = finv(fy), Z = 1.08883 * finv(fz);
    const double r = 3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z;
    const double g = -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z;
    const double b = 0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z;
    // Channels are clamped one by one, so a colour outside sRGB comes back with a changed hue or
    // lightness.
    return rgb(float(linear_to_srgb(r)), float(linear_to_srgb(g)), float(linear_to_srgb(b)));
}

// Lightness, chroma and hue angle in degrees to sRGB.
inline Rgb lch_to_rgb(double L, double C, double h) {
    const double a = h * 3.14159265358979 / 180;
    return lab_to_rgb({L, C * std::cos(a), C * std::sin(a)});
}
