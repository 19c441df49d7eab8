// Text in the bitmap font drawn large: every glyph pixel a square of scale x scale screen
// pixels, in one colour shaded by the glyph's own lightness, over a dark shadow.
#pragma once
#include "platform/surface.h"

// Pixels the text takes across at that scale.
int bigTextWidth(const char* text, int scale);
// Draws the text with its top-left at (x, y), clipped to the screen.
void drawBigText(const char* text, int x, int y, int scale, ColorRef colour);
// Darkens the screen's rows [y, y + height) to about a third, for text drawn over the picture.
void dimScreenBand(int y, int height);
