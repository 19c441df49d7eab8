// The player's ball look, shared by the ball tiles, the logo and the icon.
#pragma once
#include "palette.h"
#include "pixel_art.h"

// A shaded ball with a dark rim and a white glint, filling the disc of radius r around (cx, cy).
inline void player_ball(Image& img, float cx, float cy, float r, Rgb base) {
    shaded_ball(img, cx, cy, r, base, INK);
    // A white glint up and to the left, sized with the ball.
    float g = std::max(1.0f, r * 0.16f);
    fill_ellipse(img, cx - r * 0.38f, cy - r * 0.42f, g * 1.4f, g, WHITE);
}
