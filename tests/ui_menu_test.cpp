// The in-game menu and the instructions as tables of key frames with the state after each.
#include <gtest/gtest.h>

#include "core/objects.h"
#include "level/grid.h"
#include "ui_menu_fixture.h"

namespace {

// One frame: the keys down in it and what the menu shows after it (-1: not checked).
struct Frame {
    std::initializer_list<uint8_t> keys;
    int cursor, latch, instructions = -1, open = 1;
};

class MenuKeys : public MenuTest {
protected:
    void expectFrames(std::initializer_list<Frame> table) {
        int line = 0;
        for (const Frame& f : table) {
            ++line;
            hold(f.keys);
            SCOPED_TRACE(testing::Message() << "frame " << line);
            if (f.cursor >= 0) {
                EXPECT_EQ(menuCursor, f.cursor);
            }
            if (f.latch >= 0) {
                EXPECT_EQ(menuKeyLatch, f.latch);
            }
            if (f.instructions >= 0) {
                EXPECT_EQ(instructionsShown, f.instructions);
            }
            if (f.open >= 0) {
                EXPECT_EQ(menuOpen, f.open);
            }
        }
    }
};

TEST_F(MenuKeys, CursorMovesOncePerPressAndWraps) {
    expectFrames({
        {{kKeyEsc, kKeyDown}, 0, 1},  // opened with Down held: the latch from start waits
        {{kKeyDown}, 0, 1},
        {{}, 0, 0},          // every menu key up: the latch clears
        {{kKeyDown}, 1, 1},  // one entry down
        {{kKeyDown}, 1, 1},  // held: nothing more
        {{}, 1, 0},
        {{kKeyUp}, 0, 1},
        {{}, 0, 0},
        {{kKeyKp8}, 4, 1},  // Up on "back" goes to "quit editor"
        {{}, 4, 0},
        {{kKeyKp2}, 0, 1},  // and Down on "quit editor" to "back"
        {{}, 0, 0},
        {{kKeyUp, kKeyDown}, 0, 1},  // both at once: it stays
        {{}, 0, 0},
    });
    EXPECT_EQ(sounds(), (std::vector<std::string>{"BLEEP1", "BLEEP1", "BLEEP1", "BLEEP1", "BLEEP1"}));
}

TEST_F(MenuKeys, SidewaysAndDeleteKeysDoNothingButHoldTheLatch) {
    openMenu();
    for (uint8_t key : {kKeyLeft, kKeyRight, kKeyKp4, kKeyKp6, kKeyBackspace, kKeyDelete}) {
        SCOPED_TRACE(int(key));
        menuKeyLatch = 1;
        hold({key});
        hold({key});
        EXPECT_EQ(menuKeyLatch, 1);  // held from a set latch: not released
        EXPECT_EQ(menuCursor, 0);
        hold({});
        EXPECT_EQ(menuKeyLatch, 0);
        hold({key});  // with the latch clear: still nothing
        EXPECT_EQ(menuKeyLatch, 0);
        EXPECT_EQ(menuCursor, 0);
    }
    EXPECT_EQ(sounds(), std::vector<std::string>{});
}

TEST_F(MenuKeys, InstructionsCloseOnTheNextKeyWithoutActing) {
    openMenu();
    menuCursor = 3;
    expectFrames({
        {{}, 3, 0, 0},
        {{kKeyReturn}, 3, 1, 1},  // shown
        {{kKeyReturn}, 3, 1, 1},
        {{}, 3, 0, 1},
        {{kKeyDown}, 3, 1, 0},  // closes the page only: no move, no choice
        {{}, 3, 0, 0},
    });
    EXPECT_EQ(sounds(), std::vector<std::string>{"BLEEP10"});
}

TEST_F(MenuKeys, BackClosesTheMenuAndItReopensOnTheSameEntry) {
    openMenu();
    levelCell(3, 3) = 13;  // painted: the grid follows only when back redraws in the editor
    gridCell(4, 4) = 0;
    expectFrames({
        {{}, 0, 0}, {{kKeyDown}, 1, 1}, {{}, 1, 0}, {{kKeyUp}, 0, 1}, {{}, 0, 0}, {{kKeySpace}, 0, 1, 0, 0},  // "back"
    });
    EXPECT_EQ(gridCell(4, 4), 13);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"BLEEP1", "BLEEP1", "BLEEP10"}));
    hold({});
    menuCursor = 2;
    openMenu();
    expectFrames({{{}, 2, 0}});  // reopened on the entry left last time
}

TEST_F(MenuKeys, BackInPlayRedrawsWithoutTouchingTheGrid) {
    press({kKeyTab});
    ASSERT_FALSE(editorMode);
    openMenu();
    gridCell(4, 4) = 13;  // as a block hit would leave it
    levelCell(3, 3) = 0;
    hold({});
    hold({kKeyReturn});
    EXPECT_FALSE(menuOpen);
    EXPECT_EQ(gridCell(4, 4), 13);
}

TEST_F(MenuKeys, QuitEditorEndsTheProgramInPlayToo) {
    press({kKeyTab});
    openMenu();
    menuCursor = 4;
    hold({});
    headless.keyDown(kKeyLShift);
    frames(1);  // the frame that sees the select key is the last
    EXPECT_FALSE(runUntilFrame());
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"BLEEP10"});
}

}  // namespace
