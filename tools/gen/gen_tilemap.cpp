// Generates resources/TILEMAP.bmp: the 463 x 449 tile sheet with the font strip at its foot.
#include <cstdio>
#include <string>

#include "bmp_io.h"
#include "font_art.h"
#include "tile_art.h"

// Moves any visible colour that a display might confuse with the key further away from it.
static int keep_off_key(Image& img) {
    int moved = 0;
    for (Rgb& c : img.px)
        if (near_key(c)) c.b = 64, ++moved;
    return moved;
}

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    Image sheet = make_image(SHEET_W, SHEET_H);  // everything starts transparent; code 34 stays so
    draw_terrain_tiles(sheet);
    draw_block_tiles(sheet);
    draw_actor_tiles(sheet);
    draw_teleport_tiles(sheet);
    draw_panel_tiles(sheet);
    draw_logo_and_backdrop(sheet);
    draw_font_strip(sheet);
    if (int moved = keep_off_key(sheet)) std::fprintf(stderr, "gen_tilemap: %d near-key pixels moved\n", moved);
    std::string path = dir + "/TILEMAP.bmp";
    if (!write_bmp(path, sheet)) {
        std::fprintf(stderr, "gen_tilemap: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
