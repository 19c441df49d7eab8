// Where the picture lands in the window, and its conversion and nearest-neighbour scaling.
#include "platform/sdl/picture_scale.h"

#include <gtest/gtest.h>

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

}  // namespace
