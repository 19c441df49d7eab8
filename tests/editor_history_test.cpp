// Undo in the editor through whole frames, and the recovery file across ends and starts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/program.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level/level_undo.h"
#include "level/recovery.h"
#include "program_fixture.h"
#include "ui/level_load.h"

namespace {

class HistoryTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        start();
        frames(1);
    }
    // The cursor over playfield cell (column, row), then the left button held for `frames` frames.
    void paint(int column, int row, int tile, int frameCount = 1) {
        currentTile = tile;
        headless.moveMouse(int(column * kTileWidth - playerX), int(row * kTileHeight - playerY));
        headless.setButton(0, true);
        frames(frameCount);
        headless.setButton(0, false);
        frames(1);
    }
    void chord(std::initializer_list<uint8_t> keys) {
        for (uint8_t k : keys) headless.keyDown(k);
        frames(1);
        for (uint8_t k : keys) headless.keyUp(k);
        frames(1);
    }
    void undo() { chord({kKeyLCtrl, kKeyZ}); }
    void redo() { chord({kKeyRCtrl, kKeyY}); }
    // The picture of playfield cell (column, row) in its quadrant surface, top-left pixel row.
    static std::vector<uint32_t> cellPicture(int column, int row) {
        Surface* s = column < 12 ? (row < 10 ? gameSurface1 : gameSurface3) : (row < 10 ? gameSurface2 : gameSurface4);
        const int x0 = column % 12 * kTileWidth, y0 = row % 10 * kTileHeight;
        std::vector<uint32_t> out;
        for (int y = 0; y < kTileHeight; y += 3)
            for (int x = 0; x < kTileWidth; x += 3) out.push_back(s->pixelAt(x0 + x, y0 + y));
        return out;
    }
    static bool exists(const char* path) {
        struct stat st;
        return stat(path, &st) == 0;
    }
    // Ends the run as F12 does and starts a fresh one in the same folder.
    void restart() {
        finishProgram();
        resetProgramState();
        headless = HeadlessHost();
        setHost(&headless);
        start();
        frames(1);
    }
};

TEST_F(HistoryTest, EachKindOfStepUndoesAndRedoesWithItsPicture) {
    const std::vector<uint32_t> emptyPicture = cellPicture(2, 2);
    paint(2, 2, 7, 4);  // one stroke over four frames
    const std::vector<uint32_t> stonePicture = cellPicture(2, 2);
    ASSERT_NE(stonePicture, emptyPicture);

    currentTile = 13;
    headless.keyDown(kKeyF8);  // a fill held for three frames
    frames(3);
    headless.keyUp(kKeyF8);
    frames(1);
    headless.keyDown(kKeyF5);  // a run of background changes
    frames(4);
    headless.keyUp(kKeyF5);
    frames(1);
    ASSERT_EQ(backgroundIndex, 7);
    ASSERT_EQ(levelCell(5, 5), 13);

    struct Step {
        const char* what;
        bool undoIt;
        int cell22, cell55, background;
    };
    const Step steps[] = {
        {"undo the background run", true, 13, 13, 3},  {"undo the fill", true, 7, 34, 3},
        {"undo the stroke", true, 34, 34, 3},          {"nothing left to undo", true, 34, 34, 3},
        {"redo the stroke", false, 7, 34, 3},          {"redo the fill", false, 13, 13, 3},
        {"redo the background run", false, 13, 13, 7}, {"nothing left to redo", false, 13, 13, 7},
    };
    for (const Step& s : steps) {
        if (s.undoIt) undo();
        else redo();
        EXPECT_EQ(levelCell(2, 2) & 0xFF, s.cell22) << s.what;
        EXPECT_EQ(levelCell(5, 5) & 0xFF, s.cell55) << s.what;
        EXPECT_EQ(backgroundIndex, s.background) << s.what;
        EXPECT_EQ(gridCell(3, 3), s.cell22) << s.what << ": the grid follows";
    }
    undo();
    undo();
    EXPECT_EQ(cellPicture(2, 2), stonePicture) << "the picture is repainted";
    undo();
    EXPECT_EQ(cellPicture(2, 2), emptyPicture);
}

TEST_F(HistoryTest, HoldingTheKeysUndoesOnceAndPlayIgnoresThem) {
    paint(1, 1, 7);
    paint(1, 1, 8);
    headless.keyDown(kKeyLCtrl);
    headless.keyDown(kKeyZ);
    frames(5);
    headless.keyUp(kKeyZ);
    headless.keyUp(kKeyLCtrl);
    frames(1);
    EXPECT_EQ(levelCell(1, 1), 7) << "one press, one step";

    tap(kKeyTab);  // into play
    ASSERT_EQ(editorMode, 0);
    undo();
    EXPECT_EQ(levelCell(1, 1), 7);
}

TEST_F(HistoryTest, ALoadIsOneStep) {
    paint(0, 0, 7);
    std::vector<uint8_t> bytes(kLevelFileSize, 13);
    bytes[kLevelFileSize - 1] = 5;
    std::ofstream("level_004.lvl", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kLevelFileSize);
    ASSERT_EQ(loadLevelFrom("level_004.lvl"), 0);
    frames(1);
    ASSERT_EQ(levelCell(3, 3), 13);
    undo();
    EXPECT_EQ(levelCell(0, 0), 7);
    EXPECT_EQ(levelCell(3, 3), 34);
    EXPECT_EQ(backgroundIndex, 3);
}

// A stroke over several cells, from press to release, is undone as one.
TEST_F(HistoryTest, AStrokeAcrossCellsIsOneStep) {
    currentTile = 7;
    headless.moveMouse(int(1 * kTileWidth - playerX), int(1 * kTileHeight - playerY));
    headless.setButton(0, true);
    frames(1);
    for (int i = 0; i < 3; ++i) {
        headless.moveMouse(kTileWidth, 0);
        frames(1);
    }
    headless.setButton(0, false);
    frames(1);
    ASSERT_EQ(levelCell(4, 1), 7);
    EXPECT_EQ(undoStepsKept(), 1);
    undo();
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(levelCell(c, 1), 34) << "column " << c;
}

// A cursor that jumps several cells a frame leaves no gap: each frame joins its cell to the last
// one by a straight line of cells, the whole stroke one step; a new stroke starts on its own.
TEST_F(HistoryTest, AFastStrokePaintsEveryCellBetweenFramesAsOneStep) {
    currentTile = 7;
    headless.moveMouse(int(1 * kTileWidth - playerX), int(1 * kTileHeight - playerY));
    headless.setButton(0, true);
    frames(1);
    headless.moveMouse(6 * kTileWidth, 0);  // (1, 1) to (7, 1): a row
    frames(1);
    headless.moveMouse(0, 4 * kTileHeight);  // to (7, 5): a column
    frames(1);
    headless.moveMouse(-4 * kTileWidth, 4 * kTileHeight);  // to (3, 9): a diagonal
    frames(1);
    headless.setButton(0, false);
    frames(1);
    std::vector<std::pair<int, int>> painted;
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c)
            if (levelCell(c, r) == 7) painted.push_back({c, r});
    std::vector<std::pair<int, int>> line;
    for (int c = 1; c <= 7; ++c) line.push_back({c, 1});
    for (int r = 2; r <= 5; ++r) line.push_back({7, r});
    for (int i = 1; i <= 4; ++i) line.push_back({7 - i, 5 + i});
    std::sort(line.begin(), line.end(),
              [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(painted, line);
    EXPECT_EQ(undoStepsKept(), 1);

    // Released, moved far and pressed again: only the new cell, nothing between.
    headless.moveMouse(10 * kTileWidth, 0);
    frames(1);
    headless.setButton(0, true);
    frames(1);
    headless.setButton(0, false);
    frames(1);
    EXPECT_EQ(levelCell(13, 9), 7);
    for (int c = 4; c <= 12; ++c) EXPECT_EQ(levelCell(c, 9), 34) << "column " << c;
    EXPECT_EQ(undoStepsKept(), 2);
    undo();
    undo();
    for (const auto& [c, r] : line) EXPECT_EQ(levelCell(c, r), 34) << c << "," << r;
}

// A step still open when the editor stops (Esc with the button or F5 still held) ends there:
// a load that follows is a step of its own, and undoing it keeps the stroke.
TEST_F(HistoryTest, ALoadAfterAStrokeLeftOpenIsAStepOfItsOwn) {
    currentTile = 7;
    headless.moveMouse(int(2 * kTileWidth - playerX), int(2 * kTileHeight - playerY));
    headless.setButton(0, true);
    frames(2);
    headless.keyDown(kKeyEsc);  // the menu opens with the button still down
    frames(1);
    headless.keyUp(kKeyEsc);
    ASSERT_EQ(menuOpen, 1);
    std::vector<uint8_t> bytes(kLevelFileSize, 13);
    std::ofstream("level_005.lvl", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kLevelFileSize);
    ASSERT_EQ(loadLevelFrom("level_005.lvl"), 0);
    headless.setButton(0, false);
    frames(1);
    undo();
    EXPECT_EQ(levelCell(2, 2), 7) << "the load is undone, the stroke stays";
    EXPECT_EQ(levelCell(3, 3), 34);
    undo();
    EXPECT_EQ(levelCell(2, 2), 34) << "then the stroke";
}

// Going from one kind of change to another without a frame between them makes two steps.
TEST_F(HistoryTest, FromF5StraightToF8IsTwoSteps) {
    currentTile = 13;
    headless.keyDown(kKeyF5);
    frames(2);
    headless.keyUp(kKeyF5);
    headless.keyDown(kKeyF8);
    frames(1);
    headless.keyUp(kKeyF8);
    frames(1);
    ASSERT_EQ(backgroundIndex, 5);
    ASSERT_EQ(levelCell(4, 4), 13);
    undo();
    EXPECT_EQ(levelCell(4, 4), 34) << "the fill is undone";
    EXPECT_EQ(backgroundIndex, 5) << "the background run stays";
    undo();
    EXPECT_EQ(backgroundIndex, 3);
}

TEST_F(HistoryTest, UnsavedWorkIsWrittenOnEveryWayOfEndingAndRestored) {
    struct Ending {
        const char* what;
        void (*begin)(HeadlessHost&);  // the ending takes effect in the next frame
    };
    const Ending endings[] = {
        {"F12", [](HeadlessHost& h) { h.keyDown(kKeyF12); }},
        {"Left Alt + F4",
         [](HeadlessHost& h) {
             h.keyDown(kKeyLAlt);
             h.keyDown(kKeyF4);
         }},
        {"the window manager's close", [](HeadlessHost& h) { h.requestClose(); }},
        {"quit editor", [](HeadlessHost&) { quitRequested = 1; }},
    };
    for (const Ending& e : endings) {
        paint(4, 4, 41);  // the white ball: its corners show the cell's background
        ASSERT_FALSE(exists(kRecoveryFileName)) << e.what << ": the change has not settled yet";
        e.begin(headless);
        runUntilFrame();  // false once the program has ended
        EXPECT_TRUE(exists(kRecoveryFileName)) << e.what;
        restart();
        EXPECT_EQ(levelCell(4, 4) & 0xFF, 41) << e.what << ": restored";
        // Cell (1, 1) stands at the same place in the 3 x 3 background pattern.
        EXPECT_EQ(cellPicture(4, 4)[0], cellPicture(1, 1)[0]) << e.what << ": over its background";
        EXPECT_GT(noticeMs, 0) << e.what << ": the notice shows";
        levelCell(4, 4) = 34;  // for the next ending, from the same empty level
        restart();             // ends with the level unsaved again: written, and restored once more
        paint(4, 4, 34);
        finishProgram();
        EXPECT_FALSE(exists(kRecoveryFileName)) << e.what << ": ended without changes";
        resetProgramState();
        headless = HeadlessHost();
        setHost(&headless);
        start();
        frames(1);
    }
}

TEST_F(HistoryTest, ASettledChangeWritesItAndASaveRemovesIt) {
    paint(6, 6, 12);
    frames(2500 / 15);  // the headless clock moves 15 ms a frame
    ASSERT_TRUE(exists(kRecoveryFileName));
    saveDigits[0] = 0, saveDigits[1] = 0, saveDigits[2] = 9;
    ASSERT_EQ(writeLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    frames(1);
    EXPECT_FALSE(exists(kRecoveryFileName));
    restart();
    EXPECT_EQ(levelCell(6, 6), 34) << "nothing to restore";
    EXPECT_LE(noticeMs, 0);
}

TEST_F(HistoryTest, AStartWithoutARecoveryFileIsAsBefore) {
    for (int c = 0; c < kLevelColumns; ++c) EXPECT_EQ(levelCell(c, 7), 34);
    EXPECT_LE(noticeMs, 0);
    finishProgram();
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

}  // namespace
