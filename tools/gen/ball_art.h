// The player's ball look, shared by the ball tiles, the logo and the icon.
#pragma once
#include "palette.h"
#include "pixel_art.h"

// Five gentle tones of the ball's colour, dark to highlight: the shading stays close to the base, so the
// body as a whole keeps its colour's lightness and chroma and the six balls stay apart in every vision.
inline Rgb ball_tone(Rgb base, float t) {
    if (t < 0.18f) return scale(base, 0.76f);
    if (t < 0.42f) return scale(base, 0.9f);
    if (t < 0.74f) return base;
    if (t < 0.90f) return lighten(base, 0.14f);
    return lighten(base, 0.36f);
}

// A shaded ball with a white glint, filling the disc of radius r around (cx, cy). Its rim is dark on the
// shaded side and light on the lit side, so the ball keeps an edge on dark and on light grounds alike.
inline void player_ball(Image& img, float cx, float cy, float r, Rgb base) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            bool rim = (1.0f - std::sqrt(d2)) * r < 1.0f;
            Rgb c = rim ? INK : ball_tone(base, sphere_light(nx, ny));
            if (rim && nx + ny < -0.55f) c = lighten(base, 0.72f);
            else if (rim && nx + ny < -0.2f) c = lighten(base, 0.4f);
            put(img, x, y, c);
        }
    // A white glint up and to the left, sized with the ball.
    float g = std::max(1.0f, r * 0.16f);
    fill_ellipse(img, cx - r * 0.38f, cy - r * 0.42f, g * 1.4f, g, WHITE);
}
