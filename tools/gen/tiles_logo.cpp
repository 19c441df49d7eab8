// The big name logo (126..134 over 140..148) and the dark backdrop strips (154..193).
#include <cmath>
#include <string>
#include <vector>

#include "ball_art.h"
#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

namespace {

constexpr float PI = 3.14159265f;

// Round-ended strokes of the capitals, on a centre-line box w wide and 28 high; 'O' is the ball.
struct Stroke {
    float ax, ay, bx, by;
};
using Strokes = std::vector<Stroke>;

// Half a ring from the top (angle -90 degrees) round the right side to the bottom, as short strokes.
void bowl(Strokes& s, float x, float y0, float y1) {
    float r = (y1 - y0) / 2, cy = (y0 + y1) / 2;
    for (int i = 0; i < 8; ++i) {
        float a0 = -PI / 2 + PI * i / 8, a1 = -PI / 2 + PI * (i + 1) / 8;
        s.push_back({x + r * std::cos(a0), cy + r * std::sin(a0), x + r * std::cos(a1), cy + r * std::sin(a1)});
    }
}

float letter_strokes(char ch, Strokes& s) {
    switch (ch) {
    case 'V': s = {{0, 0, 10, 28}, {20, 0, 10, 28}}; return 20;
    case 'R':
        s = {{0, 0, 0, 28}, {0, 0, 11, 0}, {0, 14, 11, 14}, {9, 14, 18, 28}};
        bowl(s, 11, 0, 14);
        return 18;
    case 'B':
        s = {{0, 0, 0, 28}, {0, 0, 11, 0}, {0, 13, 11, 13}, {0, 28, 11, 28}};
        bowl(s, 11, 0, 13), bowl(s, 11, 13, 28);
        return 18.5f;
    case 'E': s = {{0, 0, 0, 28}, {0, 0, 16, 0}, {0, 14, 13, 14}, {0, 28, 16, 28}}; return 16;
    case 'L': s = {{0, 0, 0, 28}, {0, 28, 15, 28}}; return 15;
    case 'I': s = {{0, 0, 0, 28}}; return 0;
    case 'N': s = {{0, 0, 0, 28}, {18, 0, 18, 28}, {0, 0, 18, 28}}; return 18;
    default: return 0;
    }
}

// Gold letters with a highlight, a dark outline and a drop shadow, the ball as the O.
Image logo() {
    const int W = 297, H = 60;
    const float T = 7.0f, top = 14.5f, ball_r = 17.0f, gap = 4.0f;
    const std::string name = "VORBELLINE";
    Strokes s;
    float width = 0;
    for (char ch : name) width += (ch == 'O' ? 2 * ball_r : letter_strokes(ch, s) + T) + gap;
    width -= gap;
    Image ink = make_image(W, H);
    float pen = (W - width) / 2, ball_x = 0;
    for (char ch : name) {
        if (ch == 'O') {
            ball_x = pen + ball_r;
            pen += 2 * ball_r + gap;
            continue;
        }
        float w = letter_strokes(ch, s);
        float x0 = pen + T / 2;
        for (const Stroke& k : s) thick_line(ink, x0 + k.ax, top + k.ay, x0 + k.bx, top + k.by, T, WHITE);
        pen += w + T + gap;
    }
    // Colour the letters by height: pale gold at the top to a warm red at the foot.
    Image art = make_image(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!opaque(ink, x, y)) continue;
            float t = (y + 0.5f - (top - T / 2)) / (28 + T);
            Rgb c = t < 0.22f   ? Rgb{255, 236, 150}
                    : t < 0.48f ? Rgb{255, 196, 64}
                    : t < 0.74f ? Rgb{248, 140, 40}
                                : Rgb{222, 82, 40};
            if (!opaque(ink, x, y - 1) || !opaque(ink, x - 1, y)) c = lighten(c, 0.55f);
            else if (!opaque(ink, x, y + 1) || !opaque(ink, x + 1, y)) c = scale(c, 0.7f);
            put(art, x, y, c);
        }
    player_ball(art, ball_x, top + 14.0f, ball_r - 0.5f, PLAYER_COLOURS[1]);
    add_outline(art, INK, true);
    add_outline(art, INK, false);
    // Drop shadow below and to the right.
    Image out = make_image(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (opaque(art, x, y)) put(out, x + 3, y + 3, Rgb{56, 26, 70});
    blit(out, art, 0, 0);
    for (auto [sx, sy] : {std::pair{ball_x + 12.0f, top - 6.0f}, {W - 14.0f, top + 34.0f}})
        fill_poly(out, star_points(sx, sy, 5.0f, 1.2f, 4, 0), WHITE);
    return out;
}

// Dark night panorama, three strips of 30 pixels: sky with stars, mountains, a wooded foot.
Rgb backdrop(int x, int y) {
    const int W = 462;
    float u = float(x) / W * 2 * PI;
    float far = 38 + 8 * std::sin(u * 3 + 1.0f) + 5 * std::sin(u * 7 + 2.0f) + 3 * std::sin(u * 13);
    float near = 52 + 6 * std::sin(u * 4 + 0.5f) + 4 * std::sin(u * 9 + 1.3f) + 2 * std::sin(u * 21);
    float trees = 70 + 3 * std::sin(u * 11) - 5 * std::fabs(std::sin(u * 77));
    if (y >= trees) return y > 84 ? Rgb{8, 14, 12} : Rgb{12, 22, 18};
    if (y >= near) return (y - near) < 1.0f ? Rgb{40, 40, 80} : Rgb{20, 22, 44};
    if (y >= far) return (y - far) < 1.0f ? Rgb{70, 64, 120} : Rgb{34, 32, 70};
    // Sky in bands from deep blue at the top to violet near the peaks.
    const Rgb bands[5] = {{10, 12, 34}, {14, 16, 44}, {20, 20, 56}, {28, 24, 68}, {38, 28, 78}};
    int k = std::min(4, y / 11);
    // Dithered band edges.
    if (y % 11 == 10 && (x + y) % 2 == 0 && k < 4) k += 1;
    Rgb c = bands[k];
    float h = hash01(x, y, 171);
    if (y < 40 && h > 0.993f) c = Rgb{220, 224, 255};
    else if (y < 40 && h > 0.985f) c = Rgb{110, 116, 170};
    // The moon.
    float d = std::hypot(x + 0.5f - 330.0f, y + 0.5f - 14.0f);
    float dd = std::hypot(x + 0.5f - 334.0f, y + 0.5f - 12.0f);
    if (d < 9.0f && dd > 7.5f) c = Rgb{240, 236, 210};
    else if (d < 11.0f && dd > 7.5f && c == bands[k]) c = mix(c, Rgb{90, 90, 140}, 0.4f);
    return c;
}

}  // namespace

void draw_logo_and_backdrop(Image& sheet) {
    Image art = logo();
    // The logo's top half lies in the cells of 126..134 (row 9), its bottom half in 140..148 (row 10).
    copy_rect(sheet, tile_x(126), tile_y(126), art, 0, 0, 297, 30);
    copy_rect(sheet, tile_x(140), tile_y(140), art, 0, 30, 297, 30);
    for (int code = 154; code <= 193; ++code) {
        int col = code % 14, strip = code / 14 - 11;
        Image img = tile_layer();
        for (int y = 0; y < TILE_H; ++y)
            for (int x = 0; x < TILE_W; ++x) put(img, x, y, backdrop(col * TILE_W + x, strip * TILE_H + y));
        place(sheet, code, img);
    }
}
