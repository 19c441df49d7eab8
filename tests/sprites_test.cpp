// The sprite renderer: clipping on the source rectangle, the pulser phase and the editor's rules.
#include "graphics/sprites.h"

#include "core/objects.h"
#include "graphics_fixture.h"

namespace {

constexpr uint16_t kUntouched = kUntouchedPixel;  // what the back buffer holds before the sprites

class SpritesTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        backBuffer->colorFill(kUntouched);
        editorMode = 0;
    }
    static GameObject object(int code, float x, float y, int width = 33, int height = 30) {
        GameObject o;
        o.code = code;
        o.x = x, o.y = y;
        o.width = width, o.height = height;
        return o;
    }
    // The back buffer shows the w x h piece of `source` at (sx, sy) at (dx, dy) and is
    // untouched elsewhere.
    static void expectOnly(const Surface* source, int sx, int sy, int dx, int dy, int w, int h) {
        EXPECT_TRUE(sameRect(backBuffer, dx, dy, source, sx, sy, w, h));
        EXPECT_EQ(pixelsNot(backBuffer, kUntouched), w * h);
    }
};

TEST_F(SpritesTest, ClipsToThePlayfieldWindowOnTheSourceRectangle) {
    // Tile 7 sits at (231, 0) in the sheet.
    struct Case {
        float x, y;
        int width, offsetX, offsetY;
        int sx, sy, dx, dy, w, h;
    };
    const Case cases[] = {
        {-10, 50, 20, 0, 0, 241, 0, 0, 50, 10, 30},       // the right 10 pixels from screen x 0
        {150, 150, 20, 160, 100, 241, 0, 0, 50, 10, 30},  // the same after the view offset
        {620, 40, 33, 0, 0, 231, 0, 620, 40, 12, 30},     // cut at 632
        {5.7f, 0, 33, 0, 0, 231, 0, 5, 0, 33, 30},        // positions truncate
        {10, -29, 33, 0, 0, 231, 29, 10, 0, 33, 1},      {10, 470, 33, 0, 0, 231, 0, 10, 470, 33, 10},
        {-32, -29, 33, 0, 0, 263, 29, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "object at " << c.x << "," << c.y);
        backBuffer->colorFill(kUntouched);
        GameObject o = object(7, c.x, c.y, c.width);
        drawSprites(c.offsetX, c.offsetY, &o);
        expectOnly(TileSurface, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    }
}

TEST_F(SpritesTest, ObjectsWhollyOutsideTheWindowDrawNothing) {
    struct Case {
        float x, y;
        int offsetX, offsetY;
    };
    const Case cases[] = {{632, 10, 0, 0}, {700, 10, 0, 0}, {792, 10, 160, 0}, {10, -30, 0, 0},   {10, -100, 0, 0},
                          {10, 480, 0, 0}, {10, 500, 0, 0}, {-33, 10, 0, 0},   {100, 100, 133, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "object at " << c.x << "," << c.y);
        GameObject o = object(7, c.x, c.y);
        drawSprites(c.offsetX, c.offsetY, &o);
        EXPECT_EQ(pixelsNot(backBuffer, kUntouched), 0);
    }
}

TEST_F(SpritesTest, PulserPhaseShiftsThePictureDownTheSheet) {
    GameObject o = object(47, 100, 100);
    o.p1 = 12.7f;
    drawSprites(0, 0, &o);
    expectOnly(TileSurface, 165, 90 + 12, 100, 100, 33, 30);  // lower part of 47 and the top of 61

    backBuffer->colorFill(kUntouched);
    GameObject other = object(7, 100, 100);
    other.p1 = 12.7f;  // the phase is only for 46..50
    drawSprites(0, 0, &other);
    expectOnly(TileSurface, 231, 0, 100, 100, 33, 30);
}

TEST_F(SpritesTest, SourceOffsetAndSizeCutThePictureFromItsCell) {
    GameObject o = object(42, 200, 60, 44, 30);  // the airship takes 11 pixels of tile 43
    o.srcX = 0;
    drawSprites(0, 0, &o);
    expectOnly(TileSurface, 0, 90, 200, 60, 44, 30);
}

TEST_F(SpritesTest, KeyColourIsTransparentAndLaterObjectsCoverEarlierOnes) {
    paintTile(10, 0, 0, 16, 30, kYellow16);
    GameObject first = object(7, 300, 200), second = object(10, 300, 200), empty = object(34, 50, 50);
    first.next = &second;
    second.next = &empty;
    drawSprites(0, 0, &first);
    EXPECT_TRUE(sameRect(backBuffer, 300, 200, TileSurface, 231, 0, 16, 30));
    EXPECT_TRUE(sameRect(backBuffer, 316, 200, TileSurface, 346, 0, 17, 30));
    EXPECT_EQ(pixelsNot(backBuffer, kUntouched), 33 * 30);  // the empty tile shows nothing
}

TEST_F(SpritesTest, TheEditorDrawsOnlyItsCursor) {
    GameObject head = object(7, 100, 100), other = object(8, 200, 200);
    head.next = &other;
    editorMode = 1;
    drawSprites(0, 0, &head);
    expectOnly(TileSurface, 231, 0, 100, 100, 33, 30);

    editorMode = 0;
    backBuffer->colorFill(kUntouched);
    drawSprites(0, 0, &head);
    EXPECT_EQ(pixelsNot(backBuffer, kUntouched), 2 * 33 * 30);
}

TEST_F(SpritesTest, EditorCursorOnABackgroundCodeShowsAPieceOfItsPattern) {
    struct Case {
        int code, sx, sy;
    };
    const Case cases[] = {{90, 105, 96}, {85, 1, 6}, {100, 297 + 2, 270 + 7}};
    editorMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        backBuffer->colorFill(kUntouched);
        GameObject cursor = object(c.code, 66, 60);
        drawSprites(0, 0, &cursor);
        expectOnly(backgroundSurface, c.sx, c.sy, 66, 60, 33, 30);
    }
    // In play such a code is just its tile-sheet cell.
    editorMode = 0;
    backBuffer->colorFill(kUntouched);
    GameObject spark = object(90, 66, 60);
    drawSprites(0, 0, &spark);
    expectOnly(TileSurface, 6 * 33, 6 * 30, 66, 60, 33, 30);
}

}  // namespace
