// Drawing primitives for the pixel art: rectangles, discs, polygons, outlines, shaded spheres, ASCII stamps.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "image.h"

using Points = std::vector<std::pair<float, float>>;

inline void fill_rect(Image& img, int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) put(img, x, y, c);
}

// Pixel (x, y) covers [x, x+1) x [y, y+1); shapes test the pixel centre.
inline void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, Rgb c) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) put(img, x, y, c);
        }
}
inline void fill_circle(Image& img, float cx, float cy, float r, Rgb c) { fill_ellipse(img, cx, cy, r, r, c); }

inline bool point_in_poly(const Points& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        auto [xi, yi] = p[i];
        auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

inline void fill_poly(Image& img, const Points& p, Rgb c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : p) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    for (int y = int(y0) - 1; y <= int(y1) + 1; ++y)
        for (int x = int(x0) - 1; x <= int(x1) + 1; ++x)
            if (point_in_poly(p, x + 0.5f, y + 0.5f)) put(img, x, y, c);
}

inline float seg_dist(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float len = vx * vx + vy * vy;
    float t = len > 0 ? std::clamp((wx * vx + wy * vy) / len, 0.0f, 1.0f) : 0.0f;
    float dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

inline void thick_line(Image& img, float ax, float ay, float bx, float by, float width, Rgb c) {
    int x0 = int(std::min(ax, bx) - width) - 1, x1 = int(std::max(ax, bx) + width) + 1;
    int y0 = int(std::min(ay, by) - width) - 1, y1 = int(std::max(ay, by) + width) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (seg_dist(x + 0.5f, y + 0.5f, ax, ay, bx, by) <= width * 0.5f) put(img, x, y, c);
}

// Turns every key pixel next to a drawn pixel into c: the dark rim that keeps sprites readable.
inline void add_outline(Image& img, Rgb c, bool diagonal = false) {
    Image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (get(src, x, y) != KEY) continue;
            bool near =
                opaque(src, x - 1, y) || opaque(src, x + 1, y) || opaque(src, x, y - 1) || opaque(src, x, y + 1);
            if (diagonal)
                near = near || opaque(src, x - 1, y - 1) || opaque(src, x + 1, y - 1) || opaque(src, x - 1, y + 1) ||
                       opaque(src, x + 1, y + 1);
            if (near) put(img, x, y, c);
        }
}

// Five tones of one colour, dark to highlight; t in 0..1 picks one, which keeps shading crisp.
inline Rgb ramp(Rgb base, float t) {
    if (t < 0.18f) return scale(base, 0.42f);
    if (t < 0.42f) return scale(base, 0.68f);
    if (t < 0.74f) return base;
    if (t < 0.90f) return lighten(base, 0.35f);
    return lighten(base, 0.78f);
}

// Lighting of a sphere seen from the front with the light from the upper left, 0..1.
inline float sphere_light(float nx, float ny) {
    float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    float d = -0.45f * nx - 0.55f * ny + 0.70f * nz;
    return std::clamp(0.5f * d + 0.5f * d * d + 0.05f, 0.0f, 1.0f);
}

// A shaded disc with its own dark rim, drawn into img.
inline void shaded_ball(Image& img, float cx, float cy, float r, Rgb base, Rgb rim) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            float edge = (1.0f - std::sqrt(d2)) * r;  // pixels from the rim
            put(img, x, y, edge < 1.0f ? rim : ramp(base, sphere_light(nx, ny)));
        }
}

// Stamps ASCII art: each character is looked up in the palette; '.' and unknown characters are skipped.
struct Ink {
    char ch;
    Rgb c;
};
inline void stamp(Image& img, int x0, int y0, std::initializer_list<const char*> rows,
                  std::initializer_list<Ink> inks) {
    int y = y0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x)
            for (const Ink& ink : inks)
                if (ink.ch == row[x]) put(img, x0 + x, y, ink.c);
        ++y;
    }
}

// Light top-left edges and dark bottom-right edges of a raised block.
inline void bevel(Image& img, int x0, int y0, int w, int h, Rgb light, Rgb dark, int t = 2) {
    for (int i = 0; i < t; ++i) {
        for (int x = x0 + i; x < x0 + w - i; ++x) put(img, x, y0 + i, light), put(img, x, y0 + h - 1 - i, dark);
        for (int y = y0 + i; y < y0 + h - i; ++y) put(img, x0 + i, y, light), put(img, x0 + w - 1 - i, y, dark);
    }
}

inline void frame(Image& img, int x0, int y0, int w, int h, Rgb c) {
    for (int x = x0; x < x0 + w; ++x) put(img, x, y0, c), put(img, x, y0 + h - 1, c);
    for (int y = y0; y < y0 + h; ++y) put(img, x0, y, c), put(img, x0 + w - 1, y, c);
}

// Regular star polygon with n points, outer radius ro, inner ri, turned by rot radians.
inline Points star_points(float cx, float cy, float ro, float ri, int n, float rot) {
    Points p;
    for (int i = 0; i < 2 * n; ++i) {
        float a = rot + float(i) * 3.14159265f / float(n) - 3.14159265f / 2;
        float r = (i % 2) ? ri : ro;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}
