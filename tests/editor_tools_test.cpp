// The editor's tools: the shapes and fills as pure functions, then each tool through whole
// frames, its undo step, its picture, the selection's keys, Esc, and --classic.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "additions_fixture.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "editor/editor_tools.h"
#include "editor/tool_shapes.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level/level_link.h"
#include "level/level_undo.h"
#include "ui/notice.h"
#include "ui_menu_fixture.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Order and repeats are lost here, so a caller that cares about a cell listed twice has to compare
// the vector's size as well.
Cells asSet(const std::vector<CellSpot>& cells) {
    Cells out;
    for (const CellSpot& c : cells) out.insert({c.column, c.row});
    return out;
}

// A level of empty cells with the given cells set to code.
LevelBuffer levelWith(std::initializer_list<std::pair<int, int>> cells, int code) {
    // Cells are stored column by column: (c, r) is at c * kLevelRows + r, so with 20 rows (5, 3)
    // is index 103. The bytes behind a level link run row by row instead, so the two indexes must
    // not be mixed.
    LevelBuffer level;
    std::fill(std::begin(level.cells), std::end(level.cells), kEmptyCode);
    for (const auto& [c, r] : cells) level.cells[c * kLevelRows + r] = code;
    return level;
}

TEST(ToolShapes, LinesAndRectanglesHoldTheirCellsOnce) {
    struct Case {
        const char* what;
        std::vector<CellSpot> cells;
        Cells expected;
    };
    // The shallow slope takes the nearest row in each column: from (0, 0) to (6, 2) the row grows
    // by a third a column, so column 1 (0.33) stays in row 0, column 2 (0.67) goes to row 1 and
    // column 5 (1.67) to row 2.
    const Case cases[] = {
        {"one cell", lineCells(3, 4, 3, 4), {{3, 4}}},
        {"across, right to left", lineCells(5, 2, 2, 2), {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"down", lineCells(0, 17, 0, 19), {{0, 17}, {0, 18}, {0, 19}}},
        {"diagonal", lineCells(1, 1, 4, 4), {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"shallow slope", lineCells(0, 0, 6, 2), {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {"filled, corners given backwards",
         rectangleCells(3, 2, 1, 1, false),
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"outline of 3 x 3",
         rectangleCells(0, 0, 2, 2, true),
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"outline one row high", rectangleCells(4, 6, 7, 6, true), {{4, 6}, {5, 6}, {6, 6}, {7, 6}}},
        {"the whole level", rectangleCells(0, 0, 23, 19, false), asSet(rectangleCells(23, 19, 0, 0, false))},
    };
    // The set comparison ignores order and would hide a repeat, so the plain count is compared
    // with it.
    for (const Case& c : cases) {
        EXPECT_EQ(asSet(c.cells), c.expected) << c.what;
        EXPECT_EQ(c.cells.size(), c.expected.size()) << c.what << ": no cell twice";
    }
    EXPECT_EQ(rectangleCells(0, 0, 23, 19, false).size(), 480u);
    // Two full rows of 24 and two side columns of 18, the corners being counted in the rows
    // already: 84 cells.
    EXPECT_EQ(rectangleCells(0, 0, 23, 19, true).size(), 2u * 24 + 2u * 18);
    const std::vector<CellSpot> line = lineCells(7, 3, 1, 9);
    // The line runs from its first argument pair to its second, even when that is leftwards; the
    // sets above cannot show this order.
    EXPECT_EQ(line.front(), (CellSpot{7, 3}));
    EXPECT_EQ(line.back(), (CellSpot{1, 9}));
}

TEST(ToolShapes, FillTakesTheFourConnectedRegionOfOneCode) {
    // A wall of 7 from (5, 0) down to (5, 19) cuts the level in two; (6, 5) touches the wall's
    // side only diagonally through (5, 4)... it is a 7 too, but not of the empty region.
    std::vector<std::pair<int, int>> wall;
    // Built in a lambda so that the level can be const, and no fill below can change what the next
    // one starts from.
    const LevelBuffer split = [] {
        LevelBuffer level = levelWith({}, 0);
        for (int r = 0; r < kLevelRows; ++r) level.cells[5 * kLevelRows + r] = 7;
        level.cells[6 * kLevelRows + 5] = 7;
        level.cells[0 * kLevelRows + 0] = 7 | 0x300;  // high bits do not make another code
        return level;
    }();
    // Columns 0 to 4 hold 100 cells, and the 7 at (0, 0) takes one away: 99.
    EXPECT_EQ(fillRegion(split, 2, 2).size(), 5u * 20 - 1) << "left of the wall, but the 7 in the corner";
    // Columns 6 to 23 hold 360 cells, less the 7 at (6, 5): 359.
    EXPECT_EQ(fillRegion(split, 10, 10).size(), 18u * 20 - 1) << "right of the wall, but the 7 at (6, 5)";
    // The wall's 20 cells and (6, 5), which shares a side with the wall cell (5, 5).
    EXPECT_EQ(asSet(fillRegion(split, 5, 7)).size(), 21u) << "the wall and the 7 beside it";
    EXPECT_EQ(fillRegion(split, 0, 0).size(), 1u) << "diagonal neighbours are not connected";
    // The cell the fill starts from comes first in its result.
    EXPECT_EQ(fillRegion(split, 2, 2).front(), (CellSpot{2, 2}));
    // A start outside the level gives an empty region, not an error; columns -1 and 24 are the
    // first ones past either side.
    EXPECT_TRUE(fillRegion(split, -1, 0).empty());
    EXPECT_TRUE(fillRegion(split, 24, 0).empty());
    EXPECT_EQ(fillRegion(levelWith({}, 0), 23, 19).size(), 480u) << "an empty level is one region";
}

// The cut has to be made on column and row before an index is formed. With cells stored by column,
// row -1 of column 9 would be index 179, which is inside the array but belongs to (8, 19).
TEST(ToolShapes, APlacedBlockIsCutAtEveryEdgeAndNeverWraps) {
    LevelBuffer level = levelWith({}, 0);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) level.cells[(c + 4) * kLevelRows + (r + 6)] = 10 * r + c;  // codes 0,1,2 / 10,11,12
    // The corners are given backwards, bottom-right first, and still yield a block of 3 columns by
    // 2 rows whose (0, 0) is the level's (4, 6).
    const CellBlock block = copyBlock(level, 6, 7, 4, 6);
    ASSERT_EQ(block.columns, 3);
    ASSERT_EQ(block.rows, 2);
    EXPECT_EQ(block.at(2, 1), 12);
    struct Case {
        const char* what;
        int left, top;
        std::vector<PlacedCell> expected;
    };
    // Expected cells are listed row by row, and the comparison is of vectors, so the order counts
    // too. At left = -2 the block's columns 0 and 1 fall at -2 and -1 and are dropped; column 2
    // lands in column 0 with its codes 2 and 12.
    const Case cases[] = {
        {"inside", 0, 0, {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 1, 10}, {1, 1, 11}, {2, 1, 12}}},
        {"left edge", -2, 5, {{0, 5, 2}, {0, 6, 12}}},
        {"right edge", 22, 5, {{22, 5, 0}, {23, 5, 1}, {22, 6, 10}, {23, 6, 11}}},
        {"top edge", 9, -1, {{9, 0, 10}, {10, 0, 11}, {11, 0, 12}}},
        {"bottom edge", 9, 19, {{9, 19, 0}, {10, 19, 1}, {11, 19, 2}}},
        {"top-left corner", -1, -1, {{0, 0, 11}, {1, 0, 12}}},
        {"top-right corner", 23, -1, {{23, 0, 10}}},
        {"bottom-left corner", -2, 19, {{0, 19, 2}}},
        {"bottom-right corner", 23, 19, {{23, 19, 0}}},
        {"wholly outside", 24, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(placedCells(block, c.left, c.top), c.expected) << c.what;
    // Asked for columns -3 to 30, the copy keeps the 24 that exist.
    EXPECT_EQ(copyBlock(level, -3, -3, 30, 30).columns, 24) << "a copy is cut to the level too";
}

// A block's codes lie row by row, packed to its own width, unlike the level's. Flipping across
// reverses the codes within a row, flipping down swaps the rows.
TEST(ToolShapes, FlipsMirrorTheBlock) {
    CellBlock block;
    block.columns = 3, block.rows = 2;
    for (int i = 0; i < 6; ++i) block.codes[i] = i;  // 0 1 2 / 3 4 5
    CellBlock across = block;
    flipAcross(&across);
    EXPECT_EQ(std::vector<int>(across.codes, across.codes + 6), (std::vector<int>{2, 1, 0, 5, 4, 3}));
    CellBlock down = block;
    flipDown(&down);
    EXPECT_EQ(std::vector<int>(down.codes, down.codes + 6), (std::vector<int>{3, 4, 5, 0, 1, 2}));
    // A second flip of the same kind has to give the first block back.
    flipAcross(&across);
    EXPECT_EQ(std::vector<int>(across.codes, across.codes + 6), std::vector<int>(block.codes, block.codes + 6));
}

// The program in the editor with our additions on, on a level of empty cells with a few walls.
class ToolsTest : public MenuTest {
protected:
    // Held by pointer rather than as a plain member so that a test can end it early, as the
    // --classic test does. Null is allowed at TearDown, since deleting null does nothing.
    AdditionsOn* on = nullptr;
    void SetUp() override {
        MenuTest::SetUp();
        // Made after the base set-up and deleted before the base tear-down, so the additions are
        // on only while the fixture's program is there.
        on = new AdditionsOn;
        frames(1);
    }
    void TearDown() override {
        delete on;
        MenuTest::TearDown();
    }
    // The level becomes `level`, drawn whole, with no undo history.
    void startWith(const LevelBuffer& level) {
        // The level is written directly, past the editor, so the background, the grid and the
        // picture have to be rebuilt by hand here; otherwise expectPictureOfLevel would compare
        // against a picture of the old level. The history is cleared last so that undoStepsKept()
        // counts the test's own steps. Cells copied earlier survive this call, and the paste tests
        // depend on that.
        levelBuffer = level;
        fillBackground();
        applyLevelBuffer();
        drawPlayfield();
        clearUndoHistory();
        frames(1);
    }
    // The editor's view stays where it is; the cursor reaches only the cells on the screen, so
    // the view is first moved (as the arrows would) to show the cell.
    void moveToCell(int column, int row) {
        // Aims the cursor's own corner at the cell's corner. The editor takes the cell under the
        // cursor's middle, so column 12 gives x 396 and (396 + 16) / 33 = 12.
        const int x = column * kTileWidth, y = row * kTileHeight;
        if (x < viewX) viewX = x;
        // Moves the view just far enough to bring the cell's far side in, and no further than the
        // view can go.
        if (x + kTileWidth > viewX + kViewWidth) viewX = std::min(kMaxViewX, x + kTileWidth - kViewWidth);
        if (y < viewY) viewY = y;
        if (y + kTileHeight > viewY + kViewHeight) viewY = std::min(kMaxViewY, y + kTileHeight - kViewHeight);
        // The mouse reports distances, not places, so the move is worked out from where the cursor
        // is now.
        headless.moveMouse(int(x - playerX), int(y - playerY));
        frames(1);
    }
    // The frame after the change lets the editor see the press or the release by itself; two
    // changes without a frame between them would show it only the last.
    void button(bool down) {
        headless.setButton(0, down);
        frames(1);
    }
    // Press at one cell, drag over to another, release there.
    void drag(int c0, int r0, int c1, int r1) {
        // The stop halfway makes this a drag over several frames, not one jump. The halfway cell
        // is rounded by integer division, so (0, 0) to (4, 0) is seen at columns 0, 2 and 4.
        moveToCell(c0, r0);
        button(true);
        moveToCell((c0 + c1) / 2, (r0 + r1) / 2);
        moveToCell(c1, r1);
        button(false);
    }
    // The press and the release are still frames apart, with the cursor resting on the same cell.
    void click(int column, int row) { drag(column, row, column, row); }
    void chord(std::initializer_list<uint8_t> keys) { press(keys); }
    static LevelBuffer level() { return levelBuffer; }
    static std::vector<uint8_t> quadrants() {
        // The four surfaces together hold the picture of the whole level, so a cell drawn wrongly
        // outside the view is found too.
        std::vector<uint8_t> out;
        for (const Surface* s : {gameSurface1, gameSurface2, gameSurface3, gameSurface4})
            out.insert(out.end(), s->pixels(), s->pixels() + s->pitch() * s->height());
        return out;
    }
    // The picture the editor keeps equals one drawn whole from the level.
    static void expectPictureOfLevel(const char* what) {
        // The copy must be taken before the redraw, which overwrites the same four surfaces. The
        // call therefore leaves a fresh picture and grid behind, and a later check in the same
        // test starts from those.
        const std::vector<uint8_t> kept = quadrants();
        fillBackground();
        applyLevelBuffer();
        drawPlayfield();
        EXPECT_TRUE(kept == quadrants()) << what << ": the picture shows the level";
    }
    // The cells whose code differs between two levels.
    static Cells changed(const LevelBuffer& a, const LevelBuffer& b) {
        // Codes are compared as whole ints, without masking. Comparing the result with an empty
        // set, rather than using same(), makes a failing test name the cells that are wrong.
        Cells out;
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r)
                if (a.cells[c * kLevelRows + r] != b.cells[c * kLevelRows + r]) out.insert({c, r});
        return out;
    }
    // Looks at cells alone; a test that cares about the background has to check backgroundIndex
    // itself.
    static bool same(const LevelBuffer& a, const LevelBuffer& b) { return changed(a, b).empty(); }
    void undo() { chord({kKeyLCtrl, kKeyZ}); }
    void redo() { chord({kKeyLCtrl, kKeyY}); }
};

// A level with a wall of 7 down column 12, and a 3 x 2 block of codes 0 1 2 / 10 11 12 at (4, 6).
LevelBuffer walledLevel() {
    // The block's six codes differ from one another, from the wall's 7 and from the empty code, so
    // a cell that is shifted, flipped or lost shows up by its value.
    LevelBuffer level = levelWith({}, 0);
    std::fill(std::begin(level.cells), std::end(level.cells), kEmptyCode);
    for (int r = 0; r < kLevelRows; ++r) level.cells[12 * kLevelRows + r] = 7;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) level.cells[(c + 4) * kLevelRows + (r + 6)] = 10 * r + c;
    return level;
}

// The line and the rectangle write their cells when the button is let go; until then they are a
// preview over the view, and neither the level nor its four surfaces may change.
TEST_F(ToolsTest, EachShapeToolPaintsItsCellsAsOneUndoStep) {
    struct Case {
        const char* what;
        uint8_t key;
        bool shift;
        int c0, r0, c1, r1;
        Cells expected;
    };
    // The fill's expected cells come from fillRegion itself, which has its own test above. Left of
    // the wall that is 12 x 20 cells less the block's 6, so 234.
    const Case cases[] = {
        {"line across", kKeyL, false, 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"line diagonal", kKeyL, false, 3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"line of one cell", kKeyL, false, 8, 8, 8, 8, {{8, 8}}},
        {"rectangle", kKeyR, false, 2, 10, 3, 12, {{2, 10}, {3, 10}, {2, 11}, {3, 11}, {2, 12}, {3, 12}}},
        {"rectangle to the level's corner", kKeyR, false, 22, 18, 23, 19, {{22, 18}, {23, 18}, {22, 19}, {23, 19}}},
        {"rectangle outline",
         kKeyR,
         true,
         0,
         15,
         2,
         17,
         {{0, 15}, {1, 15}, {2, 15}, {0, 16}, {2, 16}, {0, 17}, {1, 17}, {2, 17}}},
        {"fill left of the wall", kKeyF, false, 3, 3, 3, 3, asSet(fillRegion(walledLevel(), 3, 3))},
        {"fill the wall", kKeyF, false, 12, 0, 12, 0, asSet(rectangleCells(12, 0, 12, 19, false))},
    };
    for (const Case& c : cases) {
        startWith(walledLevel());
        const LevelBuffer before = level();
        press({c.key});
        currentTile = 100;
        // Shift stays down from before the press until after the release, so the outline is chosen
        // whichever of these moments the tool looks at.
        if (c.shift) headless.keyDown(kKeyLShift);
        const std::vector<uint8_t> pictureBefore = quadrants();
        moveToCell(c.c0, c.r0);
        button(true);
        moveToCell(c.c1, c.r1);
        // Fill is not held to this: a click on one cell is its whole gesture.
        if (c.key != kKeyF) {
            EXPECT_TRUE(same(level(), before)) << c.what << ": nothing is written while dragging";
            EXPECT_TRUE(quadrants() == pictureBefore) << c.what << ": the preview is drawn over the view only";
            frames(1);
        }
        button(false);
        headless.keyUp(kKeyLShift);
        frames(1);
        EXPECT_EQ(changed(before, level()), c.expected) << c.what;
        // changed() tells only that a cell differs; this makes sure that it became the selected
        // tile.
        for (const auto& [col, row] : c.expected) EXPECT_EQ(levelCell(col, row), 100) << c.what;
        EXPECT_EQ(undoStepsKept(), 1) << c.what;
        expectPictureOfLevel(c.what);
        const LevelBuffer after = level();
        undo();
        EXPECT_TRUE(same(level(), before)) << c.what << ": one undo brings the level back";
        redo();
        EXPECT_TRUE(same(level(), after)) << c.what << ": redo brings the change back";
    }
}

// The brush comes last in the table so that the check after the loop finds it chosen.
TEST_F(ToolsTest, EachToolKeyNamesItsToolOnTheNoticeLine) {
    const std::pair<uint8_t, const char*> keys[] = {
        {kKeyL, "line"}, {kKeyR, "rectangle"}, {kKeyF, "fill"}, {kKeyS, "select"}, {kKeyB, "brush"}};
    for (const auto& [key, name] : keys) {
        press({key});
        ASSERT_NE(shownNotice(), nullptr) << name;
        // rfind with position 0 can match at the very start only, so this asks whether the notice
        // begins with the name; more text may follow it.
        EXPECT_EQ(std::string(shownNotice()).rfind(name, 0), 0u) << shownNotice();
    }
    EXPECT_EQ(editorTool, int(Tool::Brush));
    hold({kKeyL});
    hold({kKeyL, kKeyR});  // R comes while L is still down: one key a press
    EXPECT_EQ(editorTool, int(Tool::Line));
    hold({});
}

// The wall is 7 already, so filling it with 7 may not leave a step either: the next undo would
// seem to do nothing.
TEST_F(ToolsTest, FillOnTheSelectedTileChangesNothing) {
    startWith(walledLevel());
    press({kKeyF});
    currentTile = 7;
    click(12, 4);
    EXPECT_TRUE(same(level(), walledLevel()));
    EXPECT_EQ(undoStepsKept(), 0);
}

// The line tool is chosen first, so B really has to switch back. The drag is seen at columns 0, 2
// and 4, yet columns 1 and 3 must be painted as well: the brush joins the places it is seen at.
TEST_F(ToolsTest, TheBrushStillPaintsItsStroke) {
    startWith(walledLevel());
    press({kKeyL});
    press({kKeyB});
    currentTile = 100;
    drag(0, 0, 4, 0);
    EXPECT_EQ(changed(walledLevel(), level()), asSet(lineCells(0, 0, 4, 0)));
}

// One copy serves all the cases: startWith replaces the level in each round, but the copied cells
// stay.
TEST_F(ToolsTest, CopyAndPasteClipAtTheRightAndBottomEdges) {
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);  // the 3 x 2 block
    chord({kKeyLCtrl, kKeyC});
    EXPECT_TRUE(same(level(), walledLevel())) << "a copy changes nothing";
    struct Case {
        const char* what;
        int column, row;  // where the cursor clicks: the pasted block's top-left
        std::vector<PlacedCell> expected;
    };
    const Case cases[] = {
        {"inside", 0, 0, {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 1, 10}, {1, 1, 11}, {2, 1, 12}}},
        {"right edge", 22, 3, {{22, 3, 0}, {23, 3, 1}, {22, 4, 10}, {23, 4, 11}}},
        {"bottom edge", 8, 19, {{8, 19, 0}, {9, 19, 1}, {10, 19, 2}}},
        {"bottom-right corner", 23, 19, {{23, 19, 0}}},
    };
    for (const Case& c : cases) {
        startWith(walledLevel());
        chord({kKeyLCtrl, kKeyV});
        EXPECT_EQ(editorTool, int(Tool::Select));
        // Pasted cells hang from the cursor by their top-left cell and enter the level with the
        // next click, which is what makes the paste one undo step.
        moveToCell(c.column, c.row);
        EXPECT_TRUE(same(level(), walledLevel())) << c.what << ": floating cells are not in the level";
        click(c.column, c.row);
        LevelBuffer expected = walledLevel();
        for (const PlacedCell& p : c.expected) expected.cells[p.column * kLevelRows + p.row] = p.code;
        EXPECT_EQ(changed(expected, level()), Cells{}) << c.what;
        EXPECT_EQ(undoStepsKept(), 1) << c.what;
        expectPictureOfLevel(c.what);
        undo();
        EXPECT_TRUE(same(level(), walledLevel())) << c.what;
    }
}

// The first drag selects; the second begins inside the selection and so moves it. The cell that
// was grabbed stays under the cursor, which lets a block go out over the left or top edge though
// the cursor cannot.
TEST_F(ToolsTest, MovingBySelectionDragClipsAtTheLeftAndTopEdges) {
    // Grabbed by its bottom-right cell and let go over (0, 0): only that cell lands; grabbed by
    // its top-left and let go at (23, 19) likewise.
    struct Case {
        const char* what;
        int grabColumn, grabRow, dropColumn, dropRow;
        std::vector<PlacedCell> landed;
    };
    // Grabbed at (6, 7) and dropped at (0, 0), the block moves by (-6, -7): its top-left goes from
    // (4, 6) to (-2, -1), and just its last cell, code 12, is still in the level.
    const Case cases[] = {
        {"over the top-left corner", 6, 7, 0, 0, {{0, 0, 12}}},
        {"over the left edge", 6, 6, 1, 9, {{0, 9, 1}, {1, 9, 2}, {0, 10, 11}, {1, 10, 12}}},
        {"over the top edge", 4, 7, 9, 0, {{9, 0, 10}, {10, 0, 11}, {11, 0, 12}}},
        {"over the bottom-right corner", 4, 6, 23, 19, {{23, 19, 0}}},
        {"a step right", 5, 6, 6, 6, {{5, 6, 0}, {6, 6, 1}, {7, 6, 2}, {5, 7, 10}, {6, 7, 11}, {7, 7, 12}}},
    };
    for (const Case& c : cases) {
        startWith(walledLevel());
        press({kKeyS});
        drag(4, 6, 6, 7);
        drag(c.grabColumn, c.grabRow, c.dropColumn, c.dropRow);
        LevelBuffer expected = walledLevel();
        // The old place is emptied before the landed cells are written. In "a step right" the two
        // overlap in columns 5 and 6, and the other order would wipe cells that had just landed.
        for (int col = 4; col <= 6; ++col)
            for (int row = 6; row <= 7; ++row) expected.cells[col * kLevelRows + row] = kEmptyCode;
        for (const PlacedCell& p : c.landed) expected.cells[p.column * kLevelRows + p.row] = p.code;
        EXPECT_EQ(changed(expected, level()), Cells{}) << c.what;
        // Emptying the old place and filling the new one are a single step, so the undo below also
        // brings back cells that were cut off at an edge.
        EXPECT_EQ(undoStepsKept(), 1) << c.what;
        expectPictureOfLevel(c.what);
        undo();
        EXPECT_TRUE(same(level(), walledLevel())) << c.what;
    }
}

TEST_F(ToolsTest, TheSelectionFrameMarchesAndFloatingCellsShowOverTheView) {
    // Without this the headless screen has no lastFrame to read pixels from.
    headless.keepFrames = true;
    startWith(walledLevel());
    press({kKeyS});
    drag(1, 1, 3, 3);
    // The frame's top edge, on the screen, now and a few frames later.
    auto edge = [this] {
        std::vector<uint32_t> out;
        // The selection starts at cell (1, 1), so its top edge is at level y 30, from x 33 up to
        // 131; taking viewX and viewY away turns that into screen pixels.
        for (int x = 33 - viewX; x < 4 * 33 - viewX; ++x) out.push_back(headless.lastFrame.pixelAt(x, 30 - viewY));
        return out;
    };
    const std::vector<uint32_t> first = edge();
    frames(8);
    EXPECT_NE(edge(), first) << "the dashes move on";
    frames(1);
    const std::vector<uint32_t> still = edge();
    frames(1);
    EXPECT_NE(std::set<uint32_t>(still.begin(), still.end()).size(), 1u) << "light and dark dashes";

    // Taken before the next selection, so that the last check covers selecting, copying, floating
    // and dropping together.
    const std::vector<uint8_t> picture = quadrants();
    drag(4, 6, 6, 7);
    chord({kKeyLCtrl, kKeyC});
    chord({kKeyLCtrl, kKeyV});
    moveToCell(0, 10);
    // The middle of cell (1, 10), where the block's code 1 floats. It is one cell to the right of
    // the cursor's own cell, so the cursor does not decide the colour.
    const uint32_t floating = headless.lastFrame.pixelAt(33 + 16 - viewX, 10 * 30 + 15 - viewY);
    press({kKeyEsc});
    const uint32_t dropped = headless.lastFrame.pixelAt(33 + 16 - viewX, 10 * 30 + 15 - viewY);
    EXPECT_NE(floating, dropped) << "the floating cells are seen where they would go";
    EXPECT_TRUE(quadrants() == picture) << "and never drawn into the level's picture";
}

TEST_F(ToolsTest, CutAndDeleteEmptyTheSelectionAsOneStepEach) {
    startWith(walledLevel());
    press({kKeyS});
    drag(11, 0, 12, 2);
    chord({kKeyLCtrl, kKeyX});
    // The selection covers columns 11 and 12, but column 11 was empty before, so three cells
    // change and not six.
    EXPECT_EQ(changed(walledLevel(), level()), (Cells{{12, 0}, {12, 1}, {12, 2}}));
    EXPECT_EQ(undoStepsKept(), 1);
    expectPictureOfLevel("cut");
    chord({kKeyLCtrl, kKeyV});  // the cut cells come back where they are put
    click(11, 0);
    EXPECT_TRUE(same(level(), walledLevel()));
    EXPECT_EQ(undoStepsKept(), 2);

    drag(4, 6, 5, 7);
    press({kKeyDelete});
    EXPECT_EQ(changed(walledLevel(), level()), (Cells{{4, 6}, {5, 6}, {4, 7}, {5, 7}}));
    EXPECT_EQ(undoStepsKept(), 3);
    undo();
    // One undo is enough: it takes back the delete, and the cut and the paste before it had
    // already cancelled out.
    EXPECT_TRUE(same(level(), walledLevel()));
}

TEST_F(ToolsTest, FlipsTurnTheFloatingCellsBeforeTheyArePlaced) {
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);
    chord({kKeyLCtrl, kKeyC});
    chord({kKeyLCtrl, kKeyV});
    press({kKeyX});
    press({kKeyY});
    click(0, 0);
    // Both flips together turn 0 1 2 / 10 11 12 by half a turn, into 12 11 10 / 2 1 0.
    const int expected[2][3] = {{12, 11, 10}, {2, 1, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(levelCell(c, r), expected[r][c]) << c << "," << r;
    EXPECT_EQ(undoStepsKept(), 1) << "flips are no step of their own";
    // Cells being moved flip too, while the button is held.
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);
    moveToCell(4, 6);
    button(true);
    moveToCell(10, 10);
    press({kKeyX});
    button(false);
    // The block was grabbed by its top-left and now has it at (10, 10). Flipped across, its rows
    // read 2 1 0 and 12 11 10, so code 10 ends at (12, 11), in the wall's column.
    EXPECT_EQ(levelCell(10, 10), 2);
    EXPECT_EQ(levelCell(12, 11), 10) << "over the wall";
    EXPECT_EQ(levelCell(4, 6), kEmptyCode);
    // Ctrl+Y stays redo, not a flip.
    undo();
    chord({kKeyLCtrl, kKeyV});
    chord({kKeyLCtrl, kKeyY});
    click(0, 0);
    // A flip down would have put 10 here; 0 is the top-left of the block as it was copied.
    EXPECT_EQ(levelCell(0, 0), 0);
}

TEST_F(ToolsTest, EscDropsFloatingCellsAndOpensTheMenuOnlyOnItsNextPress) {
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);
    chord({kKeyLCtrl, kKeyC});
    chord({kKeyLCtrl, kKeyV});
    moveToCell(0, 0);
    headless.keyDown(kKeyEsc);
    // More than one frame, so that the same key is seen down again after the cells are gone. One
    // press may do one thing: the drop uses it up, and the menu needs a new one.
    frames(3);
    EXPECT_FALSE(menuOpen) << "Esc held after the drop opens no menu";
    // A width of 0 columns is how the program says that nothing floats.
    EXPECT_EQ(floatColumns, 0);
    headless.keyUp(kKeyEsc);
    frames(1);
    click(0, 0);
    EXPECT_TRUE(same(level(), walledLevel())) << "nothing left to place";
    openMenu();
}

TEST_F(ToolsTest, EscDuringAMoveShowsTheCellsWhereTheyWere) {
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);
    moveToCell(5, 6);
    button(true);
    moveToCell(10, 10);
    hold({kKeyEsc});
    hold({});
    // The button is still down when Esc drops the move, so letting it go afterwards must not place
    // the cells at (10, 10).
    button(false);
    EXPECT_TRUE(same(level(), walledLevel()));
    EXPECT_FALSE(menuOpen);
    // Nothing was written to the level, but its picture must have the block back at (4, 6) too.
    expectPictureOfLevel("a dropped move");
}

TEST_F(ToolsTest, UndoWhileAShapeIsDraggedDropsIt) {
    startWith(walledLevel());
    press({kKeyR});
    currentTile = 100;
    moveToCell(0, 0);
    button(true);
    moveToCell(3, 3);
    chord({kKeyLCtrl, kKeyZ});
    // The mouse goes on and the button is let go after the undo; a drag that was merely paused
    // would write its rectangle here.
    moveToCell(4, 4);
    button(false);
    EXPECT_TRUE(same(level(), walledLevel()));
}

TEST_F(ToolsTest, CopiesGoOnTheSystemClipboardAsLevelLinks) {
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);
    chord({kKeyLCtrl, kKeyC});
    DecodedLink link;
    ASSERT_EQ(decodeLevelLink(headless.clipboard.data(), headless.clipboard.size(), &link), LinkError::None)
        << headless.clipboard;
    EXPECT_TRUE(link.hasCells);
    // The link keeps the place the cells came from as well as their size.
    EXPECT_EQ((std::vector<int>{link.rect.column, link.rect.row, link.rect.width, link.rect.height}),
              (std::vector<int>{4, 6, 3, 2}));
    // Link bytes run row by row: (6, 7) is byte 7 * 24 + 6 = 174, while levelBuffer has the same
    // cell at 6 * 20 + 7 = 127.
    EXPECT_EQ(link.bytes[7 * kLevelColumns + 6], 12);

    drag(0, 0, 23, 19);  // every cell: still a copy of cells, which pastes as cells
    chord({kKeyLCtrl, kKeyX});
    ASSERT_EQ(decodeLevelLink(headless.clipboard.data(), headless.clipboard.size(), &link), LinkError::None);
    // A copy of the whole level must still say that it is cells; a link without that mark replaces
    // the level when pasted, as the Ctrl+L test shows.
    EXPECT_TRUE(link.hasCells);
    EXPECT_EQ(link.rect.width * link.rect.height, kLevelColumns * kLevelRows);
    EXPECT_EQ(link.bytes[3 * kLevelColumns + 12], 7) << "the link holds the level before the cut";
    EXPECT_EQ(levelCell(12, 3), kEmptyCode);
    chord({kKeyLCtrl, kKeyV});  // it floats whole, and goes back where it was
    click(0, 0);
    EXPECT_TRUE(same(level(), walledLevel()));
}

TEST_F(ToolsTest, PasteTakesALinkFromAnotherProgramElseTheCopyKeptHere) {
    startWith(walledLevel());
    press({kKeyS});
    drag(4, 6, 6, 7);
    chord({kKeyLCtrl, kKeyC});
    // Another program put a copy of two cells on the clipboard: 100 at (0, 0), 101 at (1, 0).
    uint8_t other[kLevelFileSize];
    std::fill(other, other + kLevelFileSize, uint8_t(kEmptyCode));
    other[0] = 100, other[1] = 101;
    // The clipboard now differs from the copy kept in the program, and the clipboard's link is the
    // one that has to win.
    headless.clipboard = cellsLink(other, CellRect{0, 0, 2, 1}, "https://example.org/page.html");
    chord({kKeyLCtrl, kKeyV});
    click(10, 10);
    EXPECT_EQ(changed(walledLevel(), level()), (Cells{{10, 10}, {11, 10}}));
    EXPECT_EQ(levelCell(11, 10), 101);

    struct Case {
        const char* what;
        bool hasClipboard;
        const char* text;
    };
    const Case cases[] = {{"text that is no link", true, "hello"}, {"no clipboard at all", false, ""}};
    for (const Case& c : cases) {
        startWith(walledLevel());
        headless.hasClipboard = c.hasClipboard;
        headless.clipboard = c.text;
        chord({kKeyLCtrl, kKeyV});
        click(0, 0);
        // Six cells, not two: the program falls back on its own last Ctrl+C, and pasting the other
        // program's link has not replaced that copy.
        EXPECT_EQ(changed(walledLevel(), level()), (Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})) << c.what;
    }
}

// Ctrl+L puts the whole level's link on the clipboard; Ctrl+V of such a link replaces the level
// as one undo step, while a link that is bad says why and changes nothing.
TEST_F(ToolsTest, CtrlLCopiesTheLevelsLinkAndCtrlVOfOneReplacesTheLevel) {
    startWith(walledLevel());
    backgroundIndex = 5;
    chord({kKeyLCtrl, kKeyL});
    EXPECT_STREQ(shownNotice(), "level link copied");
    // L with Ctrl held must not also count as the plain L that picks the line tool.
    EXPECT_EQ(editorTool, int(Tool::Brush)) << "Ctrl+L is no line tool";
    EXPECT_NE(headless.clipboard.find("#l="), std::string::npos) << headless.clipboard;
    DecodedLink link;
    ASSERT_EQ(decodeLevelLink(headless.clipboard.data(), headless.clipboard.size(), &link), LinkError::None);
    EXPECT_FALSE(link.hasCells);
    uint8_t walled[kLevelFileSize];
    levelToBytes(walled);
    EXPECT_EQ(std::vector<uint8_t>(link.bytes, link.bytes + kLevelFileSize),
              std::vector<uint8_t>(walled, walled + kLevelFileSize));

    // Another level's link, pasted over the walled one with cells selected and some floating.
    uint8_t other[kLevelFileSize];
    std::fill(other, other + kLevelFileSize, uint8_t(kEmptyCode));
    // Row 2, column 3 in the link's row order, found again below as levelCell(3, 2). The last byte
    // is the background, and its 9 comes back as backgroundIndex.
    other[2 * kLevelColumns + 3] = 100;
    other[kLevelFileSize - 1] = 9;
    press({kKeyS});
    drag(4, 6, 6, 7);
    // Text in front of the address must not keep the link from being found.
    headless.clipboard = "see " + levelLink(other, "https://example.org/play/");
    chord({kKeyLCtrl, kKeyV});
    EXPECT_STREQ(shownNotice(), "level from a link");
    EXPECT_EQ(levelCell(3, 2), 100);
    EXPECT_EQ(levelCell(12, 3), kEmptyCode);
    EXPECT_EQ(backgroundIndex, 9);
    // The selection marked cells of the level that was replaced, so it goes with it.
    EXPECT_FALSE(selectionShown);
    EXPECT_EQ(floatColumns, 0) << "nothing floats";
    expectPictureOfLevel("a level from a link");
    chord({kKeyLCtrl, kKeyZ});
    EXPECT_TRUE(same(level(), walledLevel())) << "undo brings the old level back";
    // The background belongs to the undo step along with the cells.
    EXPECT_EQ(backgroundIndex, 5);
    expectPictureOfLevel("after undo");

    struct Bad {
        const char* what;
        std::string text;
        LinkError error;
    };
    const std::string code = levelCode(other);
    // Each case breaks a different stage of decoding: '*' is not in the base64url alphabet, half
    // the code still reads as base64url but its compressed data ends early, and a range 5 wide
    // from column 20 would reach column 24, one past the last.
    const Bad bad[] = {
        {"not base64url", "index.html#l=" + code.substr(0, 10) + "*", LinkError::NotBase64},
        {"cut short", "index.html#l=" + code.substr(0, code.size() / 2), LinkError::NotDeflate},
        {"a bad cell range", "#l=" + code + "&c=20,0,5,1", LinkError::BadCells},
    };
    for (const Bad& b : bad) {
        startWith(walledLevel());
        headless.clipboard = b.text;
        chord({kKeyLCtrl, kKeyV});
        EXPECT_STREQ(shownNotice(), linkErrorText(b.error)) << b.what;
        EXPECT_TRUE(same(level(), walledLevel())) << b.what;
        EXPECT_EQ(floatColumns, 0) << b.what << ": nothing floats";
        // A refused link may leave no step behind, or the next undo would appear to do nothing.
        EXPECT_EQ(undoStepsKept(), 0) << b.what;
    }

    headless.hasClipboard = false;
    chord({kKeyLCtrl, kKeyL});
    EXPECT_STREQ(shownNotice(), "no clipboard - link not copied");
}

TEST_F(ToolsTest, UnderClassicTheKeysDoNothingAndTheBrushPaints) {
    // Ending the additions here puts the running program in its --classic state; the pointer is
    // cleared so that nothing deletes it twice.
    delete on;
    on = nullptr;
    startWith(walledLevel());
    for (uint8_t key : {kKeyL, kKeyR, kKeyF, kKeyS}) press({key});
    EXPECT_EQ(editorTool, int(Tool::Brush));
    EXPECT_EQ(shownNotice(), nullptr);
    currentTile = 100;
    drag(0, 0, 4, 0);
    EXPECT_EQ(changed(walledLevel(), level()), asSet(lineCells(0, 0, 4, 0)));
    chord({kKeyLCtrl, kKeyV});
    EXPECT_EQ(floatColumns, 0);
    // Ctrl+L copies nothing, and a level link on the clipboard does not replace the level.
    headless.clipboard = "unchanged";
    chord({kKeyLCtrl, kKeyL});
    EXPECT_EQ(headless.clipboard, "unchanged");
    uint8_t other[kLevelFileSize];
    // A level full of 7 differs from the walled one nearly everywhere, so even a partial
    // replacement would be noticed.
    std::fill(other, other + kLevelFileSize, uint8_t(7));
    headless.clipboard = levelLink(other, "");
    const LevelBuffer before = level();
    chord({kKeyLCtrl, kKeyV});
    EXPECT_TRUE(same(level(), before));
    EXPECT_EQ(shownNotice(), nullptr);
    on = new AdditionsOn;  // TearDown lets it go
}

}  // namespace
