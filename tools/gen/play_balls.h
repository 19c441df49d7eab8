// The six balls of the default look (BALLS.bmp, drawn over codes 35..40 of the tile sheet when the
// program runs without --classic): each in the hue and near the lightness of its own counted
// block's ground, with a large dark mark and gentle shading, so that its body reads as that block.
#pragma once
#include <cmath>

#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

// Base tones, colour numbers 0..5 (orange, green, cyan, red, magenta, blue). Red, magenta and blue
// sit a little lighter than their grounds so that every ball keeps 4.5:1 against the dark
// backgrounds; orange and cyan stay light, apart from red and blue by lightness.
constexpr Rgb PLAY_BALL_COLOURS[6] = {
    {255, 201, 58}, {71, 167, 109}, {0, 246, 248}, {255, 69, 26}, {192, 119, 156}, {148, 119, 253},
};

// The marks, 8 x 8 and centred on the ball: the shapes of colour_marks.h, drawn with strokes two
// pixels wide so that they read at the game's own size.
inline const char* const* play_mark_rows(int colour) {
    static const char* const rows[6][8] = {
        {"...##...", "...##...", "..####..", "..####..", ".######.", ".######.", "########", "########"},
        {"........", ".######.", ".######.", ".######.", ".######.", ".######.", ".######.", "........"},
        {"..####..", ".######.", "###..###", "##....##", "##....##", "###..###", ".######.", "..####.."},
        {"...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..."},
        {"...##...", "..####..", ".##..##.", "##....##", "##....##", ".##..##.", "..####..", "...##..."},
        {"##....##", "###..###", ".######.", "..####..", "..####..", ".######.", "###..###", "##....##"},
    };
    return rows[colour];
}

constexpr int PLAY_MARK_X = 6, PLAY_MARK_Y = 6, PLAY_MARK_SIZE = 8;  // the mark's box in the cell

// The ball fills the 16 x 16 square from (2, 2) to (17, 17) of its cell (the game probes its edges
// there and cuts the death burst from it). Its shading lies in the outer two pixels only: a dark
// rim and a darker band on the shaded side, a light rim and a lighter band on the lit side, so the
// body inside is the base tone itself and reads as the block's ground, whatever part one looks at.
// A small white glint sits up and to the left, and the mark in dark ink of the ball's own hue.
inline Image play_ball(Rgb base, int colour) {
    Image img = tile_layer();
    const float cx = 10.0f, cy = 10.0f, r = 8.0f;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x) {
            const float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r, d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            const float inset = (1.0f - std::sqrt(d2)) * r, side = nx + ny;  // side < 0: lit
            Rgb c = base;
            if (inset < 1.0f) c = side < -0.55f ? lighten(base, 0.6f) : side < -0.2f ? lighten(base, 0.3f) : INK;
            else if (inset < 2.0f && side > 0.35f) c = scale(base, 0.86f);
            put(img, x, y, as_16_bit(c));
        }
    for (auto [gx, gy] : {std::pair{5, 4}, std::pair{4, 5}, std::pair{5, 5}}) put(img, gx, gy, WHITE);
    const char* const* rows = play_mark_rows(colour);
    const Rgb ink = as_16_bit(scale(base, 0.2f));
    for (int y = 0; y < PLAY_MARK_SIZE; ++y)
        for (int x = 0; x < PLAY_MARK_SIZE; ++x)
            if (rows[y][x] == '#') put(img, PLAY_MARK_X + x, PLAY_MARK_Y + y, ink);
    return img;
}
