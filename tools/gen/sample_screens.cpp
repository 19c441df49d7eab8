// Mock game screens: cells, sprites and text drawn by the same rules as the game, from the bitmaps.
#include "sample_screens.h"

#include <string>

namespace {

// Composes still 640 x 480 pictures from the tile sheet and the background sheet, one layer
// painted over another. Background patches are copied straight in, while tiles, sprites and glyphs
// are first cut into a small temporary image and then blitted, so their key pixels let the layer
// below show. The play screen collects tile codes in a grid, then paints background, tiles,
// sprites, panel and menu text in that order, and a later layer hides an earlier one. The
// instructions page needs only a tiled ground and text.
void cell(Image& screen, const Image& tiles, const Image& back, int pattern, int c, int r, int code) {
    if (code == 34 || (code >= 85 && code <= 100)) {
        // Code 34 means the screen's own pattern, 85 to 100 stand for patterns 0 to 15. A pattern
        // is 99 x 90 pixels, or 3 x 3 cells, so the remainders repeat it every three cells: code
        // 90 at column 4, row 2 is pattern 5 and reads from x = 99 + 33 = 132, y = 90 + 60 = 150.
        int p = code == 34 ? pattern : code - 85;
        copy_rect(screen, c * 33, r * 30, back, p % 4 * 99 + c * 33 % 99, p / 4 * 90 + r * 30 % 90, 33, 30);
        return;
    }
    Image t = make_image(33, 30);
    copy_rect(t, 0, 0, tiles, code % 14 * 33, code / 14 * 30, 33, 30);
    blit(screen, t, c * 33, r * 30);
}

// A keyed copy of any sheet rectangle, as the sprite and banner blits do.
void sprite(Image& screen, const Image& tiles, int sx, int sy, int w, int h, int x, int y) {
    Image t = make_image(w, h);
    copy_rect(t, 0, 0, tiles, sx, sy, w, h);
    blit(screen, t, x, y);
}

// Glyphs are 10 x 14 and lie in two rows under the tiles: 46 of them fill 460 pixels at y 420, and
// numbers from 46 on continue at y 434.
void glyph(Image& screen, const Image& tiles, int g, int x, int y) {
    if (g < 46) sprite(screen, tiles, g * 10, 420, 10, 14, x, y);
    else sprite(screen, tiles, (g - 46) * 10, 434, 10, 14, x, y);
}

int glyph_of(char ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 'a';
    // The digits follow the 26 letters: '0' is 48 in ASCII and gives 26, '9' gives 35.
    if (ch >= '0' && ch <= '9') return ch - 22;
    switch (ch) {
    case '-': return 36;
    case '.': return 37;
    case ',': return 38;
    case '%': return 39;
    case '(': return 40;
    case ')': return 41;
    // A character without a case here falls back to glyph 0, the letter a; text() skips spaces
    // before asking.
    default: return 0;
    }
}

// The menu item rule: an optional highlight block under every cell, wide m and w.
void text(Image& screen, const Image& tiles, const std::string& s, int x, int y, bool highlight) {
    if (highlight) glyph(screen, tiles, 44, x - 10, y);
    int pen = x;
    for (char ch : s) {
        if (highlight) glyph(screen, tiles, 44, pen, y);
        if (ch != ' ') glyph(screen, tiles, glyph_of(ch), pen, y);
        pen += 10;
        // These two letters are 15 pixels wide and need a second glyph for their right part. With
        // the pen at 10, an m draws at 10 and 20 and the next letter starts at 25.
        if (ch == 'm' || ch == 'w') {
            if (highlight) glyph(screen, tiles, 44, pen, y);
            glyph(screen, tiles, ch == 'm' ? 42 : 43, pen, y);
            pen += 5;
        }
    }
    // Together with the block drawn at x - 10, this closes the bar one cell beyond the text on
    // either side.
    if (highlight) glyph(screen, tiles, 44, pen, y);
}

}  // namespace

Image sample_play_screen(const Image& tiles, const Image& back, int pattern) {
    const int cols = 20, rows = 16;
    std::vector<int> grid(cols * rows, 34);
    auto set = [&](int c, int r, int code) { grid[r * cols + c] = code; };
    // The two floor rows are filled first because the calls below overwrite their end cells.
    for (int c = 0; c < cols; ++c) set(c, 14, 0), set(c, 15, 1);
    set(0, 14, 2), set(19, 14, 3), set(0, 15, 4), set(19, 15, 5);
    for (int c = 1; c <= 6; ++c) set(c, 3, 20 + c);
    set(7, 3, 27);
    for (int c = 9; c <= 15; ++c) set(c, 3, c - 9 + 14);
    for (int c = 1; c <= 6; ++c) set(c, 5, 27 + c);
    set(8, 5, 11), set(9, 5, 9), set(10, 5, 9), set(11, 5, 12);
    set(13, 5, 7), set(14, 5, 13), set(15, 5, 57), set(16, 5, 56), set(17, 5, 8), set(18, 5, 10), set(18, 6, 10);
    set(1, 8, 46), set(1, 9, 60), set(3, 8, 51), set(5, 13, 58), set(7, 13, 59), set(16, 12, 101), set(16, 13, 102);
    set(18, 9, 104), set(18, 10, 105), set(18, 11, 106), set(14, 9, 81), set(14, 11, 82), set(12, 13, 6),
        set(12, 12, 6);
    set(10, 13, 83), set(11, 13, 84), set(2, 11, 103), set(3, 11, 103), set(9, 10, 85 + (pattern + 5) % 16);
    Image screen = make_image(640, 480);
    // The level loader paints the background first, then the tiles over it.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) cell(screen, tiles, back, pattern, c, r, 34);
    // Keyed tiles such as the bomb need the background from the pass above, since their own blit
    // leaves it showing.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) cell(screen, tiles, back, pattern, c, r, grid[r * cols + c]);
    // Sprites: an airship, a walker and a crawler, the ball under its banner, sparks, debris.
    auto object = [&](int code, int w, int x, int y) {
        // Height is fixed at one tile but width is free, because an airship is 44 pixels wide and
        // runs on into the next sheet cell.
        sprite(screen, tiles, code % 14 * 33, code / 14 * 30, w, 30, x, y);
    };
    object(42, 44, 250, 30);
    object(44, 44, 420, 60);
    object(65, 33, 9 * 33, 13 * 30);
    object(73, 33, 13 * 33, 12 * 30);
    object(46, 33, 2 * 33, 8 * 30);  // a pulser at phase 0 over its cell
    const int bx = 520, by = 390;
    object(36, 33, bx, by);
    sprite(screen, tiles, 165, 240, 162, 28, bx - 63, by - 30);
    for (int i = 0; i < 8; ++i) object(87 + i, 33, 470 + (i % 4) * 36, 180 + (i / 4) * 34);
    // Cuts the red ball, tile 38, into nine 5 x 5 pieces starting 2 pixels inside its cell, and
    // spreads them 9 pixels apart across and 7 down. Piece 5 is cut from (12, 7) within the tile
    // and lands at (138, 207).
    for (int i = 0; i < 9; ++i)
        sprite(screen, tiles, 38 % 14 * 33 + 2 + i % 3 * 5, 38 / 14 * 30 + 2 + i / 3 * 5, 5, 5, 120 + i % 3 * 9,
               200 + i / 3 * 7);
    // The menu panel with its entries, "load level" under the cursor.
    for (int r = 6; r <= 11; ++r)
        for (int c = 6; c <= 12; ++c) {
            // 122 is the filling; border cells replace it, and the row tests come first so that
            // the corners are settled before the side columns are considered.
            int code = 122;
            if (r == 6) code = c == 6 ? 151 : c == 12 ? 152 : 149;
            else if (r == 11) code = c == 6 ? 153 : c == 12 ? 195 : 150;
            else if (c == 6) code = 138;
            else if (c == 12) code = 139;
            cell(screen, tiles, back, pattern, c, r, code);
        }
    const char* entries[5] = {"back", "load level", "save level", "instructions", "quit editor"};
    for (int i = 0; i < 5; ++i) text(screen, tiles, entries[i], 218, 196 + 20 * i, i == 1);
    return screen;
}

Image sample_instructions(const Image& tiles) {
    Image screen = make_image(640, 480);
    // Whole tiles are stepped past the edges: column 19 starts at 627 and shows 13 pixels, and the
    // row at 480 lies entirely below the picture.
    for (int y = 0; y <= 480; y += 30)
        for (int x = 0; x <= 640; x += 33) sprite(screen, tiles, 122 % 14 * 33, 122 / 14 * 30, 33, 30, x, y);
    const char* lines[] = {"editor instructions",
                           "-------------------",
                           "",
                           "left click  - draw tile",
                           "right click - select tile",
                           "",
                           "esc   - open menu",
                           "tab   - switch between editor,game",
                           "",
                           "f1-f4 - switch tiles",
                           "f5    - change background",
                           "f8    - fill screen with tile",
                           "",
                           "0123456789 (100%) a.b,c",
                           "save level 042",
                           "maybe it does",
                           "not exist"};
    int y = 20;
    for (const char* line : lines) {
        // An empty string draws nothing but still uses up its 20 pixels. The comparison goes
        // through std::string because two char pointers would compare addresses. At x = 10 the
        // highlight's leading block starts exactly at the screen edge.
        text(screen, tiles, line, 10, y, std::string(line) == "save level 042");
        y += 20;
    }
    return screen;
}
