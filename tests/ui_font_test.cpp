// The bitmap font on the real tile sheet: glyph table, widths, highlight bars, numbers, printed
// lines and screen tiles.
#include <gtest/gtest.h>

#include <vector>

#include "additions_fixture.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "program_fixture.h"
#include "ui/font.h"

namespace {

constexpr uint32_t kMark = 0x0841;  // a pixel value none of the art uses

class FontTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        start();
        clear();
    }
    void clear() { backBuffer->colorFill(kMark); }
    bool touched(int x, int y) const { return backBuffer->pixelAt(x, y) != kMark; }
    // Whether any pixel of the column x between rows top and bottom (exclusive) was drawn.
    bool columnTouched(int x, int top, int bottom) const {
        for (int y = top; y < bottom; ++y)
            if (touched(x, y)) return true;
        return false;
    }
    std::vector<uint32_t> picture() const {
        std::vector<uint32_t> p;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) p.push_back(backBuffer->pixelAt(x, y));
        return p;
    }
};

TEST(Font, GlyphTableAndWidths) {
    struct Glyph {
        char ch;
        int glyph;
    };
    const Glyph glyphs[] = {{'a', 0},  {'z', 25}, {'0', 26}, {'9', 35}, {'-', 36}, {'.', 37}, {',', 38},
                            {'%', 39}, {'(', 40}, {')', 41}, {'M', 42}, {'W', 43}, {'B', 44}, {'C', 45},
                            {'D', 46}, {'S', 47}, {'T', 48}, {' ', -1}, {':', 0},  {'A', 0},  {'\x7f', 0}};
    for (const Glyph& g : glyphs) EXPECT_EQ(glyphOf(g.ch), g.glyph) << g.ch;
    struct Width {
        const char* text;
        int width;
    };
    const Width widths[] = {{"maybe it does", 135}, {"load level", 100}, {"", 0}, {"mw", 30}, {"  ", 20}};
    for (const Width& w : widths) EXPECT_EQ(textWidth(w.text), w.width) << w.text;
}

TEST_F(FontTest, HighlightBarOfLoadLevelRunsFrom208To328) {
    drawMenuItem("load level", 218, 196, true);
    for (int x = 200; x < 340; ++x) EXPECT_EQ(columnTouched(x, 196, 210), x >= 208 && x < 328) << x;
    for (int x = 208; x < 328; ++x) EXPECT_FALSE(columnTouched(x, 0, 196) || columnTouched(x, 210, 480)) << x;
    clear();
    drawMenuItem("", 100, 50, true);  // the two caps only, at x - 10 and x
    for (int x = 80; x < 130; ++x) EXPECT_EQ(columnTouched(x, 50, 64), x >= 90 && x < 110) << x;
    clear();
    drawMenuItem("load level", 218, 196, false);  // no bar: the letters only, from 218
    EXPECT_FALSE(columnTouched(217, 196, 210));
    EXPECT_TRUE(columnTouched(220, 196, 210));
}

// Each operation draws what its glyphs drawn one by one draw.
TEST_F(FontTest, OperationsAreTheirGlyphs) {
    drawNumber(42, 300, 100, true);
    const auto number = picture();
    clear();
    for (int i = 0; i < 4; ++i) drawGlyph('B', 300 + 10 * i, 100);
    drawGlyph('0', 300, 100);
    drawGlyph('4', 310, 100);
    drawGlyph('2', 320, 100);
    EXPECT_TRUE(picture() == number);

    clear();
    drawMenuItem("am a", 50, 60, false);  // m: its left part, then M at +10, and the pen +15
    const auto wide = picture();
    clear();
    drawGlyph('a', 50, 60);
    drawGlyph('m', 60, 60);
    drawGlyph('M', 70, 60);
    drawGlyph('a', 85, 60);  // after the space
    EXPECT_TRUE(picture() == wide);

    clear();
    drawMenuItem("a:A", 50, 60, false);  // characters without a glyph look like a
    const auto stand = picture();
    clear();
    drawMenuItem("aaa", 50, 60, false);
    EXPECT_TRUE(picture() == stand);

    clear();
    drawNumber(7, 10, 10, false);
    const auto seven = picture();
    clear();
    drawMenuItem("007", 10, 10, false);
    EXPECT_TRUE(picture() == seven);
}

TEST_F(FontTest, PrintLineMovesDownTwentyAtATime) {
    printLine("ab", true);
    EXPECT_EQ(textCursorX, 10);
    EXPECT_EQ(textCursorY, 40);
    printLine("", false);
    EXPECT_EQ(textCursorY, 60);
    textCursorY = 300;  // whatever printed before, the next line goes on below it
    printLine("a", false);
    EXPECT_TRUE(columnTouched(12, 300, 314));
    EXPECT_EQ(textCursorY, 320);
    printLine("a", true);
    EXPECT_TRUE(columnTouched(12, 20, 34));
    EXPECT_EQ(textCursorY, 40);
}

TEST_F(FontTest, ScreenTilesClipToTheScreenAndSkipTheEmptyCodes) {
    drawScreenTile(627, 470, 122);  // 13 x 10 pixels of it fit
    for (int x = 620; x < 640; ++x) EXPECT_EQ(columnTouched(x, 470, 480), x >= 627) << x;
    EXPECT_FALSE(columnTouched(627, 0, 470));
    clear();
    for (int code : {34, 46, 47, 48, 49, 50}) drawScreenTile(100, 100, code);
    drawScreenTile(640, 100, 122);  // wholly outside
    drawScreenTile(100, 480, 122);
    EXPECT_TRUE(picture() == std::vector<uint32_t>(640 * 480, kMark));
    drawScreenTile(100, 100, 85);  // cut from the sheet, not from the background patterns
    const auto sheet = picture();
    clear();
    const Rect r{85 % 14 * 33, 85 / 14 * 30, 85 % 14 * 33 + 33, 85 / 14 * 30 + 30};
    backBuffer->bltFast(100, 100, TileSurface, &r, kBltSrcColorKey);
    EXPECT_TRUE(picture() == sheet);
}

}  // namespace

// Our punctuation has glyphs of its own in row B after the star; the classic font draws it as 'a'.
TEST_F(FontTest, OurPunctuationHasGlyphsOnlyWithAdditions) {
    const char* ours = ":+/?!'\"=<>_";
    for (int i = 0; ours[i]; ++i) EXPECT_EQ(glyphOf(ours[i]), 0) << ours[i];
    {
        AdditionsOn on;
        for (int i = 0; ours[i]; ++i) EXPECT_EQ(glyphOf(ours[i]), 49 + i) << ours[i];
        EXPECT_EQ(glyphOf('A'), 0);
        EXPECT_EQ(glyphOf('\0'), 0);
        // ':' is cut from (30, 434): every opaque pixel of that cell lands on the screen.
        drawGlyph(':', 100, 100);
        int ink = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 10; ++x) {
                if (TileSurface->pixelAt(30 + x, 434 + y) == 0xFFE0) continue;
                ++ink;
                EXPECT_EQ(backBuffer->pixelAt(100 + x, 100 + y), TileSurface->pixelAt(30 + x, 434 + y));
            }
        EXPECT_GT(ink, 10);
    }
}
