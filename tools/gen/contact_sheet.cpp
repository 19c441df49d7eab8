// Draws the tile sheet at 4x with code numbers, the background patterns tiled 2 x 2 at 2x and two mock
// screens at 2x into one BMP, for whoever repaints the art.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bmp_io.h"
#include "colour_science.h"
#include "pixel_art.h"
#include "sample_screens.h"
#include "tiny_digits.h"

namespace {

// Transparent pixels show as a grey checkerboard so the key colour does not hide the art.
Rgb shown(Rgb c, int x, int y) {
    if (c != KEY) return c;
    return ((x / 8 + y / 8) % 2) ? Rgb{150, 150, 160} : Rgb{120, 120, 130};
}

void label(Image& img, int x, int y, int n) {
    int w = tiny_number_width(n, 2);
    fill_rect(img, x, y, w + 4, 14, Rgb{0, 0, 0});
    draw_tiny_number(img, x + 2, y + 2, n, Rgb{255, 255, 255}, 2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    std::string out = argc > 2 ? argv[2] : "build/contact_sheet.bmp";
    int pattern = argc > 3 ? std::atoi(argv[3]) % 16 : 4;
    Image tiles = read_bmp(dir + "/TILEMAP.bmp"), back = read_bmp(dir + "/BACKGROUND.bmp");
    if (tiles.w != 463 || back.w != 396) {
        std::fprintf(stderr, "contact_sheet: cannot read the bitmaps in %s\n", dir.c_str());
        return 1;
    }
    const int S = 4, gap = 40;
    const int blind_top = tiles.h * S + gap + 4 * 180 * 2 + gap;  // the colour-blind row
    const int screens_top = blind_top + 2 * (180 + gap);
    Image sheet = make_image(tiles.w * S, screens_top + 2 * (960 + gap), Rgb{40, 40, 48});
    for (int y = 0; y < tiles.h; ++y)
        for (int x = 0; x < tiles.w; ++x) fill_rect(sheet, x * S, y * S, S, S, shown(get(tiles, x, y), x * S, y * S));
    // Cell borders and code numbers.
    for (int code = 0; code < 196; ++code) {
        int x = code % 14 * 33 * S, y = code / 14 * 30 * S;
        for (int i = 0; i < 33 * S; ++i) put(sheet, x + i, y, Rgb{255, 0, 255});
        for (int i = 0; i < 30 * S; ++i) put(sheet, x, y + i, Rgb{255, 0, 255});
        label(sheet, x + 1, y + 1, code);
    }
    // Font glyph numbers above each 10-pixel cell of the strip.
    for (int g = 0; g < 60; ++g) {  // 49..59: our punctuation after the star
        int x = (g < 46 ? g : g - 46) * 10 * S, y = (g < 46 ? 420 : 434) * S;
        for (int i = 0; i < 14 * S; ++i) put(sheet, x, y + i, Rgb{255, 0, 255});
        if (g % 2 == 0 || g >= 46) label(sheet, x + 1, y + 14 * S - 14, g);
    }
    // Each background pattern repeated 2 x 2, so a seam would show in the middle.
    const int top = tiles.h * S + gap;
    for (int b = 0; b < 16; ++b) {
        int ox = b % 4 * 99, oy = b / 4 * 90;
        int dx = b % 4 * 198 * 2 + 20, dy = top + b / 4 * 180 * 2;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 198; ++x)
                fill_rect(sheet, dx + x * 2, dy + y * 2, 2, 2, get(back, ox + x % 99, oy + y % 90));
        label(sheet, dx + 2, dy + 2, b);
    }
    // The colour-coded tile rows (codes 14..55) at 2x as seen with normal vision, protanopia,
    // deuteranopia and tritanopia (numbered 0..3), two to a row.
    for (int v = 0; v < 4; ++v) {
        int dx = v % 2 * (tiles.w * 2 + 8), dy = blind_top + v / 2 * (180 + gap);
        for (int y = 30; y < 120; ++y)
            for (int x = 0; x < tiles.w; ++x)
                fill_rect(sheet, dx + x * 2, dy + (y - 30) * 2, 2, 2,
                          simulate(shown(get(tiles, x, y), x * 2, y * 2), Vision(v)));
        label(sheet, dx + 2, dy + 2, v);
    }
    // Mock screens, one above the other: a play screen (on the pattern named by the third argument) and the
    // instructions page.
    Image play = sample_play_screen(tiles, back, pattern), page = sample_instructions(tiles);
    for (int i = 0; i < 2; ++i) {
        const Image& scr = i == 0 ? play : page;
        for (int y = 0; y < scr.h; ++y)
            for (int x = 0; x < scr.w; ++x)
                fill_rect(sheet, 20 + x * 2, screens_top + i * (960 + gap) + y * 2, 2, 2, get(scr, x, y));
    }
    if (!write_bmp(out, sheet)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
