// Plain RGB image, colour helpers and the transparent key colour shared by all art generators.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

// Exact yellow is the colour key: those pixels are transparent in the game.
constexpr Rgb KEY{255, 255, 0};

struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
};

inline Image make_image(int w, int h, Rgb fill = KEY) {
    Image img;
    img.w = w;
    img.h = h;
    img.px.assign(size_t(w) * h, fill);
    return img;
}

inline bool inside(const Image& img, int x, int y) { return x >= 0 && y >= 0 && x < img.w && y < img.h; }
inline Rgb get(const Image& img, int x, int y) { return img.px[size_t(y) * img.w + x]; }
inline void put(Image& img, int x, int y, Rgb c) {
    if (inside(img, x, y)) img.px[size_t(y) * img.w + x] = c;
}
inline bool opaque(const Image& img, int x, int y) { return inside(img, x, y) && get(img, x, y) != KEY; }

inline uint8_t clamp_byte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
inline Rgb rgb(float r, float g, float b) { return {clamp_byte(r), clamp_byte(g), clamp_byte(b)}; }

// t = 0 gives a, t = 1 gives b.
inline Rgb mix(Rgb a, Rgb b, float t) {
    return rgb(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
}
inline Rgb scale(Rgb c, float f) { return rgb(c.r * f, c.g * f, c.b * f); }
inline Rgb lighten(Rgb c, float t) { return mix(c, Rgb{255, 255, 255}, t); }

// The nearest colour that a 16-bit (5-6-5) display, the program's first choice, shows exactly: art
// made of such colours looks the same in every display mode and measures the same once loaded.
inline Rgb as_16_bit(Rgb c) {
    const int r = (c.r * 31 + 127) / 255, g = (c.g * 63 + 127) / 255, b = (c.b * 31 + 127) / 255;
    return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2)};
}

// True for a visible colour that a display could round to the key: such pixels
// would turn transparent by accident.
inline bool near_key(Rgb c) { return c != KEY && c.r >= 235 && c.g >= 235 && c.b <= 40; }

// Copies every non-key pixel of src onto dst at (dx, dy).
inline void blit(Image& dst, const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (get(src, x, y) != KEY) put(dst, dx + x, dy + y, get(src, x, y));
}

// Copies the rectangle (sx, sy, w, h) of src, key pixels included.
inline void copy_rect(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(src, sx + x, sy + y)) put(dst, dx + x, dy + y, get(src, sx + x, sy + y));
}

inline Image mirror_x(const Image& src) {
    Image out = make_image(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) put(out, src.w - 1 - x, y, get(src, x, y));
    return out;
}

// Small deterministic hash noise in 0..1, used for textures instead of a random generator.
inline float hash01(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}
