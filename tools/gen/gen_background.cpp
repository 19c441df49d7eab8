// Generates resources/BACKGROUND.bmp: sixteen 99 x 90 patterns, four to a row.
#include <cstdio>
#include <string>

#include "background_art.h"
#include "bmp_io.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    Image sheet = make_image(4 * PATTERN_W, 4 * PATTERN_H);
    for (int b = 0; b < PATTERN_COUNT; ++b) draw_pattern(sheet, b, b % 4 * PATTERN_W, b / 4 * PATTERN_H);
    for (Rgb& c : sheet.px)
        if (c == KEY || near_key(c)) c.b = 64;  // backgrounds are never transparent
    std::string path = dir + "/BACKGROUND.bmp";
    if (!write_bmp(path, sheet)) {
        std::fprintf(stderr, "gen_background: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
