// The 10 x 14 bitmap font of the tile sheet: glyph shapes and the strip at y 420..447.
#pragma once
#include <string>

#include "image.h"

// Ink mask of one character (an Image with white ink on key), 12 rows tall as designed;
// 'm' and 'w' are the whole wide letters. Empty image for a character without a design.
Image glyph_ink(char ch);

// Renders text as light letters with a dark outline, packed with `gap` pixels between letters.
// The result is tight around the outline.
Image render_text(const std::string& text, int gap, int space_width);

// The characters of row B after the star, glyph 49 first (x 30, 40, ...).
constexpr const char* SECOND_ROW_GLYPHS = ":+/?!'\"=<>_";

// Draws the font strip into the sheet: row A at y 420, row B at y 434.
void draw_font_strip(Image& sheet);
