// Block tiles on coloured grounds: skulls, fruits, the rainbow block, gems, the bomb and the numbered gate badges.
#include <cmath>
#include <string>

#include "colour_marks.h"
#include "palette.h"
#include "pixel_art.h"
#include "tile_art.h"

namespace {

// Paints the block tiles and copies them into their cells of the sheet. Each picture is drawn on
// its own 33 x 30 keyed layer, back to front, and in most cases gets its ink rim once its shapes
// are complete, because the rim grows into the key pixels around them. Skulls, fruits and gems are
// then blitted onto an opaque ground block, and the badges build their own ground in the same way.
// The rainbow block covers its whole cell, while the bomb stays keyed and shows whatever lies
// behind it.
constexpr float PI = 3.14159265f;

// The 16 x 16 stamp covers x 8 to 23 and y 5 to 20. Its outline is part of the drawing, the letter
// o, so no outline pass follows; the dots stay key and let the ground through.
Image skull() {
    Image img = tile_layer();
    stamp(img, 8, 5,
          {
              ".....oooooo.....",
              "...oowwwwwwoo...",
              "..owwwwwwwwwwo..",
              ".owwwhwwwwwwwso.",
              ".owwhwwwwwwwwso.",
              "owwwwwwwwwwwwwso",
              "owwkkkwwwwkkkwso",
              "owkkkkkwwkkkkkso",
              "owkkkkkwwkkkkkso",
              "owwkkkwwwwkkkwso",
              ".owwwwwkkwwwwso.",
              "..oowwkkkkwwoo..",
              "...owwwwwwwso...",
              "...owkwkwkwko...",
              "...oswswswsso...",
              "....oooooooo....",
          },
          {{'o', INK}, {'w', Rgb{244, 238, 222}}, {'h', WHITE}, {'s', Rgb{186, 176, 160}}, {'k', Rgb{40, 22, 30}}});
    return img;
}

Image orange() {
    Image img = tile_layer();
    shaded_ball(img, 16.5f, 16.5f, 9.5f, Rgb{255, 158, 36}, Rgb{150, 70, 10});
    for (int i = 0; i < 14; ++i) {
        int x = 10 + int(hash01(i, 1, 51) * 13), y = 11 + int(hash01(i, 2, 51) * 12);
        // Without the opaque test a pore beside the fruit would darken a key pixel into an
        // ordinary colour, and the outline would then grow around it. A pixel chosen twice is
        // darkened twice, to about 0.74 of its tone.
        if (opaque(img, x, y) && hash01(x, y, 52) > 0.3f) put(img, x, y, scale(get(img, x, y), 0.86f));
    }
    fill_ellipse(img, 20.5f, 7.0f, 4.0f, 2.0f, Rgb{70, 170, 60});
    fill_ellipse(img, 20.0f, 6.5f, 2.0f, 0.9f, Rgb{140, 220, 100});
    fill_rect(img, 16, 6, 2, 2, Rgb{100, 60, 30});
    // Runs after leaf and stalk so that the whole fruit shares one rim.
    add_outline(img, INK);
    return img;
}

Image kiwi() {
    Image img = tile_layer();
    const float cx = 16.5f, cy = 15.5f;
    fill_ellipse(img, cx, cy, 11.0f, 10.0f, Rgb{128, 92, 50});
    fill_ellipse(img, cx, cy, 9.5f, 8.5f, Rgb{150, 208, 60});
    fill_ellipse(img, cx, cy, 7.5f, 6.6f, Rgb{120, 186, 48});
    // Twelve rays, 30 degrees apart. They start 2.5 pixels from the centre, inside the pale core
    // of radius 3.2 painted later, which hides their inner ends.
    for (int k = 0; k < 12; ++k) {
        float a = k * 2 * PI / 12;
        thick_line(img, cx + 2.5f * std::cos(a), cy + 2.2f * std::sin(a), cx + 7.0f * std::cos(a),
                   cy + 6.2f * std::sin(a), 0.7f, Rgb{176, 222, 92});
    }
    fill_ellipse(img, cx, cy, 3.2f, 2.6f, Rgb{238, 240, 196});
    for (int k = 0; k < 10; ++k) {
        // The 0.3 radians turn the ten seeds off the first ray, so that the two rings do not start
        // at the same angle.
        float a = k * 2 * PI / 10 + 0.3f;
        put(img, int(cx + 4.6f * std::cos(a)), int(cy + 4.0f * std::sin(a)), Rgb{24, 20, 16});
    }
    fill_ellipse(img, cx - 5.0f, cy - 5.0f, 2.0f, 1.0f, Rgb{214, 240, 150});
    add_outline(img, INK);
    return img;
}

Image cherries() {
    Image img = tile_layer();
    const Rgb stem{70, 120, 40};
    // Both stems meet at (18, 6) and end inside the cherries, which are drawn later and cover the
    // lower ends, as the leaf covers the joint.
    thick_line(img, 11, 19, 18, 6, 1.6f, stem);
    thick_line(img, 22, 19, 18, 6, 1.6f, stem);
    fill_ellipse(img, 21.0f, 6.0f, 4.5f, 2.2f, Rgb{80, 180, 60});
    fill_ellipse(img, 20.5f, 5.5f, 2.5f, 1.0f, Rgb{150, 226, 110});
    shaded_ball(img, 10.5f, 21.0f, 6.0f, Rgb{226, 30, 58}, Rgb{110, 10, 30});
    shaded_ball(img, 22.5f, 21.5f, 6.0f, Rgb{226, 30, 58}, Rgb{110, 10, 30});
    add_outline(img, INK);
    return img;
}

Image apple() {
    Image img = tile_layer();
    const float cx = 16.5f, cy = 17.0f;
    // Two overlapping lobes with a dip between them at the top, lit like one ball.
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The lobes are centred at x 12.5 and 20.5 and peak at y 9. On the middle line they
            // reach only about y 10.1, and the third disc starts at 10.5, which leaves the dip;
            // that disc also rounds off the bottom.
            bool in = std::hypot(px - cx + 4.0f, py - cy) < 8.0f || std::hypot(px - cx - 4.0f, py - cy) < 8.0f ||
                      std::hypot(px - cx, py - cy - 2.0f) < 8.5f;
            if (!in) continue;
            // The normal is measured from the middle of the whole apple, not of a lobe, so the
            // light runs across both without a seam. The clamp holds it just inside the unit
            // range: the outermost column, at px 27.5, gives 11 / 11 = 1 and becomes 0.99.
            float nx = std::clamp((px - cx) / 11.0f, -0.99f, 0.99f), ny = std::clamp((py - cy) / 10.5f, -0.99f, 0.99f);
            put(img, x, y, ramp(Rgb{250, 62, 66}, sphere_light(nx, ny)));
        }
    thick_line(img, 16.5f, 11.0f, 18.0f, 4.5f, 1.7f, Rgb{110, 70, 36});
    fill_ellipse(img, 22.5f, 6.0f, 4.0f, 2.0f, Rgb{80, 180, 60});
    fill_ellipse(img, 22.0f, 5.5f, 2.0f, 0.9f, Rgb{150, 226, 110});
    add_outline(img, INK);
    return img;
}

Image aubergine() {
    Image img = tile_layer();
    // The angle is negative because y grows downwards.
    const float cx = 15.5f, cy = 17.5f, ang = -0.72f;  // long axis tilted up to the right
    const float ca = std::cos(ang), sa = std::sin(ang);
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Turns the pixel's offset into the fruit's own axes, so that the shape test below can
            // treat it as an upright ellipse.
            float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;  // u along the fruit
            // The half width is 7.4 at u = -12, 5.2 in the middle and 3.0 at u = 12, where the cap
            // sits.
            float half = 5.2f + 2.2f * (-u / 12.0f);              // fatter at the bottom end
            float nu = u / 12.0f, nv = v / half;
            if (nu * nu + nv * nv > 1.0f) continue;
            put(img, x, y, ramp(Rgb{120, 52, 168}, sphere_light(-nv * 0.7f - 0.1f, nv * 0.7f - 0.2f)));
        }
    // Green cap and stalk at the upper right end.
    const float tx = cx + 11.0f * ca, ty = cy + 11.0f * sa;
    // The anchor lies at u = 11 of 12, about (23.8, 10.2), so the cap overlaps the narrow end
    // instead of floating off it.
    fill_ellipse(img, tx - 1.0f, ty + 0.5f, 4.5f, 3.2f, Rgb{74, 160, 56});
    fill_ellipse(img, tx - 1.5f, ty, 2.5f, 1.4f, Rgb{132, 212, 96});
    thick_line(img, tx, ty, tx + 3.0f, ty - 3.5f, 1.8f, Rgb{60, 120, 44});
    add_outline(img, INK);
    return img;
}

Image berries() {
    Image img = tile_layer();
    const Rgb berry{92, 76, 210}, rim{30, 20, 90};
    fill_ellipse(img, 17.0f, 7.0f, 5.0f, 2.0f, Rgb{80, 180, 60});
    fill_ellipse(img, 16.5f, 6.5f, 3.0f, 0.9f, Rgb{150, 226, 110});
    shaded_ball(img, 11.5f, 14.0f, 5.5f, berry, rim);
    shaded_ball(img, 21.5f, 14.0f, 5.5f, berry, rim);
    // The front berry comes last because it overlaps the two behind it.
    shaded_ball(img, 16.5f, 21.5f, 6.0f, berry, rim);
    // Little crowns where the flowers were.
    for (auto [x, y] : {std::pair{11, 12}, {21, 12}, {16, 19}}) {
        // A crown is a 2 x 2 block in the rim colour, set a little above its berry's centre.
        put(img, x, y, rim), put(img, x + 1, y, rim), put(img, x, y + 1, rim), put(img, x + 1, y + 1, rim);
    }
    add_outline(img, INK);
    return img;
}

Image rainbow() {
    const Rgb bands[6] = {{255, 176, 196}, {255, 206, 160}, {250, 238, 160},
                          {170, 236, 176}, {160, 210, 250}, {206, 178, 246}};
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            // Bands are 7 pixels wide and slant, moving 2 pixels to the left with each row down;
            // the six colours repeat after 42. At (10, 4) the sum is 18, which gives band 2, the
            // yellow.
            int k = ((x + 2 * y) / 7) % 6;
            put(img, x, y, bands[k]);
        }
    bevel(img, 0, 0, TILE_W, TILE_H, Rgb{255, 250, 252}, Rgb{180, 150, 190}, 2);
    // Drawn over the outer ring of the two-pixel bevel, so one pixel of the bevel stays visible
    // inside it.
    frame(img, 0, 0, TILE_W, TILE_H, Rgb{120, 90, 140});
    fill_poly(img, star_points(8.0f, 8.0f, 3.5f, 1.0f, 4, 0), WHITE);
    fill_poly(img, star_points(25.0f, 22.0f, 2.5f, 0.8f, 4, 0), WHITE);
    return img;
}

// A cut gem seen from the side: crown of three facets over a pavilion of four, with its colour's mark.
Image gem(Rgb c, int colour) {
    Image img = tile_layer();
    // Left, right, top, widest line and tip of the gem, then the ends of the flat top and the
    // middle. Neighbouring facets share corners, with 13.5 and 19.5 as the inner ones on the
    // widest line.
    const float l = 5.5f, r = 27.5f, top = 7.0f, girdle = 13.0f, tip = 26.0f, tl = 11.5f, tr = 21.5f, mx = 16.5f;
    // The full silhouette goes down first in the plain colour, so a pixel that no facet claims
    // still belongs to the gem.
    fill_poly(img, {{l, girdle}, {tl, top}, {tr, top}, {r, girdle}, {mx, tip}}, c);
    fill_poly(img, {{l, girdle}, {tl, top}, {13.5f, girdle}}, lighten(c, 0.35f));
    fill_poly(img, {{tl, top}, {tr, top}, {19.5f, girdle}, {13.5f, girdle}}, lighten(c, 0.6f));
    fill_poly(img, {{tr, top}, {r, girdle}, {19.5f, girdle}}, c);
    fill_poly(img, {{l, girdle}, {13.5f, girdle}, {mx, tip}}, scale(c, 0.8f));
    fill_poly(img, {{13.5f, girdle}, {19.5f, girdle}, {mx, tip}}, lighten(c, 0.15f));
    fill_poly(img, {{19.5f, girdle}, {r, girdle}, {mx, tip}}, scale(c, 0.55f));
    fill_rect(img, 14, 8, 3, 1, WHITE);
    put(img, 13, 9, WHITE);
    // Has to follow the facets, which would paint over it. The outline after it changes key pixels
    // only and leaves the mark alone.
    colour_mark(img, colour, 13, 13, scale(c, 0.25f));
    add_outline(img, INK);
    return img;
}

Image bomb() {
    Image img = tile_layer();
    shaded_ball(img, 15.0f, 18.0f, 10.0f, Rgb{70, 72, 96}, Rgb{30, 30, 44});
    fill_rect(img, 18, 5, 6, 5, Rgb{150, 150, 164});
    fill_rect(img, 18, 5, 6, 1, Rgb{210, 210, 222});
    thick_line(img, 21.0f, 5.0f, 24.0f, 2.0f, 1.5f, Rgb{150, 110, 60});
    thick_line(img, 24.0f, 2.0f, 27.0f, 3.0f, 1.5f, Rgb{150, 110, 60});
    add_outline(img, INK);
    // Drawn after the outline, so the spark at the fuse's end gets no dark rim.
    fill_poly(img, star_points(28.5f, 3.5f, 3.6f, 1.4f, 5, 0.3f), Rgb{255, 150, 40});
    put(img, 28, 3, WHITE);
    return img;
}

// Digits 4 x 7 for the gate badges, large enough to read at 1x (the 3 x 5 ones were the only difference).
const char* const BADGE_DIGITS[10][7] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}, {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}, {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
    {"#..#", "#..#", "#..#", "####", "...#", "...#", "...#"}, {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
    {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}, {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}, {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}};

// A gold star on brown with the gate's number in a dark medallion; the star's tint warms with the number
// (pale gold at 3 to deep amber at 35), so the seven also differ beyond their digits.
Image badge(int number, float warmth) {
    Image img = ground_block(BROWN);
    Image star = tile_layer();
    const Rgb outer = mix(Rgb{246, 222, 110}, Rgb{214, 96, 22}, warmth),
              inner = mix(Rgb{255, 246, 180}, Rgb{240, 132, 40}, warmth);
    fill_poly(star, star_points(16.5f, 16.0f, 13.5f, 6.5f, 5, 0), outer);
    fill_poly(star, star_points(16.5f, 16.0f, 11.0f, 5.0f, 5, 0), inner);
    // The star needs its own layer for this: on the opaque ground there would be no key pixels to
    // turn into a rim.
    add_outline(star, Rgb{60, 30, 10});
    const std::string text = std::to_string(number);
    // A digit takes 4 columns plus a gap, less the last gap. 35 gives w = 9 and x0 = 12, so its
    // medallion spans x 11 to 21; 3 gives w = 4 and x0 = 15, with a medallion from 14 to 19.
    const int w = int(text.size()) * 5 - 1, x0 = 17 - (w + 1) / 2, y0 = 13;
    fill_rect(star, x0 - 1, y0 - 1, w + 2, 9, Rgb{92, 44, 14});
    int x = x0;
    // Every character must be a digit, as it indexes the table directly; a negative number's minus
    // sign has no entry there.
    for (char ch : text) {
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 4; ++k)
                if (BADGE_DIGITS[ch - '0'][r][k] == '#') put(star, x + k, y0 + r, Rgb{255, 240, 196});
        x += 5;
    }
    blit(img, star, 0, 0);
    return img;
}

// Lays a picture onto a ground block.
Image on_ground(Rgb ground, const Image& picture) {
    Image img = ground_block(ground);
    blit(img, picture, 0, 0);
    return img;
}

}  // namespace

// Fills every pixel, so a tile built on it shows no background. The checks are 3 x 3 pixels, one
// shade slightly darker. The bevel starts one pixel in, so the frame drawn afterwards leaves both
// of its rings visible, unlike on the rainbow block.
Image ground_block(Rgb base) {
    Image img = tile_layer();
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) put(img, x, y, (x / 3 + y / 3) % 2 ? base : scale(base, 0.93f));
    bevel(img, 1, 1, TILE_W - 2, TILE_H - 2, lighten(base, 0.4f), scale(base, 0.6f), 2);
    frame(img, 0, 0, TILE_W, TILE_H, scale(base, 0.3f));
    return img;
}

void draw_block_tiles(Image& sheet) {
    // Drawn once and laid on seven grounds; on_ground takes it by const reference and builds a new
    // image each time, so one colour's mark cannot carry over to the next.
    Image skull_art = skull();
    // The skull that kills in every colour lies on dark slate, apart from all six colours in every vision.
    place(sheet, 14, on_ground(Rgb{74, 72, 84}, skull_art));
    for (int c = 0; c < 6; ++c) {
        // The colour's mark in the ground's lower right corner, clear of the skull.
        Image t = on_ground(PLAYER_COLOURS[c], skull_art);
        colour_mark(t, c, 23, 20, scale(PLAYER_COLOURS[c], 0.3f));
        place(sheet, 15 + c, t);
    }
    // The order is tied to the player colours by index: orange on orange, kiwi on green, cherries
    // on cyan, apple on red, aubergine on magenta, berries on blue.
    const Image fruits[6] = {orange(), kiwi(), cherries(), apple(), aubergine(), berries()};
    for (int c = 0; c < 6; ++c) {
        // The same mark and corner as the skulls', ringed with the ground so it reads over the fruit.
        Image t = on_ground(PLAYER_COLOURS[c], fruits[c]);
        colour_mark_haloed(t, c, 23, 20, scale(PLAYER_COLOURS[c], 0.3f), PLAYER_COLOURS[c]);
        place(sheet, 21 + c, t);
    }
    place(sheet, 27, rainbow());
    // Here the ground stays brown for all six, and the colour is carried by the gem and its mark.
    for (int c = 0; c < 6; ++c) place(sheet, 28 + c, on_ground(BROWN, gem(PLAYER_COLOURS[c], c)));
    place(sheet, 56, bomb());
    const int numbers[7] = {3, 5, 10, 18, 24, 32, 35};
    // Warmth follows the position in the list, not the number itself: 3 gets 0, 18 gets 0.5 and 35
    // gets 1, in even steps.
    for (int i = 0; i < 7; ++i) place(sheet, 104 + i, badge(numbers[i], float(i) / 6));
}
