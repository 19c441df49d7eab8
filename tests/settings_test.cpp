// The settings file: where it lives, written and read back, damaged files ignored, writes that
// fail leaving the old file, --classic ignoring it, and the program writing it when values change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "additions_fixture.h"
#include "app/settings.h"
#include "app/sound_keys.h"
#include "core/shared_state.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorbelline-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        useSettingsFile("");
        resetSharedState();
        std::filesystem::remove_all(folder);
    }
    void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SettingsTest, ThePathFollowsTheConfigFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(settingsPath(), "/cfg/vorbelline/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(settingsPath(), "/home/someone/.config/vorbelline/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsPath(), "/home/someone/.config/vorbelline/settings.ini");
    unsetenv("HOME");
    EXPECT_EQ(settingsPath(), "");
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsTest, WrittenThenReadBackIntoANewFolder) {
    const std::string path = folder + "/new/vorbelline/settings.ini";
    Settings read;
    EXPECT_EQ(readSettings(path, &read), SettingsRead::Missing);
    const Settings written{3, 0, false, false};
    ASSERT_TRUE(writeSettings(path, written));
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_EQ(read.effectsVolume, 3);
    EXPECT_EQ(read.musicVolume, 0);
    EXPECT_FALSE(read.musicOn);
    EXPECT_FALSE(read.fullScreen);
    EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "no temporary file is left";
    // A file written by hand: comments, blanks, spaces around '=', an unknown key, keys left out.
    writeText(path, "# mine\n\n  music_volume = 7 \r\nfuture_key=whatever\nmusic=on\n");
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_EQ(read.musicVolume, 7);
    EXPECT_EQ(read.effectsVolume, 10);
    EXPECT_TRUE(read.musicOn);
    EXPECT_TRUE(read.fullScreen);
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaults) {
    const std::string path = folder + "/settings.ini";
    const char* damaged[] = {
        "effects_volume=11\n",  // out of range
        "effects_volume=-1\n",
        "music_volume=5x\n",
        "music_volume=\n",
        "music=maybe\n",
        "fullscreen=1\n",
        "just some words\n",  // no key=value
        "=on\n",
        "\x7f"
        "ELF\x02\x01\x01\n",                      // not text at all
        "effects_volume=4\nmusic=on\ngarbage\n",  // good lines do not count once one is bad
    };
    for (const char* text : damaged) {
        writeText(path, text);
        Settings read{1, 1, false, false};
        EXPECT_EQ(readSettings(path, &read), SettingsRead::Damaged) << text;
        EXPECT_EQ(read.effectsVolume, 10) << text;
        EXPECT_EQ(read.musicVolume, 10) << text;
        EXPECT_TRUE(read.musicOn) << text;
        EXPECT_TRUE(read.fullScreen) << text;
    }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile) {
    const std::string path = folder + "/settings.ini";
    ASSERT_TRUE(writeSettings(path, Settings{4, 4, true, true}));
    std::filesystem::create_directory(path + ".new");  // the temporary file cannot be made
    EXPECT_FALSE(writeSettings(path, Settings{9, 9, false, false}));
    Settings read;
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_EQ(read.effectsVolume, 4);
    EXPECT_FALSE(writeSettings(folder + "/settings.ini/inside", Settings{}));  // a file where a folder must be
}

// The program reads the file into the shared values and writes them back when a sound key changes
// them; under --classic it neither reads nor writes.
TEST_F(SettingsTest, TheProgramLoadsAndSavesThroughTheSoundKeys) {
    const std::string path = folder + "/settings.ini";
    writeText(path, "effects_volume=6\nmusic_volume=2\nmusic=off\nfullscreen=off\n");
    useSettingsFile(path);
    Settings read;
    EXPECT_EQ(loadSettings(&read), SettingsRead::Missing) << "the unit tests run classic";
    EXPECT_EQ(effectsVolume, 10);
    uint8_t keys[256] = {};
    keys[0x0C] = 0x80;  // minus
    soundKeys(keys);
    EXPECT_EQ(effectsVolume, 10) << "no sound keys under --classic";
    keys[0x0C] = 0;
    soundKeys(keys);

    AdditionsOn on;
    ASSERT_EQ(loadSettings(&read), SettingsRead::Read);
    EXPECT_EQ(effectsVolume, 6);
    EXPECT_EQ(musicVolume, 2);
    EXPECT_EQ(musicOn, 0);
    EXPECT_FALSE(read.fullScreen);
    keys[0x0C] = 0x80;
    soundKeys(keys);
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_EQ(read.effectsVolume, 5);
    EXPECT_EQ(read.musicVolume, 1);
    EXPECT_FALSE(read.fullScreen) << "the window choice is kept";

    writeText(path, "music=loud\n");
    EXPECT_EQ(loadSettings(&read), SettingsRead::Damaged);
    EXPECT_EQ(effectsVolume, 10);
    EXPECT_EQ(musicOn, 1);
}

}  // namespace
