// Generates resources/icon.bmp: the 64 x 64 program icon, a green ball on the transparent key.
#include <cstdio>
#include <string>

#include "ball_art.h"
#include "bmp_io.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    Image icon = make_image(64, 64);
    // A soft shadow under the ball, then the ball itself.
    fill_ellipse(icon, 33.0f, 58.0f, 20.0f, 4.0f, Rgb{60, 50, 70});
    player_ball(icon, 32.0f, 30.0f, 27.0f, PLAYER_COLOURS[1]);
    std::string path = dir + "/icon.bmp";
    if (!write_bmp(path, icon)) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
