// BMP decoding, bitmaps into surfaces, and matching a colour to a surface's pixel value.
#include "graphics/bitmaps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/bitmap_file.h"

namespace {

// Lowest byte first: putLE(b, 18, 3, 4) writes 03 00 00 00. The vector is not grown, so at + bytes
// must lie within it.
void putLE(std::vector<uint8_t>& out, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

// A 24-bit BMP whose pixel (x, y) is (x * 40, y * 50, x + y), with a header of headerSize bytes.
std::vector<uint8_t> makeBmp(int width, int height, bool topDown = false, uint32_t headerSize = 40) {
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, width 5
    // needs 15 and takes 16.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    const size_t offset = 14 + headerSize;
    // Zero filling also sets what is not written below: the compression field at 30 (0 is
    // uncompressed), the row padding and the extra bytes of a larger header. A 3x2 picture with a
    // 40-byte header comes to 54 + 2 * 12 = 78 bytes.
    std::vector<uint8_t> b(offset + stride * height, 0);
    b[0] = 'B', b[1] = 'M';
    putLE(b, 2, uint32_t(b.size()), 4);
    putLE(b, 10, uint32_t(offset), 4);
    putLE(b, 14, headerSize, 4);
    putLE(b, 18, uint32_t(width), 4);
    // A negative height is how a BMP says that its first stored row is the top one.
    putLE(b, 22, uint32_t(topDown ? -height : height), 4);
    putLE(b, 26, 1, 2);
    putLE(b, 28, 24, 2);
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the last row first: in the 3x2 picture row 1 lies at 54 and row 0
        // at 66.
        const size_t row = offset + size_t(topDown ? y : height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            // The file holds blue, green, red, so the formula's red, x * 40, goes last;
            // expectPicture wants the decoded bytes in red, green, blue order.
            b[row + x * 3 + 0] = uint8_t(x + y);
            b[row + x * 3 + 1] = uint8_t(y * 50);
            b[row + x * 3 + 2] = uint8_t(x * 40);
        }
    }
    return b;
}

void expectPicture(const DecodedBitmap& bmp, int width, int height) {
    // The size is checked first because the indexing below relies on it. A failed ASSERT leaves
    // only this helper, not the test that called it.
    ASSERT_EQ(bmp.width, width);
    ASSERT_EQ(bmp.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Decoded rows are top-down and unpadded, whatever the file's order: pixel (2, 1) of a
            // width of 3 starts at (3 + 2) * 3 = 15.
            const uint8_t* p = &bmp.rgb[(size_t(y) * width + x) * 3];
            ASSERT_EQ(p[0], uint8_t(x * 40)) << x << "," << y;
            ASSERT_EQ(p[1], uint8_t(y * 50)) << x << "," << y;
            ASSERT_EQ(p[2], uint8_t(x + y)) << x << "," << y;
        }
}

TEST(DecodeBitmap, ReadsBottomUpTopDownAndLargerHeaders) {
    struct Case {
        int width, height;
        bool topDown;
        uint32_t header;
    };
    // The widths cover rows with three, one and no padding bytes, and both row orders also appear
    // with a header larger than 40 bytes.
    const Case cases[] = {
        {3, 2, false, 40}, {3, 2, true, 40}, {1, 1, false, 40}, {5, 4, false, 124}, {4, 3, true, 108}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " header " << c.header);
        const std::vector<uint8_t> b = makeBmp(c.width, c.height, c.topDown, c.header);
        DecodedBitmap bmp;
        // A null result means success; a failure returns a message instead.
        ASSERT_EQ(decodeBitmap(b.data(), b.size(), &bmp), nullptr);
        expectPicture(bmp, c.width, c.height);
    }
}

TEST(DecodeBitmap, RefusesDamagedAndUnsupportedBitmaps) {
    using Damage = void (*)(std::vector<uint8_t>&);
    struct Case {
        const char* what;
        Damage damage;
    };
    // Each entry spoils one aspect of the 78-byte 3x2 picture, whose pixels fill bytes 54 to 77.
    // Dropping the last byte removes only padding, so the final row's padding is required too. An
    // offset of 58 leaves 20 bytes where 24 are needed; width 5 needs 32 and height 3 needs 36.
    // Height 0x80000000 has no positive counterpart in 32 bits, and the absurd size overflows a
    // 32-bit product.
    const Case cases[] = {
        {"bad magic", [](std::vector<uint8_t>& b) { b[1] = 'N'; }},
        {"cut inside the file header", [](std::vector<uint8_t>& b) { b.resize(10); }},
        {"cut inside the info header", [](std::vector<uint8_t>& b) { b.resize(40); }},
        {"cut inside the pixels", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"core header", [](std::vector<uint8_t>& b) { putLE(b, 14, 12, 4); }},
        {"header past the end", [](std::vector<uint8_t>& b) { putLE(b, 14, 4000, 4); }},
        {"header size absurd", [](std::vector<uint8_t>& b) { putLE(b, 14, 0xFFFFFFF0u, 4); }},
        {"offset past the end", [](std::vector<uint8_t>& b) { putLE(b, 10, uint32_t(b.size() + 1), 4); }},
        {"offset far past the end", [](std::vector<uint8_t>& b) { putLE(b, 10, 0xFFFFFFFFu, 4); }},
        {"offset inside the headers", [](std::vector<uint8_t>& b) { putLE(b, 10, 20, 4); }},
        {"offset leaves too few pixels", [](std::vector<uint8_t>& b) { putLE(b, 10, 58, 4); }},
        {"width zero", [](std::vector<uint8_t>& b) { putLE(b, 18, 0, 4); }},
        {"width negative", [](std::vector<uint8_t>& b) { putLE(b, 18, uint32_t(-3), 4); }},
        {"height zero", [](std::vector<uint8_t>& b) { putLE(b, 22, 0, 4); }},
        {"height most negative", [](std::vector<uint8_t>& b) { putLE(b, 22, 0x80000000u, 4); }},
        {"width past the data", [](std::vector<uint8_t>& b) { putLE(b, 18, 5, 4); }},
        {"height past the data", [](std::vector<uint8_t>& b) { putLE(b, 22, 3, 4); }},
        {"absurd size", [](std::vector<uint8_t>& b) { putLE(b, 18, 0x7FFFFFFF, 4), putLE(b, 22, 0x7FFFFFFF, 4); }},
        {"8 bits", [](std::vector<uint8_t>& b) { putLE(b, 28, 8, 2); }},
        {"32 bits", [](std::vector<uint8_t>& b) { putLE(b, 28, 32, 2); }},
        {"run-length compressed", [](std::vector<uint8_t>& b) { putLE(b, 30, 1, 4); }},
        {"bit fields", [](std::vector<uint8_t>& b) { putLE(b, 30, 3, 4); }},
        {"two planes", [](std::vector<uint8_t>& b) { putLE(b, 26, 2, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case, since the damage is done in place and would otherwise add
        // up.
        std::vector<uint8_t> b = makeBmp(3, 2);
        c.damage(b);
        // Exactly as long as the bytes, so a read past the end shows under a sanitizer.
        std::vector<uint8_t> exact(b.begin(), b.end());
        DecodedBitmap bmp;
        // A marker value, to show that a refusal leaves the caller's bitmap alone.
        bmp.width = 99;
        EXPECT_NE(decodeBitmap(exact.data(), exact.size(), &bmp), nullptr);
        EXPECT_EQ(bmp.width, 99);  // untouched
    }
}

// A 16-bit surface with a recognisable picture.
Surface markedSurface(int width, int height, int bits = 16) {
    Surface s(width, height, bits);
    // Pixel (0, 0) is 0x1000, which later tests rely on. Steps of 7 and 131 share no factor, so no
    // value repeats within a row or between rows at the small sizes used here.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.setPixelAt(x, y, uint32_t(0x1000 + x * 7 + y * 131));
    return s;
}

bool samePixels(const Surface& a, const Surface& b) {
    // Only a's extent is walked, so b must be at least as large; lost state and colour key are not
    // compared.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelAt(x, y) != b.pixelAt(x, y)) return false;
    return true;
}

TEST(MatchSurfaceColor, GivesTheFormatsValueAndKeepsPixelZero) {
    struct Case {
        int bits;
        ColorRef color;
        uint32_t value;
    };
    // At 16 bits the pixel has 5 red, 6 green and 5 blue bits. For rgb(250, 245, 0), 250 >> 3 is
    // 31 and 245 >> 2 is 61, which gives 0xF800 + 0x07A0 = 0xFFA0. At 32 bits each channel keeps
    // its full byte, with red highest.
    const Case cases[] = {{16, kYellow, 0xFFE0},
                          {32, kYellow, 0xFFFF00},
                          {16, rgb(0, 0, 255), 0x001F},
                          {16, rgb(250, 245, 0), 0xFFA0},
                          {32, rgb(1, 2, 3), 0x010203}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, colour " << std::hex << c.color);
        Surface s = markedSurface(5, 3, c.bits);
        // A full copy, so the comparison below catches a change to any pixel, the first included.
        const Surface before = s;
        EXPECT_EQ(MatchSurfaceColor(&s, c.color), c.value);
        EXPECT_TRUE(samePixels(s, before));
    }
}

TEST(MatchSurfaceColor, InvalidColourReadsPixelZeroAndAnUnlockableSurfaceGivesAllOnes) {
    Surface s = markedSurface(1, 1);
    // 0x1000 is the mark of pixel (0, 0), so no colour was matched here.
    EXPECT_EQ(MatchSurfaceColor(&s, kColorInvalid), 0x1000u);

    SurfaceLock lock;
    ASSERT_EQ(s.lock(&lock), kOk);  // held by someone else: "still drawing" for ever
    EXPECT_EQ(MatchSurfaceColor(&s, kYellow), 0xFFFFFFFFu);
    s.unlock();
    // The mark is still there, so the refused call wrote nothing.
    EXPECT_EQ(s.pixelAt(0, 0), 0x1000u);

    // A lost surface and a null one give the same all-ones answer, which no 16-bit pixel can
    // equal.
    s.markLost();
    EXPECT_EQ(MatchSurfaceColor(&s, kYellow), 0xFFFFFFFFu);
    EXPECT_EQ(MatchSurfaceColor(nullptr, kYellow), 0xFFFFFFFFu);
}

TEST(SetSurfaceColorKey, KeysTheMatchedValue) {
    Surface s = markedSurface(4, 4);
    EXPECT_EQ(SetSurfaceColorKey(&s, kYellow), kOk);
    EXPECT_TRUE(s.hasColorKey());
    EXPECT_EQ(s.colorKey(), 0xFFE0u);
}

class ReLoadBitmap : public ::testing::Test {
protected:
    // Tests run in the build's test directory, each test a process of its own and side by side:
    // the file, made and removed there, carries the process id.
    void writeFile(const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(kFile, "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        // Closing flushes the buffered bytes, so the loader that opens the file next sees all of
        // them.
        std::fclose(f);
    }
    // Runs after a failed assertion as well; for a test that wrote no file the removal simply
    // fails, and the result is ignored.
    void TearDown() override { std::remove(kFile); }
    const std::string fileName = "bitmaps_test_picture_" + std::to_string(getpid()) + ".bmp";
    // Points into fileName, so fileName must stay declared before it (members are initialised in
    // declaration order) and must not be changed afterwards.
    const char* const kFile = fileName.c_str();
};

TEST_F(ReLoadBitmap, FromAFileIntoTheSurfacesCorner) {
    writeFile(makeBmp(3, 2));
    Surface s = markedSurface(4, 3);
    s.markLost();  // the copy restores the surface first
    EXPECT_EQ(DDReLoadBitmap(&s, kFile), kOk);
    // The bounds are the bitmap's 3x2, not the surface's 4x3: the picture keeps its own size and
    // is not stretched over the surface.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.pixelAt(x, y), colorRefToPixel(rgb(x * 40, y * 50, x + y), 16)) << x << "," << y;
    EXPECT_EQ(s.pixelAt(3, 0), 0u);  // outside the bitmap: what the restored surface held
}

TEST_F(ReLoadBitmap, UnknownOrDamagedBitmapFailsAndLeavesTheSurface) {
    Surface s = markedSurface(4, 3);
    const Surface before = s;
    // The reason for a failure is printed to stderr, so it is captured both to check it and to
    // keep it out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(DDReLoadBitmap(&s, "NO_SUCH_BITMAP"), kFail);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "handle is null\n");
    EXPECT_TRUE(samePixels(s, before));

    std::vector<uint8_t> cut = makeBmp(3, 2);
    // Leaves 73 of the 78 bytes; the header stays whole, so it is the check on the pixel data that
    // must refuse the file.
    cut.resize(cut.size() - 5);
    writeFile(cut);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DDReLoadBitmap(&s, kFile), kFail);
    const std::string said = testing::internal::GetCapturedStderr();
    // Two messages are expected, the decoder's reason and then the general one, so each is
    // searched for rather than the whole text compared.
    EXPECT_NE(said.find("pixel data runs past the end"), std::string::npos) << said;
    EXPECT_NE(said.find("handle is null\n"), std::string::npos) << said;
    EXPECT_TRUE(samePixels(s, before));
}

TEST(DDCopyBitmap, NeedsASurfaceAndABitmapAndCopiesTheRequestedPart) {
    const std::vector<uint8_t> b = makeBmp(3, 2);
    DecodedBitmap bmp;
    // Decoded straight from memory, so this test needs no file and not the fixture above.
    ASSERT_EQ(decodeBitmap(b.data(), b.size(), &bmp), nullptr);
    Surface s = markedSurface(3, 2);
    EXPECT_EQ(DDCopyBitmap(nullptr, &bmp, 0, 0, 0, 0), kFail);
    EXPECT_EQ(DDCopyBitmap(&s, nullptr, 0, 0, 0, 0), kFail);
    // Source (1, 0, 1, 1) stretched over the bitmap's own size: every pixel becomes pixel (1, 0).
    EXPECT_EQ(DDCopyBitmap(&s, &bmp, 1, 0, 1, 1), kOk);
    // By makeBmp's formula pixel (1, 0) is (40, 0, 1). Finding it at all six places shows that the
    // source rectangle was used and that none of the surface's marks remain.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixelAt(x, y), colorRefToPixel(rgb(40, 0, 1), 16));
}

}  // namespace
