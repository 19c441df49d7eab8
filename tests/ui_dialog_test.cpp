// The load and save dialogs through whole frames: digits, the rows, the message screens, and
// loading or saving in play, with the menu open and during a death or a teleport.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "additions_fixture.h"
#include "core/objects.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "ui/level_browse.h"
#include "ui_menu_fixture.h"

namespace {

class DialogTest : public MenuTest {
protected:
    // Menu open on the given entry (1 load, 2 save), then into its dialog.
    void openDialog(int entry) {
        openMenu();
        menuCursor = entry;
        // The select key that opens it, held on: the dialog's latch makes it wait for the release.
        hold({kKeyReturn});
        hold({kKeyReturn});
        hold({kKeyReturn});
        ASSERT_TRUE(entry == 1 ? loadDialogOpen : saveDialogOpen);
        ASSERT_FALSE(loadFailed || levelSaved || levelExists);
        hold({});
    }
    // A select key held over three frames, as a hand presses it; the screen it brings up must
    // not take it as its own.
    void select(uint8_t key = kKeyReturn) {
        hold({key});
        hold({key});
        hold({key});
        hold({});
    }
    void type(int digit) { press({uint8_t(digit == 0 ? kKey0 : kKey1 + digit - 1)}); }
    void writeLevel(const std::string& name, uint8_t cells, uint8_t background) {
        std::vector<uint8_t> bytes(481, cells);
        bytes[480] = background;
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 481);
    }
};

TEST_F(DialogTest, DigitsRowsAndLatch) {
    openDialog(1);
    EXPECT_EQ(loadDialogCursor, 1);  // the first time on the number row
    struct Step {
        std::initializer_list<uint8_t> keys;
        int number, digitCursor, row;
    };
    const Step steps[] = {
        {{kKey1 + 3}, 400, 1, 1},
        {{kKey1 + 1}, 420, 2, 1},
        {{kKey1 + 6}, 427, 0, 1},             // 4, 2, 7
        {{kKey1 + 8}, 927, 1, 1},             // a fourth digit overwrites the hundreds
        {{kKey1 + 2, kKey1 + 4}, 937, 2, 1},  // 3 and 5 together: only 3
        {{kKeyRight}, 937, 0, 1},             // Right on the units goes to the hundreds
        {{kKeyLeft}, 937, 2, 1},              // Left on the hundreds goes to the units
        {{kKey0}, 930, 0, 1},
        {{kKeyDown}, 930, 0, 0},   // Down from the number row goes to "back"
        {{kKey1 + 4}, 930, 0, 0},  // no digits on "back"
        {{kKeyUp}, 930, 0, 1},     // Up from "back" to the number row
        {{kKeyUp}, 930, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "number " << s.number);
        hold(s.keys);
        EXPECT_EQ(number(loadDigits), s.number);
        EXPECT_EQ(loadDigitCursor, s.digitCursor);
        EXPECT_EQ(loadDialogCursor, s.row);
        hold({});
    }
    EXPECT_EQ(sounds(), (std::vector<std::string>{"BLEEP10", "BLEEP1", "BLEEP1", "BLEEP1"}));
    hold({kKeySpace});  // "back"
    EXPECT_FALSE(loadDialogOpen);
    EXPECT_TRUE(menuOpen);
    EXPECT_EQ(sounds(), std::vector<std::string>{"BLEEP10"});
}

TEST_F(DialogTest, MissingFileShowsTheFailureUntilASelectKey) {
    levelCell(0, 0) = 13;
    openDialog(1);
    type(5);
    select(kKeyKpEnter);
    EXPECT_TRUE(loadFailed);  // still shown after the key that brought it up
    EXPECT_EQ(levelCell(0, 0), 13);
    select();
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(number(loadDigits), 500);
    EXPECT_TRUE(loadDialogOpen);
    EXPECT_EQ(sounds(), std::vector<std::string>{"BLEEP10"});  // opening the dialog only
}

TEST_F(DialogTest, SaveOverwriteQuestionAndConfirmation) {
    levelCell(0, 0) = 21;
    openDialog(2);
    select();  // 000 does not exist yet: written at once
    EXPECT_TRUE(levelSaved);
    EXPECT_EQ(fileBytes("level_000.lvl").at(0), 21);
    select();  // leaves the confirmation
    EXPECT_FALSE(levelSaved);

    levelCell(0, 0) = 22;
    select();  // now it exists
    EXPECT_TRUE(levelExists);
    EXPECT_FALSE(overwriteYes);
    select();  // "no"
    EXPECT_FALSE(levelExists);
    EXPECT_EQ(fileBytes("level_000.lvl").at(0), 21);
    select();
    ASSERT_TRUE(levelExists);
    EXPECT_FALSE(overwriteYes);  // every question starts on "no"
    press({kKeyRight});
    EXPECT_TRUE(overwriteYes);
    press({kKeyLeft});
    press({kKeyLeft});
    EXPECT_TRUE(overwriteYes);
    select(kKeySpace);  // "yes"
    EXPECT_TRUE(levelSaved);
    EXPECT_FALSE(overwriteYes);
    EXPECT_EQ(fileBytes("level_000.lvl").at(0), 22);
}

// A save that fails shows its own screen, never the confirmation, and leaves the old file.
TEST_F(DialogTest, FailedSaveSaysSoAndLeavesNothingBehind) {
    std::filesystem::create_directory("level_007.lvl");  // a name that cannot become a file
    openDialog(2);
    for (int d : {0, 0, 7}) type(d);
    select();  // a folder holds no level: no question, the save itself fails
    EXPECT_FALSE(levelExists);
    EXPECT_TRUE(saveFailed);
    EXPECT_FALSE(levelSaved);
    EXPECT_NE(saveError, 0);
    EXPECT_TRUE(std::filesystem::is_directory("level_007.lvl"));
    select();
    EXPECT_FALSE(saveFailed);
    EXPECT_FALSE(levelSaved);  // back on the number row, not on a confirmation
    EXPECT_TRUE(saveDialogOpen);
    const auto entries = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_EQ(entries, 1);  // no temporary file left
}

// The overwrite question comes exactly when the picture shows a level, in both modes: a short or
// empty file is no level, so it is replaced without asking, as a missing one is written.
TEST_F(DialogTest, TheOverwriteQuestionComesExactlyWhenTheNumberHoldsALevel) {
    const struct {
        const char* name;
        size_t size;  // of the file there before, SIZE_MAX: none
        bool asked;
    } cases[] = {
        {"level_001.lvl", SIZE_MAX, false}, {"level_002.lvl", 481, true}, {"level_003.lvl", 700, true},
        {"level_004.lvl", 480, false},      {"level_005.lvl", 0, false},
    };
    const auto run = [&](bool classic) {
        SCOPED_TRACE(classic ? "classic" : "additions");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::filesystem::remove(c.name);
            if (c.size != SIZE_MAX) std::ofstream(c.name, std::ios::binary) << std::string(c.size, char(kBorderCode));
            levelCell(0, 0) = 21;
            openDialog(2);
            saveDialogCursor = 1;  // "back" left it on the first row
            for (int d : {0, 0, c.name[8] - '0'}) type(d);
            if (!classic) {
                EXPECT_EQ(bool(previewShown), c.asked);  // the picture and the question agree
            }
            select();
            EXPECT_EQ(bool(levelExists), c.asked);
            EXPECT_FALSE(saveFailed);
            if (c.asked) {
                select();  // "no": the old file stays
                EXPECT_EQ(fileBytes(c.name).size(), c.size);
            } else {
                EXPECT_TRUE(levelSaved);
                EXPECT_EQ(fileBytes(c.name).size(), 481u);
                EXPECT_EQ(fileBytes(c.name).at(0), 21);
                select();  // leaves the confirmation
            }
            press({kKeyUp});
            select();  // "back", to the menu
        }
    };
    run(true);
    AdditionsOn on;
    run(false);
}

// A folder with gaps and with names that hold no level: a short file, a folder, names of
// another shape.
TEST_F(DialogTest, PageUpAndDownStepToTheNearestLevelFile) {
    const auto numbersNow = [] {
        std::vector<int> found;
        for (int n = 0; n < 1000; ++n)
            if (steppedLevelNumber(n, +1) != n || steppedLevelNumber(n, -1) != n) found.push_back(n);
        return found;
    };
    EXPECT_EQ(steppedLevelNumber(5, +1), 5);  // an empty folder: the number stays
    EXPECT_EQ(steppedLevelNumber(5, -1), 5);
    writeLevel("level_003.lvl", 34, 3);
    EXPECT_EQ(steppedLevelNumber(3, +1), 3);  // the only one: round to itself
    EXPECT_EQ(steppedLevelNumber(700, -1), 3);
    EXPECT_EQ(numbersNow().size(), 999u);  // every other number steps onto it

    writeLevel("level_010.lvl", 34, 3);
    writeLevel("level_500.lvl", 34, 3);
    writeLevel("level_999.lvl", 34, 3);
    std::ofstream("level_004.lvl") << "short";
    std::filesystem::create_directory("level_011.lvl");
    writeLevel("level_12.lvl", 34, 3);
    writeLevel("level_020.lvl.old", 34, 3);
    writeLevel("Level_030.lvl", 34, 3);
    const struct {
        int from, direction, to;
    } steps[] = {
        {0, +1, 3},   {3, +1, 10},  {10, +1, 500},  {500, +1, 999}, {999, +1, 3},  // on, round again
        {3, -1, 999}, {0, -1, 999}, {999, -1, 500}, {500, -1, 10},  {10, -1, 3},   // back
        {7, -1, 3},   {7, +1, 10},  {600, -1, 500}, {12, +1, 500},  {20, -1, 10},  // from a gap
    };
    for (const auto& s : steps)
        EXPECT_EQ(steppedLevelNumber(s.from, s.direction), s.to) << s.from << (s.direction > 0 ? " on" : " back");
}

TEST_F(DialogTest, PageKeysInTheDialogsOnePressOneStep) {
    writeLevel("level_020.lvl", 34, 3);
    writeLevel("level_040.lvl", 34, 3);
    openDialog(1);
    press({kKeyPageDown});  // classic: the page keys do nothing
    EXPECT_EQ(number(loadDigits), 0);

    AdditionsOn on;
    type(9);
    EXPECT_EQ(loadDigitCursor, 1);
    for (int i = 0; i < 4; ++i) hold({kKeyPageDown});  // held: one step
    EXPECT_EQ(number(loadDigits), 20);
    EXPECT_EQ(loadDigitCursor, 0);  // typing starts again on the hundreds
    hold({});
    press({kKeyPageDown});
    EXPECT_EQ(number(loadDigits), 40);
    press({kKeyPageDown});
    EXPECT_EQ(number(loadDigits), 20);
    press({kKeyPageUp});
    EXPECT_EQ(number(loadDigits), 40);
    press({kKeyDown});  // on "back" the page keys do nothing
    press({kKeyPageUp});
    EXPECT_EQ(number(loadDigits), 40);
    press({kKeyUp});
    press({kKeyPageUp});
    select();  // loads what the step found
    EXPECT_FALSE(loadFailed);
    EXPECT_FALSE(loadDialogOpen);
    EXPECT_EQ(number(saveDigits), 20);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"BLEEP10", "BLEEP1", "BLEEP1"}));  // steps are silent

    openDialog(2);
    saveDialogCursor = 1;
    press({kKeyPageDown});  // the save dialog steps the same way
    EXPECT_EQ(number(saveDigits), 40);
}

TEST_F(DialogTest, NumbersRunFrom000To999) {
    openDialog(2);
    for (int d : {9, 9, 9}) type(d);
    select();
    EXPECT_TRUE(levelSaved);
    EXPECT_EQ(fileBytes("level_999.lvl").size(), 481u);
    EXPECT_EQ(fileBytes("level_000.lvl").size(), 0u);
}

// Play keeps its own grid; a save writes the level as stored, not the grid with broken blocks.
TEST_F(DialogTest, SaveDuringPlayWritesTheStoredLayout) {
    levelCell(5, 5) = 21;
    press({kKeyTab});
    ASSERT_FALSE(editorMode);
    gridCell(6, 6) = 34;  // as a broken block leaves it
    openDialog(2);
    select();
    EXPECT_TRUE(levelSaved);
    EXPECT_EQ(fileBytes("level_000.lvl").at(5 * 24 + 5), 21);
}

// A load replaces the level and brings the editor back from any state: play, the menu, a
// death or a teleport running.
TEST_F(DialogTest, LoadInPlayDuringADeathOrATeleport) {
    writeLevel("level_042.lvl", 13, 20);
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        levelCell(0, 0) = 38;  // a player start and a slider start
        levelCell(9, 9) = kSliderRightCode;
        press({kKeyTab});
        ASSERT_FALSE(editorMode);
        ASSERT_GT(liveObjectCount(), 1);
        if (state == 1) dyingTimer(objectList.head) = 50;
        if (state == 2) teleportTimer(objectList.head) = 10;
        openDialog(1);
        for (int d : {0, 4, 2}) type(d);
        select();
        EXPECT_FALSE(loadFailed);
        EXPECT_TRUE(editorMode);
        EXPECT_FALSE(menuOpen || loadDialogOpen);
        EXPECT_EQ(number(saveDigits), 42);
        EXPECT_EQ(levelCell(0, 0), 13);
        EXPECT_EQ(backgroundIndex, 20);  // kept as stored
        EXPECT_EQ(dyingTimer(objectList.head), 0);
        EXPECT_EQ(teleportTimer(objectList.head), 0);
        frames(3);
        EXPECT_EQ(objectList.head->next, nullptr);  // only the cursor is left
        headless.moveMouse(33, 0);
        frames(1);
        EXPECT_TRUE(editorMode);
        EXPECT_EQ(objectList.head->x, playerX);
    }
}

}  // namespace
