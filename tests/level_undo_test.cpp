// The undo history: steps as the user makes them, undo and redo in both orders, the limit.
#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_undo.h"

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        clearLevelData();
        clearUndoHistory();
    }
    void TearDown() override { SetUp(); }

    // One step that paints `code` into the given cells, one frame each, as a stroke does.
    static void stroke(int code, std::initializer_list<int> columns) {
        for (int c : columns) {
            openUndoStep();
            levelCell(c, 0) = code;
        }
        closeUndoStep();
    }
};

TEST_F(UndoTest, AStrokeIsOneStepAndUndoRedoWalkBothWays) {
    stroke(7, {0, 1, 2});
    stroke(9, {1});
    ASSERT_EQ(undoStepsKept(), 2);

    ASSERT_TRUE(undoLevelChange());
    EXPECT_EQ(levelCell(1, 0), 7);
    ASSERT_TRUE(undoLevelChange());
    for (int c : {0, 1, 2}) EXPECT_EQ(levelCell(c, 0), 0) << c;
    EXPECT_FALSE(undoLevelChange());

    ASSERT_TRUE(redoLevelChange());
    EXPECT_EQ(levelCell(2, 0), 7);
    EXPECT_EQ(levelCell(1, 0), 7);
    ASSERT_TRUE(redoLevelChange());
    EXPECT_EQ(levelCell(1, 0), 9);
    EXPECT_FALSE(redoLevelChange());
}

TEST_F(UndoTest, ABackgroundChangeIsUndoneWithTheLevel) {
    openUndoStep();
    for (int i = 0; i < 5; ++i) backgroundIndex = (backgroundIndex + 1) % 16;  // F5 held
    closeUndoStep();
    EXPECT_EQ(backgroundIndex, 8);
    ASSERT_TRUE(undoLevelChange());
    EXPECT_EQ(backgroundIndex, 3);
}

TEST_F(UndoTest, AStepThatChangedNothingIsDropped) {
    stroke(5, {4});
    stroke(5, {4});  // the same tile over itself
    EXPECT_EQ(undoStepsKept(), 1);
}

TEST_F(UndoTest, ANewChangeEndsWhatCouldBeRedone) {
    stroke(5, {0});
    stroke(6, {1});
    ASSERT_TRUE(undoLevelChange());
    stroke(8, {2});
    EXPECT_EQ(redoStepsKept(), 0);
    EXPECT_FALSE(redoLevelChange());
    EXPECT_EQ(levelCell(1, 0), 0);
    EXPECT_EQ(levelCell(2, 0), 8);
}

TEST_F(UndoTest, UndoDuringAStrokeClosesItFirst) {
    openUndoStep();
    levelCell(3, 3) = 12;
    ASSERT_TRUE(undoLevelChange());
    EXPECT_EQ(levelCell(3, 3), 0);
    ASSERT_TRUE(redoLevelChange());
    EXPECT_EQ(levelCell(3, 3), 12);
}

TEST_F(UndoTest, TheOldestStepsAreForgottenPastTheLimit) {
    for (int i = 1; i <= kUndoSteps + 5; ++i) stroke(i, {0});
    EXPECT_EQ(undoStepsKept(), kUndoSteps);
    while (undoLevelChange()) {}
    EXPECT_EQ(levelCell(0, 0), 5);  // the level before the oldest step still kept
    for (int i = 0; i < kUndoSteps; ++i) ASSERT_TRUE(redoLevelChange());
    EXPECT_EQ(levelCell(0, 0), kUndoSteps + 5);
}

}  // namespace
