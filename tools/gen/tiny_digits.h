// A 3 x 5 pixel digit font for numbers on badges, placeholders and the contact sheet.
#pragma once
#include <string>

#include "image.h"

// Paints decimal numbers by looking up a 15-character pattern for each digit and setting a scale x
// scale square for each '#', leaving the other cells untouched. The width helper uses the same
// advance per digit as the drawing loop, so a number can be measured before it is placed.
inline const char* tiny_digit_rows(int d) {
    // Neighbouring literals join into one string, so a comma ends a digit, not a row.
    static const char* rows[10] = {
        "###"
        "#.#"
        "#.#"
        "#.#"
        "###",
        ".#."
        "##."
        ".#."
        ".#."
        "###",
        "###"
        "..#"
        "###"
        "#.."
        "###",
        "###"
        "..#"
        ".##"
        "..#"
        "###",
        "#.#"
        "#.#"
        "###"
        "..#"
        "..#",
        "###"
        "#.."
        "###"
        "..#"
        "###",
        "###"
        "#.."
        "###"
        "#.#"
        "###",
        "###"
        "..#"
        ".#."
        ".#."
        ".#.",
        "###"
        "#.#"
        "###"
        "#.#"
        "###",
        "###"
        "#.#"
        "###"
        "..#"
        "###",
    };
    return rows[d];
}

// Width in pixels of a number drawn with draw_tiny_number at the given scale.
inline int tiny_number_width(int n, int scale = 1) { return int(std::to_string(n).size()) * 4 * scale - scale; }

// n must be 0 or more, since the table has no minus sign.
inline void draw_tiny_number(Image& img, int x, int y, int n, Rgb c, int scale = 1) {
    for (char ch : std::to_string(n)) {
        const char* rows = tiny_digit_rows(ch - '0');
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (rows[r * 3 + k] == '#')
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) put(img, x + k * scale + sx, y + r * scale + sy, c);
        // Three columns plus a blank one: at scale 2 the next digit starts 8 pixels on.
        x += 4 * scale;
    }
}
