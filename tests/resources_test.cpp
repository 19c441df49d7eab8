// Checks the committed resources: bitmap sizes and layout rules the drawing code relies on, and the wave formats.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, not an error here. The loaders below turn
// that into a test failure by checking the size before they use the bytes.
std::vector<uint8_t> read_file(const std::string& name) {
    std::ifstream in(std::string(VORBELLINE_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles a little-endian number of at most four bytes, lowest byte first: 0x22 0x56 gives
// 0x5622, or 22050. The checked at() throws when a field lies past the end, which fails the test
// instead of reading stray memory.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(b.at(at + i)) << (8 * i);
    return v;
}

using Rgb = std::array<int, 3>;
// Pure yellow marks a transparent pixel. It is compared exactly, in the red, green, blue order
// that load_bitmap stores.
constexpr Rgb KEY{255, 255, 0};

struct Bitmap {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    // Row 0 is the top of the picture, whatever the order in the file. There is no bounds check,
    // so tests assert the width before they index: a failed load leaves px empty.
    Rgb at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool opaque(int x, int y) const { return at(x, y) != KEY; }
};

// Accepts only what the game's loader expects: 24-bit, uncompressed, bottom-up, BITMAPINFOHEADER.
Bitmap load_bitmap(const std::string& name) {
    std::vector<uint8_t> b = read_file(name);
    Bitmap bmp;
    EXPECT_GE(b.size(), 54u) << name;
    // EXPECT_GE only records the failure and lets the function go on, so this return keeps the
    // header reads below inside the 14 + 40 header bytes. The caller gets a 0 x 0 bitmap.
    if (b.size() < 54) return bmp;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 2), "BM") << name;
    EXPECT_EQ(le(b, 14, 4), 40u) << name << ": header";
    EXPECT_EQ(le(b, 26, 2), 1u) << name << ": planes";
    EXPECT_EQ(le(b, 28, 2), 24u) << name << ": bits per pixel";
    EXPECT_EQ(le(b, 30, 4), 0u) << name << ": compression";
    // The height is read as signed because a top-down file stores it as a negative number.
    int w = int(le(b, 18, 4)), h = int(int32_t(le(b, 22, 4)));
    EXPECT_GT(h, 0) << name << ": rows must be stored bottom-up";
    // Stored rows are padded to a multiple of four bytes. The 463-pixel sheet needs 1389 bytes a
    // row and takes 1392; a 198-pixel row needs 594 and takes 596.
    uint32_t off = le(b, 10, 4), row = (uint32_t(w) * 3 + 3) & ~3u;
    EXPECT_EQ(le(b, 2, 4), b.size()) << name << ": file size field";
    // The pixel loop indexes b without checks, so the size must be proved here first.
    if (w <= 0 || h <= 0 || off + row * uint32_t(h) > b.size()) {
        ADD_FAILURE() << name << ": pixel data missing";
        return bmp;
    }
    bmp.w = w, bmp.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file's first row is the bottom one, so y = 0 reads the last stored row.
            size_t p = off + size_t(h - 1 - y) * row + size_t(x) * 3;
            // The file stores blue, green, red; the swap makes the pixel comparable with KEY.
            bmp.px.push_back({b[p + 2], b[p + 1], b[p]});
        }
    return bmp;
}

// The sheet is loaded once, on first use, so loading errors are reported in whichever test asks
// first. Later tests notice a failed load only by asserting the width.
const Bitmap& sheet() {
    static const Bitmap s = load_bitmap("TILEMAP.bmp");
    return s;
}

// Counts opaque pixels in a rectangle of the tile sheet.
int opaque_in(int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += sheet().opaque(x, y);
    return n;
}

// The sheet has 14 tiles of 33 x 30 to a row, counted from the top left. Code 34 is column 6 of
// row 2, so its corner is (198, 60).
int tile_x(int code) { return code % 14 * 33; }
int tile_y(int code) { return code / 14 * 30; }

// The sizes follow from the cells: 463 is 14 tiles of 33 plus one spare column, 449 is 14 tile
// rows of 30, two font rows of 14 and one spare row. 396 x 360 holds 4 x 4 patterns of 99 x 90,
// and 198 x 30 holds six balls.
TEST(ResourceBitmaps, HaveTheSizesTheGameCutsFrom) {
    struct Case {
        const char* file;
        int w, h;
    };
    for (Case c : {Case{"TILEMAP.bmp", 463, 449}, Case{"BACKGROUND.bmp", 396, 360}, Case{"PATTERNS.bmp", 396, 360},
                   Case{"BALLS.bmp", 198, 30}, Case{"icon.bmp", 64, 64}}) {
        Bitmap b = load_bitmap(c.file);
        EXPECT_EQ(b.w, c.w) << c.file;
        EXPECT_EQ(b.h, c.h) << c.file;
    }
}

TEST(ResourceBitmaps, NoVisiblePixelIsCloseToTheKey) {
    // A display rounds colours; a near-yellow pixel could turn transparent on one and not another.
    for (const char* file : {"TILEMAP.bmp", "BACKGROUND.bmp", "PATTERNS.bmp", "BALLS.bmp", "icon.bmp"}) {
        Bitmap b = load_bitmap(file);
        int bad = 0;
        // The exact key is allowed; only colours near it count as bad.
        for (Rgb c : b.px) bad += c != KEY && c[0] >= 235 && c[1] >= 235 && c[2] <= 40;
        EXPECT_EQ(bad, 0) << file;
    }
}

TEST(ResourceBitmaps, BackgroundPatternsAreOpaqueAndDistinct) {
    for (const char* file : {"BACKGROUND.bmp", "PATTERNS.bmp"}) {
        SCOPED_TRACE(file);
        Bitmap b = load_bitmap(file);
        ASSERT_EQ(b.w, 396);
        for (Rgb c : b.px) ASSERT_NE(c, KEY) << "the patterns are drawn without a colour key";
        // Each pair is compared once. Pattern p sits in column p % 4 and row p / 4, so pattern 6
        // starts at (198, 90).
        for (int p = 0; p < 16; ++p)
            for (int q = p + 1; q < 16; ++q) {
                int same = 0;
                for (int y = 0; y < 90; ++y)
                    for (int x = 0; x < 99; ++x)
                        same += b.at(p % 4 * 99 + x, p / 4 * 90 + y) == b.at(q % 4 * 99 + x, q / 4 * 90 + y);
                // Two patterns may agree in fewer than 4455 of their 8910 pixels.
                EXPECT_LT(same, 99 * 90 / 2) << "patterns " << p << " and " << q;
            }
    }
}

// The default look's balls, like the sheet's: everything inside the 16 x 16 square from (2, 2) of
// each cell, where the game probes the ball and cuts its burst.
TEST(ResourceBitmaps, TheDefaultLooksBallsStayInsideTheirSquare) {
    Bitmap b = load_bitmap("BALLS.bmp");
    ASSERT_EQ(b.w, 198);
    for (int c = 0; c < 6; ++c)
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 33; ++x) {
                const bool inside = x >= 2 && x < 18 && y >= 2 && y < 18;
                if (inside) continue;
                EXPECT_EQ(b.at(c * 33 + x, y), KEY) << "ball " << c << " at " << x << ", " << y;
            }
}

TEST(ResourceBitmaps, IconHasTransparentCornersAndAnOpaqueMiddle) {
    Bitmap b = load_bitmap("icon.bmp");
    // Must stop the test on a failed load, since the lookups below would index an empty px.
    ASSERT_EQ(b.w, 64);
    EXPECT_EQ(b.at(0, 0), KEY);
    EXPECT_EQ(b.at(63, 0), KEY);
    EXPECT_TRUE(b.opaque(32, 32));
}

TEST(ResourceTileSheet, EmptyCellIsWhollyTransparent) {
    ASSERT_EQ(sheet().w, 463);
    EXPECT_EQ(opaque_in(tile_x(34), tile_y(34), 33, 30), 0);
}

TEST(ResourceTileSheet, BallsFillTheirProbeFootprint) {
    ASSERT_EQ(sheet().w, 463);
    for (int code = 35; code <= 41; ++code) {
        int x0 = tile_x(code), y0 = tile_y(code);
        // Nothing outside the 16 x 16 square at (2, 2).
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 33; ++x)
                if (x < 2 || x > 17 || y < 2 || y > 17) {
                    // ASSERT ends the test at the first stray pixel, so one misplaced ball does
                    // not print hundreds of failures.
                    ASSERT_FALSE(sheet().opaque(x0 + x, y0 + y)) << code << " at " << x << "," << y;
                }
        // The ball touches all four sides of the square and fills its middle.
        for (auto [x, y] : {std::pair{2, 9}, {17, 10}, {10, 2}, {9, 17}, {9, 9}, {10, 10}})
            EXPECT_TRUE(sheet().opaque(x0 + x, y0 + y)) << code << " at " << x << "," << y;
        // Debris cuts nine 5 x 5 pieces from (2..16, 2..16): each piece must show some ball.
        for (int py : {2, 7, 12})
            for (int px : {2, 7, 12})
                EXPECT_GE(opaque_in(x0 + px, y0 + py, 5, 5), 10) << code << " piece " << px << "," << py;
    }
}

TEST(ResourceTileSheet, AirshipsAreFortyFourPixelsWide) {
    ASSERT_EQ(sheet().w, 463);
    // An airship spans two neighbouring tiles: all 33 columns of the first and 11 of the second,
    // 44 together. The other 22 columns of the second tile must be empty.
    for (int code : {42, 44}) {
        EXPECT_GT(opaque_in(tile_x(code), tile_y(code), 33, 30), 300) << code;
        EXPECT_GT(opaque_in(tile_x(code + 1), tile_y(code + 1), 11, 30), 20) << code + 1;
        EXPECT_EQ(opaque_in(tile_x(code + 1) + 11, tile_y(code + 1), 22, 30), 0) << code + 1;
    }
}

TEST(ResourceTileSheet, TeleportColumnsRepeatEveryThirtyPixels) {
    // The pulser slides a 30-pixel window down the column of tile k over tile k + 14.
    ASSERT_EQ(sheet().w, 463);
    // Tile k + 14 lies directly below tile k. With equal pixels in both, a window moved down by 30
    // shows the same picture as at 0, so the slide can wrap without a jump.
    for (int code = 46; code <= 50; ++code)
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 33; ++x)
                ASSERT_EQ(sheet().at(tile_x(code) + x, tile_y(code) + y),
                          sheet().at(tile_x(code) + x, tile_y(code) + 30 + y))
                    << code << " at " << x << "," << y;
}

TEST(ResourceTileSheet, BannerShowsLightTextOnDark) {
    ASSERT_EQ(sheet().w, 463);
    int light = 0, dark = 0;
    for (int y = 240; y < 268; ++y)
        for (int x = 165; x < 327; ++x) {
            Rgb c = sheet().at(x, y);
            if (c == KEY) continue;
            // The channel sum runs from 0 to 765. Colours between the two limits count as neither
            // light nor dark.
            light += c[0] + c[1] + c[2] > 600;
            dark += c[0] + c[1] + c[2] < 200;
        }
    EXPECT_GT(light, 200);
    EXPECT_GT(dark, 1000);
}

TEST(ResourceFont, GlyphCellsHoldLightInkWithADarkEdge) {
    ASSERT_EQ(sheet().w, 463);
    // Looks at one 10 x 14 cell; g serves only to name the glyph in a failure.
    auto check = [](int g, int x0, int y0) {
        int light = 0, dark = 0;
        for (int y = y0; y < y0 + 14; ++y)
            for (int x = x0; x < x0 + 10; ++x) {
                Rgb c = sheet().at(x, y);
                if (c == KEY) continue;
                light += c[0] + c[1] + c[2] > 600;
                dark += c[0] + c[1] + c[2] < 150;
            }
        EXPECT_GT(light, 0) << "glyph " << g;
        EXPECT_GT(dark, 0) << "glyph " << g;
    };
    // The first font row starts at y = 420, just below the 14 tile rows.
    for (int g = 0; g <= 41; ++g) check(g, g * 10, 420);          // a..z, 0..9, - . , % ( )
    // The second row starts with other cells, so glyph 49 is at x = 30 and glyph 59 at x = 130. It
    // ends at 140, where the strip tested as empty below begins.
    for (int g = 49; g <= 59; ++g) check(g, (g - 46) * 10, 434);  // : + / ? ! ' " = < > _
    // The right parts of the wide m and w: ink only in the left half of their cells.
    for (int g : {42, 43}) {
        check(g, g * 10, 420);
        EXPECT_EQ(opaque_in(g * 10 + 5, 420, 5, 14), 0) << "glyph " << g;
    }
}

TEST(ResourceFont, BlocksAreOpaqueAndUnusedStripIsTransparent) {
    ASSERT_EQ(sheet().w, 463);
    // 140 is the full 10 x 14 cell, so not one pixel may be transparent.
    EXPECT_EQ(opaque_in(440, 420, 10, 14), 140) << "B, the highlight block";
    EXPECT_EQ(opaque_in(450, 420, 10, 14), 140) << "C";
    EXPECT_EQ(opaque_in(0, 434, 10, 14), 140) << "D";
    EXPECT_GT(opaque_in(10, 434, 10, 14), 20) << "S";
    EXPECT_GT(opaque_in(20, 434, 10, 14), 20) << "T";
    EXPECT_EQ(opaque_in(462, 0, 1, 449), 0) << "the last column";
    EXPECT_EQ(opaque_in(140, 434, 323, 14), 0) << "row B after the punctuation";
    EXPECT_EQ(opaque_in(0, 448, 463, 1), 0) << "the last row";
}

// Fields stay zero when the file has no "fmt " chunk, so the format checks then fail.
struct Wave {
    int format = 0, rate = 0, channels = 0, bits = 0, block = 0, byte_rate = 0;
    std::vector<uint8_t> data;
    bool list_after_data = false, odd_chunk = false;
};

// Walks the chunks as the game's reader does: lengths rounded up to even.
Wave parse_wave(const std::string& name) {
    std::vector<uint8_t> b = read_file(name);
    Wave w;
    // The size test comes first, because the strings after it read the first 12 bytes.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << name << ": not a RIFF WAVE file";
        return w;
    }
    // The RIFF size leaves out the 8 bytes of its own tag and length.
    EXPECT_EQ(le(b, 4, 4) + 8, b.size()) << name << ": RIFF size";
    bool seen_data = false;
    // Starts after the 12-byte RIFF header and stops when fewer than 8 bytes, a chunk's tag and
    // length, remain.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t len = le(b, at + 4, 4);
        if (at + 8 + len > b.size()) {
            ADD_FAILURE() << name << ": chunk " << id << " runs past the end";
            break;
        }
        w.odd_chunk |= len % 2 == 1;
        if (id == "fmt ") {
            w.format = int(le(b, at + 8, 2)), w.channels = int(le(b, at + 10, 2)), w.rate = int(le(b, at + 12, 4));
            w.byte_rate = int(le(b, at + 16, 4)), w.block = int(le(b, at + 20, 2)), w.bits = int(le(b, at + 22, 2));
        }
        // The comma keeps both assignments under the if.
        if (id == "data") w.data.assign(b.begin() + at + 8, b.begin() + at + 8 + len), seen_data = true;
        if (id == "LIST" && seen_data) w.list_after_data = true;
        // The length field does not count the pad byte: a chunk of length 5 moves on by 8 + 5 + 1
        // = 14.
        at += 8 + len + (len & 1);
    }
    return w;
}

TEST(ResourceWaves, HaveTheirFormatsAndAreShortCleanAndCentred) {
    struct Case {
        const char* name;
        int rate, channels, bits;
    };
    const Case cases[] = {
        {"BLEEP1", 22050, 2, 16},        {"FLUSHSOUND", 22050, 2, 16},    {"BOUNCESOUND", 22050, 1, 16},
        {"COLORSWITCH", 22050, 1, 8},    {"EXPLOSIONFLYER", 11025, 1, 8}, {"EXPLOSIONBIG", 11025, 1, 8},
        {"EXPLOSIONFEIND", 11025, 1, 8}, {"COOLMANN", 11025, 1, 8},       {"COOLFRAU", 11025, 1, 8},
        {"TSCHIRP", 11025, 1, 8},        {"WOOSH", 11025, 1, 8},          {"BLEEP10", 11025, 1, 8},
    };
    int with_list = 0, with_odd_chunk = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wave w = parse_wave(std::string(c.name) + ".wav");
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_EQ(w.rate, c.rate);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.bits, c.bits);
        // One block holds a sample for each channel: 2 channels of 16 bits make 4 bytes, so 22050
        // Hz needs 88200 bytes a second.
        EXPECT_EQ(w.block, c.channels * c.bits / 8);
        EXPECT_EQ(w.byte_rate, c.rate * w.block);
        ASSERT_GT(w.data.size(), 0u);
        // Whole blocks only, so that the 16-bit reads and the last-block lookup below stay
        // aligned.
        ASSERT_EQ(w.data.size() % size_t(w.block), 0u);
        double seconds = double(w.data.size()) / (c.rate * w.block);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.5);
        // Samples relative to the centre, in units of full scale.
        std::vector<double> s;
        // 8-bit samples are unsigned around 128, 16-bit ones signed around 0. Both are scaled to
        // -1..1, with stereo channels left interleaved.
        for (size_t i = 0; i < w.data.size(); i += c.bits / 8)
            s.push_back(c.bits == 8 ? (w.data[i] - 128) / 128.0 : int16_t(le(w.data, i, 2)) / 32768.0);
        double peak = 0, sum = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v)), sum += v;
        // In 8 bits the extreme value 255 gives 127 / 128 = 0.992 and fails, while 254 gives 0.984
        // and passes.
        EXPECT_LT(peak, 0.99) << "clipped";
        EXPECT_GT(peak, 0.3) << "too quiet";
        EXPECT_LT(std::fabs(sum / s.size()), 0.01) << "DC offset";
        // Faded in and out, so starting and stopping does not click.
        for (int ch = 0; ch < c.channels; ++ch) {
            // With interleaved samples, the first c.channels entries are the first sample of each
            // channel and the last c.channels entries the final ones. In 8 bits a distance of 2
            // from the centre passes (0.016) and 3 fails (0.023).
            EXPECT_LT(std::fabs(s[ch]), 0.02);
            EXPECT_LT(std::fabs(s[s.size() - c.channels + ch]), 0.02);
        }
        // Each flag adds at most one, so these count files, not chunks.
        with_list += w.list_after_data;
        with_odd_chunk += w.odd_chunk;
    }
    // The sound reader must skip extra chunks and pad bytes: the set exercises both.
    EXPECT_GE(with_list, 3);
    EXPECT_GE(with_odd_chunk, 1);
}

}  // namespace
