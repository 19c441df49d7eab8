// Teleport tiles: the scrolling star fields of the entrances (46..50 over 60..64) and the exit spirals (51..55).
#include <cmath>

#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

namespace {

constexpr float PI = 3.14159265f;

// Teleport colours in entrance order: red, green, magenta, blue, orange.
const Rgb TELEPORT_COLOURS[5] = {PLAYER_COLOURS[3], PLAYER_COLOURS[1], PLAYER_COLOURS[4], PLAYER_COLOURS[5], PLAYER_COLOURS[0]};

// A glowing column of falling stars. It depends on y only through the star positions, which
// repeat every 30 pixels, so the picture scrolls down through the tile below without a seam.
Image star_field(Rgb c) {
    Image tall = make_image(TILE_W, 3 * TILE_H);
    for (int y = 0; y < tall.h; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float d = std::fabs(x + 0.5f - 16.5f) / 16.5f;
            float glow = 1.0f - d;
            Rgb t = glow < 0.18f ? scale(c, 0.22f) : glow < 0.45f ? scale(c, 0.40f) : glow < 0.75f ? scale(c, 0.62f) : scale(c, 0.85f);
            put(tall, x, y, t);
        }
    struct Star { float x, y, r; };
    const Star stars[] = {{8.5f, 4.0f, 4.2f}, {23.5f, 11.0f, 3.6f}, {13.5f, 20.0f, 4.6f}, {27.0f, 25.5f, 2.8f}, {5.0f, 15.0f, 2.6f}};
    for (int rep = 0; rep < 4; ++rep)
        for (const Star& s : stars) {
            float y = s.y + rep * TILE_H;
            fill_poly(tall, star_points(s.x, y, s.r + 1.2f, (s.r + 1.2f) * 0.45f, 5, 0), scale(c, 0.3f));
            fill_poly(tall, star_points(s.x, y, s.r, s.r * 0.45f, 5, 0), lighten(c, 0.55f));
            fill_poly(tall, star_points(s.x, y - 0.3f, s.r * 0.5f, s.r * 0.22f, 5, 0), WHITE);
        }
    const float dots[][2] = {{18.5f, 2.5f}, {3.5f, 8.5f}, {29.5f, 5.5f}, {20.5f, 27.5f}, {9.5f, 26.5f}, {30.5f, 17.5f}};
    for (int rep = 0; rep < 4; ++rep)
        for (auto& d : dots) put(tall, int(d[0]), int(d[1]) + rep * TILE_H, lighten(c, 0.75f));
    // Dark side rails frame the column; they do not depend on y either.
    for (int y = 0; y < tall.h; ++y) put(tall, 0, y, INK), put(tall, TILE_W - 1, y, INK);
    Image img = tile_layer();
    copy_rect(img, 0, 0, tall, 0, TILE_H, TILE_W, TILE_H);
    return img;
}

// The exit: a two-armed spiral in a round well.
Image spiral(Rgb c) {
    Image img = tile_layer();
    const float cx = 16.5f, cy = 15.0f, R = 13.5f;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float r = std::hypot(dx, dy);
            if (r > R) continue;
            float v = std::atan2(dy, dx) / (2 * PI) * 2.0f + r / 6.5f;
            v -= std::floor(v);
            float tone = 1.0f - r / R;
            Rgb arm = tone > 0.7f ? lighten(c, 0.7f) : tone > 0.4f ? lighten(c, 0.3f) : c;
            put(img, x, y, v < 0.5f ? arm : scale(c, 0.3f));
            if (r > R - 1.5f) put(img, x, y, scale(c, 0.55f));
        }
    fill_circle(img, cx, cy, 1.6f, WHITE);
    add_outline(img, INK);
    return img;
}

}  // namespace

void draw_teleport_tiles(Image& sheet) {
    for (int i = 0; i < 5; ++i) {
        Image field = star_field(TELEPORT_COLOURS[i]);
        place(sheet, 46 + i, field);
        place(sheet, 60 + i, field);  // identical, so the 60-pixel column repeats every 30 pixels
        place(sheet, 51 + i, spiral(TELEPORT_COLOURS[i]));
    }
}
