// The default look's colours, measured on the tile sheet and the patterns as the program loads them:
// every ball's body nearest its own counted block and far from the other balls under normal vision
// and the three simulated colour blindnesses, for several reasonable masks of the body; every ball
// readable on every background; the backgrounds' means apart. Under --classic the loaded pictures
// are the classic bitmaps, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "additions_fixture.h"
#include "core/classic.h"
#include "core/devices.h"
#include "graphics/bitmaps.h"
#include "platform/bitmap_file.h"
#include "program_fixture.h"
#include "tools/gen/colour_science.h"

namespace {

const char* const kColourNames[6] = {"orange", "green", "cyan", "red", "magenta", "blue"};
constexpr int kBall = 35, kBlock = 21, kTileW = 33, kTileH = 30;

Rgb toRgb(ColorRef c) { return {uint8_t(c & 0xFF), uint8_t(c >> 8 & 0xFF), uint8_t(c >> 16 & 0xFF)}; }

Rgb pixel(const Surface* s, int x, int y) { return toRgb(pixelToColorRef(s->pixelAt(x, y), s->bitsPerPixel())); }

Image tileOf(const Surface* sheet, int code) {
    Image t = make_image(kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) put(t, x, y, pixel(sheet, code % 14 * kTileW + x, code / 14 * kTileH + y));
    return t;
}

// The plain ground of a counted block: its ground is a fine checker of the plain tone and a
// slightly darker one; the plain one is the lighter of the strips' two most frequent colours.
Rgb blockGround(const Image& t) {
    std::vector<std::pair<int, Rgb>> counts;
    for (int y = 3; y < 27; ++y)
        for (int x : {3, 4, 5, 27, 28, 29}) {
            const Rgb c = get(t, x, y);
            auto it = std::find_if(counts.begin(), counts.end(), [&](auto& e) { return e.second == c; });
            if (it == counts.end()) counts.push_back({1, c});
            else ++it->first;
        }
    std::sort(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.first > b.first; });
    const Rgb a = counts[0].second, b = counts.size() > 1 ? counts[1].second : a;
    return to_lab(a).L >= to_lab(b).L ? a : b;
}

// Masks of a ball's body: its opaque pixels some way inside the rim, without the box of its mark
// (the 8 x 8 at (6, 6), or larger boxes round it), and the disc of radius 7 without a 9 x 9 box.
struct Mask {
    const char* name;
    int inset;           // pixels inside the rim: every pixel that near is opaque (0: the disc)
    int x0, y0, x1, y1;  // the box left out, inclusive
};
const Mask kMasks[] = {
    {"2 inside the rim, no 8 x 8 mark box", 2, 6, 6, 13, 13},
    {"1 inside the rim, no 8 x 8 mark box", 1, 6, 6, 13, 13},
    {"2 inside the rim, no 10 x 10 box", 2, 5, 5, 14, 14},
    {"disc radius 7, no 9 x 9 box", 0, 6, 6, 14, 14},
};

bool inMask(const Image& t, const Mask& m, int x, int y) {
    if (!opaque(t, x, y) || (x >= m.x0 && x <= m.x1 && y >= m.y0 && y <= m.y1)) return false;
    if (m.inset == 0) return std::hypot(x + 0.5 - 10, y + 0.5 - 10) <= 7.0;
    for (int dy = -m.inset; dy <= m.inset; ++dy)
        for (int dx = -m.inset; dx <= m.inset; ++dx)
            if (!opaque(t, x + dx, y + dy)) return false;
    return true;
}

// The L*a*b* mean of the masked pixels.
Rgb body(const Image& t, const Mask& m) {
    double L = 0, a = 0, b = 0;
    int n = 0;
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            if (inMask(t, m, x, y)) {
                const Lab l = to_lab(get(t, x, y));
                L += l.L, a += l.a, b += l.b, ++n;
            }
    return n ? lab_to_rgb({L / n, a / n, b / n}) : KEY;
}

class LookColoursTest : public ProgramTest {
protected:
    std::vector<Image> balls, blocks;
    std::vector<Rgb> grounds, patternMeans;

    void load() {
        start();
        for (int c = 0; c < 6; ++c) {
            balls.push_back(tileOf(TileSurface, kBall + c));
            blocks.push_back(tileOf(TileSurface, kBlock + c));
            grounds.push_back(blockGround(blocks.back()));
        }
        for (int p = 0; p < 16; ++p) {
            std::vector<Rgb> px;
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 99; ++x) px.push_back(pixel(backgroundSurface, p % 4 * 99 + x, p / 4 * 90 + y));
            patternMeans.push_back(mean_colour(px));
        }
    }
};

TEST_F(LookColoursTest, EveryBallIsNearestItsOwnBlockAndFarFromTheOtherBallsInEveryVisionAndMask) {
    AdditionsOn on;
    load();
    std::printf("ball bodies against the counted blocks' grounds (dE2000):\n");
    for (const Mask& m : kMasks) {
        std::vector<Rgb> bodies;
        for (const Image& b : balls) bodies.push_back(body(b, m));
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << VISION_NAMES[v]);
            double closestPair = 1e9, worstMargin = 1e9;
            for (int i = 0; i < 6; ++i) {
                const Rgb seen = simulate(bodies[i], Vision(v));
                const double own = delta_e2000(seen, simulate(grounds[i], Vision(v)));
                for (int j = 0; j < 6; ++j) {
                    if (j == i) continue;
                    const double other = delta_e2000(seen, simulate(grounds[j], Vision(v)));
                    worstMargin = std::min(worstMargin, other - own);
                    EXPECT_LT(own, other)
                        << "the " << kColourNames[i] << " ball is nearer the " << kColourNames[j] << " block";
                    if (j > i) {
                        const double apart = delta_e2000(seen, simulate(bodies[j], Vision(v)));
                        closestPair = std::min(closestPair, apart);
                        EXPECT_GE(apart, 15.0) << kColourNames[i] << " and " << kColourNames[j] << " balls";
                    }
                }
            }
            std::printf("  %-38s %-12s closest balls %5.1f, own block nearer by at least %4.1f\n", m.name,
                        VISION_NAMES[v], closestPair, worstMargin);
        }
    }
    // Orange and red, cyan and blue: apart by lightness, not by hue alone.
    const auto lightness = [&](int c) { return to_lab(body(balls[c], kMasks[0])).L; };
    EXPECT_GE(lightness(0) - lightness(3), 15.0);
    EXPECT_GE(lightness(2) - lightness(5), 15.0);
}

TEST_F(LookColoursTest, EveryBallReadsOnEveryBackgroundAndTheBackgroundsLookApart) {
    AdditionsOn on;
    load();
    for (const Mask& m : kMasks)
        for (int c = 0; c < 6; ++c) {
            const Rgb b = body(balls[c], m);
            double worst = 1e9;
            int at = 0;
            for (int p = 0; p < 16; ++p) {
                const double r = contrast_ratio(b, patternMeans[p]);
                if (r < worst) worst = r, at = p;
            }
            if (&m == &kMasks[0])
                std::printf("  %-8s ball: lowest contrast %4.2f:1 (pattern %d)\n", kColourNames[c], worst, at);
            EXPECT_GE(worst, 4.5) << "the " << kColourNames[c] << " ball on pattern " << at << ", " << m.name;
        }
    double closest = 1e9;
    int ci = 0, cj = 0;
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j) {
            const double d = delta_e2000(patternMeans[i], patternMeans[j]);
            if (d < closest) closest = d, ci = i, cj = j;
        }
    std::printf("  background means: closest patterns %d and %d, dE2000 %.1f\n", ci, cj, closest);
    EXPECT_GE(closest, 10.0) << "patterns " << ci << " and " << cj;
}

// The marks fill their 8 x 8 box in ink far darker than the body, and no two share a shape.
TEST_F(LookColoursTest, EveryBallCarriesALargeDarkMarkOfItsOwnShape) {
    AdditionsOn on;
    load();
    std::vector<std::vector<bool>> inks;
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(kColourNames[c]);
        const Rgb b = body(balls[c], kMasks[0]);
        std::vector<bool> ink;
        int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
        for (int y = 6; y <= 13; ++y)
            for (int x = 6; x <= 13; ++x) {
                const bool dark = contrast_ratio(get(balls[c], x, y), b) >= 4.5 && to_lab(get(balls[c], x, y)).L < 30;
                ink.push_back(dark);
                if (dark) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        EXPECT_GE(x1 - x0 + 1, 6) << "the mark is narrower than its box";
        EXPECT_GE(y1 - y0 + 1, 6) << "the mark is lower than its box";
        EXPECT_GE(std::count(ink.begin(), ink.end(), true), 20) << "too little ink to read";
        inks.push_back(ink);
    }
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            int differ = 0;
            for (size_t k = 0; k < inks[i].size(); ++k) differ += inks[i][k] != inks[j][k];
            EXPECT_GE(differ, 12) << kColourNames[i] << " and " << kColourNames[j] << " marks look alike";
        }
}

// Under --classic the surfaces hold the classic bitmaps exactly; without it only the six balls of
// the sheet differ, and the patterns are others.
TEST_F(LookColoursTest, ClassicLoadsTheClassicPicturesAndTheDefaultLookOnlyItsBallsAndPatterns) {
    auto sameAsBitmap = [](const Surface* s, const char* name) {
        DecodedBitmap bitmap;
        if (!loadBitmap(name, &bitmap)) return false;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                const uint8_t* p = &bitmap.rgb[(size_t(y) * bitmap.width + x) * 3];
                if (s->pixelAt(x, y) != colorRefToPixel(rgb(p[0], p[1], p[2]), s->bitsPerPixel())) return false;
            }
        return true;
    };
    start();
    EXPECT_TRUE(sameAsBitmap(TileSurface, "TILEMAP"));
    EXPECT_TRUE(sameAsBitmap(backgroundSurface, "BACKGROUND"));
    const Surface classicSheet = *TileSurface;
    resetProgramState();
    AdditionsOn on;
    start();
    EXPECT_FALSE(sameAsBitmap(backgroundSurface, "BACKGROUND"));
    EXPECT_TRUE(sameAsBitmap(backgroundSurface, "PATTERNS"));
    for (int y = 0; y < classicSheet.height(); ++y)
        for (int x = 0; x < classicSheet.width(); ++x) {
            const bool ball = y >= 60 && y < 90 && x >= 7 * kTileW && x < 13 * kTileW;
            if (ball) continue;
            ASSERT_EQ(TileSurface->pixelAt(x, y), classicSheet.pixelAt(x, y)) << x << ", " << y;
        }
    EXPECT_NE(tileOf(TileSurface, kBall + 3).px, tileOf(&classicSheet, kBall + 3).px);
}

}  // namespace
