// Sixteen calm, darkish background patterns, each periodic in 99 x 90 so that the game can tile them.
#include "background_art.h"

#include <cmath>

namespace {

constexpr float PI = 3.14159265f;

int wrap(int v, int n) { return ((v % n) + n) % n; }

Rgb pick(float t, Rgb a, Rgb b, Rgb c) { return t < 0.34f ? a : t < 0.67f ? b : c; }

// Value noise on a lattice of nx x ny cells that wraps around the pattern.
float wrap_noise(float x, float y, int nx, int ny, int seed) {
    float gx = x / PATTERN_W * nx, gy = y / PATTERN_H * ny;
    int ix = int(std::floor(gx)), iy = int(std::floor(gy));
    float fx = gx - ix, fy = gy - iy;
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return hash01(wrap(i, nx), wrap(j, ny), seed); };
    float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return a + (b - a) * fy;
}

// Distances to the nearest and second nearest of jittered points, one per cell of a wrapping grid.
void wrap_cells(float x, float y, int nx, int ny, int seed, float jitter, float& f1, float& f2) {
    float cw = float(PATTERN_W) / nx, ch = float(PATTERN_H) / ny;
    int ix = int(std::floor(x / cw)), iy = int(std::floor(y / ch));
    f1 = f2 = 1e9f;
    for (int j = iy - 2; j <= iy + 2; ++j)
        for (int i = ix - 2; i <= ix + 2; ++i) {
            int wi = wrap(i, nx), wj = wrap(j, ny);
            float px = (i + 0.5f + jitter * (hash01(wi, wj, seed) - 0.5f)) * cw;
            float py = (j + 0.5f + jitter * (hash01(wi, wj, seed + 1) - 0.5f)) * ch;
            float d = std::hypot(x - px, y - py);
            if (d < f1) f2 = f1, f1 = d;
            else if (d < f2) f2 = d;
        }
}

Rgb bricks(int x, int y) {  // 0: dusk blue brick wall
    int row = y / 15;
    int bx = x + (row % 2 ? 16 : 0);
    bool mortar = y % 15 == 14 || bx % 33 == 32;
    if (mortar) return Rgb{30, 36, 70};
    float v = hash01(wrap(bx / 33, 3), wrap(row, 6), 101);
    Rgb c = pick(v, Rgb{54, 66, 120}, Rgb{60, 74, 130}, Rgb{66, 80, 138});
    if (y % 15 == 0) c = Rgb{82, 98, 156};
    return c;
}

Rgb argyle(int x, int y) {  // 1: purple argyle
    float u = std::fmod(x + 0.5f, 33.0f) / 33.0f - 0.5f, v = std::fmod(y + 0.5f, 30.0f) / 30.0f - 0.5f;
    bool diamond = std::fabs(u) + std::fabs(v) < 0.5f;
    float a = (x + 0.5f) / 33.0f + (y + 0.5f) / 30.0f, b = (x + 0.5f) / 33.0f - (y + 0.5f) / 30.0f;
    bool line = std::fabs(a - std::round(a)) * 33 < 0.6f || std::fabs(b - std::round(b)) * 33 < 0.6f;
    if (line) return Rgb{150, 110, 180};
    return diamond ? Rgb{80, 50, 110} : Rgb{62, 38, 90};
}

Rgb checker(int x, int y) {  // 2: soft green checker
    bool on = (x / 11 + y / 10) % 2;
    int lx = x % 11, ly = y % 10;
    Rgb c = on ? Rgb{46, 96, 60} : Rgb{38, 80, 52};
    if (on && (lx == 0 || ly == 0)) c = Rgb{60, 118, 74};
    if (on && (lx == 10 || ly == 9)) c = Rgb{32, 70, 44};
    return c;
}

Rgb waves(int x, int y) {  // 3: teal waves
    float w = y + 3.0f * std::sin(2 * PI * x / 33.0f);
    float t = std::fmod(w + 100.0f, 10.0f) / 10.0f;
    return t < 0.15f ? Rgb{84, 160, 160} : t < 0.55f ? Rgb{36, 98, 106} : Rgb{30, 84, 94};
}

Rgb night(int x, int y) {  // 4: night sky with stars
    float n = wrap_noise(float(x), float(y), 3, 3, 111);
    Rgb c = n < 0.45f ? Rgb{16, 20, 48} : n < 0.7f ? Rgb{20, 26, 58} : Rgb{26, 32, 68};
    float h = hash01(x, y, 112);
    if (h > 0.992f) return Rgb{230, 230, 255};
    if (h > 0.980f) return Rgb{120, 130, 190};
    // A few bigger twinkles.
    const int tw[][2] = {{20, 14}, {71, 33}, {45, 70}, {88, 80}, {8, 55}};
    for (auto& p : tw) {
        int dx = std::abs(x - p[0]), dy = std::abs(y - p[1]);
        if ((dx == 0 && dy <= 2) || (dy == 0 && dx <= 2)) return dx + dy == 0 ? Rgb{250, 250, 255} : Rgb{150, 160, 220};
    }
    return c;
}

Rgb planks(int x, int y) {  // 5: wooden planks
    int row = y / 15;
    int joint = (row % 3) * 33 + 20;
    if (y % 15 == 14) return Rgb{56, 34, 22};
    if (wrap(x - joint, 99) == 0) return Rgb{56, 34, 22};
    float g = std::sin(x * 0.23f + row * 1.7f + 2.0f * std::sin(y * 0.7f + row)) + 0.6f * hash01(x / 5, y, 120 + row);
    Rgb c = g > 0.9f ? Rgb{120, 78, 48} : g > -0.3f ? Rgb{106, 68, 42} : Rgb{94, 60, 38};
    if (y % 15 == 0) c = Rgb{132, 90, 58};
    return c;
}

Rgb scales(int x, int y) {  // 6: dark red fish scales, rows of 9 offset by half a scale
    int row = y / 9;
    float best = 1e9f, by = -1e9f;
    for (int r = row - 1; r <= row + 1; ++r) {
        float o = (wrap(r, 10) % 2) ? 5.5f : 0.0f;
        float c = std::floor((x + 0.5f - o) / 11.0f) * 11.0f + 5.5f + o;
        for (float cc : {c - 11.0f, c, c + 11.0f}) {
            float top = r * 9.0f;
            float d = std::hypot(x + 0.5f - cc, y + 0.5f - top);
            // Later rows lie over earlier ones: the lowest scale that covers the point wins.
            if (d < 7.0f && top >= by) by = top, best = d;
        }
    }
    if (best > 1e8f) return Rgb{60, 20, 30};
    if (best > 6.0f) return Rgb{48, 14, 24};
    return best < 3.0f ? Rgb{96, 34, 46} : Rgb{80, 26, 38};
}

Rgb cobbles(int x, int y) {  // 7: grey cobblestones
    float f1, f2;
    wrap_cells(x + 0.5f, y + 0.5f, 6, 6, 130, 0.7f, f1, f2);
    if (f2 - f1 < 1.6f) return Rgb{40, 42, 50};
    float n = hash01(x / 2, y / 2, 131);
    Rgb c = n < 0.5f ? Rgb{84, 86, 96} : Rgb{92, 94, 104};
    if (f1 < 3.0f) c = Rgb{102, 104, 116};
    return c;
}

Rgb polka(int x, int y) {  // 8: violet polka dots
    int row = y / 15;
    float off = row % 2 ? 5.5f : 0.0f;
    float cx = std::floor((x + 0.5f - off) / 11.0f) * 11.0f + 5.5f + off;
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - (row * 15 + 7.5f));
    if (d < 2.4f) return Rgb{150, 100, 180};
    if (d < 3.4f) return Rgb{104, 66, 136};
    return Rgb{58, 36, 84};
}

Rgb honeycomb(int x, int y) {  // 9: olive honeycomb
    float best = 1e9f, second = 1e9f;
    for (int j = -1; j <= 11; ++j)
        for (int i = -1; i <= 9; ++i) {
            float px = i * 11.0f + ((wrap(j, 10) % 2) ? 5.5f : 0.0f), py = j * 9.0f;
            float d = std::hypot(x + 0.5f - px, (y + 0.5f - py) * 1.15f);
            if (d < best) second = best, best = d;
            else if (d < second) second = d;
        }
    if (second - best < 1.3f) return Rgb{40, 44, 18};
    return best < 3.0f ? Rgb{98, 104, 50} : Rgb{80, 86, 40};
}

Rgb bubbles(int x, int y) {  // 10: ocean with bubbles
    float wave = std::sin(2 * PI * (x / 33.0f + 2.0f * y / 90.0f)) + std::sin(2 * PI * (2.0f * x / 99.0f - y / 30.0f));
    Rgb c = wave > 1.2f ? Rgb{30, 72, 126} : Rgb{22, 56, 104};
    float f1, f2;
    wrap_cells(x + 0.5f, y + 0.5f, 3, 3, 141, 0.8f, f1, f2);
    if (f1 < 4.5f && f1 > 3.3f) return Rgb{110, 170, 220};
    if (f1 < 1.6f && f1 > 0.4f) return Rgb{70, 120, 180};
    float g1, g2;
    wrap_cells(x + 0.5f, y + 0.5f, 9, 6, 143, 0.8f, g1, g2);
    if (g1 < 2.0f && g1 > 1.0f) return Rgb{70, 120, 180};
    return c;
}

Rgb chevrons(int x, int y) {  // 11: plum chevrons
    float tri = std::fabs(std::fmod(x + 0.5f, 11.0f) - 5.5f);
    float t = std::fmod(y + tri + 100.0f, 10.0f);
    return t < 2.0f ? Rgb{130, 70, 110} : t < 5.0f ? Rgb{84, 40, 72} : Rgb{70, 32, 62};
}

Rgb plaid(int x, int y) {  // 12: slate tartan
    auto band = [](int v, int period) {
        int m = v % period;
        return m < 4 ? 2 : (m >= 14 && m < 16) ? 1 : 0;
    };
    int a = band(x, 33), b = band(y, 30);
    Rgb base{52, 60, 76};
    if (a == 2 || b == 2) base = Rgb{64, 74, 94};
    if (a == 2 && b == 2) base = Rgb{78, 90, 112};
    if (a == 1 || b == 1) base = Rgb{110, 80, 80};
    if ((x + y) % 2 == 0 && (a || b)) base = scale(base, 0.92f);
    return base;
}

Rgb circuit(int x, int y) {  // 13: dark cyan circuit board
    Rgb c{18, 56, 62};
    int cx = x / 11, cy = y / 10, lx = x % 11, ly = y % 10;
    float h = hash01(cx, cy, 150), v = hash01(cx, cy, 151);
    if (h > 0.4f && ly == 5 && lx >= 5) c = Rgb{50, 140, 140};
    if (h > 0.55f && ly == 5 && lx <= 5) c = Rgb{50, 140, 140};
    if (v > 0.5f && lx == 5 && ly >= 5) c = Rgb{50, 140, 140};
    if (v > 0.7f && lx == 5 && ly <= 5) c = Rgb{50, 140, 140};
    // Traces must meet their neighbours: the right end of a row trace needs the next cell's left half.
    if (std::abs(lx - 5) <= 1 && std::abs(ly - 5) <= 1 && (h > 0.75f || v > 0.85f)) c = Rgb{120, 210, 200};
    return c;
}

Rgb quilt(int x, int y) {  // 14: maroon quilt with studs
    float a = (x + 0.5f) / 16.5f + (y + 0.5f) / 15.0f, b = (x + 0.5f) / 16.5f - (y + 0.5f) / 15.0f;
    float da = std::fabs(a - std::round(a)), db = std::fabs(b - std::round(b));
    float sx = std::fmod(x + 0.5f + 8.25f, 16.5f) - 8.25f, sy = std::fmod(y + 0.5f + 7.5f, 15.0f) - 7.5f;
    if (std::hypot(sx, sy) < 1.8f) return Rgb{200, 150, 120};
    if (da * 16.5f < 0.7f || db * 16.5f < 0.7f) return Rgb{50, 16, 24};
    float shade = std::min(da, db);
    return shade > 0.3f ? Rgb{104, 36, 48} : shade > 0.15f ? Rgb{92, 30, 42} : Rgb{78, 24, 36};
}

Rgb clouds(int x, int y) {  // 15: midnight clouds
    float n = 0.6f * wrap_noise(float(x), float(y), 3, 3, 160) + 0.3f * wrap_noise(float(x), float(y), 9, 10, 161) +
              0.1f * wrap_noise(float(x), float(y), 33, 30, 162);
    if (n < 0.42f) return Rgb{34, 30, 70};
    if (n < 0.55f) return Rgb{48, 44, 92};
    if (n < 0.66f) return Rgb{66, 62, 114};
    return Rgb{88, 84, 138};
}

}  // namespace

Rgb background_pixel(int b, int x, int y) {
    x = wrap(x, PATTERN_W), y = wrap(y, PATTERN_H);
    switch (b) {
        case 0: return bricks(x, y);
        case 1: return argyle(x, y);
        case 2: return checker(x, y);
        case 3: return waves(x, y);
        case 4: return night(x, y);
        case 5: return planks(x, y);
        case 6: return scales(x, y);
        case 7: return cobbles(x, y);
        case 8: return polka(x, y);
        case 9: return honeycomb(x, y);
        case 10: return bubbles(x, y);
        case 11: return chevrons(x, y);
        case 12: return plaid(x, y);
        case 13: return circuit(x, y);
        case 14: return quilt(x, y);
        default: return clouds(x, y);
    }
}

void draw_pattern(Image& img, int b, int ox, int oy) {
    for (int y = 0; y < PATTERN_H; ++y)
        for (int x = 0; x < PATTERN_W; ++x) put(img, ox + x, oy + y, background_pixel(b, x, y));
}
