// Sixteen calm, darkish background patterns, each periodic in 99 x 90 so that the game can tile them.
#include "background_art.h"

#include <algorithm>
#include <cmath>

#include "colour_science.h"

namespace {

constexpr float PI = 3.14159265f;

int wrap(int v, int n) { return ((v % n) + n) % n; }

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

// Every pattern is one dark, muted base colour of its own hue with its motif drawn a few steps of
// lightness above or below it: calm behind the tiles, and the balls stand out on all of them.
// The motif functions give the lightness step in L* at a pixel.

float bricks(int x, int y) {  // 0: brick wall
    int row = y / 15;
    int bx = x + (row % 2 ? 16 : 0);
    if (y % 15 == 14 || bx % 33 == 32) return -6;
    float v = hash01(wrap(bx / 33, 3), wrap(row, 6), 101);
    if (y % 15 == 0) return 5;
    return v < 0.34f ? -1.5f : v < 0.67f ? 0 : 1.5f;
}

float argyle(int x, int y) {  // 1: argyle
    float u = std::fmod(x + 0.5f, 33.0f) / 33.0f - 0.5f, v = std::fmod(y + 0.5f, 30.0f) / 30.0f - 0.5f;
    bool diamond = std::fabs(u) + std::fabs(v) < 0.5f;
    float a = (x + 0.5f) / 33.0f + (y + 0.5f) / 30.0f, b = (x + 0.5f) / 33.0f - (y + 0.5f) / 30.0f;
    bool line = std::fabs(a - std::round(a)) * 33 < 0.6f || std::fabs(b - std::round(b)) * 33 < 0.6f;
    if (line) return 7;
    return diamond ? 2.5f : -2.5f;
}

float pebbles(int x, int y) {  // 2: mossy pebbles of uneven size, lit in the middle, with dark gaps
    float f1, f2;
    wrap_cells(x + 0.5f, y + 0.5f, 7, 6, 121, 0.9f, f1, f2);
    if (f2 - f1 < 1.4f) return -5;
    float n = wrap_noise(float(x), float(y), 9, 9, 122);
    return (f2 - f1 > 6.0f ? 2.5f : 1.0f) + (n > 0.6f ? 1.0f : 0.0f);
}

float waves(int x, int y) {  // 3: waves
    float w = y + 3.0f * std::sin(2 * PI * x / 33.0f);
    float t = std::fmod(w + 100.0f, 10.0f) / 10.0f;
    return t < 0.15f ? 5 : t < 0.55f ? 1 : -1.5f;
}

float night(int x, int y) {  // 4: night sky with faint stars
    float n = wrap_noise(float(x), float(y), 3, 3, 111);
    float base = n < 0.45f ? -2 : n < 0.7f ? 0 : 2;
    const int tw[][2] = {{20, 14}, {71, 33}, {45, 70}, {88, 80}, {8, 55}, {60, 8}, {33, 42}, {80, 60}};
    for (auto& p : tw) {
        int dx = std::abs(x - p[0]), dy = std::abs(y - p[1]);
        if ((dx == 0 && dy <= 1) || (dy == 0 && dx <= 1)) return dx + dy == 0 ? 9 : 6;
    }
    return base;
}

float weave(int x, int y) {  // 5: basket weave of 11 x 10 squares, strands alternating in direction
    int cx = x / 11, cy = y / 10, lx = x % 11, ly = y % 10;
    bool across = (cx + cy) % 2 == 0;
    int across_pos = across ? ly : lx, along = across ? lx : ly;
    if (across_pos % 5 == 4) return -5;
    float shade = across_pos % 5 == 0 ? 3.0f : 0.5f;
    return shade + (along == 0 ? -2.0f : 0.0f) - (across ? 0.0f : 1.0f);
}

float scales(int x, int y) {  // 6: fish scales, rows of 9 offset by half a scale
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
    if (best > 1e8f) return 0;
    if (best > 6.0f) return -4;
    return best < 3.0f ? 4 : 1.5f;
}

float pinstripes(int x, int y) {        // 7: diagonal pinstripes, a wide soft band and a thin bright line
    int d = wrap(x + y * 11 / 10, 11);  // 11 across, so the stripes meet across both edges
    if (d == 0) return 6;
    return d < 6 ? 1 : -1.5f;
}

float polka(int x, int y) {  // 8: polka dots
    int row = y / 15;
    float off = row % 2 ? 5.5f : 0.0f;
    float cx = std::floor((x + 0.5f - off) / 11.0f) * 11.0f + 5.5f + off;
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - (row * 15 + 7.5f));
    if (d < 2.4f) return 7;
    if (d < 3.4f) return 3.5f;
    return 0;
}

float honeycomb(int x, int y) {  // 9: honeycomb
    float best = 1e9f, second = 1e9f;
    for (int j = -1; j <= 11; ++j)
        for (int i = -1; i <= 9; ++i) {
            float px = i * 11.0f + ((wrap(j, 10) % 2) ? 5.5f : 0.0f), py = j * 9.0f;
            float d = std::hypot(x + 0.5f - px, (y + 0.5f - py) * 1.15f);
            if (d < best) second = best, best = d;
            else if (d < second) second = d;
        }
    if (second - best < 1.3f) return -6;
    return best < 3.0f ? 3 : 0.5f;
}

float bubbles(int x, int y) {  // 10: deep water with faint bubbles
    float wave = std::sin(2 * PI * (x / 33.0f + 2.0f * y / 90.0f)) + std::sin(2 * PI * (2.0f * x / 99.0f - y / 30.0f));
    float c = wave > 1.2f ? 2.0f : -1.0f;
    float f1, f2;
    wrap_cells(x + 0.5f, y + 0.5f, 3, 3, 141, 0.8f, f1, f2);
    if (f1 < 4.5f && f1 > 3.3f) return 7;
    float g1, g2;
    wrap_cells(x + 0.5f, y + 0.5f, 9, 6, 143, 0.8f, g1, g2);
    if (g1 < 2.0f && g1 > 1.0f) return 4;
    return c;
}

float chevrons(int x, int y) {  // 11: chevrons
    float tri = std::fabs(std::fmod(x + 0.5f, 11.0f) - 5.5f);
    float t = std::fmod(y + tri + 100.0f, 10.0f);
    return t < 2.0f ? 5 : t < 5.0f ? 0.5f : -1.5f;
}

float plaid(int x, int y) {  // 12: tartan
    auto band = [](int v, int period) {
        int m = v % period;
        return m < 4 ? 2 : (m >= 14 && m < 16) ? 1 : 0;
    };
    int a = band(x, 33), b = band(y, 30);
    float l = -2;
    if (a == 2 || b == 2) l = 1.5f;
    if (a == 2 && b == 2) l = 4;
    if (a == 1 || b == 1) l = 6;
    if ((x + y) % 2 == 0 && (a || b)) l -= 1.5f;
    return l;
}

float circuit(int x, int y) {  // 13: circuit board, traces a little lighter than the board
    int cx = x / 11, cy = y / 10, lx = x % 11, ly = y % 10;
    float h = hash01(cx, cy, 150), v = hash01(cx, cy, 151);
    float l = -1;
    if (h > 0.4f && ly == 5 && lx >= 5) l = 5;
    if (h > 0.55f && ly == 5 && lx <= 5) l = 5;
    if (v > 0.5f && lx == 5 && ly >= 5) l = 5;
    if (v > 0.7f && lx == 5 && ly <= 5) l = 5;
    // Traces must meet their neighbours: the right end of a row trace needs the next cell's left half.
    if (std::abs(lx - 5) <= 1 && std::abs(ly - 5) <= 1 && (h > 0.75f || v > 0.85f)) l = 7;
    return l;
}

float quilt(int x, int y) {  // 14: quilt with studs
    float a = (x + 0.5f) / 16.5f + (y + 0.5f) / 15.0f, b = (x + 0.5f) / 16.5f - (y + 0.5f) / 15.0f;
    float da = std::fabs(a - std::round(a)), db = std::fabs(b - std::round(b));
    float sx = std::fmod(x + 0.5f + 8.25f, 16.5f) - 8.25f, sy = std::fmod(y + 0.5f + 7.5f, 15.0f) - 7.5f;
    if (std::hypot(sx, sy) < 1.8f) return 8;
    if (da * 16.5f < 0.7f || db * 16.5f < 0.7f) return -6;
    float shade = std::min(da, db);
    return shade > 0.3f ? 3 : shade > 0.15f ? 1 : -1.5f;
}

float crosses(int x, int y) {  // 15: rows of small crosses, every other row shifted
    int row = y / 15, lx = wrap(x - (row % 2 ? 16 : 0), 33) % 11, ly = y % 15;
    int dx = std::abs(lx - 5), dy = std::abs(ly - 7);
    if ((dx == 0 && dy <= 2) || (dy == 0 && dx <= 2)) return 6;
    return (x / 33 + row) % 2 ? 0.8f : -0.8f;
}

// Hue of each pattern's base, 22.5 degrees apart, its lightness and chroma (spread a little, so the
// sixteen do not all look alike, and kept dark enough for the balls), and the motif it carries.
struct PatternStyle {
    float hue, lightness, chroma;
    float (*motif)(int, int);
};
const PatternStyle STYLES[PATTERN_COUNT] = {
    {22.5f, 17.0f, 12.0f, bricks},   {315.0f, 15.0f, 13.0f, argyle},     {135.0f, 16.5f, 11.0f, pebbles},
    {202.5f, 18.0f, 9.0f, waves},    {270.0f, 13.5f, 12.5f, night},      {67.5f, 17.5f, 8.0f, weave},
    {0.0f, 15.5f, 14.0f, scales},    {247.5f, 18.0f, 11.0f, pinstripes}, {337.5f, 14.5f, 10.0f, polka},
    {90.0f, 18.5f, 7.5f, honeycomb}, {225.0f, 14.0f, 13.0f, bubbles},    {292.5f, 17.5f, 9.0f, chevrons},
    {157.5f, 14.5f, 8.5f, plaid},    {180.0f, 17.0f, 11.5f, circuit},    {45.0f, 15.0f, 10.5f, quilt},
    {112.5f, 19.0f, 9.5f, crosses},
};

// The default look: the same motifs over means placed at least 10 apart (CIEDE2000) and dark
// enough (L* at most 12) for every ball to keep 4.5:1 against them. A pixel is its pattern's
// mean scaled in linear light by its motif's step, the scale normalised over the pattern, so
// the pattern's mean is the table's colour and the steps keep the hue.
struct PlayStyle {
    Rgb mean;
    float (*motif)(int, int);
};
const PlayStyle PLAY_STYLES[PATTERN_COUNT] = {
    {{73, 0, 4}, bricks},  {{62, 0, 67}, argyle},    {{0, 39, 0}, pebbles},  {{0, 37, 31}, waves},
    {{14, 1, 66}, night},  {{43, 29, 5}, weave},     {{66, 0, 33}, scales},  {{0, 34, 45}, pinstripes},
    {{40, 22, 47}, polka}, {{32, 34, 0}, honeycomb}, {{0, 31, 71}, bubbles}, {{0, 2, 25}, chevrons},
    {{55, 23, 0}, plaid},  {{9, 20, 8}, circuit},    {{41, 10, 12}, quilt},  {{36, 29, 28}, crosses},
};

// Lightness L* to relative luminance.
double luminance_of(double L) {
    const double f = (L + 16) / 116;
    return L > 8 ? f * f * f : std::max(0.0, L) / 903.3;
}

// The light a motif's step lets through, relative to the base, around lightness L.
double step_gain(double L, float step) { return luminance_of(L + step) / luminance_of(L); }

// The mean of step_gain over a pattern, for normalising it.
double mean_gain(const PlayStyle& style) {
    const double L = to_lab(style.mean).L;
    double sum = 0;
    for (int y = 0; y < PATTERN_H; ++y)
        for (int x = 0; x < PATTERN_W; ++x) sum += step_gain(L, style.motif(x, y));
    return sum / (PATTERN_W * PATTERN_H);
}

Rgb styled_pixel(const PatternStyle& style, int x, int y) {
    const float step = style.motif(x, y);
    // Lighter steps carry a little more colour, darker ones less, as lit and shaded cloth does.
    return lch_to_rgb(style.lightness + step, style.chroma * (1.0f + 0.03f * step), style.hue);
}

}  // namespace

Rgb background_pixel(int b, int x, int y) {
    x = wrap(x, PATTERN_W), y = wrap(y, PATTERN_H);
    return styled_pixel(STYLES[std::clamp(b, 0, PATTERN_COUNT - 1)], x, y);
}

void draw_pattern(Image& img, int b, int ox, int oy) {
    for (int y = 0; y < PATTERN_H; ++y)
        for (int x = 0; x < PATTERN_W; ++x) put(img, ox + x, oy + y, background_pixel(b, x, y));
}

void draw_play_pattern(Image& img, int b, int ox, int oy) {
    const PlayStyle& style = PLAY_STYLES[std::clamp(b, 0, PATTERN_COUNT - 1)];
    const double L = to_lab(style.mean).L, norm = mean_gain(style);
    const double r = srgb_to_linear(style.mean.r), g = srgb_to_linear(style.mean.g), bl = srgb_to_linear(style.mean.b);
    for (int y = 0; y < PATTERN_H; ++y)
        for (int x = 0; x < PATTERN_W; ++x) {
            const double gain = step_gain(L, style.motif(x, y)) / norm;
            const Rgb c =
                rgb(float(linear_to_srgb(r * gain)), float(linear_to_srgb(g * gain)), float(linear_to_srgb(bl * gain)));
            put(img, ox + x, oy + y, as_16_bit(c));
        }
}
