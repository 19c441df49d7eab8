// Generates resources/BACKGROUND.bmp and resources/PATTERNS.bmp (the default look's colours):
// sixteen 99 x 90 patterns each, four to a row.
#include <cstdio>
#include <string>

#include "background_art.h"
#include "bmp_io.h"

static bool write_patterns(const std::string& path, void (*draw)(Image&, int, int, int)) {
    Image sheet = make_image(4 * PATTERN_W, 4 * PATTERN_H);
    for (int b = 0; b < PATTERN_COUNT; ++b) draw(sheet, b, b % 4 * PATTERN_W, b / 4 * PATTERN_H);
    for (Rgb& c : sheet.px)
        if (c == KEY || near_key(c)) c.b = 64;  // backgrounds are never transparent
    if (write_bmp(path, sheet)) return true;
    std::fprintf(stderr, "gen_background: cannot write %s\n", path.c_str());
    return false;
}

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    return write_patterns(dir + "/BACKGROUND.bmp", draw_pattern) &&
                   write_patterns(dir + "/PATTERNS.bmp", draw_play_pattern)
               ? 0
               : 1;
}
