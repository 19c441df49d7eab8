// Moving things: the balls, the airships, the walker and crawler frames, the spark star and the sinking ball.
#include <cmath>

#include "ball_art.h"
#include "colour_marks.h"
#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

namespace {

constexpr float PI = 3.14159265f;
const Rgb ICE_WHITE{226, 236, 252};

// The ball fills the 16 x 16 square from (2, 2) to (17, 17): the game probes and cuts debris there.
// A coloured ball carries its colour's mark (colour -1: none).
Image ball(Rgb c, int colour) {
    Image img = tile_layer();
    player_ball(img, 10.0f, 10.0f, 8.0f, c);
    if (colour >= 0) colour_mark_haloed(img, colour, 7, 8, scale(c, 0.22f), lighten(c, 0.55f));
    return img;
}

// A 44 x 30 war airship facing right: a gunmetal envelope with a row of spikes along its back, a shark's
// mouth full of teeth and an angry eye on its nose, fins in black and orange warning stripes, and the
// gondola and propeller that still make it an airship.
Image airship() {
    Image img = make_image(44, 30);
    const Rgb steel{104, 108, 126}, stripe_dark{34, 30, 40}, warning{240, 136, 24};
    auto hazard = [&](int x, int y) { return ((x + y) / 3) % 2 ? warning : stripe_dark; };
    // Tail fins with hazard stripes.
    Image fins = make_image(44, 30);
    fill_poly(fins, {{0, 1}, {9, 6}, {12, 11}, {2, 11}}, WHITE);
    fill_poly(fins, {{0, 21}, {2, 12}, {12, 12}, {9, 17}}, WHITE);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 44; ++x)
            if (opaque(fins, x, y)) put(img, x, y, hazard(x, y));
    // Spikes along the top of the envelope.
    for (float sx : {15.0f, 21.0f, 27.0f, 33.0f})
        fill_poly(img, {{sx - 2.2f, 4.5f}, {sx + 0.6f, -0.2f}, {sx + 2.2f, 4.5f}}, Rgb{214, 216, 228});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 44; ++x) {
            float nx = (x + 0.5f - 24.0f) / 18.5f, ny = (y + 0.5f - 11.5f) / 8.5f;
            if (nx * nx + ny * ny > 1.0f) continue;
            Rgb c = ramp(steel, sphere_light(nx * 0.5f, ny));
            if (std::fabs(ny + 0.05f) < 0.16f && x < 31)
                c = ramp(Rgb{200, 40, 36}, sphere_light(nx * 0.5f, ny));  // a red band
            put(img, x, y, c);
        }
    // The shark's mouth on the nose: a dark red gape lined with white teeth.
    fill_poly(img, {{31.0f, 12.0f}, {42.5f, 10.5f}, {42.0f, 15.5f}, {33.0f, 17.0f}}, Rgb{70, 10, 20});
    for (float tx = 32.0f; tx < 42.0f; tx += 2.5f) {
        fill_poly(img,
                  {{tx, 12.0f - (tx - 31) * 0.13f},
                   {tx + 2.2f, 11.7f - (tx - 31) * 0.13f},
                   {tx + 1.1f, 14.2f - (tx - 31) * 0.1f}},
                  WHITE);
        fill_poly(img,
                  {{tx + 0.6f, 17.0f - (tx - 31) * 0.14f},
                   {tx + 2.6f, 16.6f - (tx - 31) * 0.14f},
                   {tx + 1.6f, 14.6f - (tx - 31) * 0.1f}},
                  Rgb{230, 226, 214});
    }
    // An angry yellow eye under a heavy brow.
    fill_ellipse(img, 35.5f, 7.5f, 2.6f, 1.9f, Rgb{255, 210, 40});
    fill_rect(img, 36, 7, 1, 2, INK);
    thick_line(img, 32.0f, 4.8f, 39.0f, 6.8f, 1.6f, INK);
    // Gondola with a red lamp, hung on two struts, and the propeller behind it.
    thick_line(img, 20, 19, 19, 23, 1.0f, Rgb{70, 64, 74});
    thick_line(img, 30, 19, 31, 23, 1.0f, Rgb{70, 64, 74});
    fill_rect(img, 17, 23, 17, 5, Rgb{64, 60, 72});
    fill_rect(img, 17, 23, 17, 1, Rgb{120, 116, 130});
    for (int wx : {19, 24, 29}) fill_rect(img, wx, 24, 3, 2, wx == 29 ? Rgb{255, 70, 50} : Rgb{250, 170, 40});
    fill_rect(img, 14, 24, 3, 2, Rgb{90, 90, 100});
    fill_rect(img, 13, 21, 1, 8, Rgb{170, 170, 182});
    add_outline(img, INK);
    return img;
}

// Walker: a stocky horned beast on two clawed feet, stepping; phase 0..1 over one walk cycle. Dark blue
// with orange spines down its back, slit yellow eyes under a scowl and a wide mouth of fangs.
Image walker(float phase, bool blink) {
    Image img = tile_layer();
    const float s = std::sin(2 * PI * phase), c = std::cos(2 * PI * phase);
    const float bob = std::fabs(s) * 1.5f;
    const Rgb blue{52, 88, 190}, dark{24, 40, 110}, spine{244, 120, 30}, horn{226, 220, 200};
    // Feet first, so the body overlaps them, each with three pale claws.
    for (int side = -1; side <= 1; side += 2) {
        float fx = 16.5f + side * 5.0f + side * s * 3.5f;
        float lift = std::max(0.0f, side * c) * 2.5f;
        fill_ellipse(img, fx, 27.0f - lift, 4.0f, 2.2f, dark);
        for (int k = -1; k <= 1; ++k) put(img, int(fx + k * 2.0f + side * 1.5f), int(28.5f - lift), horn);
    }
    // Curved horns that sway a little against the step.
    for (int side = -1; side <= 1; side += 2) {
        const float bx = 16.5f + side * 5.0f, by = 9.5f + bob, tx = 16.5f + side * 9.5f - s * 0.8f, ty = 2.5f + bob;
        fill_poly(img, {{bx - 2.0f * side, by + 1.0f}, {bx + 2.2f * side, by}, {tx, ty}}, horn);
    }
    // Spines over the top of the head and back.
    for (int k = -2; k <= 2; ++k) {
        const float a = k * 0.42f, bx = 16.5f + 9.0f * std::sin(a), by = 16.5f + bob - 8.6f * std::cos(a);
        const float ux = std::sin(a), uy = -std::cos(a);
        fill_poly(
            img, {{bx - 2.0f * uy, by + 2.0f * ux}, {bx + 4.5f * ux, by + 4.5f * uy}, {bx + 2.0f * uy, by - 2.0f * ux}},
            spine);
    }
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float nx = (x + 0.5f - 16.5f) / 10.5f, ny = (y + 0.5f - 16.5f - bob) / 9.5f;
            if (nx * nx + ny * ny <= 1.0f) put(img, x, y, ramp(blue, sphere_light(nx, ny)));
        }
    // A wide mouth with fangs.
    const float my = 20.0f + bob;
    fill_ellipse(img, 16.5f, my, 6.5f, 2.6f, Rgb{60, 8, 20});
    for (int k = -2; k <= 2; ++k) {
        const float fx = 16.5f + k * 2.6f;
        fill_poly(img, {{fx - 1.1f, my - 2.0f}, {fx + 1.1f, my - 2.0f}, {fx, my + (k % 2 ? 0.6f : 1.6f)}}, WHITE);
    }
    for (int k : {-1, 1})
        fill_poly(
            img,
            {{16.5f + k * 3.9f - 0.9f, my + 2.4f}, {16.5f + k * 3.9f + 0.9f, my + 2.4f}, {16.5f + k * 3.9f, my + 0.4f}},
            WHITE);
    // Slit eyes under a scowling brow.
    for (int side = -1; side <= 1; side += 2) {
        float ex = 16.5f + side * 4.0f, ey = 13.5f + bob;
        if (blink) {
            fill_rect(img, int(ex - 2.5f), int(ey), 5, 1, INK);
        } else {
            fill_ellipse(img, ex, ey, 2.8f, 2.0f, Rgb{255, 214, 40});
            fill_rect(img, int(ex + s * 0.6f), int(ey - 1.5f), 1, 3, INK);
        }
        thick_line(img, ex + side * 3.2f, ey - 3.8f, ex - side * 2.2f, ey - 1.2f, 1.5f, INK);
    }
    add_outline(img, INK);
    return img;
}

// Crawler: a purple body ringed by spikes that turn a little every frame; angle in radians.
// The spikes are lit by their direction only, so turning by 45 degrees gives the same picture again.
Image crawler(float angle, bool squint) {
    Image img = tile_layer();
    const float cx = 16.5f, cy = 15.5f;
    for (int k = 0; k < 8; ++k) {
        float a = angle + k * 2 * PI / 8;
        float ux = std::cos(a), uy = std::sin(a);
        float lit = 0.5f - 0.5f * (ux * 0.7f + uy * 0.7f);  // facing the upper left is brighter
        fill_poly(img,
                  {{cx + 13.5f * ux, cy + 13.5f * uy},
                   {cx + 7.0f * ux - 3.2f * uy, cy + 7.0f * uy + 3.2f * ux},
                   {cx + 7.0f * ux + 3.2f * uy, cy + 7.0f * uy - 3.2f * ux}},
                  mix(Rgb{150, 150, 170}, Rgb{226, 226, 238}, lit));
    }
    add_outline(img, INK);
    Image body = tile_layer();
    shaded_ball(body, cx, cy, 8.5f, Rgb{176, 70, 206}, INK);
    // Angry eyes under brows that slope down towards the middle, and a toothy grin.
    for (int side = -1; side <= 1; side += 2) {
        float ex = cx + side * 3.3f, ey = cy - 0.5f;
        if (squint) {
            fill_rect(body, int(ex - 1.5f), int(ey), 3, 1, INK);
        } else {
            fill_ellipse(body, ex, ey, 2.4f, 2.6f, WHITE);
            fill_rect(body, int(ex) - (side > 0 ? 1 : 0), int(ey), 2, 2, INK);
        }
        thick_line(body, ex + side * 2.8f, ey - 3.6f, ex - side * 1.6f, ey - 1.8f, 1.3f, INK);
    }
    fill_rect(body, int(cx) - 3, int(cy) + 4, 7, 2, INK);
    for (int x = -2; x <= 2; x += 2) put(body, int(cx) + x, int(cy) + 4, WHITE);
    blit(img, body, 0, 0);
    return img;
}

// Spark: a hollow five-point star, centred where the ball's centre is when the spark starts. The ring is
// rasterised by coverage (8 x 8 samples a pixel, kept at half cover), not by line distance, so the
// turning frames keep the same weight and size instead of wobbling.
Image spark(int frame) {
    Image img = tile_layer();
    const float cx = 20.5f, cy = 18.5f, rot = frame * (2 * PI / 5) / 8;
    const Points outer = star_points(cx, cy, 8.2f, 3.6f, 5, rot), inner = star_points(cx, cy, 5.2f, 1.9f, 5, rot);
    for (int y = 8; y < 29; ++y)
        for (int x = 10; x < 31; ++x) {
            int cover = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx) {
                    const float px = x + (sx + 0.5f) / 8, py = y + (sy + 0.5f) / 8;
                    cover += point_in_poly(outer, px, py) && !point_in_poly(inner, px, py);
                }
            if (cover >= 32) put(img, x, y, Rgb{255, 246, 196});
        }
    add_outline(img, Rgb{230, 110, 20});
    put(img, 20, 18, WHITE);
    return img;
}

// The green ball sinking into a hole; step 0..5.
Image sinking(int step) {
    Image img = tile_layer();
    const float hole_y = 19.0f;
    fill_ellipse(img, 10.0f, hole_y, 9.0f, 3.0f, INK);
    fill_ellipse(img, 10.0f, hole_y + 0.5f, 7.5f, 2.0f, Rgb{10, 8, 14});
    Image b = tile_layer();
    player_ball(b, 10.0f, 10.0f + step * 3.0f, 8.0f, BALL_COLOURS[1]);
    for (int y = 0; y < int(hole_y); ++y)
        for (int x = 0; x < TILE_W; ++x)
            if (opaque(b, x, y)) put(img, x, y, get(b, x, y));
    // The hole's front lip over the ball.
    for (int x = 1; x < 20; ++x) {
        float dx = (x + 0.5f - 10.0f) / 9.0f;
        if (std::fabs(dx) < 1.0f) put(img, x, int(hole_y + 3.0f * std::sqrt(1 - dx * dx) - 0.5f), Rgb{60, 70, 60});
    }
    return img;
}

}  // namespace

void draw_actor_tiles(Image& sheet) {
    for (int c = 0; c < 6; ++c) place(sheet, 35 + c, ball(BALL_COLOURS[c], c));
    place(sheet, 41, ball(ICE_WHITE, -1));
    // The 44-pixel airships take all of one tile and the left 11 pixels of the next.
    Image right = airship(), left = mirror_x(right);
    copy_rect(sheet, tile_x(42), tile_y(42), right, 0, 0, 44, 30);
    copy_rect(sheet, tile_x(44), tile_y(44), left, 0, 0, 44, 30);
    for (int f = 0; f < 7; ++f) place(sheet, 65 + f, walker(f / 7.0f, false));
    place(sheet, 72, walker(0.0f, true));
    for (int f = 0; f < 7; ++f) place(sheet, 73 + f, crawler(f * (2 * PI / 8) / 7, false));
    place(sheet, 80, crawler(0.0f, true));
    for (int f = 0; f < 8; ++f) place(sheet, 87 + f, spark(f));
    for (int s = 0; s < 6; ++s) place(sheet, 111 + s, sinking(s));
}
