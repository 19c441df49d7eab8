// Every menu screen as the player sees it, compared with reference pictures in tests/reference/
// (24-bit BMP crops of the screen). VORBELLINE_UPDATE_REFERENCES=1 writes them anew: look at
// them before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "additions_fixture.h"
#include "core/devices.h"
#include "platform/bitmap_file.h"
#include "ui_menu_fixture.h"

namespace {

struct Crop {
    int x, y, width, height;
};
constexpr Crop kPanelText{180, 180, 260, 110};  // the text of the menu and the dialogs
constexpr Crop kInstructionsText{0, 0, 360, 260};
constexpr Crop kBottomRightCorner{600, 440, 40, 40};  // the backdrop reaches the screen's corner
constexpr Crop kDialogPicture{198, 180, 232, 180};    // the whole panel: rows, picture, counts

std::string referencePath(const std::string& name) {
    return std::string(VORBELLINE_SOURCE_DIR) + "/tests/reference/" + name + ".bmp";
}

// The crop of the last presented frame as 24-bit RGB, rows top-down.
std::vector<uint8_t> shot(const HeadlessHost& host, const Crop& c) {
    std::vector<uint8_t> rgb;
    for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x) {
            const ColorRef p = pixelToColorRef(host.lastFrame.pixelAt(x, y), host.lastFrame.bitsPerPixel());
            rgb.push_back(uint8_t(p & 0xFF));
            rgb.push_back(uint8_t(p >> 8 & 0xFF));
            rgb.push_back(uint8_t(p >> 16 & 0xFF));
        }
    return rgb;
}

void writeBmp(const std::string& path, const Crop& c, const std::vector<uint8_t>& rgb) {
    const int stride = (c.width * 3 + 3) & ~3;
    const uint32_t pixelBytes = uint32_t(stride * c.height), fileSize = 54 + pixelBytes;
    std::vector<uint8_t> out(fileSize, 0);
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[size_t(at + i)] = uint8_t(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(c.width));
    put32(22, uint32_t(c.height));
    out[26] = 1, out[28] = 24;
    put32(34, pixelBytes);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint8_t* p = &rgb[size_t((y * c.width + x) * 3)];
            uint8_t* q = &out[size_t(54 + (c.height - 1 - y) * stride + x * 3)];
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

class ScreensTest : public MenuTest {
protected:
    void SetUp() override {
        headless.keepFrames = true;
        MenuTest::SetUp();
    }
    void select() {
        hold({kKeyReturn});
        hold({});
    }
    // The screen now shown, against its reference (pixels may differ by a few units).
    void expectScreen(const std::string& name, const Crop& c = kPanelText) {
        frames(1);
        const std::vector<uint8_t> actual = shot(headless, c);
        const std::string path = referencePath(name);
        if (const char* update = std::getenv("VORBELLINE_UPDATE_REFERENCES"); update && *update == '1') {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            writeBmp(path, c, actual);
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "no reference picture " << path;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        DecodedBitmap reference;
        ASSERT_EQ(decodeBitmap(bytes.data(), bytes.size(), &reference), nullptr) << path;
        ASSERT_EQ(reference.width, c.width) << path;
        ASSERT_EQ(reference.height, c.height) << path;
        int differing = 0;
        for (size_t i = 0; i < actual.size(); ++i) differing += std::abs(int(actual[i]) - int(reference.rgb[i])) > 8;
        EXPECT_EQ(differing, 0) << name << ": " << differing << " colour values differ from " << path;
    }
};

TEST_F(ScreensTest, MenuDialogsAndInstructionsLookAsTheirReferences) {
    openMenu();
    expectScreen("menu");
    press({kKeyDown});
    expectScreen("menu_load_level");  // the highlight bar on "load level"
    select();
    expectScreen("load_dialog");
    press({kKey1 + 6});
    select();
    expectScreen("load_failed");
    select();
    press({kKeyUp});
    select();  // "back"
    press({kKeyDown});
    select();
    expectScreen("save_dialog");
    select();
    expectScreen("level_saved");
    select();
    select();
    expectScreen("overwrite_question");
    press({kKeyRight});
    expectScreen("overwrite_yes");
    select();
    select();
    std::filesystem::create_directory("level_001.lvl");  // a name that cannot become a file
    press({kKey0});
    press({kKey0});
    press({kKey1});
    select();  // no level there: no question, the save fails at once
    expectScreen("save_failed");
    select();
    press({kKeyUp});
    select();
    press({kKeyDown});
    select();
    expectScreen("instructions", kInstructionsText);
    expectScreen("instructions_corner", kBottomRightCorner);
}

// The dialogs' picture of a level file with its counts, "no level" for a number without one; the
// classic dialogs show neither.
TEST_F(ScreensTest, DialogPicturesLookAsTheirReferences) {
    for (const char* name : {"level_000.lvl", "level_005.lvl"})
        std::filesystem::copy_file(std::string(VORBELLINE_SOURCE_DIR) + "/levels/level_001.lvl", name);
    auto typeNumber = [&](int hundreds, int tens, int units) {
        for (int d : {hundreds, tens, units}) press({uint8_t(d == 0 ? kKey0 : kKey1 + d - 1)});
    };
    openMenu();
    press({kKeyDown});
    select();
    expectScreen("load_dialog");  // classic: a level at 000 changes nothing
    {
        AdditionsOn on;
        typeNumber(0, 0, 5);
        expectScreen("load_dialog_level", kDialogPicture);
        typeNumber(0, 0, 7);
        expectScreen("load_dialog_no_level", kDialogPicture);
        press({kKeyUp});
        select();  // "back"
        press({kKeyDown});
        select();
        press({kKeyPageUp});                                // from 000 back round to 005
        expectScreen("save_dialog_level", kDialogPicture);  // what a save would overwrite
    }
}

}  // namespace
