// The player's ball look, shared by the ball tiles, the logo and the icon.
#pragma once
#include "palette.h"
#include "pixel_art.h"

// A shaded ball with a white glint, filling the disc of radius r around (cx, cy). Its rim is dark on the
// shaded side and light on the lit side, so the ball keeps an edge on dark and on light grounds alike.
inline void player_ball(Image& img, float cx, float cy, float r, Rgb base) {
    shaded_ball(img, cx, cy, r, base, INK);
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f || (1.0f - std::sqrt(d2)) * r >= 1.0f) continue;
            if (nx + ny < -0.55f) put(img, x, y, lighten(base, 0.72f));
            else if (nx + ny < -0.2f) put(img, x, y, lighten(base, 0.4f));
        }
    // A white glint up and to the left, sized with the ball.
    float g = std::max(1.0f, r * 0.16f);
    fill_ellipse(img, cx - r * 0.38f, cy - r * 0.42f, g * 1.4f, g, WHITE);
}
