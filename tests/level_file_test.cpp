// Level files: the byte layout, round trips of every code, and the failure paths of load and save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "private_mounts_fixture.h"
#include "ui/level_load.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every test runs in its own empty folder as the current directory, with fresh state.
class LevelFileTest : public ::testing::Test {
protected:
    fs::path folder, previous;
    void SetUp() override {
        resetSharedState();
        clearLevelData();
        previous = fs::current_path();
        char name[] = "/tmp/vorbelline-levels.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        resetSharedState();
        clearLevelData();
    }
    static void setDigits(int* digits, int number) {
        digits[0] = number / 100, digits[1] = number / 10 % 10, digits[2] = number % 10;
    }
    // Names in the folder other than the ones given.
    std::vector<std::string> otherFiles(std::initializer_list<std::string> expected) {
        std::vector<std::string> others;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string n = e.path().filename().string();
            if (std::find(expected.begin(), expected.end(), n) == expected.end()) others.push_back(n);
        }
        return others;
    }
};

TEST_F(LevelFileTest, NamesRunFrom000To999) {
    char name[14];
    int digits[3] = {0, 0, 0};
    levelFileName(digits, name);
    EXPECT_STREQ(name, "level_000.lvl");
    setDigits(digits, 999);
    levelFileName(digits, name);
    EXPECT_STREQ(name, "level_999.lvl");
    setDigits(digits, 7);
    levelFileName(digits, name);
    EXPECT_STREQ(name, "level_007.lvl");
}

TEST_F(LevelFileTest, SavedFileIsRowByRowWithTheBackgroundLast) {
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) levelCell(c, r) = 34;
    levelCell(0, 0) = 1;      // byte 0: top-left
    levelCell(23, 0) = 2;     // byte 23: top-right
    levelCell(0, 1) = 3;      // byte 24: first cell of the second row
    levelCell(23, 19) = 200;  // byte 479: bottom-right
    backgroundIndex = 9;      // byte 480
    setDigits(saveDigits, 42);
    EXPECT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    const auto bytes = fileBytes("level_042.lvl");
    ASSERT_EQ(bytes.size(), 481u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[23], 2);
    EXPECT_EQ(bytes[24], 3);
    EXPECT_EQ(bytes[479], 200);
    EXPECT_EQ(bytes[480], 9);
    EXPECT_EQ(bytes[100], 34);
    EXPECT_EQ(otherFiles({"level_042.lvl"}), std::vector<std::string>{});
}

// Every byte value comes back, as a cell and as the background, through a save and a load.
TEST_F(LevelFileTest, EveryCodeAndBackgroundByteRoundTrips) {
    for (int background = 0; background < 256; background += 51) {
        for (int i = 0; i < kLevelColumns * kLevelRows; ++i) levelBuffer.cells[i] = (i + background) % 256;
        backgroundIndex = background;
        setDigits(saveDigits, 999);
        ASSERT_EQ(writeLevelFile(saveDigits).outcome, SaveOutcome::Saved);
        const auto first = fileBytes("level_999.lvl");
        clearLevelData();
        backgroundIndex = 3;
        setDigits(loadDigits, 999);
        loadLevelFile();
        ASSERT_FALSE(loadFailed);
        for (int i = 0; i < kLevelColumns * kLevelRows; ++i)
            EXPECT_EQ(levelBuffer.cells[i] & 0xFF, (i + background) % 256);
        EXPECT_EQ(backgroundIndex & 0xFF, background);
        EXPECT_EQ(backgroundIndex, int(int8_t(background)));  // kept as stored, not reduced
        writeLevelFile(saveDigits);
        EXPECT_EQ(fileBytes("level_999.lvl"), first);
    }
    for (int b = 0; b < 256; ++b) {
        backgroundIndex = b;
        uint8_t bytes[kLevelFileSize];
        levelToBytes(bytes);
        levelFromBytes(bytes);
        EXPECT_EQ(backgroundIndex & 0xFF, b);
    }
}

TEST_F(LevelFileTest, LoadReplacesTheLevelAndLeavesTheMenus) {
    std::vector<uint8_t> bytes(481, 13);
    bytes[480] = 5;
    writeBytes("level_123.lvl", bytes);
    menuOpen = loadDialogOpen = 1;
    editorMode = 0;
    setDigits(loadDigits, 123);
    loadLevelFile();
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(levelCell(5, 5), 13);
    EXPECT_EQ(gridCell(6, 6), 13);  // the grid follows at once
    EXPECT_EQ(backgroundIndex, 5);
    EXPECT_TRUE(editorMode);
    EXPECT_FALSE(menuOpen || loadDialogOpen);
    EXPECT_EQ(saveDigits[0] * 100 + saveDigits[1] * 10 + saveDigits[2], 123);  // offered for saving
}

TEST_F(LevelFileTest, LongFileLoadsItsFirst481Bytes) {
    std::vector<uint8_t> bytes(5000, 7);
    bytes[480] = 2;
    writeBytes("level_001.lvl", bytes);
    setDigits(loadDigits, 1);
    loadLevelFile();
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(levelCell(23, 19), 7);
    EXPECT_EQ(backgroundIndex, 2);
    fs::resize_file("level_001.lvl", uintmax_t(8) << 30);  // 8 GiB, sparse: read only its head
    loadLevelFile();
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(levelCell(0, 0), 7);
}

// What cannot be a level file is refused like a missing one, and nothing changes.
TEST_F(LevelFileTest, WhatIsNoLevelFileIsRefusedAndChangesNothing) {
    writeBytes("level_001.lvl", std::vector<uint8_t>(480, 7));  // one byte short
    writeBytes("level_002.lvl", {});
    fs::create_directory("level_003.lvl");
    ASSERT_EQ(mkfifo("level_004.lvl", 0600), 0);  // no writer: a blocking open would hang
    fs::create_symlink("/dev/zero", "level_005.lvl");
    fs::create_symlink("nowhere", "level_006.lvl");
    for (int number : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(number);
        for (int& cell : levelBuffer.cells) cell = 34;
        backgroundIndex = 3;
        menuOpen = loadDialogOpen = 1;
        loadFailed = 0;
        setDigits(loadDigits, number);
        setDigits(saveDigits, 500);
        loadLevelFile();
        EXPECT_TRUE(loadFailed);
        EXPECT_EQ(levelCell(0, 0), 34);
        EXPECT_EQ(backgroundIndex, 3);
        EXPECT_TRUE(menuOpen && loadDialogOpen);
        EXPECT_EQ(saveDigits[0], 5);
    }
}

TEST_F(LevelFileTest, ExistingFileIsAskedAboutAndUntouchedUntilConfirmed) {
    const std::vector<uint8_t> old(481, 99);
    writeBytes("level_042.lvl", old);
    setDigits(saveDigits, 42);
    EXPECT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Exists);
    EXPECT_EQ(fileBytes("level_042.lvl"), old);
    EXPECT_EQ(writeLevelFile(saveDigits).outcome, SaveOutcome::Saved);  // "yes"
    std::vector<uint8_t> now(481, 0);                                   // the buffer is all zero
    now[480] = 3;                                                       // the start background
    EXPECT_EQ(fileBytes("level_042.lvl"), now);
    EXPECT_EQ(otherFiles({"level_042.lvl"}), std::vector<std::string>{});
}

// The overwrite replaces a symbolic link with the file; where it pointed stays as it was.
TEST_F(LevelFileTest, OverwriteReplacesASymbolicLinkInsteadOfWritingThroughIt) {
    const std::vector<uint8_t> target(100, 1);
    writeBytes("elsewhere.txt", target);
    fs::create_symlink("elsewhere.txt", "level_010.lvl");
    setDigits(saveDigits, 10);
    EXPECT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Exists);  // a link is an existing name
    EXPECT_EQ(writeLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    EXPECT_FALSE(fs::is_symlink("level_010.lvl"));
    EXPECT_EQ(fs::file_size("level_010.lvl"), 481u);
    EXPECT_EQ(fileBytes("elsewhere.txt"), target);
}

TEST_F(LevelFileTest, SaveIntoAReadOnlyFolderFailsAndSaysSo) {
    const std::vector<uint8_t> old(481, 99);
    writeBytes("level_042.lvl", old);
    const std::string here = folder.string();
    const int rc = inPrivateMounts([&] {
        if (mount(here.c_str(), here.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, here.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 ||
            chdir(here.c_str()) != 0)
            return 77;
        // A new number: the exclusive creation fails for another reason than an existing file.
        setDigits(saveDigits, 43);
        const LevelSaveResult fresh = saveLevelFile(saveDigits);
        CHILD_CHECK(fresh.outcome == SaveOutcome::Failed);
        CHILD_CHECK(fresh.error == EROFS);
        // An existing number: the question, then "yes" fails.
        setDigits(saveDigits, 42);
        CHILD_CHECK(saveLevelFile(saveDigits).outcome == SaveOutcome::Exists);
        CHILD_CHECK(writeLevelFile(saveDigits).outcome == SaveOutcome::Failed);
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(fileBytes("level_042.lvl"), old);
    EXPECT_EQ(otherFiles({"level_042.lvl"}), std::vector<std::string>{});
}

TEST_F(LevelFileTest, SaveOntoAFullDiskFailsAndLeavesTheOldFile) {
    const std::string here = folder.string();
    const int rc = inPrivateMounts([&] {
        if (mount("tmpfs", here.c_str(), "tmpfs", 0, "size=16k") != 0 || chdir(here.c_str()) != 0) return 77;
        const std::vector<uint8_t> old(481, 99);
        writeBytes("level_042.lvl", old);
        {  // fill the disk
            std::ofstream filler("filler", std::ios::binary);
            const std::vector<char> block(4096, 'x');
            for (int i = 0; i < 16 && filler.write(block.data(), std::streamsize(block.size())); ++i) filler.flush();
        }
        setDigits(saveDigits, 42);
        const LevelSaveResult overwrite = writeLevelFile(saveDigits);
        CHILD_CHECK(overwrite.outcome == SaveOutcome::Failed);
        CHILD_CHECK(overwrite.error == ENOSPC);
        CHILD_CHECK(fileBytes("level_042.lvl") == old);
        setDigits(saveDigits, 43);
        const LevelSaveResult fresh = saveLevelFile(saveDigits);  // a new number: its empty placeholder goes again
        CHILD_CHECK(fresh.outcome == SaveOutcome::Failed);
        CHILD_CHECK(otherFiles({"level_042.lvl", "filler"}).empty());
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(rc, 0);
}

}  // namespace

namespace {

// A save to a new number puts the whole file there with nothing beside it; a name taken by a
// dangling link is an existing file all the same.
TEST_F(LevelFileTest, NewSaveAppearsWholeAndADanglingLinkIsAnExistingName) {
    levelCell(0, 0) = 9;
    setDigits(saveDigits, 77);
    ASSERT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    EXPECT_EQ(fileBytes("level_077.lvl").size(), 481u);
    EXPECT_EQ(fileBytes("level_077.lvl")[0], 9);
    EXPECT_EQ(otherFiles({"level_077.lvl"}), std::vector<std::string>{}) << "no temporary file stays";

    fs::create_symlink("nowhere", "level_078.lvl");
    setDigits(saveDigits, 78);
    EXPECT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Exists);
    EXPECT_FALSE(fs::exists("nowhere")) << "nothing created through the link";
    EXPECT_EQ(otherFiles({"level_077.lvl", "level_078.lvl"}), std::vector<std::string>{});
}

// At start only our own temporary files go, only regular ones, only when older than a minute.
TEST_F(LevelFileTest, StaleTemporaryFilesOfOurOwnPatternAreRemoved) {
    struct Case {
        const char* name;
        bool old, regular, removed;
    };
    const Case cases[] = {
        {".level_042.lvl.a1B2c3", true, true, true},
        {".unsaved_level.lvl.Zz09aa", true, true, true},
        {".unsaved_level_4711.lvl.signal", true, true, true},
        {".unsaved_level_1_8812_4026532175.lvl.Zz09aa", true, true, true},
        {".level_043.lvl.a1B2c3", false, true, false},  // young: a save may be under way
        {".level_044.lvl.a1B2c3", true, false, false},  // a link of that name
        {".level_45.lvl.a1B2c3", true, true, false},    // not a level name
        {".level_046.lvl.a1B2c", true, true, false},    // five letters
        {".notes.txt.a1B2c3", true, true, false},
        {"level_047.lvl", true, true, false},
        {".unsaved_level_x1.lvl.a1B2c3", true, true, false},
        {".unsaved_level__1.lvl.a1B2c3", true, true, false},
    };
    for (const Case& c : cases) {
        if (c.regular) writeBytes(c.name, {1, 2, 3});
        else fs::create_symlink("level_047.lvl", c.name);
        if (c.old) {
            const timespec times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, c.name, times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
        }
    }
    EXPECT_EQ(removeStaleTempFiles(), 4);
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(fs::symlink_status(c.name)), c.removed) << c.name;
}

}  // namespace
