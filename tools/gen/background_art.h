// The sixteen 99 x 90 background patterns; each repeats seamlessly across its edges.
#pragma once
#include "image.h"

constexpr int PATTERN_W = 99, PATTERN_H = 90, PATTERN_COUNT = 16;

// Colour of pattern b (0..15) at (x, y), for any x and y: the patterns repeat every 99 x 90.
Rgb background_pixel(int b, int x, int y);

// Draws pattern b into img with its corner at (ox, oy).
void draw_pattern(Image& img, int b, int ox, int oy);

// The default look's patterns (PATTERNS.bmp, loaded in place of BACKGROUND.bmp without --classic):
// the same motifs in darker colours whose means lie far apart, in 16-bit colours.
void draw_play_pattern(Image& img, int b, int ox, int oy);
