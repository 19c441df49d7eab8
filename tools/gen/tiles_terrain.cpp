// Walls and scenery tiles: grassy ground, plant, stone, striped walls, wood, ice, archway, whirlpool, diamonds, pipes.
#include <cmath>
#include <tuple>

#include "colour_science.h"
#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

namespace {

constexpr float PI = 3.14159265f;

// Dirt that repeats every tile, so neighbouring ground tiles join without a seam.
Rgb dirt(int x, int y) {
    float n = 0.55f * hash01(x / 3, y / 3, 11) + 0.45f * hash01(x, y, 12);
    Rgb c = n < 0.30f ? Rgb{124, 78, 46} : n < 0.72f ? Rgb{146, 94, 56} : Rgb{162, 108, 64};
    if (hash01(x, y, 13) > 0.965f) c = Rgb{96, 58, 36};
    return c;
}

void pebbles(Image& img) {
    struct Pebble {
        float x, y, rx, ry;
    };
    const Pebble list[] = {{7, 20, 2.2f, 1.6f}, {24, 14, 2.6f, 1.8f}, {18, 26, 1.6f, 1.2f}};
    for (const Pebble& p : list) {
        fill_ellipse(img, p.x, p.y + 0.6f, p.rx, p.ry, Rgb{100, 62, 40});
        fill_ellipse(img, p.x, p.y, p.rx, p.ry, Rgb{166, 132, 100});
        fill_ellipse(img, p.x - 0.6f, p.y - 0.5f, p.rx * 0.5f, p.ry * 0.45f, Rgb{196, 170, 138});
    }
}

// Grass tufts hang down by a small repeating amount; periods 11 and 10 divide the tile sides.
int tuft_x(int x) {
    static const int t[11] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 1, 0};
    return 5 + t[x % 11];
}
int tuft_y(int y) {
    static const int t[10] = {0, 1, 2, 3, 2, 1, 0, 1, 1, 0};
    return 4 + t[y % 10];
}

// Ground tile with grass on the named edges; the corners with grass on two edges are rounded.
Image ground(bool top, bool left, bool right) {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) put(img, x, y, dirt(x, y));
    if (!top) pebbles(img);
    else {
        // Pebbles only below the grass.
        Image p = tile_layer();
        pebbles(p);
        for (int y = 12; y < TILE_H; ++y)
            for (int x = 0; x < TILE_W; ++x)
                if (opaque(p, x, y)) put(img, x, y, get(p, x, y));
    }
    const float R = 8.0f;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float depth = 1e9f, limit = 0;  // distance into the grass and how deep the grass goes
            auto edge = [&](float d, float lim) {
                if (d - lim < depth - limit) depth = d, limit = lim;
            };
            if (top) edge(py, float(tuft_x(x)));
            if (left) edge(px, float(tuft_y(y)));
            if (right) edge(TILE_W - px, float(tuft_y(y)));
            // Rounded outer corners: distance from the arc instead of from the edges.
            bool in_corner = false;
            if (top && left && px < R && py < R) {
                float d = R - std::hypot(R - px, R - py);
                in_corner = true, depth = d, limit = float(tuft_y(y));
            }
            if (top && right && px > TILE_W - R && py < R) {
                float d = R - std::hypot(px - (TILE_W - R), R - py);
                in_corner = true, depth = d, limit = float(tuft_y(y));
            }
            if (in_corner && depth < 0) {
                put(img, x, y, KEY);
                continue;
            }
            if (depth >= 1e8f) continue;
            if (depth < 1.0f) put(img, x, y, Rgb{30, 78, 34});
            else if (depth < 2.2f) put(img, x, y, Rgb{156, 232, 98});
            else if (depth < 4.0f) put(img, x, y, Rgb{96, 198, 64});
            else if (depth < limit) put(img, x, y, Rgb{60, 156, 50});
            else if (depth < limit + 1.0f) put(img, x, y, Rgb{40, 104, 40});
            else if (depth < limit + 2.0f) put(img, x, y, scale(dirt(x, y), 0.72f));
        }
    // Tufts poking up out of the top edge.
    if (top)
        for (int x = 0; x < TILE_W; ++x)
            if (x % 11 == 3 || x % 11 == 8) put(img, x, 1, Rgb{156, 232, 98});
    return img;
}

// Climbing plant on a wooden trellis, seamless in both directions.
Image plant() {
    Image tall = make_image(TILE_W, 3 * TILE_H);  // three periods, the middle one is kept
    for (int y = 0; y < tall.h; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float u = (x + 0.5f) / TILE_W, v = (y + 0.5f) / TILE_H;
            float a = std::fabs(u + v - std::round(u + v)) * TILE_W;
            float b = std::fabs(u - v - std::round(u - v)) * TILE_W;
            if (a < 1.6f || b < 1.6f) put(tall, x, y, Rgb{168, 118, 66});
        }
    add_outline(tall, Rgb{86, 56, 32});
    Image vine = make_image(TILE_W, 3 * TILE_H);
    for (int y = 0; y < vine.h; ++y) {
        float s = std::sin(2 * PI * y / TILE_H);
        fill_rect(vine, int(16.0f + 6.0f * s), y, 2, 1, Rgb{64, 126, 44});
    }
    for (int k = 0; k < 12; ++k) {
        float y = k * 7.5f;
        float side = (k % 2) ? 1.0f : -1.0f;
        float vx = 16.5f + 6.0f * std::sin(2 * PI * y / TILE_H);
        float lx = vx + side * 5.0f, ly = y + 1.0f;
        fill_ellipse(vine, lx, ly, 5.0f, 3.2f, Rgb{62, 160, 58});
        fill_ellipse(vine, lx - 1.0f, ly - 1.0f, 3.0f, 1.6f, Rgb{112, 206, 84});
        put(vine, int(lx + side * 2), int(ly + 1), Rgb{40, 112, 44});
    }
    add_outline(vine, Rgb{22, 58, 26});
    blit(tall, vine, 0, 0);
    // A dense dark hedge behind the trellis and a bevel: the plant is a wall, not a see-through vine.
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x)
            put(img, x, y, hash01(x / 2, y / 2, 61) > 0.5f ? Rgb{26, 62, 34} : Rgb{32, 72, 38});
    Image middle = tile_layer();
    copy_rect(middle, 0, 0, tall, 0, TILE_H, TILE_W, TILE_H);
    blit(img, middle, 0, 0);
    bevel(img, 0, 0, TILE_W, TILE_H, Rgb{120, 190, 100}, Rgb{16, 40, 22}, 2);
    return img;
}

// Warm dressed stone, darker than the actors: a soft large-scale mottle (a wrapped lattice of 3 x 3
// cells per tile, so it repeats exactly), a fine grain, a few small pits lit on their lower rim and a
// hairline crack, under a two-pixel bevel. The lit and shaded edges balance, so a wide wall shows its
// blocks but no dark grid.
Image stone() {
    auto mottle = [](int x, int y) {  // smooth value noise, 0..1
        auto at = [](int ix, int iy) { return hash01((ix % 3 + 3) % 3, (iy % 3 + 3) % 3, 71); };
        const float fx = x / 11.0f, fy = y / 10.0f;
        const int ix = int(fx), iy = int(fy);
        float u = fx - ix, v = fy - iy;
        u = u * u * (3 - 2 * u), v = v * v * (3 - 2 * v);
        return (at(ix, iy) * (1 - u) + at(ix + 1, iy) * u) * (1 - v) +
               (at(ix, iy + 1) * (1 - u) + at(ix + 1, iy + 1) * u) * v;
    };
    const double L = 44.5, C = 10.0, H = 62.0;  // a warm sandy grey
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            const double grain = hash01(x, y, 72) < 0.3f ? -1.2 : hash01(x, y, 73) > 0.8f ? 1.2 : 0.0;
            const double m = 7.0 * (mottle(x, y) - 0.5);
            put(img, x, y, lch_to_rgb(L + m + grain, C + 0.6 * m, H - 2.0 * m));
        }
    const Rgb crack = lch_to_rgb(L - 9, C, H), pit = lch_to_rgb(L - 8, C, H), pit_lit = lch_to_rgb(L + 7, C, H);
    thick_line(img, 9, 6, 14, 9, 0.7f, crack);
    thick_line(img, 14, 9, 16, 14, 0.7f, crack);
    for (auto [px, py, r] :
         {std::tuple{22.0f, 8.0f, 1.1f}, {8.0f, 19.0f, 1.0f}, {19.0f, 21.0f, 0.9f}, {26.0f, 17.0f, 0.8f}}) {
        fill_circle(img, px + 0.6f, py + 0.6f, r, pit_lit);
        fill_circle(img, px, py, r, pit);
    }
    bevel(img, 0, 0, TILE_W, TILE_H, lch_to_rgb(L + 15, C - 2, H), lch_to_rgb(L - 15, C - 1, H), 2);
    return img;
}

// Rose and pale pink candy stripes, toned down to the lightness of the other walls; the stripe period is
// chosen per piece so its run joins.
enum Piece { BLOCK, BEAM, COLUMN, BEAM_LEFT, BEAM_RIGHT };
Image striped(Piece piece) {
    const Rgb pink{150, 50, 98}, white{184, 122, 156}, light{208, 152, 182}, dark{104, 32, 70}, rim{70, 20, 46};
    int period = piece == COLUMN ? 10 : piece == BLOCK ? 12 : 11;
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) put(img, x, y, (x + y) % period < period / 2 ? pink : white);
    bool t = piece != COLUMN, b = t;
    bool l = piece == BLOCK || piece == COLUMN || piece == BEAM_LEFT;
    bool r = piece == BLOCK || piece == COLUMN || piece == BEAM_RIGHT;
    for (int i = 0; i < 3; ++i) {  // a rim, then a two-pixel bevel
        Rgb hi = i == 0 ? rim : light, lo = i == 0 ? rim : dark;
        if (t) fill_rect(img, 0, i, TILE_W, 1, hi);
        if (b) fill_rect(img, 0, TILE_H - 1 - i, TILE_W, 1, lo);
        if (l) fill_rect(img, i, t ? i : 0, 1, TILE_H - (t ? 2 * i : 0), hi);
        if (r) fill_rect(img, TILE_W - 1 - i, t ? i : 0, 1, TILE_H - (t ? 2 * i : 0), lo);
    }
    // Rounded ends of the beam.
    auto round_corner = [&](int cx, int cy, int sx, int sy) {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (std::hypot(4.5f - x, 4.5f - y) > 4.6f) put(img, cx + sx * x, cy + sy * y, KEY);
                else if (std::hypot(4.5f - x, 4.5f - y) > 3.6f) put(img, cx + sx * x, cy + sy * y, rim);
    };
    if (piece == BEAM_LEFT) round_corner(0, 0, 1, 1), round_corner(0, TILE_H - 1, 1, -1);
    if (piece == BEAM_RIGHT) round_corner(TILE_W - 1, 0, -1, 1), round_corner(TILE_W - 1, TILE_H - 1, -1, -1);
    return img;
}

Image wood() {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            int plank = y / 10;
            float grain = std::sin(x * 0.45f + plank * 2.1f + 3.0f * std::sin(y * 0.9f + plank)) +
                          0.7f * hash01(x / 4, y, 31 + plank);
            Rgb c = grain > 1.0f ? Rgb{196, 130, 70} : grain > -0.2f ? Rgb{178, 114, 60} : Rgb{156, 98, 50};
            if (y % 10 == 0) c = Rgb{98, 56, 28};
            if (y % 10 == 1) c = Rgb{214, 152, 88};
            put(img, x, y, c);
        }
    bevel(img, 0, 0, TILE_W, TILE_H, Rgb{222, 164, 100}, Rgb{116, 66, 32}, 2);
    frame(img, 0, 0, TILE_W, TILE_H, Rgb{66, 36, 18});
    for (int cx : {4, 28})
        for (int cy : {5, 15, 25}) {
            put(img, cx, cy, Rgb{206, 206, 214});
            put(img, cx + 1, cy, Rgb{120, 120, 132});
            put(img, cx, cy + 1, Rgb{120, 120, 132});
            put(img, cx + 1, cy + 1, Rgb{70, 60, 60});
        }
    return img;
}

Image ice() {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            int d = x - y;
            Rgb c{168, 222, 248};
            if ((d > 4 && d < 10) || (d > 14 && d < 17)) c = Rgb{220, 244, 255};
            if (y > 20 && x + y > 44) c = Rgb{140, 200, 236};
            put(img, x, y, c);
        }
    thick_line(img, 20, 8, 26, 14, 0.8f, Rgb{250, 254, 255});
    thick_line(img, 26, 14, 24, 21, 0.8f, Rgb{250, 254, 255});
    thick_line(img, 7, 19, 12, 24, 0.8f, Rgb{120, 186, 226});
    bevel(img, 0, 0, TILE_W, TILE_H, Rgb{244, 252, 255}, Rgb{98, 160, 206}, 2);
    frame(img, 0, 0, TILE_W, TILE_H, Rgb{52, 100, 150});
    fill_poly(img, star_points(8, 7, 3.5f, 1.0f, 4, 0), WHITE);
    return img;
}

Image archway() {
    Image img = tile_layer();
    const float cx = 16.5f, spring = 15.0f, r_in = 9.0f, r_out = 12.5f;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            int row = y / 6, off = row % 2 ? 5 : 0;
            int bx = (x + off) / 11;
            bool mortar = y % 6 == 5 || (x + off) % 11 == 10;
            float v = hash01(bx, row, 41);
            Rgb brick = v < 0.33f ? Rgb{166, 70, 52} : v < 0.66f ? Rgb{182, 82, 58} : Rgb{150, 62, 50};
            if (y % 6 == 0 && !mortar) brick = lighten(brick, 0.2f);
            put(img, x, y, mortar ? Rgb{92, 62, 58} : brick);
        }
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float dy = std::min(0.0f, py - spring);
            float r = std::hypot(px - cx, dy);
            if (r < r_in) {
                // Dark doorway, a little lighter near the floor.
                put(img, x, y, mix(Rgb{20, 14, 22}, Rgb{58, 40, 44}, std::max(0.0f, (py - 10.0f) / 20.0f)));
            } else if (r < r_out) {
                // Stone ring with joints every few degrees; below the spring line it becomes the jamb.
                float ang = std::atan2(dy, px - cx);
                bool joint = py < spring && std::fmod(ang + 10.0f * PI, PI / 5.0f) < 0.07f;
                bool course = py >= spring && int(py) % 5 == 0;
                Rgb s = r < r_in + 1.0f ? Rgb{236, 206, 160} : Rgb{204, 168, 120};
                put(img, x, y, joint || course ? Rgb{120, 90, 64} : s);
            } else if (r < r_out + 1.0f) {
                put(img, x, y, Rgb{70, 40, 36});
            }
        }
    return img;
}

Image whirlpool() {
    Image img = tile_layer();
    const float cx = 16.5f, cy = 15.0f;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * 1.1f;
            float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
            float v = a / (2 * PI) * 3.0f + r / 5.5f;
            v -= std::floor(v);
            Rgb c = v < 0.35f   ? Rgb{30, 72, 168}
                    : v < 0.62f ? Rgb{56, 122, 220}
                    : v < 0.84f ? Rgb{112, 190, 246}
                                : Rgb{214, 242, 255};
            if (r < 3.0f) c = Rgb{10, 24, 72};
            else if (r < 5.0f) c = scale(c, 0.55f);
            if (r > 15.0f) c = mix(c, Rgb{24, 56, 138}, 0.6f);
            put(img, x, y, c);
        }
    // A raised stone basin holds the water: the whirlpool is a block, unlike the flat exits.
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            int d = std::min(std::min(x, y), std::min(TILE_W - 1 - x, TILE_H - 1 - y));
            if (d > 3) continue;
            Rgb stone = hash01(x, y, 59) > 0.5f ? Rgb{150, 148, 140} : Rgb{136, 134, 128};
            if (d == 3) stone = Rgb{40, 44, 60};  // the water's dark edge
            put(img, x, y, stone);
        }
    bevel(img, 1, 1, TILE_W - 2, TILE_H - 2, Rgb{206, 204, 194}, Rgb{84, 82, 80}, 2);
    frame(img, 0, 0, TILE_W, TILE_H, Rgb{40, 38, 40});
    return img;
}

// Passable decoration: flat, dark green harlequin diamonds close to a background, with no bevel, so they
// read as something to pass through. 83 repeats every 11 x 10 pixels, 84 has one large diamond. Both are
// wholly opaque: 83 is drawn over the gate it replaces.
Image diamonds(bool large) {
    Image img = tile_layer();
    const float w = large ? 33.0f : 11.0f, h = large ? 30.0f : 10.0f;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float dx = std::fmod(x + 0.5f, w) - w / 2, dy = std::fmod(y + 0.5f, h) - h / 2;
            float d = std::fabs(dx) / (w / 2) + std::fabs(dy) / (h / 2);
            float l = 22.0f;
            if (d < 1.0f) l = (dx + dy < 0) ? 30.0f : 27.0f;
            if (d >= 0.86f && d < 1.0f) l = 19.0f;
            if (large && d < 0.45f) l = (dx + dy < 0) ? 25.0f : 23.5f;
            put(img, x, y, lch_to_rgb(l, 16.0, 142.0));
        }
    return img;
}

// Pipe shading across its width: rim, shadow, highlight, body, shadow.
Rgb pipe_tone(float t) {
    if (t < 0.06f || t > 0.94f) return Rgb{18, 60, 28};
    if (t < 0.16f) return Rgb{42, 130, 54};
    if (t < 0.34f) return Rgb{150, 232, 130};
    if (t < 0.72f) return Rgb{66, 182, 74};
    return Rgb{40, 128, 52};
}

Image pipe(int kind) {  // 0 mouth with a star, 1 vertical, 2 horizontal
    Image img = tile_layer();
    if (kind == 2) {
        for (int y = 3; y < 27; ++y) fill_rect(img, 0, y, TILE_W, 1, pipe_tone((y - 3 + 0.5f) / 24.0f));
        return img;
    }
    for (int x = 5; x < 28; ++x) fill_rect(img, x, kind == 0 ? 11 : 0, 1, TILE_H, pipe_tone((x - 5 + 0.5f) / 23.0f));
    if (kind == 0) {
        for (int x = 1; x < 32; ++x) fill_rect(img, x, 1, 1, 11, pipe_tone((x - 1 + 0.5f) / 31.0f));
        fill_rect(img, 1, 0, 31, 1, Rgb{18, 60, 28});
        fill_rect(img, 1, 12, 31, 1, Rgb{18, 60, 28});
        fill_rect(img, 6, 13, 21, 1, Rgb{30, 96, 40});
        Image star = tile_layer();
        fill_poly(star, star_points(16.5f, 7.0f, 5.0f, 2.1f, 5, 0), GOLD);
        fill_poly(star, star_points(16.0f, 6.4f, 2.3f, 1.0f, 5, 0), lighten(GOLD, 0.55f));
        add_outline(star, Rgb{90, 50, 10});
        blit(img, star, 0, 0);
    }
    return img;
}

}  // namespace

void draw_terrain_tiles(Image& sheet) {
    place(sheet, 0, ground(true, false, false));
    place(sheet, 1, ground(false, false, false));
    place(sheet, 2, ground(true, true, false));
    place(sheet, 3, ground(true, false, true));
    place(sheet, 4, ground(false, true, false));
    place(sheet, 5, ground(false, false, true));
    place(sheet, 6, plant());
    place(sheet, 7, stone());
    place(sheet, 8, striped(BLOCK));
    place(sheet, 9, striped(BEAM));
    place(sheet, 10, striped(COLUMN));
    place(sheet, 11, striped(BEAM_LEFT));
    place(sheet, 12, striped(BEAM_RIGHT));
    place(sheet, 13, wood());
    place(sheet, 57, ice());
    place(sheet, 58, archway());
    place(sheet, 59, whirlpool());
    place(sheet, 83, diamonds(false));
    place(sheet, 84, diamonds(true));
    place(sheet, 101, pipe(0));
    place(sheet, 102, pipe(1));
    place(sheet, 103, pipe(2));
}
