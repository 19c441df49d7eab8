// The settings file: where it lives, written and read back, damaged or huge files ignored, names
// planted where it goes (links, FIFOs, folders) neither followed nor waited on, writes that fail
// leaving the old file and saying so once, --classic ignoring it, and the program writing it when
// values change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "additions_fixture.h"
#include "app/settings.h"
#include "app/sound_keys.h"
#include "core/shared_state.h"
#include "private_mounts_fixture.h"
#include "ui/notice.h"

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
    setenv("HOME", "levels/here", 1);  // relative: it would put the file below the current folder
    EXPECT_EQ(settingsPath(), "");
    unsetenv("HOME");
    EXPECT_EQ(settingsPath(), "");
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsTest, WrittenThenReadBackIntoANewFolder) {
    const std::string path = folder + "/new/vorbelline/settings.ini";
    Settings read;
    EXPECT_EQ(readSettings(path, &read), SettingsRead::Missing);
    const Settings written{3, 0, false, false, true};
    ASSERT_EQ(writeSettings(path, written), 0);
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_EQ(read.effectsVolume, 3);
    EXPECT_EQ(read.musicVolume, 0);
    EXPECT_FALSE(read.musicOn);
    EXPECT_FALSE(read.fullScreen);
    EXPECT_TRUE(read.grid);
    const auto files = std::distance(std::filesystem::directory_iterator(folder + "/new/vorbelline"), {});
    EXPECT_EQ(files, 1) << "no temporary file is left";
    // A file written by hand: comments, blanks, spaces around '=', an unknown key, keys left out.
    writeText(path, "# mine\n\n  music_volume = 7 \r\nfuture_key=whatever\nmusic=on\n");
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_EQ(read.musicVolume, 7);
    EXPECT_EQ(read.effectsVolume, 10);
    EXPECT_TRUE(read.musicOn);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_FALSE(read.grid) << "off unless the file says on";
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
        "grid=yes\n",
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

// A file longer than the limit is damaged: one byte over it already, a sparse gigabyte without a
// newline too; a file of just the limit is read.
TEST_F(SettingsTest, AFileOverTheLimitIsDamaged) {
    const std::string path = folder + "/settings.ini";
    std::string text;
    while (text.size() + 100 <= kSettingsFileLimit) text += "#" + std::string(98, 'x') + "\n";
    text += "music=off\n";
    text += std::string(kSettingsFileLimit - text.size() - 1, '#') + "\n";
    ASSERT_EQ(text.size(), kSettingsFileLimit);
    writeText(path, text);
    Settings read;
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_FALSE(read.musicOn);
    writeText(path, text + "\n");
    EXPECT_EQ(readSettings(path, &read), SettingsRead::Damaged) << "one byte over the limit";
    EXPECT_TRUE(read.musicOn);

    writeText(path, "music=off\n");
    std::filesystem::resize_file(path, 1ull << 30);  // a hole: no disk space, no newline
    EXPECT_EQ(readSettings(path, &read), SettingsRead::Damaged);
}

// What a child process gives back in its exit code, or -1 when it had not ended after five
// seconds (it is killed then): a read or write that waits on a FIFO fails the test, not hangs it.
int inChildWithin5s(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    for (int waited = 0; waited < 500; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

enum class Planted { LinkToFile, DanglingLink, Fifo, Folder };
const char* const kPlantedNames[] = {"a link to a file", "a dangling link", "a FIFO", "a folder"};

// Something other than a plain file put where the settings file or its old temporary name goes:
// the link's target keeps its bytes, nothing waits on the FIFO, and each read and write has a
// clear result.
TEST_F(SettingsTest, PlantedNamesAreNeitherFollowedNorWaitedOn) {
    struct Case {
        Planted what;
        const char* name;
        SettingsRead read;  // reading settings.ini afterwards
        int written;        // writeSettings' result
    };
    const Case cases[] = {
        {Planted::LinkToFile, "settings.ini.new", SettingsRead::Read, 0},
        {Planted::DanglingLink, "settings.ini.new", SettingsRead::Read, 0},
        {Planted::Fifo, "settings.ini.new", SettingsRead::Read, 0},
        {Planted::Folder, "settings.ini.new", SettingsRead::Read, 0},
        // At the file's own name: read as damaged; a write replaces what is there, but a folder.
        {Planted::LinkToFile, "settings.ini", SettingsRead::Damaged, 0},
        {Planted::DanglingLink, "settings.ini", SettingsRead::Damaged, 0},
        {Planted::Fifo, "settings.ini", SettingsRead::Damaged, 0},
        {Planted::Folder, "settings.ini", SettingsRead::Damaged, EISDIR},
    };
    const std::string path = folder + "/settings.ini", target = folder + "/target", missing = folder + "/nothing";
    const std::string targetText = "effects_volume=2\n";  // readable settings: a followed link would show
    for (const Case& c : cases) {
        const std::string at = folder + "/" + c.name;
        SCOPED_TRACE(std::string(kPlantedNames[int(c.what)]) + " at " + c.name);
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".new");
        writeText(target, targetText);
        if (c.name != std::string("settings.ini")) writeText(path, "effects_volume=7\n");
        const bool planted = c.what == Planted::LinkToFile     ? symlink(target.c_str(), at.c_str()) == 0
                             : c.what == Planted::DanglingLink ? symlink(missing.c_str(), at.c_str()) == 0
                             : c.what == Planted::Fifo         ? mkfifo(at.c_str(), 0666) == 0
                                                               : std::filesystem::create_directory(at);
        ASSERT_TRUE(planted);
        struct stat before;
        ASSERT_EQ(lstat(at.c_str(), &before), 0);

        const int readBack = inChildWithin5s([&] {
            Settings s;
            const SettingsRead r = readSettings(path, &s);
            return int(r) * 16 + s.effectsVolume;
        });
        ASSERT_NE(readBack, -1) << "the read waited";
        EXPECT_EQ(readBack / 16, int(c.read));
        EXPECT_EQ(readBack % 16, c.read == SettingsRead::Read ? 7 : 10) << "a link was followed";

        const int written = inChildWithin5s([&] { return writeSettings(path, Settings{5, 5, true, true}); });
        ASSERT_NE(written, -1) << "the write waited";
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(readText(target), targetText) << "written through the link";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(missing)));
        Settings read;
        if (c.written == 0) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
            EXPECT_EQ(read.effectsVolume, 5);
        }
        if (at != path || c.written != 0) {  // what was planted beside it, or not replaced, is left alone
            struct stat after;
            ASSERT_EQ(lstat(at.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        const auto files = std::distance(std::filesystem::directory_iterator(folder), {});
        EXPECT_EQ(files, at == path ? 2 : 3) << "a temporary file is left";
        std::filesystem::remove_all(at);
    }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile) {
    const std::string path = folder + "/settings.ini";
    ASSERT_EQ(writeSettings(path, Settings{4, 4, true, true}), 0);
    EXPECT_EQ(writeSettings(folder + "/settings.ini/inside", Settings{}), ENOTDIR);  // a file where a folder must be
    EXPECT_EQ(writeSettings("", Settings{}), ENOENT);
    // A read-only folder (root ignores file modes, so a read-only mount).
    const int status = inPrivateMounts([&] {
        CHILD_CHECK(mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0);
        CHILD_CHECK(mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        CHILD_CHECK(writeSettings(path, Settings{9, 9, false, false}) == EROFS);
        Settings read;
        CHILD_CHECK(readSettings(path, &read) == SettingsRead::Read);
        CHILD_CHECK(read.effectsVolume == 4);
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(status, 0);
}

// A write killed before its rename leaves a temporary file; the next start removes it once it is
// a minute old, and nothing else: not a fresh one (another program may be writing), not one of
// another name or kind.
TEST_F(SettingsTest, StaleTemporaryFilesAreRemoved) {
    const std::string path = folder + "/settings.ini";
    writeText(path, "music=off\n");
    const std::string stale = folder + "/.settings.ini.a1B2c3", fresh = folder + "/.settings.ini.d4E5f6";
    const std::string fifo = folder + "/.settings.ini.fifo01", link = folder + "/.settings.ini.link01";
    const std::string kept[] = {folder + "/.settings.ini.abc12",
                                folder + "/.settings.ini.abc1234",
                                folder + "/.settings.ini.ab-123",
                                folder + "/.other.ini.abcdef",
                                fifo,
                                link};
    for (const std::string& name : {stale, fresh, kept[0], kept[1], kept[2], kept[3]}) writeText(name, "x");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    const timespec twoMinutesAgo[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    for (const std::string& name : kept)
        ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), twoMinutesAgo, AT_SYMLINK_NOFOLLOW), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), twoMinutesAgo, 0), 0);
    EXPECT_EQ(removeStaleSettingsTemps(path), 1);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "another program may be writing it";
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(name))) << name;
    EXPECT_EQ(readText(path), "music=off\n");
}

// A write that fails is said once, after the key's own notice, and once more only after a write
// has worked in between; the values still change for this run.
TEST_F(SettingsTest, AFailedSaveIsToldOnce) {
    const std::string path = folder + "/settings.ini";
    ASSERT_TRUE(std::filesystem::create_directory(path));
    AdditionsOn on;
    useSettingsFile(path);
    uint8_t keys[256] = {};
    auto pressM = [&] {
        keys[0x32] = 0x80;
        soundKeys(keys);
        keys[0x32] = 0;
        soundKeys(keys);
        return std::string(shownNotice() ? shownNotice() : "");
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(pressM(), "music off - settings not saved");
    EXPECT_EQ(musicOn, 0);
    EXPECT_EQ(pressM(), "music on");
    std::filesystem::remove(path);
    EXPECT_EQ(pressM(), "music off");
    std::filesystem::remove(path);
    ASSERT_TRUE(std::filesystem::create_directory(path));
    EXPECT_EQ(pressM(), "music on - settings not saved");
    saveSettings();
    EXPECT_STREQ(shownNotice(), "music on - settings not saved") << "not again while it keeps failing";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write the settings file " + path + ": Is a directory"), std::string::npos) << said;
    size_t count = 0;
    for (size_t at = said.find("cannot write"); at != std::string::npos; at = said.find("cannot write", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << said;
}

// The program reads the file into the shared values and writes them back when a sound key changes
// them; under --classic it neither reads nor writes.
TEST_F(SettingsTest, TheProgramLoadsAndSavesThroughTheSoundKeys) {
    const std::string path = folder + "/settings.ini";
    writeText(path, "effects_volume=6\nmusic_volume=2\nmusic=off\nfullscreen=off\ngrid=on\n");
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
    EXPECT_EQ(gridShown, 1);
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
