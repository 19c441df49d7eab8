// Finding what changed between two pictures, and scaling only that: after the changed bands are
// scaled over the previous picture's scaling, the target equals the new picture's whole scaling.
#include "platform/sdl/picture_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Compares pictures through a PictureMemory, which yields the bands that differ, and scales those
// bands over an earlier result. The first test checks the search alone: the bands must hold the
// painted rectangles and stay small. The second chains search and scaling over several frames and
// compares the result byte for byte with a full scaling. The last scales a single band and checks
// each target pixel inside and outside its rectangle. Rectangles are half-open throughout: x1 and
// y1 are the first column and row not included.
constexpr int kW = 640, kH = 480;

struct Picture {
    // Rows lie one after another without padding, which is why the pitch passed along with bytes()
    // is kW * 2.
    std::vector<uint16_t> px = std::vector<uint16_t>(size_t(kW) * kH);
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(px.data()); }
    uint16_t& at(int x, int y) { return px[size_t(y) * kW + size_t(x)]; }
    void fill(int x0, int y0, int x1, int y1, uint16_t v) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) at(x, y) = v;
    }
};

std::vector<PictureBand> changes(PictureMemory* m, const Picture& p) {
    std::vector<PictureBand> bands;
    // The search also stores p in the memory, so each call compares with the picture of the call
    // before it.
    findChangedBands(m, p.bytes(), kW * 2, &bands);
    return bands;
}

bool covers(const std::vector<PictureBand>& bands, int x, int y) {
    for (const PictureBand& b : bands)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

TEST(PictureChanges, BandsHoldEveryChangeAndLittleElse) {
    struct Case {
        const char* what;
        std::vector<PictureBand> changed;  // rectangles painted in a new colour
        size_t bands;                      // bands found
        long atMostPixels;                 // their area at most
    };
    // The area limits allow for bands widened to multiples of 16 columns: the cursor's columns 100
    // to 133 become 96 to 144, 48 wide over 30 rows. Rows 6 apart are expected to join into one
    // band and rows 28 apart to stay separate.
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"one pixel", {{300, 200, 301, 201}}, 1, 16},
        {"the last pixel", {{639, 479, 640, 480}}, 1, 16},
        {"a cursor", {{100, 90, 133, 120}}, 1, 48 * 30},
        {"rows close together", {{10, 10, 20, 12}, {10, 18, 20, 20}}, 1, 32 * 10},
        {"rows far apart", {{10, 10, 20, 12}, {10, 40, 20, 42}}, 2, 2 * 32 * 2},
        {"left and right on the same rows", {{0, 100, 20, 130}, {600, 100, 640, 130}}, 2, (32 + 48) * 30},
        {"the whole picture", {{0, 0, kW, kH}}, 1, long(kW) * kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture before, after;
        // The background takes multiples of 7 up to 65163. 0xF81F is 63519, not a multiple of 7,
        // so each painted pixel really differs from what was there.
        for (int i = 0; i < kW * kH; ++i) before.px[size_t(i)] = after.px[size_t(i)] = uint16_t(i / 33 * 7);
        for (const PictureBand& r : c.changed) after.fill(r.x0, r.y0, r.x1, r.y1, 0xF81F);
        PictureMemory memory;
        rememberPicture(&memory, before.bytes(), kW * 2, kW, kH, 2);
        const std::vector<PictureBand> bands = changes(&memory, after);
        EXPECT_EQ(bands.size(), c.bands);
        // The area limit catches bands that are too generous, and the coverage loop below catches
        // bands that miss a change.
        long area = 0;
        for (const PictureBand& b : bands) area += long(b.x1 - b.x0) * (b.y1 - b.y0);
        EXPECT_LE(area, c.atMostPixels);
        for (const PictureBand& r : c.changed)
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) ASSERT_TRUE(covers(bands, x, y)) << x << ", " << y;
        // The memory now holds the new picture: the same picture again changes nothing.
        EXPECT_TRUE(changes(&memory, after).empty());
    }
}

// Rows compared in whole blocks, a part block at the end and 32-bit pixels alike: a change in any
// one byte of a row is found, in a band that holds its pixel, and remembered.
TEST(PictureChanges, ChangeInAnyByteIsFoundAtEveryWidthAndDepth) {
    const struct { int width, bytes; } shapes[] = {{640, 2}, {100, 2}, {37, 2}, {640, 4}, {45, 4}, {1300, 2}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " pixels of " << shape.bytes << " bytes");
        const int h = 3, pitch = shape.width * shape.bytes + 6;  // rows padded, as surfaces may be
        std::vector<uint8_t> picture(size_t(pitch) * h, 0x5A);
        PictureMemory memory;
        rememberPicture(&memory, picture.data(), pitch, shape.width, h, shape.bytes);
        for (int at = 0; at < shape.width * shape.bytes; ++at) {
            uint8_t& byte = picture[size_t(pitch) + size_t(at)];  // in the middle row
            byte ^= 0x10;
            std::vector<PictureBand> bands;
            findChangedBands(&memory, picture.data(), pitch, &bands);
            const int x = at / shape.bytes;
            ASSERT_EQ(bands.size(), 1u) << "byte " << at;
            EXPECT_TRUE(bands[0].x0 <= x && x < bands[0].x1 && bands[0].y0 == 1 && bands[0].y1 == 2) << "byte " << at;
            bands.clear();
            findChangedBands(&memory, picture.data(), pitch, &bands);
            ASSERT_TRUE(bands.empty()) << "byte " << at << " not remembered";
        }
    }
}

// Frames of scattered changes, each sent as bands only, at the target sizes the screens give
// (whole and fractional factors, smaller than the picture), nearest-neighbour and sharp, into 2-
// and 4-byte pixels, written in place and through an image that holds only the band's rows.
TEST(PictureChanges, BandsScaledOverThePreviousFrameMakeTheWholeFrame) {
    std::vector<uint32_t> table(kPictureTableSize);
    for (uint32_t i = 0; i < 65536; ++i) table[i] = i * 2654435761u;
    std::mt19937 random(19);
    const int sizes[][2] = {{1280, 960}, {1440, 1080}, {1024, 768}, {640, 480}, {2560, 1920}, {400, 300}, {2880, 2160}};
    for (const auto& size : sizes)
        for (int bytes : {2, 4})
            for (bool sharp : {false, true}) {
                const int tw = size[0], th = size[1], pitch = tw * bytes;
                SCOPED_TRACE(testing::Message()
                             << tw << "x" << th << " into " << bytes << " bytes" << (sharp ? " sharp" : ""));
                PictureScaler scaler;
                if (sharp) prepareSharpScaler(&scaler, kW, kH, tw, th);
                else prepareScaler(&scaler, kW, tw);
                Picture picture;
                for (uint16_t& p : picture.px) p = uint16_t(random());
                std::vector<uint8_t> sent(size_t(pitch) * th), whole(size_t(pitch) * th);
                scalePicture(&scaler, picture.bytes(), kW * 2, 16, kH, table.data(), sent.data(), pitch, th, bytes);
                std::vector<uint8_t> viaImage = sent;  // the same bands, each through an image of its rows alone
                PictureMemory memory;
                rememberPicture(&memory, picture.bytes(), kW * 2, kW, kH, 2);
                for (int frame = 0; frame < 4; ++frame) {
                    for (int i = 0; i < 12; ++i) {  // sprites of any size anywhere, some at the edges
                        const int w = 1 + int(random() % 60), h = 1 + int(random() % 40);
                        const int x = int(random() % (kW - w + 1)), y = int(random() % (kH - h + 1));
                        picture.fill(i == 0 ? 0 : x, y, i == 1 ? kW : x + w, i == 2 ? kH : y + h, uint16_t(random()));
                    }
                    for (const PictureBand& b : changes(&memory, picture)) {
                        const PictureRect d = scalePictureBand(&scaler, picture.bytes(), kW * 2, 16, kH, table.data(),
                                                               sent.data(), pitch, th, bytes, b);
                        EXPECT_GE(d.x, 0);
                        EXPECT_LE(d.x + d.w, tw);
                        EXPECT_LE(d.y + d.h, th);
                        std::vector<uint8_t> image(size_t(pitch) * std::max(d.h, 1));
                        const PictureRect e = scalePictureBand(&scaler, picture.bytes(), kW * 2, 16, kH, table.data(),
                                                               image.data(), pitch, th, bytes, b, d.y);
                        ASSERT_TRUE(e.x == d.x && e.y == d.y && e.w == d.w && e.h == d.h);
                        for (int y = 0; y < e.h; ++y)
                            std::memcpy(&viaImage[size_t(e.y + y) * pitch + size_t(e.x) * bytes],
                                        &image[size_t(y) * pitch + size_t(e.x) * bytes], size_t(e.w) * bytes);
                    }
                    scalePicture(&scaler, picture.bytes(), kW * 2, 16, kH, table.data(), whole.data(), pitch, th,
                                 bytes);
                    ASSERT_EQ(std::memcmp(sent.data(), whole.data(), sent.size()), 0) << "frame " << frame;
                    ASSERT_EQ(std::memcmp(viaImage.data(), whole.data(), sent.size()), 0) << "frame " << frame;
                }
            }
}

// A band writes the target pixels of its own source pixels and none beside them; sharp, also the
// blends of its edge pixels with their neighbours outside.
TEST(PictureChanges, BandWritesNothingOutsideItsTargetRectangle) {
    std::vector<uint32_t> table(kPictureTableSize, 0x11111111u);
    Picture picture;
    const int tw = 1440, th = 1080;
    for (bool sharp : {false, true}) {
        SCOPED_TRACE(sharp ? "sharp" : "nearest");
        PictureScaler scaler;
        if (sharp) prepareSharpScaler(&scaler, kW, kH, tw, th);
        else prepareScaler(&scaler, kW, tw);
        std::vector<uint32_t> target(size_t(tw) * th, 0xABABABABu);
        const PictureBand band{100, 50, 117, 61};
        const PictureRect d = scalePictureBand(&scaler, picture.bytes(), kW * 2, 16, kH, table.data(),
                                               reinterpret_cast<uint8_t*>(target.data()), tw * 4, th, 4, band);
        // Sharp at 2.25 times: the blends 224 (of 99 and 100) and 263 (of 116 and 117) across, 112 and
        // 137 down, show the band's edge pixels too.
        EXPECT_EQ(d.x, sharp ? 224 : firstTargetOf(100, kW, tw));
        EXPECT_EQ(d.x + d.w, sharp ? 264 : firstTargetOf(117, kW, tw));
        EXPECT_EQ(d.y, sharp ? 112 : firstTargetOf(50, kH, th));
        EXPECT_EQ(d.y + d.h, sharp ? 138 : firstTargetOf(61, kH, th));
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                const bool inside = x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h;
                ASSERT_EQ(target[size_t(y) * tw + size_t(x)], inside ? 0x11111111u : 0xABABABABu) << x << ", " << y;
            }
    }
}

}  // namespace
