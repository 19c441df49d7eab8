// Interface tiles: arrows, background placeholders, the start banner, the menu panel, dark stripes and white.
#include <cmath>

#include "background_art.h"
#include "font_art.h"
#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"
#include "tiny_digits.h"

namespace {

// The arrow is drawn once, pointing up, and the down arrow is that picture with its rows reversed.
// Mirroring top to bottom keeps the light on the left, which a half turn would move to the right.
Image arrow(bool up) {
    Image img = tile_layer();
    const Rgb c = PLAYER_COLOURS[0];
    fill_poly(
        img,
        {{16.5f, 2.0f}, {30.0f, 15.0f}, {22.0f, 15.0f}, {22.0f, 27.0f}, {11.0f, 27.0f}, {11.0f, 15.0f}, {3.0f, 15.0f}},
        c);
    // Lit from the left: the left half lighter, a highlight along the left slope.
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x)
            if (opaque(img, x, y) && x >= 17) put(img, x, y, scale(c, 0.8f));
    thick_line(img, 16.0f, 4.5f, 6.5f, 14.0f, 1.2f, lighten(c, 0.55f));
    thick_line(img, 12.5f, 16.0f, 12.5f, 25.5f, 1.2f, lighten(c, 0.4f));
    add_outline(img, INK);
    if (up) return img;
    Image flipped = tile_layer();
    // Row y lands on row TILE_H - 1 - y, so the tip near row 2 ends near row 27, with shading and
    // outline already in place.
    for (int y = 0; y < TILE_H; ++y) copy_rect(flipped, 0, TILE_H - 1 - y, img, 0, y, TILE_W, 1);
    return flipped;
}

// Codes 85..100 show a background pattern in the game; their tiles are a preview with the pattern number.
Image placeholder(int pattern) {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) put(img, x, y, background_pixel(pattern, x, y));
    for (int x = 0; x < TILE_W; ++x)
        if (x % 4 < 2) put(img, x, 0, WHITE), put(img, x, TILE_H - 1, WHITE);
    for (int y = 0; y < TILE_H; ++y)
        if (y % 4 < 2) put(img, 0, y, WHITE), put(img, TILE_W - 1, y, WHITE);
    int w = tiny_number_width(pattern);
    // The plate ends before column 31 whatever the number's width, because 27 - w plus w + 4 is
    // 31. It grows leftwards and stays clear of the dashed border, with two pixels beside the
    // digits on either side.
    fill_rect(img, 27 - w, 21, w + 4, 7, INK);
    draw_tiny_number(img, 29 - w, 22, pattern, WHITE);
    return img;
}

// Depth of a pixel inside a rounded frame with the named outer edges; negative outside.
float frame_depth(int x, int y, int w, int h, bool top, bool bottom, bool left, bool right, float radius) {
    float px = x + 0.5f, py = y + 0.5f, d = 1e9f;
    // Distances run from pixel centres, so the outermost pixels have depth 0.5. With no edge
    // named, d stays at 1e9 and rim() returns the inside colour.
    if (top) d = std::min(d, py);
    if (bottom) d = std::min(d, h - py);
    if (left) d = std::min(d, px);
    if (right) d = std::min(d, w - px);
    // -1 means no arc applies on this axis. Both axes need one, so a lone edge stays straight and
    // meets the next piece. With radius 7, pixel (0, 0) gets 7 - hypot(6.5, 6.5), about -2.2,
    // which is outside.
    float cx = left && px < radius ? radius : right && px > w - radius ? w - radius : -1;
    float cy = top && py < radius ? radius : bottom && py > h - radius ? h - radius : -1;
    if (cx >= 0 && cy >= 0) d = radius - std::hypot(px - cx, py - cy);
    return d;
}

// The dot periods 11 and 10 divide the tile sides, so the dots keep their spacing across joined
// pieces.
Rgb panel_fill(int x, int y) { return (x % 11 == 5 && y % 10 == 5) ? Rgb{38, 44, 80} : PANEL; }

// The rim of the panel and banner: dark line, light line, soft line, dark inner line.
Rgb rim(float d, Rgb inside) {
    // A negative depth would also come out as INK, so callers must test for it first.
    if (d < 1.0f) return INK;
    if (d < 2.0f) return Rgb{170, 194, 255};
    if (d < 3.0f) return PANEL_EDGE;
    if (d < 4.0f) return Rgb{12, 14, 32};
    return inside;
}

Image panel_piece(bool top, bool bottom, bool left, bool right) {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float d = frame_depth(x, y, TILE_W, TILE_H, top, bottom, left, right, 7.0f);
            // Only a piece with two adjoining edges can have negative depth, so the KEY pixels
            // appear just at rounded corners.
            put(img, x, y, d < 0 ? KEY : rim(d, panel_fill(x, y)));
        }
    return img;
}

// The start banner: one line of text on a dark rounded plate, 162 x 28.
Image banner() {
    // This size is repeated in the copy in draw_panel_tiles(); change both together.
    const int w = 162, h = 28;
    Image img = make_image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = frame_depth(x, y, w, h, true, true, true, true, 8.0f);
            Rgb inside = mix(Rgb{44, 50, 96}, Rgb{20, 22, 46}, float(y) / h);
            if (d >= 0) put(img, x, y, rim(d, inside));
        }
    Image text = render_text("press space or shift", 1, 4);
    blit(img, text, (w - text.w) / 2, (h - text.h) / 2);
    return img;
}

Image dark_stripes(Rgb base, Rgb stripe, int kind) {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            // The 60 keeps x - y from going negative, where % would give negative remainders and
            // fill that area with solid stripe colour. The lowest value is 0 - 29 + 60 = 31.
            int v = kind == 0 ? x + y : kind == 1 ? x - y + 60 : kind == 2 ? y : x;
            int period = kind >= 2 ? 6 : 8;
            put(img, x, y, v % period < period / 2 ? stripe : base);
        }
    bevel(img, 0, 0, TILE_W, TILE_H, lighten(stripe, 0.25f), scale(base, 0.5f), 2);
    // The frame comes after the bevel because both cover the outermost pixels.
    frame(img, 0, 0, TILE_W, TILE_H, Rgb{8, 8, 16});
    return img;
}

}  // namespace

void draw_panel_tiles(Image& sheet) {
    place(sheet, 81, arrow(true));
    place(sheet, 82, arrow(false));
    // p is both the pattern number and the offset from code 85, so pattern 10 goes to tile 95.
    for (int p = 0; p < 16; ++p)
        if (p < 2 || p > 9) place(sheet, 85 + p, placeholder(p));  // 87..94 hold the spark frames
    // At 33 x 30 pixels a tile, this is column 5 of row 8, so the banner spans cells 117..121,
    // just before 122.
    copy_rect(sheet, 165, 240, banner(), 0, 0, 162, 28);
    place(sheet, 122, panel_piece(false, false, false, false));
    place(sheet, 149, panel_piece(true, false, false, false));
    place(sheet, 150, panel_piece(false, true, false, false));
    place(sheet, 138, panel_piece(false, false, true, false));
    place(sheet, 139, panel_piece(false, false, false, true));
    place(sheet, 151, panel_piece(true, false, true, false));
    place(sheet, 152, panel_piece(true, false, false, true));
    place(sheet, 153, panel_piece(false, true, true, false));
    // This corner stands apart from 149..153 because 154..193 hold the backdrop strips.
    place(sheet, 195, panel_piece(false, true, false, true));
    place(sheet, 123, dark_stripes(Rgb{20, 26, 56}, Rgb{36, 52, 104}, 0));
    place(sheet, 124, dark_stripes(Rgb{34, 18, 48}, Rgb{70, 34, 90}, 1));
    place(sheet, 125, dark_stripes(Rgb{14, 40, 44}, Rgb{26, 70, 74}, 2));
    place(sheet, 135, dark_stripes(Rgb{30, 28, 30}, Rgb{96, 64, 20}, 0));
    place(sheet, 136, dark_stripes(Rgb{16, 40, 22}, Rgb{30, 70, 38}, 3));
    place(sheet, 137, dark_stripes(Rgb{46, 14, 18}, Rgb{90, 28, 34}, 1));
    place(sheet, 194, make_image(TILE_W, TILE_H, WHITE));
}
