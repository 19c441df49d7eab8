// Where the picture lands in the window, and its conversion and scaling: nearest-neighbour and
// sharp (a whole-multiple prescale, then bilinear).
#include "platform/sdl/picture_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks where the picture is placed in a window, then how its pixels are converted and scaled.
// The fit test compares fitPicture with rectangles worked out by hand. The scaling test fills a
// lookup table and two small source pictures, runs prepareScaler and then scalePicture for each
// mix of size and depth, and works out every target pixel again with plain integer arithmetic.
struct FitCase {
    int windowW, windowH;
    bool wholeSteps;
    PictureRect expected;
};

TEST(PictureFit, FillKeepsTheShapeAndWholeStepsStaySharp) {
    // Odd leftovers round down: 320x200 fits by height, 640 * 200 / 480 = 266.67 gives width 266,
    // and x = (320 - 266) / 2 = 27. A window without width gives an all-zero rectangle.
    const FitCase cases[] = {
        {1280, 1024, false, {0, 32, 1280, 960}},    // bars above and below
        {1920, 1080, false, {240, 0, 1440, 1080}},  // bars left and right
        {1366, 768, false, {171, 0, 1024, 768}},
        {640, 480, false, {0, 0, 640, 480}},
        {1920, 1080, true, {320, 60, 1280, 960}},  // twice
        {1366, 768, true, {363, 144, 640, 480}},   // once
        {800, 600, true, {80, 60, 640, 480}},
        {2560, 1440, true, {320, 0, 1920, 1440}},  // 1440 / 480 = 3 though 2560 / 640 = 4: three times
        {320, 200, true, {27, 0, 266, 200}},       // smaller than the picture: fit all the same
        {0, 480, false, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        const PictureRect r = fitPicture(c.windowW, c.windowH, 640, 480, c.wholeSteps);
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << (c.wholeSteps ? " whole" : " fill"));
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

// Every target pixel is the table's value of the source pixel nearest-neighbour scaling picks.
TEST(PictureScale, MatchesNearestNeighbourAtAnySizeAndDepth) {
    const int sw = 7, sh = 5;
    std::vector<uint16_t> src16(size_t(sw) * sh);
    std::vector<uint32_t> src32(size_t(sw) * sh);
    std::vector<uint32_t> table(kPictureTableSize);
    // The multiplier is odd, so the low 16 bits are distinct as well and a wrong pixel still shows
    // in two-byte output.
    for (uint32_t i = 0; i < 65536; ++i) table[i] = i * 2654435761u;  // distinct per pixel value
    for (uint32_t v = 0; v < 256; ++v) {
        // The three channel tables fill separate bits (24-31, 12-19 and 0-7), so OR joins them
        // without loss.
        table[65536 + v] = v << 24;
        table[65536 + 256 + v] = v << 12;
        table[65536 + 512 + v] = v;
    }
    for (int i = 0; i < sw * sh; ++i) {
        src16[size_t(i)] = uint16_t(i * 977 + 3);
        // At the last pixel, i = 34, the channels are 103, 172 and 242: none spills into its
        // neighbour.
        src32[size_t(i)] = uint32_t(i * 3 + 1) << 16 | uint32_t(i * 5 + 2) << 8 | uint32_t(i * 7 + 4);
    }
    // Whole multiples from one to four, then an uneven enlargement and two reductions.
    const int sizes[][2] = {{7, 5}, {14, 10}, {21, 15}, {28, 20}, {16, 11}, {5, 4}, {1, 1}};
    for (const auto& size : sizes)
        for (int bits : {16, 32})
            for (int bytes : {2, 4}) {
                const int tw = size[0], th = size[1];
                SCOPED_TRACE(testing::Message() << tw << "x" << th << " from " << bits << " bits into " << bytes);
                const int pitch = (tw + 3) * bytes;  // wider than the picture: the rest stays untouched
                std::vector<uint8_t> out(size_t(pitch) * th, 0xAB);
                PictureScaler scaler;
                // Takes only the widths; the heights go to scalePicture.
                prepareScaler(&scaler, sw, tw);
                const uint8_t* src = bits == 16 ? reinterpret_cast<const uint8_t*>(src16.data())
                                                : reinterpret_cast<const uint8_t*>(src32.data());
                scalePicture(&scaler, src, sw * bits / 8, bits, sh, table.data(), out.data(), pitch, th, bytes);
                for (int y = 0; y < th; ++y)
                    for (int x = 0; x < tw + 3; ++x) {
                        const uint8_t* at = out.data() + size_t(y) * pitch + size_t(x) * bytes;
                        // Zeroed because a two-byte pixel fills only half of it.
                        uint32_t got = 0;
                        std::memcpy(&got, at, size_t(bytes));
                        if (x >= tw) {
                            ASSERT_EQ(got, bytes == 2 ? 0xABABu : 0xABABABABu) << "wrote past the rectangle";
                            continue;
                        }
                        // For 16x11 the last pixel (15, 10) takes column 15 * 7 / 16 = 6 and row
                        // 10 * 5 / 11 = 4, which is source pixel 34, the last one.
                        const size_t s = size_t(y * sh / th) * sw + size_t(x * sw / tw);
                        uint32_t want = bits == 16 ? table[src16[s]]
                                                   : table[65536 + (src32[s] >> 16 & 0xFF)] |
                                                         table[65536 + 256 + (src32[s] >> 8 & 0xFF)] |
                                                         table[65536 + 512 + (src32[s] & 0xFF)];
                        if (bytes == 2) want &= 0xFFFF;
                        ASSERT_EQ(got, want) << "at " << x << "," << y;
                    }
            }
}

struct SharpCase {
    int windowW, windowH;
    PictureRect rect;  // the picture's place, as --scale fill has it
    int prescale;      // 0: the place is a whole multiple, scaled nearest-neighbour
};

// The screens' sizes: the prescale is the largest whole multiple inside the picture's place; a
// place that is itself a whole multiple shows exactly the whole-multiple pixels.
const SharpCase kSharpCases[] = {
    {1920, 1080, {240, 0, 1440, 1080}, 2},                                         // 2x to 1280 x 960, then 1.125
    {1280, 1024, {0, 32, 1280, 960}, 0},                                           // twice, nothing left over
    {1366, 768, {171, 0, 1024, 768}, 1},                                           // once, then 1.6
    {800, 600, {0, 0, 800, 600}, 1},       {2560, 1440, {320, 0, 1920, 1440}, 0},  // three times
    {3840, 2160, {480, 0, 2880, 2160}, 4},                                         // 4x, then 1.125
    {2560, 1600, {213, 0, 2133, 1600}, 3},                                         // 3x, then 1.11 across and 1.11 down
    {640, 480, {0, 0, 640, 480}, 0},
};

TEST(SharpScale, PrescaleIsTheLargestWholeMultipleInThePicturesPlace) {
    for (const SharpCase& c : kSharpCases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        const PictureRect r = fitPicture(c.windowW, c.windowH, 640, 480, false);
        EXPECT_TRUE(r.x == c.rect.x && r.y == c.rect.y && r.w == c.rect.w && r.h == c.rect.h)
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
        PictureScaler s;
        prepareSharpScaler(&s, 640, 480, r.w, r.h);
        EXPECT_EQ(s.prescale, c.prescale);
    }
}

// Along each axis of each screen: every source pixel covers as many screen pixels as any other
// (its share of every target pixel summed) to within a fraction, its unmixed run differs from any
// other's by at most one, and the blend between two neighbours is one run of at most as many
// pixels as one prescaled pixel spans, rising from the first to the second: the soft part of an
// edge is one prescaled pixel.
TEST(SharpScale, EverySourcePixelEquallyWideWithEdgesSoftByOnePrescaledPixel) {
    for (const SharpCase& c : kSharpCases) {
        if (c.prescale == 0) continue;
        for (bool across : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << (across ? " across" : " down"));
            PictureScaler s;
            prepareSharpScaler(&s, 640, 480, c.rect.w, c.rect.h);
            const SharpAxis& a = across ? s.columns : s.rows;
            const double each = double(a.target) / a.source;
            const int softMost = int(std::ceil(double(a.target) / (a.source * a.prescale)));
            std::vector<double> share(size_t(a.source));
            std::vector<int> pure(size_t(a.source)), soft(size_t(a.source));
            int lastWeight = 0, lastFrom = -1;
            for (int t = 0; t < a.target; ++t) {
                const int i = a.from[size_t(t)], w = a.weight[size_t(t)];
                ASSERT_TRUE(i >= 0 && i < a.source && (w == 0 || i + 1 < a.source)) << "target " << t;
                if (t > 0) {
                    ASSERT_GE(i, a.from[size_t(t - 1)]) << "target " << t;
                }
                share[size_t(i)] += 1 - double(w) / kBlendOne;
                if (w == 0) {
                    ++pure[size_t(i)];
                    lastFrom = -1;
                    continue;
                }
                share[size_t(i + 1)] += double(w) / kBlendOne;
                ASSERT_EQ(pure[size_t(i + 1)], 0) << "a blend after the next pixel began, target " << t;
                if (i != lastFrom) lastWeight = 0;
                ASSERT_GT(w, lastWeight) << "the blend falls back, target " << t;
                lastWeight = w;
                lastFrom = i;
                ++soft[size_t(i)];
            }
            for (int i = 0; i < a.source; ++i) {
                ASSERT_NEAR(share[size_t(i)], each, 0.5) << "source pixel " << i;
                ASSERT_LE(soft[size_t(i)], softMost) << "edge after source pixel " << i;
            }
            const auto [fewest, most] = std::minmax_element(pure.begin(), pure.end());
            EXPECT_LE(*most - *fewest, 1);
        }
    }
}

// Two colours side by side come out as either, or their mix in the share the blend gives, in 4-
// and 2-byte window pixels; a sharp scaling of whole-multiple size is the nearest-neighbour one.
TEST(SharpScale, BlendsMixTheTwoNeighboursInTheirShares) {
    const int sw = 8, sh = 4, tw = 27, th = 13;  // 3x to 24 x 12, then 1.125
    std::vector<uint16_t> src(size_t(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) src[size_t(y) * sw + size_t(x)] = uint16_t((x + y) % 2);
    std::vector<uint32_t> table(kPictureTableSize);
    for (int bytes : {4, 2}) {
        SCOPED_TRACE(testing::Message() << bytes << " bytes");
        const uint32_t white = bytes == 4 ? 0xFFFFFFu : 0xFFFFu;
        table[0] = 0;
        table[1] = white;
        PictureScaler s;
        prepareSharpScaler(&s, sw, sh, tw, th);
        ASSERT_EQ(s.prescale, 3);
        std::vector<uint8_t> out(size_t(tw) * th * bytes);
        scalePicture(&s, reinterpret_cast<const uint8_t*>(src.data()), sw * 2, 16, sh, table.data(), out.data(),
                     tw * bytes, th, bytes);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // The share of white: each axis's own share of the next pixel, white where the
                // source pixel is.
                const auto whiteOf = [&](const SharpAxis& a, int t, int other) {
                    const double w = double(a.weight[size_t(t)]) / kBlendOne;
                    const bool first = (a.from[size_t(t)] + other) % 2 == 1;
                    return first ? 1 - w : w;
                };
                const double across0 = whiteOf(s.columns, x, s.rows.from[size_t(y)]);
                const double across1 = whiteOf(s.columns, x, s.rows.from[size_t(y)] + 1);
                const double down = double(s.rows.weight[size_t(y)]) / kBlendOne;
                const double want = across0 * (1 - down) + across1 * down;
                uint32_t got = 0;
                std::memcpy(&got, &out[(size_t(y) * tw + size_t(x)) * bytes], size_t(bytes));
                const double level = bytes == 4 ? (got & 0xFF) / 255.0 : (got & 0x1F) / 31.0;
                const double green = bytes == 4 ? (got >> 8 & 0xFF) / 255.0 : (got >> 5 & 0x3F) / 63.0;
                ASSERT_NEAR(level, want, bytes == 4 ? 0.01 : 0.07) << x << "," << y;
                ASSERT_NEAR(green, want, bytes == 4 ? 0.01 : 0.07) << x << "," << y;
            }
    }
    PictureScaler whole;
    prepareSharpScaler(&whole, 640, 480, 1280, 960);
    EXPECT_EQ(whole.prescale, 0);
    EXPECT_EQ(whole.targetW, 1280);
}

}  // namespace
