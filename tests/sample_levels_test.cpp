// The sample levels: all twelve shipped, and copied into a levels folder once, never over a file.
#include "app/sample_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSamples = std::string(VORBELLINE_SOURCE_DIR) + "/levels";

// A missing file reads as an empty string, so comparing it with expected text fails instead of
// throwing.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SampleCopy : ::testing::Test {
    // The seed and the test's name go into the path, so tests of this fixture do not share a
    // folder.
    fs::path dir = fs::temp_directory_path() /
                   ("vorbelline_samples_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, since a leftover file or marker would change
    // the copy counts.
    void SetUp() override { fs::remove_all(dir), fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST(SampleLevels, TwelveLevelFilesOf481Bytes) {
    for (int n = 1; n <= 12; ++n) {
        char name[16];
        // The name takes 13 characters and a terminator, which fits in 16. file_size throws if the
        // file is missing, and that fails the test too.
        std::snprintf(name, sizeof name, "level_%03d.lvl", n);
        EXPECT_EQ(fs::file_size(fs::path(kSamples) / name), 481u) << name;
    }
}

TEST(SampleLevels, FoundInTheSourceTreeFromTheBuildTree) {
    EXPECT_EQ(fs::path(sampleLevelsFolder("/nowhere/bin/vorbelline")), fs::path(kSamples));
}

// The folder is looked for relative to the program: from prefix/bin/vorbelline to
// prefix/share/vorbelline/levels. This test has no fixture, so it clears its folder before and
// after.
TEST(SampleLevels, FoundInTheSharedDataFolderWhenInstalled) {
    const fs::path prefix = fs::temp_directory_path() / "vorbelline_samples_prefix";
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/vorbelline/levels");
    fs::copy_file(fs::path(kSamples) / "level_001.lvl", prefix / "share/vorbelline/levels/level_001.lvl");
    EXPECT_EQ(fs::path(sampleLevelsFolder((prefix / "bin/vorbelline").string())), prefix / "share/vorbelline/levels");
    fs::remove_all(prefix);
}

TEST_F(SampleCopy, FirstUseCopiesAllTwelveButNeverOverAFile) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // copy starts.
    std::ofstream(dir / "level_003.lvl") << "mine";
    std::ofstream(dir / "notes.txt") << "keep";
    // Twelve samples less the level_003.lvl already there.
    EXPECT_EQ(copySampleLevels(kSamples, dir.string()), 11);
    EXPECT_EQ(contents(dir / "level_003.lvl"), "mine");
    EXPECT_EQ(contents(dir / "notes.txt"), "keep");
    EXPECT_EQ(contents(dir / "level_012.lvl"), contents(fs::path(kSamples) / "level_012.lvl"));
    EXPECT_TRUE(fs::exists(dir / kSamplesMarker));
}

TEST_F(SampleCopy, LaterUsesDoNotBringBackADeletedSample) {
    ASSERT_EQ(copySampleLevels(kSamples, dir.string()), 12);
    fs::remove(dir / "level_001.lvl");
    // 0 means that nothing was copied, which is distinct from the -1 for a failure.
    EXPECT_EQ(copySampleLevels(kSamples, dir.string()), 0);
    EXPECT_FALSE(fs::exists(dir / "level_001.lvl"));
}

TEST_F(SampleCopy, AFolderThatCannotBeWrittenIsReported) {
    fs::remove_all(dir);  // the levels folder is gone: nothing can be copied into it
    std::ofstream(dir) << "a file, not a folder";
    EXPECT_EQ(copySampleLevels(kSamples, dir.string()), -1);
    // Puts an empty folder back in place of the file, the state SetUp leaves.
    fs::remove(dir);
    fs::create_directories(dir);
}

// Just the exact form passes: lower-case "level_", three digits, ".lvl". Each file contains its
// own name, so the last check shows which one was copied.
TEST_F(SampleCopy, OnlyNamesTheLoadDialogCanReachAreCopied) {
    const fs::path from = dir / "from", to = dir / "to";
    fs::create_directories(from);
    fs::create_directories(to);
    for (const char* name : {"level_007.lvl", "level_07.lvl", "level_0071.lvl", "level_00a.lvl", "level_007.lvl~",
                             "Level_007.lvl", "level-007.lvl", "level_007.LVL"})
        std::ofstream(from / name) << name;
    EXPECT_EQ(copySampleLevels(from.string(), to.string()), 1);
    EXPECT_EQ(contents(to / "level_007.lvl"), "level_007.lvl");
}
