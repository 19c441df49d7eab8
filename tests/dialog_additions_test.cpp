// Our additions around the menu through whole frames: Esc steps back once a press and the menu
// opens on "back"; the eraser's cursor; letting go of the palette off its entries; answers that
// stay until seen; the clear check's outlines under the menu; the strip right of the view after
// the key page; and the key page's layout.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <fstream>
#include <functional>
#include <string>

#include "additions_fixture.h"
#include "app/clear_check.h"
#include "editor/palette.h"
#include "editor/palette_labels.h"
#include "level/grid.h"
#include "ui/font.h"
#include "ui/help_page.h"
#include "ui/notice.h"
#include "ui_menu_fixture.h"

namespace {

constexpr int kViewStripX = 632, kScreenStripWidth = 640 - kViewStripX, kScreenWidth = 640, kScreenHeight = 480;

class DialogAdditionsTest : public MenuTest {
protected:
    void SetUp() override {
        headless.keepFrames = true;  // the screen is looked at
        MenuTest::SetUp();
    }
    ColorRef screen(int x, int y) const { return pixelToColorRef(headless.lastFrame.pixelAt(x, y), 16); }
    std::vector<uint32_t> crop(int x0, int y0, int w, int h) const {
        std::vector<uint32_t> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) out.push_back(headless.lastFrame.pixelAt(x, y));
        return out;
    }
    // Colours as the 16-bit screen shows them.
    static ColorRef shown(ColorRef c) { return pixelToColorRef(colorRefToPixel(c, 16), 16); }
    std::string notice() const { return shownNotice() ? shownNotice() : ""; }
};

// One frame of a table: the keys down in it, then the screens open after it.
struct EscFrame {
    std::initializer_list<uint8_t> keys;
    int menu, load, save, instructions, cursor = -1;
};

void expectScreens(const EscFrame& f) {
    EXPECT_EQ(menuOpen, f.menu);
    EXPECT_EQ(loadDialogOpen, f.load);
    EXPECT_EQ(saveDialogOpen, f.save);
    EXPECT_EQ(instructionsShown, f.instructions);
    if (f.cursor >= 0) {
        EXPECT_EQ(menuCursor, f.cursor);
    }
}

TEST_F(DialogAdditionsTest, EscStepsBackOneScreenOncePerPressAndTheMenuOpensOnBack) {
    AdditionsOn on;
    firstInputSeen = 1;
    menuCursor = 2;  // where a last visit left it
    constexpr uint8_t kEsc = kKeyEsc, kDown = kKeyDown, kReturn = kKeyReturn;
    const EscFrame table[] = {
        {{kEsc}, 1, 0, 0, 0, 0},  // opens, on "back"
        {{kEsc}, 1, 0, 0, 0, 0},  // held: it stays open, no flicker
        {{kEsc}, 1, 0, 0, 0, 0},
        {{}, 1, 0, 0, 0, 0},
        {{kEsc}, 0, 0, 0, 0},  // closes, as "back" does
        {{kEsc}, 0, 0, 0, 0},  // held: it stays shut
        {{}, 0, 0, 0, 0},
        {{kEsc}, 1, 0, 0, 0, 0},
        {{}, 1, 0, 0, 0, 0},
        {{kDown}, 1, 0, 0, 0, 1},
        {{}, 1, 0, 0, 0, 1},
        {{kReturn}, 1, 1, 0, 0, 1},  // "load level"
        {{}, 1, 1, 0, 0, 1},
        {{kEsc}, 1, 0, 0, 0, 1},  // the dialog back to the menu, on the entry it came from
        {{}, 1, 0, 0, 0, 1},
        {{kDown}, 1, 0, 0, 0, 2},
        {{}, 1, 0, 0, 0, 2},
        {{kReturn}, 1, 0, 1, 0, 2},  // "save level"
        {{}, 1, 0, 1, 0, 2},
        {{kEsc}, 1, 0, 0, 0, 2},
        {{}, 1, 0, 0, 0, 2},
        {{kDown}, 1, 0, 0, 0, 3},
        {{}, 1, 0, 0, 0, 3},
        {{kReturn}, 1, 0, 0, 1, 3},  // "instructions"
        {{}, 1, 0, 0, 1, 3},
        {{kEsc}, 1, 0, 0, 0, 3},
        {{kEsc}, 1, 0, 0, 0, 3},  // held: not on to the editor
        {{}, 1, 0, 0, 0, 3},
        {{kEsc}, 0, 0, 0, 0},
        {{}, 0, 0, 0, 0},
        {{kEsc}, 1, 0, 0, 0, 0},  // again on "back"
        {{}, 1, 0, 0, 0, 0},
        // Esc, Down, Return is "load level" every time.
        {{kDown}, 1, 0, 0, 0, 1},
        {{}, 1, 0, 0, 0, 1},
        {{kReturn}, 1, 1, 0, 0, 1},
    };
    int line = 0;
    for (const EscFrame& f : table) {
        SCOPED_TRACE(testing::Message() << "frame " << ++line);
        hold(f.keys);
        expectScreens(f);
    }
    // The dialog came back waiting for its keys to be up, and the panel went with the menu.
    EXPECT_EQ(loadDialogLatch, 1);
}

// A message screen or the overwrite question goes back to its number row; the file stays.
TEST_F(DialogAdditionsTest, EscLeavesTheSaveDialogsScreensForItsNumberRow) {
    AdditionsOn on;
    std::ofstream("level_000.lvl", std::ios::binary) << std::string(481, char(kBorderCode));
    openMenu();
    press({kKeyDown});
    press({kKeyDown});
    press({kKeyReturn});
    ASSERT_TRUE(saveDialogOpen);
    press({kKeyReturn});  // level 000 exists: the question
    ASSERT_TRUE(levelExists);
    press({kKeyLeft});  // on "yes"
    press({kKeyEsc});
    EXPECT_FALSE(levelExists);
    EXPECT_FALSE(overwriteYes);
    EXPECT_TRUE(saveDialogOpen);
    EXPECT_EQ(fileBytes("level_000.lvl").at(0), kBorderCode) << "Esc wrote the level";
    saveDigits[2] = 1;  // a new file
    press({kKeyReturn});
    ASSERT_TRUE(levelSaved);
    press({kKeyEsc});
    EXPECT_FALSE(levelSaved);
    EXPECT_TRUE(saveDialogOpen);
    press({kKeyEsc});
    EXPECT_FALSE(saveDialogOpen);
    EXPECT_TRUE(menuOpen);
}

// In play the menu goes back to play, also while the ball waits at its start.
TEST_F(DialogAdditionsTest, EscFromTheMenuInPlayGoesBackToPlay) {
    AdditionsOn on;
    levelCell(3, 3) = 35;  // a ball start
    press({kKeyTab});
    ASSERT_EQ(editorMode, 0);
    ASSERT_GT(startWait, 0);
    for (int i = 0; i < 3; ++i) {
        hold({kKeyEsc});
        EXPECT_TRUE(menuOpen) << "held during the wait, frame " << i;
    }
    hold({});
    press({kKeyEsc});
    EXPECT_FALSE(menuOpen);
    EXPECT_GT(startWait, 0);
    for (int i = 0; i < 3 && startWait; ++i) press({kKeySpace});
    ASSERT_EQ(startWait, 0);
    press({kKeyEsc});
    EXPECT_TRUE(menuOpen);
    press({kKeyEsc});
    EXPECT_FALSE(menuOpen);
    EXPECT_EQ(editorMode, 0);
}

// Under --classic Esc only opens the menu, which keeps the entry it was left on.
TEST_F(DialogAdditionsTest, ClassicEscOnlyOpensTheMenuOnTheEntryItWasLeftOn) {
    menuCursor = 2;
    press({kKeyEsc});
    EXPECT_TRUE(menuOpen);
    EXPECT_EQ(menuCursor, 2);
    press({kKeyEsc});
    EXPECT_TRUE(menuOpen) << "Esc closed the classic menu";
    press({kKeyDown});
    press({kKeyReturn});
    ASSERT_TRUE(instructionsShown);
    press({kKeyEsc});
    EXPECT_TRUE(instructionsShown) << "Esc is no menu key of the classic instructions";
    EXPECT_EQ(escapeLatch, 0);
}

// The cursor of the eraser: the palette's crossed-out cell, the same in every frame; under
// --classic a random tile.
TEST_F(DialogAdditionsTest, TheErasersCursorIsTheCrossedOutCell) {
    constexpr int kPointerX = 216, kPointerY = 214;  // the cursor's top-left at (200, 200)
    constexpr int kX = kPointerX - 16, kY = kPointerY - 14;
    const auto cursorFrames = [&] {
        std::vector<std::vector<uint32_t>> pictures;
        for (int i = 0; i < 8; ++i) {
            frames(1);
            pictures.push_back(crop(kX, kY, kTileWidth, kTileHeight));
        }
        return pictures;
    };
    firstInputSeen = 1;
    currentTile = kEmptyCode;
    headless.placePointer(kPointerX, kPointerY);
    frames(2);
    const auto classic = cursorFrames();
    bool changes = false;
    for (const auto& p : classic) changes |= p != classic[0];
    EXPECT_TRUE(changes) << "the classic eraser's cursor shows one tile";

    AdditionsOn on;
    frames(1);
    const auto crossed = cursorFrames();
    for (const auto& p : crossed) EXPECT_EQ(p, crossed[0]) << "the cursor changes from frame to frame";
    // The frame inside the cell, and the red cross from corner to corner.
    EXPECT_EQ(screen(kX + 2, kY + 2), shown(rgb(110, 110, 120)));
    EXPECT_EQ(screen(kX + 6, kY + 5), shown(rgb(200, 70, 70)));
    EXPECT_EQ(screen(kX + kTileWidth - 7, kY + kTileHeight - 6), shown(rgb(200, 70, 70)));
    EXPECT_EQ(screen(kX + kTileWidth - 7, kY + 5), shown(rgb(200, 70, 70)));
    currentTile = 13;
    frames(1);
    EXPECT_NE(screen(kX + 6, kY + 5), shown(rgb(200, 70, 70))) << "a tile shows no cross";
}

// Letting go of the right button: on an entry picks it; anywhere off the 25 entries keeps the
// tile selected before the button went down. Under --classic the cursor, kept in its range,
// picks the nearest entry, and the strips give the tile of the last release.
TEST_F(DialogAdditionsTest, ReleasingThePaletteOffItsEntriesKeepsTheTileBefore) {
    constexpr int kBefore = 13, kLast = 21;
    struct Case {
        const char* where;
        int x, y;                // the pointer on the screen
        int additions, classic;  // the tile after the release; -1 the tile before
    };
    // Entry (column 1, row 1) of page 0 is centred on (240, 165); the entries end at 370, 288.
    const Case cases[] = {
        {"on an entry", 240, 165, paletteEntry(0, 6), paletteEntry(0, 6)},
        {"on the last column", 369, 165, paletteEntry(0, 9), paletteEntry(0, 9)},
        {"on the last row", 240, 287, paletteEntry(0, 21), paletteEntry(0, 21)},
        {"right of the entries", 370, 165, -1, paletteEntry(0, 9)},
        {"far right", 600, 165, -1, paletteEntry(0, 9)},
        {"below", 240, 288, -1, paletteEntry(0, 21)},
        {"right and below", 630, 470, -1, paletteEntry(0, 24)},
        {"the strip above", 240, 100, -1, kLast},
        {"the strip left", 160, 165, -1, kLast},
    };
    const auto run = [&](bool classic) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (classic ? "classic, " : "additions, ") << c.where);
            palettePage = 0;
            currentTile = kBefore;
            lastPaletteTile = kLast;
            headless.placePointer(300, 300);
            frames(1);
            headless.setButton(1, true);
            frames(1);
            ASSERT_TRUE(paletteShown);
            headless.placePointer(c.x, c.y);
            frames(1);
            const int expected =
                (classic ? c.classic : c.additions) < 0 ? kBefore : (classic ? c.classic : c.additions);
            EXPECT_EQ(currentTile, expected);
            if (!classic && c.additions < 0) {
                EXPECT_EQ(paletteEntryUnderCursor(), -1) << "an entry is outlined";
            }
            headless.setButton(1, false);
            frames(1);
            EXPECT_FALSE(paletteShown);
            EXPECT_EQ(currentTile, expected);
        }
    };
    // Without a pointer the mouse moves the cursor, kept in its range: pushed up and left it
    // stands in the strips.
    const auto strip = [&] {
        currentTile = kBefore;
        lastPaletteTile = kLast;
        headless.clearPointer();
        headless.setButton(1, true);
        frames(1);
        headless.moveMouse(-500, -500);
        frames(1);
        headless.setButton(1, false);
        frames(1);
        return currentTile;
    };
    firstInputSeen = 1;
    run(true);
    EXPECT_EQ(strip(), kLast) << "classic, no pointer";
    AdditionsOn on;
    run(false);
    EXPECT_EQ(strip(), kBefore) << "no pointer";
}

// A lasting notice (the clear check's answer) stays at least 8 s, and after that until an input
// comes: a key, a mouse button or the wheel used after it appeared, not pointer motion and not
// a key already held when it appeared. 15 ms a frame: 7.9 s is 527 frames, 8 s 534.
TEST_F(DialogAdditionsTest, AnAnswerStaysUntilAnInputOnceEightSecondsHavePassed) {
    AdditionsOn on;
    firstInputSeen = 1;
    const char* kAnswer = "completed in 10 s of play - f9 plays it";
    struct Case {
        const char* what;
        int inputAt;  // the frame of the input, counted from the notice
        std::function<void()> input;
    };
    const auto key = [this] { press({kKeyV}); };
    const auto button = [this] {
        headless.setButton(0, true);
        frames(1);
        headless.setButton(0, false);
    };
    const auto wheel = [this] {
        headless.turnWheel(1);
        frames(1);
    };
    const Case cases[] = {
        {"a key after 8 s", 900, key},
        {"a mouse button after 8 s", 900, button},
        {"the wheel after 8 s", 900, wheel},
        {"a key at 2 s", 133, key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showLastingNotice(kAnswer);
        int frame = 0;
        bool inputDone = false;
        const auto until = [&](int last) {
            for (; frame < last; ++frame) {
                if (!inputDone && frame == c.inputAt) {
                    inputDone = true;
                    EXPECT_EQ(notice(), kAnswer) << "gone before the input";
                    c.input();
                    if (frame >= 534) {
                        EXPECT_EQ(notice(), "") << "the input after 8 s left it";
                        return;
                    }
                    continue;
                }
                if (frame == 300) headless.moveMouse(40, 30);  // motion is no input
                frames(1);
            }
        };
        until(527);
        EXPECT_EQ(notice(), kAnswer) << "gone before 8 s";
        until(536);
        if (c.inputAt < 534) {
            EXPECT_EQ(notice(), "") << "an input before 8 s: it goes at 8 s";
            continue;
        }
        EXPECT_EQ(notice(), kAnswer) << "gone at 8 s without an input";
        until(c.inputAt + 1);
    }

    // A key held when it appears is no input, nor is its release; the next press is.
    headless.keyDown(kKeyV);
    frames(1);
    showLastingNotice(kAnswer);
    frames(600);
    headless.keyUp(kKeyV);
    frames(5);
    EXPECT_EQ(notice(), kAnswer);
    press({kKeyV});
    EXPECT_EQ(notice(), "");

    // Other notices keep their 4 s.
    showNotice("music off");
    frames(266);
    EXPECT_EQ(notice(), "music off");
    frames(2);
    EXPECT_EQ(notice(), "");
}

// The key page's columns 632..639, right of the view's window, are black again once it closes.
TEST_F(DialogAdditionsTest, TheStripRightOfTheViewIsBlackAgainAfterTheKeyPage) {
    AdditionsOn on;
    firstInputSeen = 1;
    const auto strip = [this] { return crop(kViewStripX, 0, kScreenStripWidth, kScreenHeight); };
    frames(2);
    const auto black = strip();
    for (uint32_t p : black) ASSERT_EQ(p, 0u);
    press({kKeyH});
    frames(3);
    EXPECT_NE(strip(), black) << "the page leaves the strip out";
    press({kKeyV});  // any key closes it
    frames(3);
    EXPECT_EQ(strip(), black) << "the page's blue is left in the strip";
}

// Under --classic the columns stay as they are: the instructions page's tiles stay there.
TEST_F(DialogAdditionsTest, ClassicLeavesTheStripAsItIs) {
    openMenu();
    menuCursor = 3;
    press({kKeyReturn});
    ASSERT_TRUE(instructionsShown);
    const auto page = crop(kViewStripX, 0, kScreenStripWidth, kScreenHeight);
    press({kKeyReturn});
    ASSERT_FALSE(instructionsShown);
    frames(2);
    EXPECT_EQ(crop(kViewStripX, 0, kScreenStripWidth, kScreenHeight), page);
}

// No text of the key page runs into another: each pair on one line (a key and its meaning, one
// column and the next) stands three glyphs apart, the caps of a highlighted one included. A word
// space is one glyph, so at two a long key such as "page up/down" read on into its meaning. Every
// text is on the screen above the footer's line, in glyphs the font has.
TEST(KeyPageLayout, NoKeyRunsIntoItsMeaningAndNoColumnIntoTheNext) {
    AdditionsOn on;  // the second row of glyphs
    constexpr int kGlyph = 10, kTextHeight = 14;
    for (int page = 0; page < kHelpPages; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const std::vector<HelpText> texts = helpPageTexts(page);
        ASSERT_GT(texts.size(), 30u);
        const auto left = [&](const HelpText& t) { return t.x - (t.highlight ? kGlyph : 0); };
        const auto right = [&](const HelpText& t) { return t.x + t.width + (t.highlight ? kGlyph : 0); };
        for (const HelpText& a : texts) {
            SCOPED_TRACE(a.text);
            EXPECT_EQ(a.width, textWidth(a.text));
            EXPECT_GE(left(a), 0);
            EXPECT_LE(right(a), kScreenWidth);
            EXPECT_LE(a.y + kTextHeight, kScreenHeight);
            for (const char* p = a.text; *p; ++p)
                EXPECT_TRUE(*p == 'a' || *p == ' ' || glyphOf(*p) != 0) << "no glyph for '" << *p << "'";
            for (const HelpText& b : texts) {
                if (&a == &b || b.y >= a.y + kTextHeight || a.y >= b.y + kTextHeight) continue;
                EXPECT_TRUE(right(a) + 3 * kGlyph <= left(b) || right(b) + 3 * kGlyph <= left(a))
                    << "runs into \"" << b.text << "\" at y " << a.y;
            }
        }
    }
}

// The keys of our additions are on the page: M, the volume, the controller, the new tools.
TEST(KeyPageLayout, ThePageNamesTheKeysOfEveryPart) {
    std::vector<std::string> keys;
    for (int page = 0; page < kHelpPages; ++page)
        for (const HelpText& t : helpPageTexts(page)) keys.push_back(t.text);
    for (const char* key : {"m", "minus, plus", "stick, d-pad", "start", "b", "l", "r", "f", "s", "ctrl+c", "ctrl+x",
                            "ctrl+v", "x, y", "delete", "arrows", "middle drag", "middle click", "g", "page up/down"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

// The clear check's outlines are drawn beside the menu's panel, never over it: the search here
// is a script that names one cell under the panel and one beside it.
class OutlinesUnderTheMenuTest : public DialogAdditionsTest {
protected:
    std::string oldTmp;
    bool hadTmp = false;
    void SetUp() override {
        DialogAdditionsTest::SetUp();
        if (const char* t = std::getenv("TMPDIR")) hadTmp = true, oldTmp = t;
        setenv("TMPDIR", folder.c_str(), 1);
        script = folder + "/search.sh";
        std::ofstream(script)
            << "#!/bin/sh\necho 'no way found in 60 s'\necho '2 counted blocks never broken in the plays tried:'\n"
               "echo ' column 10, row 10'\necho ' column 2, row 2'\n";
        chmod(script.c_str(), 0755);
        useClearCheckProgram(script.c_str());
    }
    void TearDown() override {
        stopClearCheck();
        useClearCheckProgram(nullptr);
        if (hadTmp) setenv("TMPDIR", oldTmp.c_str(), 1);
        else unsetenv("TMPDIR");
        DialogAdditionsTest::TearDown();
    }
    std::string script;
};

TEST_F(OutlinesUnderTheMenuTest, TheOutlinesStayOffTheMenuPanel) {
    AdditionsOn on;
    firstInputSeen = 1;
    levelCell(9, 9) = 21;  // a fruit, walled in as far as the search here knows
    levelCell(1, 1) = 21;
    headless.placePointer(20, 20);  // the view at the level's top-left
    frames(2);
    press({kKeyF9});
    for (int i = 0; i < 500 && notice() != "no way found in 60 s: 2 blocks never broken"; ++i) {
        usleep(2000);
        frames(1);
    }
    ASSERT_EQ(notice(), "no way found in 60 s: 2 blocks never broken");
    EXPECT_NE(noticeLasting, 0) << "the answer is no lasting notice";
    const ColorRef red = shown(rgb(255, 64, 64));
    // The top-left pixel of each cell's outline: (9, 9) lies under the panel, (1, 1) beside it.
    constexpr int kUnderX = 9 * kTileWidth, kUnderY = 9 * kTileHeight, kBesideX = kTileWidth, kBesideY = kTileHeight;
    frames(1);
    ASSERT_EQ(screen(kUnderX, kUnderY), red);
    ASSERT_EQ(screen(kBesideX, kBesideY), red);
    openMenu();
    frames(1);
    for (int y = kUnderY; y < kUnderY + kTileHeight; ++y)
        for (int x = kUnderX; x < kUnderX + kTileWidth; ++x) ASSERT_NE(screen(x, y), red) << x << "," << y;
    EXPECT_EQ(screen(kBesideX, kBesideY), red) << "the outline beside the panel went too";
    press({kKeyDown});
    press({kKeyReturn});  // the load dialog, over the panel
    ASSERT_TRUE(loadDialogOpen);
    for (int y = kUnderY; y < kUnderY + kTileHeight; ++y)
        for (int x = kUnderX; x < kUnderX + kTileWidth; ++x) ASSERT_NE(screen(x, y), red) << x << "," << y;
    press({kKeyEsc});
    press({kKeyEsc});
    ASSERT_FALSE(menuOpen);
    frames(1);
    EXPECT_EQ(screen(kUnderX, kUnderY), red) << "the outline is back with the menu gone";
}

}  // namespace
