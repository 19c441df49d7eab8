// Measures the committed art and sounds against their goals (colour differences under normal and colour-blind
// vision, balls against backgrounds, calm patterns, solid and passable looks, loudness, voices) and prints the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/gen/bmp_io.h"
#include "tools/gen/colour_science.h"
#include "tools/gen/loudness.h"
#include "tools/gen/wav_read.h"

// NOTE: a goal that the committed art does not meet yet is DISABLED_; run with --gtest_also_run_disabled_tests
// to see all the figures.
namespace {

// The build has to define VORBELLINE_SOURCE_DIR as a string; the resources are read from the
// source tree, not from a copy beside the test program.
std::string resource(const std::string& name) { return std::string(VORBELLINE_SOURCE_DIR) + "/resources/" + name; }

// The bitmap is read on the first call and kept in a function-local static, so all tests share one
// copy. The const reference keeps them from changing what a later test measures.
const Image& sheet() {
    static const Image s = read_bmp(resource("TILEMAP.bmp"));
    return s;
}
const Image& patterns() {
    static const Image p = read_bmp(resource("BACKGROUND.bmp"));
    return p;
}

// Cuts one 33 x 30 tile out of the sheet, which holds 14 tiles to a row. Code 35 is column 7 of
// row 2, so its corner is at (231, 60). The result is a fresh image with its own coordinates from
// (0, 0), which is what the fixed pixel boxes further down rely on.
Image tile(int code) {
    Image t = make_image(33, 30);
    copy_rect(t, 0, 0, sheet(), code % 14 * 33, code / 14 * 30, 33, 30);
    return t;
}

// Patterns are 99 x 90 pixels, four to a row: pattern 6 is column 2 of row 1 and starts at (198,
// 90). The pixels come back row by row.
std::vector<Rgb> pattern_pixels(int b) {
    std::vector<Rgb> px;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 99; ++x) px.push_back(get(patterns(), b % 4 * 99 + x, b / 4 * 90 + y));
    return px;
}

// The most frequent opaque colour in a rectangle of a tile: the base tone of a shaded shape.
Rgb modal_colour(const Image& t, int x0, int y0, int w, int h) {
    // A plain list searched in order is enough for the few colours of a tile, and it keeps the
    // colours in the order they are met, which decides ties below.
    std::vector<std::pair<int, Rgb>> counts;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgb c = get(t, x, y);
            // Transparent pixels are not counted, or the key colour would win in a shape that
            // fills less than half of the rectangle.
            if (c == KEY) continue;
            auto it = std::find_if(counts.begin(), counts.end(), [&](auto& e) { return e.second == c; });
            if (it == counts.end()) counts.push_back({1, c});
            else ++it->first;
        }
    // A fully transparent rectangle has no base tone; KEY tells the caller so and keeps
    // max_element off an empty list.
    if (counts.empty()) return KEY;
    // max_element returns the first of equal maxima, so on a tie the colour met first, scanning
    // row by row, wins.
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.first < b.first; })->second;
}

// Joins two strips, columns 3..5 and 27..29 of rows 3..26, into one 6 x 24 image and takes its
// most frequent colour. The strips miss the three outermost pixels on each side, and taking the
// mode lets a few stray pixels of the drawing pass without shifting the result, as a mean would.
Rgb skull_ground(int code) {  // the ground beside the skull, inside the bevel
    Image t = tile(code);
    Image band = make_image(6, 24);
    copy_rect(band, 0, 0, t, 3, 3, 3, 24);
    copy_rect(band, 3, 0, t, 27, 3, 3, 24);
    return modal_colour(band, 0, 0, 6, 24);
}

// A player colour as painted: the plain ground of its counted block (21..26), which is also the base
// tone of its ball.
Rgb ball_colour(int c) { return skull_ground(21 + c); }

// Compares each pair once, after passing both colours through the same vision simulation, and
// returns the smallest CIEDE2000 difference. With fewer than two colours it returns the start
// value 1e9. The indices are optional, but pass both or neither: worst_j is written whenever
// worst_i is given.
double min_pair_distance(const std::vector<Rgb>& colours, Vision v, int* worst_i = nullptr, int* worst_j = nullptr) {
    double best = 1e9;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            double d = delta_e2000(simulate(colours[i], v), simulate(colours[j], v));
            if (d < best) {
                best = d;
                // The comma makes this one statement, so both indices are set under the one test.
                if (worst_i) *worst_i = int(i), *worst_j = int(j);
            }
        }
    return best;
}

// Lightness levels: sorted L* values, a new level wherever the next one is at least 8 higher.
int lightness_levels(const std::vector<Rgb>& colours) {
    std::vector<double> l;
    for (Rgb c : colours) l.push_back(to_lab(c).L);
    std::sort(l.begin(), l.end());
    // The darkest colour opens the first level, so the count starts at 1.
    int levels = 1;
    // The gap is measured between neighbours in the sorted list, not from the start of a level:
    // 40, 46, 52 is a single level although it spans 12, while 40, 49, 58 makes three.
    for (size_t i = 1; i < l.size(); ++i) levels += l[i] - l[i - 1] >= 8;
    return levels;
}

// How much two tiles differ in shape, not colour: pixels whose lightness, relative to the mean and spread
// of their own tile, differs by more than one spread, plus pixels transparent in only one of them.
int shape_difference(const Image& a, const Image& b) {
    // Turns a tile into standard scores of lightness, so that a tile that is merely brighter or
    // has more contrast scores the same as its twin.
    auto z_map = [](const Image& t) {
        std::vector<double> l(t.px.size(), 0.0);
        double sum = 0, sq = 0;
        int n = 0;
        for (size_t i = 0; i < t.px.size(); ++i)
            if (t.px[i] != KEY) l[i] = to_lab(t.px[i]).L, sum += l[i], sq += l[i] * l[i], ++n;
        // The variance is held at 1 or more, so a flat tile is not divided by zero and faint noise
        // is not blown up into a shape. A tile without opaque pixels gets mean 0 and spread 1.
        double mean = n ? sum / n : 0, sd = n ? std::sqrt(std::max(1.0, sq / n - mean * mean)) : 1;
        for (double& v : l) v = (v - mean) / sd;
        return l;
    };
    std::vector<double> za = z_map(a), zb = z_map(b);
    int diff = 0;
    // Both images must have the same size, since b is indexed with the positions of a.
    for (size_t i = 0; i < a.px.size(); ++i) {
        bool ta = a.px[i] == KEY, tb = b.px[i] == KEY;
        // Scores of transparent pixels carry no meaning, so they are compared only where both
        // tiles are opaque. A pixel transparent in both adds nothing; one transparent in just one
        // of them adds 1 whatever its lightness.
        diff += ta != tb || (!ta && std::fabs(za[i] - zb[i]) > 1.0);
    }
    return diff;
}

// Looks at all pairs among the codes first to first + count - 1, 15 pairs for a family of six, and
// returns the closest one. One weak pair is enough to fail a family, since a mean would hide it.
int min_shape_difference(int first, int count) {
    int best = 1 << 30;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) best = std::min(best, shape_difference(tile(first + i), tile(first + j)));
    return best;
}

// Light top and left edge against the dark bottom and right edge, in L*, inside the outermost pixel ring.
double bevel_contrast(const Image& t) {
    double lit = 0, shade = 0;
    int nl = 0, ns = 0;
    // Pass i takes row i and column i as the lit side, and row 29 - i and column 32 - i as the
    // shaded side: rows 1 and 2 against 28 and 27, columns 1 and 2 against 31 and 30.
    for (int i = 1; i <= 2; ++i) {
        // The range 3..29 leaves out the corners, where a lit and a shaded edge meet and a pixel
        // could belong to either.
        for (int x = 3; x < 30; ++x) {
            if (get(t, x, i) != KEY) lit += to_lab(get(t, x, i)).L, ++nl;
            if (get(t, x, 29 - i) != KEY) shade += to_lab(get(t, x, 29 - i)).L, ++ns;
        }
        for (int y = 3; y < 27; ++y) {
            if (get(t, i, y) != KEY) lit += to_lab(get(t, i, y)).L, ++nl;
            if (get(t, 32 - i, y) != KEY) shade += to_lab(get(t, 32 - i, y)).L, ++ns;
        }
    }
    // Positive means lit from the top left, near zero means flat, negative means sunken. A side
    // without opaque pixels counts as lightness 0.
    return (nl ? lit / nl : 0) - (ns ? shade / ns : 0);
}

// Yields exactly 1.0 when no pixel is transparent, because a number is then divided by itself; the
// tests can therefore compare it with EXPECT_EQ.
double opaque_fraction(const Image& t) {
    int n = 0;
    for (Rgb c : t.px) n += c != KEY;
    return double(n) / double(t.px.size());
}

// Standard deviation of L* over the opaque pixels, from running sums in one pass. A fully
// transparent tile gives 0.
double lightness_sd(const Image& t) {
    double sum = 0, sq = 0;
    int n = 0;
    for (Rgb c : t.px)
        if (c != KEY) {
            double l = to_lab(c).L;
            sum += l, sq += l * l, ++n;
        }
    double mean = sum / std::max(1, n);
    // For a flat tile, rounding can push the difference slightly below zero, and the square root
    // would then be NaN; the max prevents that.
    return std::sqrt(std::max(0.0, sq / std::max(1, n) - mean * mean));
}

// The order is shared by the counted blocks 21..26 and the balls 35..40: index c names block 21 +
// c and ball 35 + c. Index 3, red, is also used directly in the contrast test.
const char* const COLOUR_NAMES[6] = {"orange", "green", "cyan", "red", "magenta", "blue"};

TEST(ResourceQuality, PlayerColoursStayApartInEveryKindOfVision) {
    // 14 tiles of 33 pixels take 462, and the sheet is one pixel wider. A sheet with another
    // layout would make tile() cut the wrong places, so the test stops here instead of reporting
    // figures for them.
    ASSERT_EQ(sheet().w, 463);
    std::vector<Rgb> balls;
    for (int c = 0; c < 6; ++c) balls.push_back(ball_colour(c));
    std::printf("player colours (the grounds of the counted blocks 21..26, the base tone of the balls):\n");
    for (int c = 0; c < 6; ++c) {
        Lab l = to_lab(balls[c]);
        std::printf("  %-8s rgb %3d %3d %3d   L* %5.1f  C %5.1f  h %5.1f\n", COLOUR_NAMES[c], balls[c].r, balls[c].g,
                    balls[c].b, l.L, chroma(l), hue_degrees(l));
    }
    // The four Vision values are walked as numbers, and the same number picks the label from
    // VISION_NAMES, so the two must keep the same order.
    for (int v = 0; v < 4; ++v) {
        int i = 0, j = 0;
        double d = min_pair_distance(balls, Vision(v), &i, &j);
        std::printf("  closest pair, %-12s dE2000 %5.1f (%s / %s)   goal >= 15\n", VISION_NAMES[v], d, COLOUR_NAMES[i],
                    COLOUR_NAMES[j]);
        EXPECT_GE(d, 15.0) << VISION_NAMES[v] << ": " << COLOUR_NAMES[i] << " and " << COLOUR_NAMES[j];
    }
    // Lightness survives where hues collapse for a colour-blind player, so the six colours must
    // not rely on hue alone.
    const int levels = lightness_levels(balls);
    std::printf("  lightness levels %d   goal >= 3\n", levels);
    EXPECT_GE(levels, 3);

    // The skull grounds, the brown one among them, must not merge either.
    std::vector<Rgb> grounds;
    // Seven grounds from code 14 on, so index i stands for tile 14 + i in the messages below.
    for (int code = 14; code <= 20; ++code) grounds.push_back(skull_ground(code));
    for (int v = 0; v < 4; ++v) {
        int i = 0, j = 0;
        double d = min_pair_distance(grounds, Vision(v), &i, &j);
        std::printf("  skull grounds 14..20, %-12s closest dE2000 %5.1f (%d / %d)   goal >= 10\n", VISION_NAMES[v], d,
                    14 + i, 14 + j);
        EXPECT_GE(d, 10.0) << VISION_NAMES[v] << ": skulls " << 14 + i << " and " << 14 + j;
    }
}

// A ball's body: the L*a*b* mean of its pixels more than one pixel inside its rim (the ball is the disc of
// radius 8 round (10, 10)), leaving out the 9 x 9 box of its mark.
Rgb ball_body(int c) {
    Image t = tile(35 + c);
    double L = 0, a = 0, b = 0;
    int n = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 33; ++x) {
            // Distances are taken from pixel centres, hence the 0.5. A limit of 7.0 is the radius
            // of 8 less the one pixel of rim that is left out.
            if (get(t, x, y) == KEY || std::hypot(x + 0.5 - 10, y + 0.5 - 10) > 7.0) continue;
            if (x >= 6 && x <= 14 && y >= 7 && y <= 15) continue;
            Lab l = to_lab(get(t, x, y));
            // The sums are kept in L*a*b*, where equal steps look roughly equal, so the mean is
            // closer to the tone the eye sees than a mean of RGB values.
            L += l.L, a += l.a, b += l.b, ++n;
        }
    // KEY is returned when no pixel passes the filters, which also avoids dividing by zero.
    return n ? lab_to_rgb({L / n, a / n, b / n}) : KEY;
}

TEST(ResourceQuality, BallBodiesStayApartAndTheRedBallReadsOnEveryBackground) {
    ASSERT_EQ(sheet().w, 463);
    // Four patterns of 99 pixels make 396; pattern_pixels depends on that layout.
    ASSERT_EQ(patterns().w, 396);
    std::vector<Rgb> bodies;
    for (int c = 0; c < 6; ++c) bodies.push_back(ball_body(c));
    std::printf("ball bodies (L*a*b* mean inside the rim, without the mark):\n");
    for (int v = 0; v < 4; ++v) {
        int i = 0, j = 0;
        double d = min_pair_distance(bodies, Vision(v), &i, &j);
        std::printf("  closest pair, %-12s dE2000 %5.1f (%s / %s)   goal >= 15\n", VISION_NAMES[v], d, COLOUR_NAMES[i],
                    COLOUR_NAMES[j]);
        EXPECT_GE(d, 15.0) << VISION_NAMES[v] << ": " << COLOUR_NAMES[i] << " and " << COLOUR_NAMES[j] << " balls";
    }
    // Protanopia is checked beside normal vision because it darkens reds, which costs a red ball
    // contrast against a dark background.
    for (Vision v : {NORMAL, PROTANOPIA}) {
        double worst = 1e9;
        int at = 0;
        for (int b = 0; b < 16; ++b) {
            // Both sides are simulated before they are compared, and the pattern is first averaged
            // to one colour, so this judges the ball against the overall tone and not against
            // single motif pixels.
            const double r = contrast_ratio(simulate(bodies[3], v), simulate(mean_colour(pattern_pixels(b)), v));
            if (r < worst) worst = r, at = b;
        }
        std::printf("  red ball against the backgrounds, %-10s lowest contrast %4.2f:1 (pattern %d)   goal >= 4.5\n",
                    VISION_NAMES[v], worst, at);
        EXPECT_GE(worst, 4.5) << VISION_NAMES[v] << ", pattern " << at;
    }
}

TEST(ResourceQuality, ColourCodedTilesCarryAShapeCuePerColour) {
    ASSERT_EQ(sheet().w, 463);
    struct Family {
        const char* name;
        int first, count;
    };
    // First code and number of tiles of each family. The teleports have five codes, the others
    // six; a wrong count would pull tiles of the next family into the comparison.
    const Family families[] = {{"balls 35..40", 35, 6},
                               {"skulls 15..20", 15, 6},
                               {"gems 28..33", 28, 6},
                               {"teleport entrances 46..50", 46, 5},
                               {"teleport exits 51..55", 51, 5}};
    std::printf("shape cues (pixels that differ in relative lightness, closest pair of a family):\n");
    // The counted blocks carry their mark in the lower right corner, as the skulls do: the corners alone must differ.
    int corners = 1 << 30;
    for (int i = 21; i <= 26; ++i)
        for (int j = i + 1; j <= 26; ++j) {
            // The box covers columns 22..30 and rows 19..27. Cutting it out first means the
            // lightness is normalised over these 81 pixels alone, so the rest of the block cannot
            // dilute or hide the mark.
            Image a = make_image(9, 9), b = make_image(9, 9);
            copy_rect(a, 0, 0, tile(i), 22, 19, 9, 9), copy_rect(b, 0, 0, tile(j), 22, 19, 9, 9);
            corners = std::min(corners, shape_difference(a, b));
        }
    std::printf("  %-26s %4d   goal >= 12\n", "fruit block corners 21..26", corners);
    EXPECT_GE(corners, 12) << "the counted blocks' marks";
    for (const Family& f : families) {
        int d = min_shape_difference(f.first, f.count);
        std::printf("  %-26s %4d   goal >= 12\n", f.name, d);
        EXPECT_GE(d, 12) << f.name;
    }
}

TEST(ResourceQuality, BallsStandOutOnEveryBackground) {
    ASSERT_EQ(sheet().w, 463);
    ASSERT_EQ(patterns().w, 396);
    std::printf("balls against the background means (dE2000; rim: share of edge pixels >= 25 apart):\n");
    std::printf("  pattern  L*    h   ");
    for (int c = 0; c < 6; ++c) std::printf(" %7s", COLOUR_NAMES[c]);
    std::printf("   rim min\n");
    for (int b = 0; b < 16; ++b) {
        Rgb mean = mean_colour(pattern_pixels(b));
        Lab l = to_lab(mean);
        std::printf("  %2d     %5.1f %5.1f ", b, l.L, hue_degrees(l));
        double worst_rim = 1;
        for (int c = 0; c < 6; ++c) {
            // Two separate questions follow: whether the ball's base tone stands off the pattern's
            // mean, and whether enough of its painted rim does.
            double d = delta_e2000(ball_colour(c), mean);
            std::printf(" %7.1f", d);
            EXPECT_GE(d, 30.0) << COLOUR_NAMES[c] << " ball on pattern " << b;
            // Edge pixels: opaque with a transparent neighbour.
            Image t = tile(35 + c);
            int edge = 0, apart = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 33; ++x) {
                    if (get(t, x, y) == KEY) continue;
                    // A pixel inside the ball has four opaque neighbours and is skipped; diagonal
                    // neighbours do not count. The neighbours can lie outside the tile, such as x
                    // - 1 = -1, so opaque() has to accept such positions.
                    if (opaque(t, x - 1, y) && opaque(t, x + 1, y) && opaque(t, x, y - 1) && opaque(t, x, y + 1))
                        continue;
                    ++edge;
                    apart += delta_e2000(get(t, x, y), mean) >= 25;
                }
            worst_rim = std::min(worst_rim, double(apart) / edge);
            // A quarter of the rim is enough because shading lets part of it blend in: of 40 edge
            // pixels, 10 must differ clearly from the pattern.
            EXPECT_GE(double(apart) / edge, 0.25) << COLOUR_NAMES[c] << " ball's rim on pattern " << b;
        }
        std::printf("   %4.2f\n", worst_rim);
    }
}

TEST(ResourceQuality, BackgroundsHaveDistinctHuesAndCalmMotifs) {
    ASSERT_EQ(patterns().w, 396);
    std::vector<double> hues;
    std::printf("backgrounds (L* percentiles 1/50/99 of each pattern, spread = farthest from the median):\n");
    for (int b = 0; b < 16; ++b) {
        std::vector<Rgb> px = pattern_pixels(b);
        std::vector<double> l;
        for (Rgb c : px) l.push_back(to_lab(c).L);
        std::sort(l.begin(), l.end());
        // With 99 x 90 = 8910 sorted values these are the elements 89, 4455 and 8820. Leaving out
        // the outer percent on both sides keeps a few isolated pixels from deciding the result.
        double p1 = l[l.size() / 100], p50 = l[l.size() / 2], p99 = l[l.size() * 99 / 100];
        // The larger of the two sides counts, so a dark pattern with bright specks is not excused
        // by its calm dark side.
        double spread = std::max(p99 - p50, p50 - p1);
        Lab mean = to_lab(mean_colour(px));
        hues.push_back(hue_degrees(mean));
        std::printf("  %2d  L* %5.1f %5.1f %5.1f  spread %4.1f  C %4.1f  h %5.1f   goal spread <= 12\n", b, p1, p50,
                    p99, spread, chroma(mean), hue_degrees(mean));
        EXPECT_LE(spread, 12.0) << "pattern " << b;
    }
    double closest = 360;
    int ci = 0, cj = 0;
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j) {
            double d = std::fabs(hues[i] - hues[j]);
            // Hue is an angle: 350 and 10 degrees differ by 340 as numbers but by 20 on the
            // circle.
            d = std::min(d, 360 - d);
            if (d < closest) closest = d, ci = i, cj = j;
        }
    std::printf("  closest hues: patterns %d and %d, %.1f degrees apart   goal >= 12\n", ci, cj, closest);
    // Sixteen evenly spread hues would lie 22.5 degrees apart, so a goal of 12 leaves some freedom
    // in choosing them.
    EXPECT_GE(closest, 12.0);
}

TEST(ResourceQuality, SolidLooksSolidAndPassableLooksPassable) {
    ASSERT_EQ(sheet().w, 463);
    std::printf("solid and passable looks (bevel = lit edges minus shaded edges in L*):\n");
    for (int code : {83, 84}) {
        Image t = tile(code);
        Lab mean = to_lab(mean_colour(t.px));
        double bev = bevel_contrast(t), sd = lightness_sd(t);
        std::printf("  passable %3d: L* %5.1f  spread %4.1f  bevel %5.1f   goals L* <= 40, spread <= 8, |bevel| <= 5\n",
                    code, mean.L, sd, bev);
        EXPECT_LE(mean.L, 40.0) << code;
        EXPECT_LE(sd, 8.0) << code;
        // The absolute value rejects a sunken edge as well as a raised one, since either would
        // make the tile look like a block. The solid tiles below need the signed value, because
        // they must look raised.
        EXPECT_LE(std::fabs(bev), 5.0) << code;
        EXPECT_EQ(opaque_fraction(t), 1.0) << code << " covers the gate it replaces";
    }
    for (int code : {6, 7, 59}) {
        Image t = tile(code);
        double bev = bevel_contrast(t), op = opaque_fraction(t);
        std::printf("  solid    %3d: opaque %4.2f  bevel %5.1f   goals opaque 1, bevel >= 10\n", code, op, bev);
        EXPECT_EQ(op, 1.0) << code;
        EXPECT_GE(bev, 10.0) << code;
    }
    // The exits are passable targets: round, with the background around them; the whirlpool is a block.
    for (int code = 51; code <= 55; ++code) {
        double op = opaque_fraction(tile(code));
        // Tile 59 is required to be opaque above, so each transparent pixel of an exit already
        // counts as a difference. At 0.75 opaque that is at least 248 of the 990 pixels.
        int shape = shape_difference(tile(59), tile(code));
        std::printf(
            "  exit     %3d: opaque %4.2f  shape difference from the whirlpool %3d   goals opaque <= 0.75, >= 150\n",
            code, op, shape);
        EXPECT_LE(op, 0.75) << code;
        EXPECT_GE(shape, 150) << code;
    }
}

// Mean squared difference of a tile's lightness from its 7 x 7 blurred self wrapped around (detail), and
// the lightness step between its outer ring and its inside (what draws a grid when the tile repeats).
void grid_figures(const Image& t, double* blurred_sd, double* ring_step) {
    // Transparent pixels are not skipped here, so a tile with holes would bring the key colour's
    // lightness into both figures; use it for opaque tiles.
    std::vector<double> l(t.px.size());
    for (size_t i = 0; i < l.size(); ++i) l[i] = to_lab(t.px[i]).L;
    // Wraps round the edges as the repeated tile does on screen. Adding the size first keeps the
    // remainder from going negative: x = -3 becomes column 30.
    auto at = [&](int x, int y) { return l[size_t((y + 30) % 30) * 33 + size_t((x + 33) % 33)]; };
    double sum = 0, sq = 0, ring = 0, inside = 0;
    int nr = 0, ni = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 33; ++x) {
            double b = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) b += at(x + dx, y + dy);
            // The blur is the mean of 49 samples. It removes fine grain, so the spread taken from
            // it shows only the large light and dark areas.
            b /= 49;
            sum += b, sq += b * b;
            // The ring is one pixel wide and holds 122 of the 990 pixels. The step compares
            // unblurred values, because the blur would smear a thin outline into the inside.
            bool edge = x == 0 || y == 0 || x == 32 || y == 29;
            (edge ? ring : inside) += at(x, y);
            ++(edge ? nr : ni);
        }
    double mean = sum / (33 * 30);
    *blurred_sd = std::sqrt(std::max(0.0, sq / (33 * 30) - mean * mean));
    *ring_step = std::fabs(ring / nr - inside / ni);
}

TEST(ResourceQuality, WideFloorsAndWallsShowNoGrid) {
    ASSERT_EQ(sheet().w, 463);
    std::printf(
        "repeating tiles (coarse lightness spread after a 7 x 7 blur; step from the outer ring to the inside):\n");
    // Tile 7 also has a lower limit on the coarse spread in the stone test, so a change to it must
    // keep that figure between 1 and 4.
    for (int code : {1, 7}) {
        double sd = 0, step = 0;
        grid_figures(tile(code), &sd, &step);
        std::printf("  %3d: coarse spread %4.1f  ring step %4.1f   goals <= 4, <= 6\n", code, sd, step);
        EXPECT_LE(sd, 4.0) << code;
        EXPECT_LE(step, 6.0) << code;
    }
}

// Averages the L* of the opaque pixels, which is not the same as the L* of their mean colour,
// because L* is not linear in RGB. A fully transparent tile gives 0.
double mean_lightness(const Image& t) {
    double sum = 0;
    int n = 0;
    for (Rgb c : t.px)
        if (c != KEY) sum += to_lab(c).L, ++n;
    return sum / std::max(1, n);
}

// The stone wall fills most levels: darker than the actors on it and warm, its mottle soft and large.
TEST(ResourceQuality, StoneIsADarkWarmWall) {
    ASSERT_EQ(sheet().w, 463);
    Image t = tile(7);
    // Hue and chroma come from the mean colour, while the lightness goals use mean_lightness.
    const Lab mean = to_lab(mean_colour(t.px));
    double coarse = 0, step = 0;
    grid_figures(t, &coarse, &step);
    std::printf(
        "stone 7: mean L* %4.1f  h %5.1f  C %4.1f  coarse spread %4.1f   goals L* 42..45, h 30..90, C >= 5, coarse "
        "spread >= 1\n",
        mean_lightness(t), hue_degrees(mean), chroma(mean), coarse);
    EXPECT_GE(mean_lightness(t), 42.0);
    EXPECT_LE(mean_lightness(t), 45.0);
    EXPECT_GE(hue_degrees(mean), 30.0) << "warm";
    EXPECT_LE(hue_degrees(mean), 90.0) << "warm";
    EXPECT_GE(chroma(mean), 5.0) << "not grey";
    EXPECT_GE(coarse, 1.0) << "a mottle, not a flat fill";
}

TEST(ResourceQuality, StripedWallsSitAmongTheOtherWalls) {
    ASSERT_EQ(sheet().w, 463);
    double brightest = 0;
    std::printf("walls (mean L*):");
    // These walls set the limit for the stripes, so this loop has to finish first. The limit is
    // not a fixed number: repainting one of these walls can move it.
    for (int code : {1, 6, 7, 13, 58}) {
        double l = mean_lightness(tile(code));
        brightest = std::max(brightest, l);
        std::printf("  %d: %4.1f", code, l);
    }
    std::printf("\n");
    for (int code = 8; code <= 12; ++code) {
        double l = mean_lightness(tile(code));
        std::printf("  stripes %2d: L* %4.1f   goal <= %4.1f (the brightest other wall)\n", code, l, brightest);
        EXPECT_LE(l, brightest) << code;
    }
}

// The spark turns by resampling one star; every frame must keep its weight and stay on its centre.
TEST(ResourceQuality, SparkFramesTurnWithoutWobbling) {
    ASSERT_EQ(sheet().w, 463);
    int least = 1 << 30, most = 0;
    double drift = 0;
    std::printf("spark frames 87..94 (opaque pixels, centroid):");
    for (int code = 87; code <= 94; ++code) {
        Image t = tile(code);
        int n = 0;
        double sx = 0, sy = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 33; ++x)
                if (get(t, x, y) != KEY) ++n, sx += x + 0.5, sy += y + 0.5;
        least = std::min(least, n), most = std::max(most, n);
        drift = std::max(drift, std::hypot(sx / n - 20.5, sy / n - 18.5));
        std::printf(" %d (%.1f, %.1f)", n, sx / n, sy / n);
    }
    // Relative to the heaviest frame: 94 opaque pixels against 100 gives 0.06, just within the
    // goal.
    const double spread = double(most - least) / most;
    std::printf("\n  weight spread %4.2f   goal <= 0.06;  centroid drift from (20.5, 18.5) %4.2f px   goal <= 0.5\n",
                spread, drift);
    EXPECT_LE(spread, 0.06);
    EXPECT_LE(drift, 0.5);
}

// Every gate opens, so the badges only tell the gates apart in the editor: by a number large enough to
// read and by the tint of the star.
TEST(ResourceQuality, GateBadgesDifferBeyondTheirDigits) {
    ASSERT_EQ(sheet().w, 463);
    int fewest = 1 << 30;
    double closest = 1e9;
    for (int i = 104; i <= 110; ++i)
        for (int j = i + 1; j <= 110; ++j) {
            int digits = 0;  // pixels of the number box that differ strongly in lightness
            // The number box is columns 8..25 and rows 11..21. Only lightness is compared here, so
            // a different tint alone does not count as a different digit.
            for (int y = 11; y < 22; ++y)
                for (int x = 8; x < 26; ++x)
                    digits += std::fabs(to_lab(get(tile(i), x, y)).L - to_lab(get(tile(j), x, y)).L) > 20;
            fewest = std::min(fewest, digits);
            // The star's tint is the most frequent colour in columns 15..18, rows 5..9. The
            // minimum runs over all 21 pairs, so the two most similar gates decide.
            closest =
                std::min(closest, delta_e2000(modal_colour(tile(i), 15, 5, 4, 5), modal_colour(tile(j), 15, 5, 4, 5)));
        }
    std::printf(
        "gate badges 104..110: fewest differing number pixels %d   goal >= 4;  closest star tints dE2000 %4.1f   goal "
        ">= 5\n",
        fewest, closest);
    EXPECT_GE(fewest, 4);
    EXPECT_GE(closest, 5.0);
}

// The highlight block lies behind the letters of the chosen line: its rows must not alternate.
TEST(ResourceQuality, HighlightBlocksAreCalmBehindTheLetters) {
    ASSERT_EQ(sheet().w, 463);
    struct Block {
        const char* name;
        int x, y;
    };
    // These are pixel positions in the sheet, not tile codes.
    for (Block b : {Block{"B", 440, 420}, Block{"C", 450, 420}, Block{"D", 0, 434}}) {
        double step = 0;
        // Compares rows 1 to 12 in neighbouring pairs, down the single column 4 pixels in from the
        // left. Row 0 is left out, so an edge line there does not count as a step.
        for (int y = 1; y < 12; ++y)
            step = std::max(step, std::fabs(to_lab(get(sheet(), b.x + 4, b.y + y)).L -
                                            to_lab(get(sheet(), b.x + 4, b.y + y + 1)).L));
        std::printf("  font block %s: largest row-to-row L* step inside %4.1f   goal <= 3\n", b.name, step);
        EXPECT_LE(step, 3.0) << b.name;
    }
}

struct Sound {
    const char* name;
    double play_gain_db;  // the volume the game plays it at
    // Filled in by the loudness test; loudness includes play_gain_db, peak does not.
    double peak = 0, loudness = 0;
};

WaveSamples wave(const char* name) { return read_wav(resource(std::string(name) + ".wav")); }

TEST(ResourceQuality, LoudnessFollowsThePlan) {
    // The order matters, because the checks below go by index: 0 to 3 are death and completion, 1
    // to 3 the completions alone, 4 to 11 must be quieter than those, and 10 and 11 are the menu
    // sounds. A new sound has to go into the right range, and the loop limits must follow.
    Sound sounds[] = {{"EXPLOSIONBIG", 0},   {"COOLMANN", 0},       {"COOLFRAU", 0},   {"TSCHIRP", 0},
                      {"EXPLOSIONFLYER", 0}, {"EXPLOSIONFEIND", 0}, {"FLUSHSOUND", 0}, {"WOOSH", 0},
                      {"BOUNCESOUND", -10},  {"COLORSWITCH", -15},  {"BLEEP1", 0},     {"BLEEP10", 0}};
    std::printf("loudness (LUFS of the loudest 400 ms, K-weighted; as played = with the game's volume):\n");
    for (Sound& s : sounds) {
        WaveSamples w = wave(s.name);
        ASSERT_FALSE(w.samples.empty()) << s.name;
        s.peak = peak_dbfs(w.samples);
        // LUFS is a logarithmic scale, so the playing volume is simply added: a file at -15 LUFS
        // played at -10 dB is heard at -25.
        s.loudness = max_momentary_loudness(w.samples, w.channels, w.rate) + s.play_gain_db;
        std::printf("  %-15s peak %6.2f dBFS  as played %6.1f LUFS%s\n", s.name, s.peak, s.loudness,
                    s.play_gain_db ? "  (played quieter)" : "");
        EXPECT_LE(s.peak, -1.0) << s.name;
    }
    // Death and the three completion sounds lead; the completions agree; the menu sounds sit 6 to 10 dB under.
    double lead_min = 1e9, lead_max = -1e9, completion_min = 1e9, completion_max = -1e9;
    for (int i = 0; i < 4; ++i)
        lead_min = std::min(lead_min, sounds[i].loudness), lead_max = std::max(lead_max, sounds[i].loudness);
    for (int i = 1; i < 4; ++i)
        completion_min = std::min(completion_min, sounds[i].loudness),
        completion_max = std::max(completion_max, sounds[i].loudness);
    std::printf("  completion spread %.1f dB   goal <= 1\n", completion_max - completion_min);
    EXPECT_LE(completion_max - completion_min, 1.0);
    for (int i = 4; i < 12; ++i)
        EXPECT_LT(sounds[i].loudness, lead_min) << sounds[i].name << " is as loud as death or completion";
    // The lower limit is taken from the quietest leading sound and the upper one from the loudest.
    // With leads between -14 and -13 LUFS the menu sounds must lie from -23 to -20. If the leads
    // spread by more than 4 dB, no level can meet both.
    for (int i = 10; i < 12; ++i) {
        std::printf("  %-8s %.1f to %.1f dB under death and completion   goal 6 to 10\n", sounds[i].name,
                    lead_min - sounds[i].loudness, lead_max - sounds[i].loudness);
        EXPECT_GE(lead_min - sounds[i].loudness, 6.0) << sounds[i].name;
        EXPECT_LE(lead_max - sounds[i].loudness, 10.0) << sounds[i].name;
    }
}

// Pitch of each voiced 30 ms frame (10 ms apart) by autocorrelation, 70..400 Hz; 0 where unvoiced.
std::vector<double> pitch_track(const WaveSamples& w) {
    std::vector<double> track;
    // All lengths are in samples. At 22050 Hz the frame is 661, the hop 220, and the lags run from
    // 55 (400 Hz) to 315 (70 Hz). Samples are taken as one channel.
    const int frame = w.rate * 30 / 1000, hop = w.rate / 100, lo = w.rate / 400, hi = w.rate / 70;
    // A frame is compared with a copy of itself up to hi samples later, so the loop stops while
    // that copy still fits in the sound.
    for (size_t at = 0; at + frame + hi < w.samples.size(); at += hop) {
        double energy = 0;
        for (int i = 0; i < frame; ++i) energy += w.samples[at + i] * w.samples[at + i];
        double best = 0;
        int best_lag = 0;
        for (int lag = lo; lag <= hi; ++lag) {
            double c = 0, e2 = 0;
            for (int i = 0; i < frame; ++i)
                c += w.samples[at + i] * w.samples[at + i + lag],
                    e2 += w.samples[at + i + lag] * w.samples[at + i + lag];
            // Dividing by the energy of both stretches gives about 1 for a perfect repeat,
            // whatever the volume or a fade between them. The small constant keeps silence from
            // dividing by zero.
            double r = c / std::sqrt(energy * e2 + 1e-12);
            // The strict comparison keeps the shortest lag on a tie, which favours the true pitch
            // over its half.
            if (r > best) best = r, best_lag = lag;
        }
        // A frame is voiced when it is loud enough, an RMS of about 0.055, and repeats well
        // enough. A best above 0.6 also means a lag was found, so the division is sound: a lag of
        // 100 at 22050 Hz gives 220.5 Hz.
        track.push_back(energy / frame > 0.003 && best > 0.6 ? double(w.rate) / best_lag : 0.0);
    }
    return track;
}

struct VoiceFigures {
    // The first four are in Hz, top_at runs from 0 to 1 within the voiced frames, and tail_ms is
    // in milliseconds.
    double median = 0, start = 0, top = 0, end = 0, top_at = 0, tail_ms = 0;
};

VoiceFigures voice_figures(const WaveSamples& w) {
    VoiceFigures f;
    std::vector<double> track = pitch_track(w), voiced;
    for (double p : track)
        if (p > 0) voiced.push_back(p);
    // Fewer than six voiced frames are too few for a start, a top and an end; all figures then
    // stay 0.
    if (voiced.size() < 6) return f;
    std::vector<double> sorted = voiced;
    std::sort(sorted.begin(), sorted.end());
    f.median = sorted[sorted.size() / 2];
    // Mean pitch of the voiced frames from up to but not including to; the range must not be
    // empty.
    auto mean_of = [&](size_t from, size_t to) {
        double s = 0;
        for (size_t i = from; i < to; ++i) s += voiced[i];
        return s / double(to - from);
    };
    // Start and end are each a sixth of the voiced frames but at least two: 30 frames give 5, 6
    // frames give 2. Averaging softens single misjudged frames.
    const size_t n = voiced.size(), k = std::max<size_t>(2, n / 6);
    f.start = mean_of(0, k), f.end = mean_of(n - k, n);
    size_t top = 0;
    // The top is the highest mean of three neighbouring frames, so one frame with a doubled pitch
    // has less weight. While top is still 0 the window has no left neighbour and holds two frames.
    for (size_t i = 1; i + 1 < n; ++i)
        if (mean_of(i - 1, i + 2) > mean_of(top > 0 ? top - 1 : 0, top + 2)) top = i;
    f.top = mean_of(top > 0 ? top - 1 : 0, top + 2), f.top_at = double(top) / double(n - 1);
    // Counts samples from the end backwards until one reaches 0.02, about -34 dBFS.
    size_t quiet = 0;
    while (quiet < w.samples.size() && std::fabs(w.samples[w.samples.size() - 1 - quiet]) < 0.02f) ++quiet;
    f.tail_ms = 1000.0 * double(quiet) / w.rate;
    return f;
}

TEST(ResourceQuality, VoicesExclaimInTwoDifferentVoices) {
    WaveSamples man = wave("COOLMANN"), woman = wave("COOLFRAU");
    ASSERT_FALSE(man.samples.empty());
    ASSERT_FALSE(woman.samples.empty());
    std::printf("voices (pitch in Hz: median, start, top, end; top position in the voiced part; silent tail):\n");
    VoiceFigures f[2] = {voice_figures(man), voice_figures(woman)};
    const char* names[2] = {"COOLMANN", "COOLFRAU"};
    for (int i = 0; i < 2; ++i) {
        std::printf(
            "  %-9s median %5.0f  start %5.0f  top %5.0f at %3.0f%%  end %5.0f  tail %3.0f ms   goals top >= 1.12 x "
            "start "
            "and end, tail <= 30 ms\n",
            names[i], f[i].median, f[i].start, f[i].top, 100 * f[i].top_at, f[i].end, f[i].tail_ms);
        // A factor of 1.12 is about two semitones: a voice starting at 100 Hz must reach 112.
        EXPECT_GE(f[i].top, 1.12 * f[i].start) << names[i] << " should rise";
        EXPECT_GE(f[i].top, 1.12 * f[i].end) << names[i] << " should fall again";
        EXPECT_LE(f[i].tail_ms, 30.0) << names[i];
    }
    std::printf("  woman / man median pitch %.2f   goal >= 1.5\n", f[1].median / std::max(1.0, f[0].median));
    EXPECT_GE(f[1].median, 1.5 * f[0].median);
}

// Share of the energy above 250 Hz, which small speakers still play.
double share_above_250(const WaveSamples& w) {
    // A second-order high-pass with Butterworth damping. The tangent corrects for the frequency
    // warping of the digital filter, so that the corner falls on 250 Hz at any sample rate.
    const double PI = 3.14159265358979, K = std::tan(PI * 250 / w.rate), Q = 0.7071, a0 = 1 + K / Q + K * K;
    // The first three values weigh the input and the last two the feedback, all divided by a0. The
    // input weights 1, -2, 1 add up to zero, so a constant offset does not pass.
    KSection hp{1 / a0, -2 / a0, 1 / a0, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    double all = 0, high = 0;
    // Steps from one sample frame to the next and so measures the first channel. The filter keeps
    // state between calls, so the samples must go through it once and in order.
    for (size_t i = 0; i < w.samples.size(); i += size_t(w.channels)) {
        double v = w.samples[i], h = hp.run(v);
        all += v * v, high += h * h;
    }
    // The floor turns a silent sound into a share of 0 instead of 0 / 0.
    return high / std::max(all, 1e-12);
}

TEST(ResourceQuality, ExplosionsReachSmallSpeakers) {
    std::printf("explosions (share of the energy above 250 Hz):\n");
    for (const char* name : {"EXPLOSIONBIG", "EXPLOSIONFLYER", "EXPLOSIONFEIND"}) {
        double share = share_above_250(wave(name));
        std::printf("  %-15s %4.2f   goal >= 0.5\n", name, share);
        EXPECT_GE(share, 0.5) << name;
    }
}

// Share of a mono sound's energy from lo to hi Hz, by a plain DFT of the whole sound (they are short).
double band_share(const WaveSamples& w, double lo, double hi) {
    const size_t n = w.samples.size();
    const double PI = 3.14159265358979;
    double all = 0, in = 0;
    // Starts at 1 so that a constant offset does not count as energy, and stops below half the
    // length, since the upper half mirrors the lower for real input. The work grows with the
    // square of the length, so long sounds would be slow.
    for (size_t k = 1; k < n / 2; ++k) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            const double a = 2 * PI * double(k) * double(i) / double(n);
            re += w.samples[i] * std::cos(a), im -= w.samples[i] * std::sin(a);
        }
        const double f = double(k) * w.rate / double(n), p = re * re + im * im;
        all += p;
        // The upper limit is excluded, so neighbouring bands such as 500..4000 and 4000..1e9 do
        // not count a bin twice.
        if (f >= lo && f < hi) in += p;
    }
    return in / std::max(all, 1e-12);
}

TEST(ResourceQuality, BounceIsHeardOnSmallSpeakersAndColourSwitchRingsCleanly) {
    const WaveSamples bounce = wave("BOUNCESOUND"), ting = wave("COLORSWITCH");
    // band_share treats the samples as one sequence; interleaved channels would give wrong
    // frequencies.
    ASSERT_EQ(bounce.channels, 1);
    ASSERT_EQ(ting.channels, 1);
    // An upper limit of 1e9 lies above any frequency in the sound, so it means everything from 4
    // kHz up.
    const double mid = band_share(bounce, 500, 4000), hiss = band_share(bounce, 4000, 1e9);
    std::printf("bounce: energy 500 Hz..4 kHz %4.2f   goal >= 0.30;  above 4 kHz %6.4f   goal <= 0.01\n", mid, hiss);
    EXPECT_GE(mid, 0.30);
    EXPECT_LE(hiss, 0.01) << "a bounce a second must not hiss";
    // Hard note starts and saturation spray energy far above the notes (1..1.6 kHz, a soft second harmonic).
    const double spray = band_share(ting, 5000, 1e9);
    std::printf("colour switch: energy above 5 kHz %7.5f   goal <= 0.0005\n", spray);
    EXPECT_LE(spray, 0.0005);
}

// The level of the sound's last 50 ms in five 10 ms windows (dBFS, the last one last).
std::vector<double> last_windows_db(const WaveSamples& w) {
    std::vector<double> db;
    // The sound must hold at least five windows, or n - k * win would wrap round below zero, being
    // unsigned. The caller checks for more than 100 ms first.
    const size_t n = w.samples.size(), win = size_t(w.rate / 100);
    for (size_t k = 5; k >= 1; --k) {
        double sq = 0;
        for (size_t i = n - k * win; i < n - (k - 1) * win; ++i) sq += w.samples[i] * w.samples[i];
        // The constant puts digital silence at -120 dB instead of minus infinity.
        db.push_back(10 * std::log10(sq / double(win) + 1e-12));
    }
    return db;
}

TEST(ResourceQuality, VoicesDieAwayInsteadOfStopping) {
    std::printf("voice endings (10 ms windows over the last 50 ms, dBFS):\n");
    for (const char* name : {"COOLMANN", "COOLFRAU"}) {
        const WaveSamples w = wave(name);
        ASSERT_GT(w.samples.size(), size_t(w.rate / 10)) << name;
        const std::vector<double> db = last_windows_db(w);
        std::printf(
            "  %-9s %6.1f %6.1f %6.1f %6.1f %6.1f   goals falling over the last 40 ms, the last >= 15 dB under the "
            "first\n",
            name, db[0], db[1], db[2], db[3], db[4]);
        // The comparison is strict, so two windows of equal level, such as two of pure silence,
        // fail as well: the fade has to last to the very end.
        for (int k = 1; k < 5; ++k) EXPECT_LT(db[k], db[k - 1]) << name << ": the release rises again in window " << k;
        EXPECT_GE(db[0] - db[4], 15.0) << name << " is cut off";
    }
}

}  // namespace
