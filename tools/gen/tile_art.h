// Shared declarations of the tile sheet painters: each draws one group of tile codes.
#pragma once
#include "image.h"

constexpr int TILE_W = 33, TILE_H = 30;
constexpr int SHEET_W = 463, SHEET_H = 449;

inline int tile_x(int code) { return code % 14 * TILE_W; }
inline int tile_y(int code) { return code / 14 * TILE_H; }
inline Image tile_layer() { return make_image(TILE_W, TILE_H); }

// Copies a 33 x 30 layer, key pixels included, into the cell of code.
inline void place(Image& sheet, int code, const Image& layer) {
    copy_rect(sheet, tile_x(code), tile_y(code), layer, 0, 0, TILE_W, TILE_H);
}

// A raised block of one colour filling the cell: the ground of skulls, fruits, gems and badges.
Image ground_block(Rgb base);

void draw_terrain_tiles(Image& sheet);      // 0..13, 57, 58, 59, 83, 84, 101..103
void draw_block_tiles(Image& sheet);        // 14..33, 56, 104..110
void draw_actor_tiles(Image& sheet);        // 35..45, 65..80, 87..94, 111..116
void draw_teleport_tiles(Image& sheet);     // 46..55, 60..64
void draw_panel_tiles(Image& sheet);        // 81, 82, 85..100, 117..125, 135..139, 149..153, 195, 194
void draw_logo_and_backdrop(Image& sheet);  // 126..134, 140..148, 154..193
