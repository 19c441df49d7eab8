// The shape that goes with each player colour, so that colour is never the only cue: on the balls, skulls,
// gems and teleports alike.
#pragma once
#include "pixel_art.h"

// Colour numbers 0..5 (orange, green, cyan, red, magenta, blue): triangle, square, ring, plus, hollow diamond,
// cross.
inline const char* const* colour_mark_rows(int colour) {
    static const char* const rows[6][7] = {
        {"...#...", "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######"},
        {".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."},
        {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
        {"..###..", "..###..", "#######", "#######", "#######", "..###..", "..###.."},
        {"...#...", "..#.#..", ".#...#.", "#..#..#", ".#...#.", "..#.#..", "...#..."},
        {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"},
    };
    return rows[colour];
}

// Stamps the 7 x 7 mark of a colour with its top-left corner at (x0, y0).
inline void colour_mark(Image& img, int colour, int x0, int y0, Rgb ink) {
    const char* const* rows = colour_mark_rows(colour);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == '#') put(img, x0 + x, y0 + y, ink);
}

// The mark with a one-pixel halo of another colour around it, for busy or mid-tone grounds.
inline void colour_mark_haloed(Image& img, int colour, int x0, int y0, Rgb ink, Rgb halo) {
    Image m = make_image(9, 9);
    colour_mark(m, colour, 1, 1, ink);
    add_outline(m, halo, true);
    blit(img, m, x0 - 1, y0 - 1);
}
