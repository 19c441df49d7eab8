// Teleport tiles: the scrolling star fields of the entrances (46..50 over 60..64) and the exit spirals (51..55).
#include <cmath>

#include "colour_marks.h"
#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

namespace {

constexpr float PI = 3.14159265f;

// Teleport colours in entrance order: red, green, magenta, blue, orange.
const int TELEPORT_COLOUR_NUMBERS[5] = {3, 1, 4, 5, 0};

// A glowing column of falling marks of its colour. It depends on y only through the mark positions,
// which repeat every 30 pixels, so the picture scrolls down through the tile below without a seam.
Image star_field(int colour) {
    const Rgb c = PLAYER_COLOURS[colour];
    Image tall = make_image(TILE_W, 3 * TILE_H);
    for (int y = 0; y < tall.h; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float d = std::fabs(x + 0.5f - 16.5f) / 16.5f;
            float glow = 1.0f - d;
            Rgb t = glow < 0.18f   ? scale(c, 0.22f)
                    : glow < 0.45f ? scale(c, 0.40f)
                    : glow < 0.75f ? scale(c, 0.62f)
                                   : scale(c, 0.85f);
            put(tall, x, y, t);
        }
    const int marks[][2] = {{5, 1}, {20, 8}, {10, 17}, {22, 23}};  // top-left corners
    for (int rep = 0; rep < 4; ++rep)
        for (auto& m : marks)
            colour_mark_haloed(tall, colour, m[0], m[1] + rep * TILE_H, lighten(c, 0.6f), scale(c, 0.2f));
    const float dots[][2] = {{18.5f, 2.5f}, {3.5f, 8.5f}, {29.5f, 5.5f}, {20.5f, 27.5f}, {9.5f, 26.5f}, {30.5f, 17.5f}};
    for (int rep = 0; rep < 4; ++rep)
        for (auto& d : dots) put(tall, int(d[0]), int(d[1]) + rep * TILE_H, lighten(c, 0.75f));
    // Dark side rails frame the column; they do not depend on y either.
    for (int y = 0; y < tall.h; ++y) put(tall, 0, y, INK), put(tall, TILE_W - 1, y, INK);
    Image img = tile_layer();
    copy_rect(img, 0, 0, tall, 0, TILE_H, TILE_W, TILE_H);
    return img;
}

// The exit: a flat ring of light dashes around a dark opening with the colour's mark, the background
// showing all around it, so it reads as a place to go to rather than a block.
Image spiral(int colour) {
    const Rgb c = PLAYER_COLOURS[colour];
    Image img = tile_layer();
    const float cx = 16.5f, cy = 15.0f, R = 12.0f;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float r = std::hypot(dx, dy);
            if (r > R) continue;
            float turn = std::atan2(dy, dx) / (2 * PI) * 10.0f + r / 7.0f;  // ten dashes with a little swirl
            bool dash = turn - std::floor(turn) < 0.55f;
            Rgb t = scale(c, 0.18f);
            if (r > R - 3.2f) t = dash ? lighten(c, 0.35f) : scale(c, 0.55f);
            else if (r > R - 4.2f) t = scale(c, 0.35f);
            put(img, x, y, t);
        }
    colour_mark(img, colour, 13, 12, lighten(c, 0.45f));
    add_outline(img, INK);
    return img;
}

}  // namespace

void draw_teleport_tiles(Image& sheet) {
    for (int i = 0; i < 5; ++i) {
        Image field = star_field(TELEPORT_COLOUR_NUMBERS[i]);
        place(sheet, 46 + i, field);
        place(sheet, 60 + i, field);  // identical, so the 60-pixel column repeats every 30 pixels
        place(sheet, 51 + i, spiral(TELEPORT_COLOUR_NUMBERS[i]));
    }
}
