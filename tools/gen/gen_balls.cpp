// Generates resources/BALLS.bmp: the six balls of the default look, 198 x 30, the cells of codes
// 35..40 side by side as they sit in the tile sheet.
#include <cstdio>
#include <string>

#include "bmp_io.h"
#include "play_balls.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    Image strip = make_image(6 * TILE_W, TILE_H);
    for (int c = 0; c < 6; ++c) blit(strip, play_ball(PLAY_BALL_COLOURS[c], c), c * TILE_W, 0);
    std::string path = dir + "/BALLS.bmp";
    if (!write_bmp(path, strip)) {
        std::fprintf(stderr, "gen_balls: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
