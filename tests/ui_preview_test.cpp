// The dialogs' level picture: which files give one (the others say "no level"), where each cell
// lands and in what colour, the counts under it, and that the file is read again only when the
// number changes or the dialog comes up anew.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "additions_fixture.h"
#include "core/devices.h"
#include "graphics/tile_colours.h"
#include "graphics/tile_sheet.h"
#include "ui/level_dialogs.h"
#include "ui/level_preview.h"
#include "ui_menu_fixture.h"

namespace {

class PreviewTest : public MenuTest {
protected:
    AdditionsOn on;
    void SetUp() override {
        headless.keepFrames = true;  // the screen is looked at
        MenuTest::SetUp();
    }
    // Menu open on the given entry (1 load, 2 save), then into its dialog.
    void openDialog(int entry) {
        openMenu();
        menuCursor = entry;
        press({kKeyReturn});
        ASSERT_TRUE(entry == 1 ? loadDialogOpen : saveDialogOpen);
    }
    void back() {
        press({kKeyUp});
        press({kKeyReturn});
        ASSERT_FALSE(loadDialogOpen || saveDialogOpen);
    }
    void typeNumber(int number) {
        for (int d : {number / 100, number / 10 % 10, number % 10}) press({uint8_t(d == 0 ? kKey0 : kKey1 + d - 1)});
    }
    static void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A level of empty cells on background byte 5, with the given code in (column, row).
    static std::vector<uint8_t> levelWith(int column, int row, uint8_t code) {
        std::vector<uint8_t> bytes(481, uint8_t(kEmptyCode));
        bytes[size_t(row * kLevelColumns + column)] = code;
        bytes[480] = 5;
        return bytes;
    }
    // The screen's colour at a pixel of the picture (view at 0, 0).
    ColorRef shown(int px, int py) {
        const int x = panelTextX(0) + 48 + px, y = panelTextY(0) + 49 + py;
        return pixelToColorRef(headless.lastFrame.pixelAt(x, y), headless.lastFrame.bitsPerPixel());
    }
    // The picture's rectangle on the screen, pixel by pixel.
    std::vector<ColorRef> pictureArea() {
        std::vector<ColorRef> area;
        for (int y = 0; y < kPreviewHeight; ++y)
            for (int x = 0; x < kPreviewWidth; ++x) area.push_back(shown(x, y));
        return area;
    }
    // Pixels of a rectangle (picture coordinates) that are not the panel's own colour: text there.
    int inkIn(int x, int y, int width, int height) {
        const ColorRef panel = shown(-10, -10);  // the panel between the number row and the frame
        int ink = 0;
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px) ink += shown(px, py) != panel;
        return ink;
    }
    static bool near(ColorRef a, ColorRef b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) return false;
        return true;
    }
};

TEST_F(PreviewTest, OnlyAWholeRegularLevelFileGivesAPicture) {
    writeFile("level_001.lvl", levelWith(0, 0, 0));
    std::vector<uint8_t> longer(700, 9);  // bytes past the level are not looked at
    const std::vector<uint8_t> level = levelWith(0, 0, 0);
    std::copy(level.begin(), level.end(), longer.begin());
    writeFile("level_002.lvl", longer);
    writeFile("level_003.lvl", std::vector<uint8_t>(480, 0));  // one byte short
    writeFile("level_004.lvl", {});
    std::filesystem::create_directory("level_005.lvl");
    ASSERT_EQ(mkfifo("level_006.lvl", 0600), 0);  // must not wait for a writer
    writeFile("level_007.lvl", levelWith(0, 0, 0));
    chmod("level_007.lvl", 0);
    const bool unreadable = geteuid() != 0;  // root reads any file

    openDialog(1);
    const std::vector<ColorRef> none = pictureArea();  // 000: there is no such file, "no level"
    EXPECT_FALSE(previewShown);
    EXPECT_GT(inkIn(0, 0, kPreviewWidth, kPreviewHeight), 100);  // "no level" in the frame
    const struct {
        int number;
        bool picture;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {6, false}, {7, !unreadable}, {8, false}};
    for (const auto& c : cases) {
        typeNumber(c.number);
        EXPECT_EQ(bool(previewShown), c.picture) << c.number;
        EXPECT_EQ(pictureArea() != none, c.picture) << c.number;
    }
    EXPECT_EQ(number(loadDigits), 8);
    EXPECT_FALSE(loadFailed);  // looking loads nothing
}

TEST_F(PreviewTest, UnderThePictureTheBallStartsAndCountedBlocksAreCounted) {
    std::vector<uint8_t> bytes = levelWith(0, 0, kFirstPlayerStartCode);
    bytes[30] = kFirstPlayerStartCode + 3;  // a second ball start
    bytes[40] = kFirstFruitBlockCode;       // counted: fruit of two colours
    bytes[41] = kFirstFruitBlockCode + 5;   // and the rainbow block
    bytes[42] = kRainbowBlockCode;
    // A wooden block, a skull, a colour switch, the iced ball, an unused code: none of them counts.
    for (int other : {13, kFirstColourSkullCode, 28, kIcedBallCode, 200})
        bytes[size_t(50 + other % 20)] = uint8_t(other);
    writeFile("level_001.lvl", bytes);
    writeFile("level_002.lvl", levelWith(0, 0, kEmptyCode));
    const auto countsInk = [&] { return inkIn(-40, kPreviewHeight + 5, kPreviewWidth + 80, 14); };
    openDialog(1);
    const int blank = countsInk();  // 000, no level: no counts line (only the panel's own grain)
    typeNumber(1);
    EXPECT_EQ(previewBalls, 2);
    EXPECT_EQ(previewFruit, 3);
    EXPECT_GT(countsInk(), blank + 100);
    typeNumber(2);
    EXPECT_EQ(previewBalls, 0);
    EXPECT_EQ(previewFruit, 0);

    const struct {
        int balls, counted;
        const char* line;
    } lines[] = {{1, 9, "1 ball, 9 fruit"}, {0, 0, "0 balls, 0 fruit"}, {2, 480, "2 balls, 480 fruit"}};
    for (const auto& l : lines) {
        char line[32];
        levelCountsLine(l.balls, l.counted, line);
        EXPECT_STREQ(line, l.line);
    }
}

TEST_F(PreviewTest, EachCellIsTheMeanColourOfWhatThePlayfieldShowsThere) {
    ASSERT_TRUE(tileColoursMeasured());
    // The mean of background pattern 5, straight from its surface.
    uint64_t sum[3] = {0, 0, 0};
    for (int y = 0; y < kPatternHeight; ++y)
        for (int x = 0; x < kPatternWidth; ++x) {
            const ColorRef c = pixelToColorRef(backgroundSurface->pixelAt(patternCornerX(5) + x, patternCornerY(5) + y),
                                               backgroundSurface->bitsPerPixel());
            for (int i = 0; i < 3; ++i) sum[i] += c >> (8 * i) & 0xFF;
        }
    const int n = kPatternWidth * kPatternHeight;
    const ColorRef pattern5 = rgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
    EXPECT_EQ(cellMeanColour(kEmptyCode, 5), pattern5);
    EXPECT_EQ(cellMeanColour(200, 5), pattern5);                       // no picture: as empty
    EXPECT_EQ(cellMeanColour(-56, 5), pattern5);                       // 200 as a stored signed byte
    EXPECT_EQ(cellMeanColour(kFirstBackgroundCode + 5, 9), pattern5);  // its own pattern
    EXPECT_EQ(cellMeanColour(kEmptyCode, 5 + 16), pattern5);           // the byte reduced as set-up does
    EXPECT_NE(cellMeanColour(kBorderCode, 5), pattern5);

    // One wall cell in the top-right corner: 4 x 4 pixels there, the pattern's mean elsewhere.
    writeFile("level_001.lvl", levelWith(kLevelColumns - 1, 0, kBorderCode));
    writeFile("level_002.lvl", levelWith(0, kLevelRows - 1, kBorderCode));
    openDialog(1);
    typeNumber(1);
    for (auto [x, y] : {std::pair{92, 0}, {95, 3}}) EXPECT_TRUE(near(shown(x, y), cellMeanColour(kBorderCode, 5)));
    for (auto [x, y] : {std::pair{91, 0}, {92, 4}, {0, 0}, {0, 79}, {95, 79}})
        EXPECT_TRUE(near(shown(x, y), pattern5)) << x << ", " << y;
    typeNumber(2);  // bottom-left
    EXPECT_TRUE(near(shown(0, 76), cellMeanColour(kBorderCode, 5)));
    EXPECT_TRUE(near(shown(3, 79), cellMeanColour(kBorderCode, 5)));
    EXPECT_TRUE(near(shown(95, 0), pattern5));
}

TEST_F(PreviewTest, TheFileIsReadAgainOnlyForANewNumberOrANewlyOpenedDialog) {
    writeFile("level_005.lvl", levelWith(3, 3, kBorderCode));
    openDialog(1);
    typeNumber(5);
    ASSERT_TRUE(previewShown);
    const std::vector<ColorRef> level5 = pictureArea();

    std::filesystem::remove("level_005.lvl");  // behind the dialog's back
    frames(5);
    press({kKey0});  // the hundreds typed again: still 005, nothing read
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(pictureArea(), level5);

    press({kKey0});
    press({kKey1 + 5});  // 006
    EXPECT_FALSE(previewShown);
    writeFile("level_006.lvl", levelWith(3, 3, kBorderCode));
    frames(5);
    EXPECT_FALSE(previewShown);

    back();
    menuCursor = 1;
    press({kKeyReturn});  // the dialog opens again and looks afresh
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(pictureArea(), level5);
}

TEST_F(PreviewTest, TheSaveDialogShowsWhatANumberWouldOverwriteAndWhatASaveWrote) {
    writeFile("level_004.lvl", levelWith(3, 3, kBorderCode));
    openDialog(2);
    typeNumber(4);
    EXPECT_TRUE(previewShown);  // the file a save would replace
    typeNumber(7);
    EXPECT_FALSE(previewShown);
    press({kKeyReturn});  // saves the empty level as 007
    ASSERT_TRUE(levelSaved);
    press({kKeyReturn});  // leaves the confirmation
    ASSERT_FALSE(levelSaved);
    EXPECT_TRUE(previewShown);  // the number row looks again: now there is a level 007
}

TEST_F(PreviewTest, ThePictureComesBackAfterLostSurfacesAreRestored) {
    writeFile("level_001.lvl", levelWith(0, 0, kBorderCode));
    openDialog(1);
    typeNumber(1);
    const std::vector<ColorRef> before = pictureArea();
    ASSERT_TRUE(previewShown);
    TileSurface->markLost();
    backgroundSurface->markLost();
    frames(2);  // the lost surfaces are restored at the end of a frame, then drawn from again
    EXPECT_EQ(previewNumber, 1);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(pictureArea(), before);
}

}  // namespace
