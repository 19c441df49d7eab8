// The course and the best times: the times file written, read back and damaged; a course played
// through a folder's levels, its leave question, and the user's own level kept meanwhile; the
// level's clock. None of it under --classic.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "additions_fixture.h"
#include "app/best_times.h"
#include "app/clear_check.h"
#include "app/course.h"
#include "core/classic.h"
#include "level/level_file.h"
#include "level/recovery.h"
#include "level/stored_level.h"
#include "play_fixture.h"
#include "ui/notice.h"

namespace {

// A level whose ball falls straight onto its only fruit `drop` rows below.
std::vector<uint8_t> fallingLevel(int drop, int background = 3) {
    std::vector<uint8_t> bytes(kLevelFileSize, 34);
    bytes[2 * 24 + 3] = 35;
    bytes[size_t((2 + drop) * 24 + 3)] = 21;
    bytes[480] = uint8_t(background);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BestTimesFile, WrittenAndReadBackWithBadLinesPassedOver) {
    const std::string dir = ::testing::TempDir() + "/times-" + std::to_string(::getpid());
    const std::string path = dir + "/nested/times.ini";
    std::filesystem::remove_all(dir);
    const TimesTable table = {{0x0123456789abcdefull, {1234, -1}}, {0xffffffffffffffffull, {-1, 980}}, {7, {5, 6}}};
    ASSERT_EQ(writeTimes(path, table), 0) << "the folder is made";
    TimesTable back;
    ASSERT_EQ(readTimes(path, &back), TimesRead::Read);
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0x0123456789abcdefull].bestCs, 1234);
    EXPECT_EQ(back[0x0123456789abcdefull].parCs, -1);
    EXPECT_EQ(back[0xffffffffffffffffull].parCs, 980);

    // Each bad line is passed over; the good ones around it still count.
    const std::string good = fileText(path);
    for (const char* bad : {"junk", "0123=1 2", "0123456789abcdeg=1 2", "0123456789abcdef=1", "0123456789abcdef=x 2",
                            "0123456789abcdef=1 2 3", "0123456789abcdef=9999999999 2"}) {
        std::ofstream(path) << "0000000000000001=10 -\n" << bad << "\n" << good;
        TimesTable read;
        EXPECT_EQ(readTimes(path, &read), TimesRead::Damaged) << bad;
        EXPECT_EQ(read.size(), 4u) << bad;
        EXPECT_EQ(read[1].bestCs, 10) << bad;
    }
    // No file; a folder in its place; a file too long: nothing read.
    TimesTable none;
    EXPECT_EQ(readTimes(dir + "/missing.ini", &none), TimesRead::Missing);
    std::filesystem::create_directories(dir + "/folder.ini");
    EXPECT_EQ(readTimes(dir + "/folder.ini", &none), TimesRead::Damaged);
    EXPECT_TRUE(none.empty());
    std::ofstream(path) << std::string(kTimesFileLimit + 1, '#');
    EXPECT_EQ(readTimes(path, &none), TimesRead::Damaged);
    std::filesystem::remove_all(dir);
}

TEST(BestTimesFile, AnEditedLevelHasARecordOfItsOwn) {
    std::vector<uint8_t> level = fallingLevel(4);
    const uint64_t key = levelTimesKey(level.data());
    level[100] = 7;
    EXPECT_NE(levelTimesKey(level.data()), key);
    level[100] = 34;
    EXPECT_EQ(levelTimesKey(level.data()), key);
    EXPECT_EQ(secondsText(1234), "12.34");
    EXPECT_EQ(secondsText(5), "0.05");
}

class CourseTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        classicMode = false;
        std::filesystem::create_directories("course");
        for (int i = 0; i < 3; ++i)
            writeFile("course/level_00" + std::to_string(i + 1) + ".lvl", fallingLevel(3 + i, i));
        writeFile("course/other.lvl", fallingLevel(1));  // no level number: not in the course
        useTimesFile(folder + "/state/times.ini");
        start();
    }
    void TearDown() override {
        stopCourse();
        stopClearCheck();
        useClearCheckProgram(nullptr);
        unsetenv("TMPDIR");
        useTimesFile("");
        PlayTest::TearDown();
        classicMode = true;
    }
    // The user's own unsaved work in the editor.
    void editSomething() {
        level_fixture::levelFromGrid({"## ## ## ##", "## p0 .. b0"});
        frames(2);
        ASSERT_TRUE(levelIsUnsaved());
        levelToBytes(userLevel);
    }
    void startAndComplete() {
        frames(1);  // the start key counts once it was up
        tap(kKeySpace);
        ASSERT_LT(framesUntil([] { return completionShown != 0; }, 600), 600) << "level " << courseIndex;
    }
    bool userLevelBack() {
        uint8_t now[kLevelFileSize];
        levelToBytes(now);
        return std::memcmp(now, userLevel, kLevelFileSize) == 0 && levelIsUnsaved();
    }
    // Frames at a real pace, until the condition holds: the check's process needs time of its own.
    template <class F>
    bool untilInRealTime(F condition) {
        for (int i = 0; i < 6000 && !condition(); ++i) {
            frames(1);
            usleep(5000);
        }
        return condition();
    }
    uint8_t userLevel[kLevelFileSize] = {};
};

TEST_F(CourseTest, PlaysTheLevelsInOrderThenShowsTheTableAndGivesTheUserLevelBack) {
    editSomething();
    ASSERT_TRUE(startCourse("course"));
    EXPECT_EQ(courseLevelCount, 3);
    EXPECT_EQ(editorMode, 0);
    EXPECT_FALSE(levelIsUnsaved()) << "a course level is no unsaved work";
    int times[3] = {};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(courseIndex, i);
        EXPECT_EQ(backgroundIndex, i) << "the level of the course's number " << i + 1;
        startAndComplete();
        times[i] = completionCs;
        EXPECT_TRUE(completionBest);
        // The ball stays in sight, held still, through the celebration.
        const float x = objectList.head->x, y = objectList.head->y;
        frames(60);
        EXPECT_NE(objectList.head->code, kEmptyCode);
        EXPECT_EQ(objectList.head->x, x);
        EXPECT_EQ(objectList.head->y, y);
        framesUntil([] { return completionShown == 0 || courseTableShown != 0; }, 200);
    }
    EXPECT_LT(times[0], times[1]) << "a longer fall takes longer";
    EXPECT_LT(times[1], times[2]);
    EXPECT_TRUE(courseTableShown);
    // Every level's best is in the file.
    TimesTable kept;
    ASSERT_EQ(readTimes(folder + "/state/times.ini", &kept), TimesRead::Read);
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[levelTimesKey(fallingLevel(3, 0).data())].bestCs, times[0]);
    // The table holds the game until a select key, which goes back to the editor.
    const int wait = startWait;
    frames(20);
    EXPECT_EQ(startWait, wait);
    tap(kKeyReturn);
    EXPECT_FALSE(courseActive);
    EXPECT_EQ(editorMode, 1);
    EXPECT_TRUE(userLevelBack());
}

TEST_F(CourseTest, TheLeaveQuestionAndTabBothGiveTheUserLevelBack) {
    editSomething();
    for (const bool byTab : {false, true}) {
        ASSERT_TRUE(startCourse("course"));
        frames(3);
        if (byTab) {
            tap(kKeyTab);
        } else {
            tap(kKeyEsc);
            EXPECT_TRUE(menuOpen);
            tap(kKeyReturn);  // on "no": the course goes on
            EXPECT_FALSE(menuOpen);
            EXPECT_TRUE(courseActive);
            tap(kKeyEsc);
            tap(kKeyRight);
            tap(kKeyReturn);  // "yes"
        }
        frames(1);
        EXPECT_FALSE(courseActive) << (byTab ? "tab" : "the question");
        EXPECT_EQ(editorMode, 1);
        EXPECT_TRUE(userLevelBack()) << (byTab ? "tab" : "the question");
    }
}

TEST_F(CourseTest, TheRecoveryFileKeepsTheUserWorkWhileTheCoursePlays) {
    editSomething();
    frames(200);  // the recovery file is written once the change settles
    ASSERT_TRUE(startCourse("course"));
    frames(200);
    uint8_t kept[kLevelFileSize];
    ASSERT_EQ(readLevelBytes(recoveryFileName(), kept), 0);
    EXPECT_EQ(std::memcmp(kept, userLevel, kLevelFileSize), 0);
}

TEST_F(CourseTest, TheMenuEntryPlaysTheLevelsFolder) {
    for (int i = 0; i < 2; ++i) writeFile("level_00" + std::to_string(i + 5) + ".lvl", fallingLevel(2));
    tap(kKeyEsc);
    for (int i = 0; i < 4; ++i) tap(kKeyDown);
    tap(kKeyReturn);  // "play course"
    frames(1);
    EXPECT_TRUE(courseActive);
    EXPECT_EQ(courseLevelCount, 2);
}

TEST_F(CourseTest, TestPlayTimesFromTheStartKeyAndKeepsTheBest) {
    level_fixture::levelFromGrid(
        {".. .. .. .. ..", ".. .. .. .. ..", ".. .. .. p0 ..", ".. .. .. .. ..", ".. .. .. b0 .."});
    tap(kKeyTab);
    frames(30);
    EXPECT_FALSE(playClockOn) << "the clock waits for the start key";
    tap(kKeySpace);
    ASSERT_LT(framesUntil([] { return completionShown != 0; }, 600), 600);
    const int first = completionCs;
    EXPECT_TRUE(completionBest);
    framesUntil([] { return completionShown == 0; }, 300);
    frames(50);  // a slower start: not a new best
    tap(kKeySpace);
    ASSERT_LT(framesUntil([] { return completionShown != 0; }, 600), 600);
    EXPECT_EQ(completionCs, first) << "the same fall takes the same time";
    EXPECT_FALSE(completionBest);
    EXPECT_EQ(completionOtherCs, first) << "the standing best beside it";
}

TEST_F(CourseTest, TheClockRunsOnThroughADeath) {
    level_fixture::levelFromGrid(
        {".. .. .. .. ..", ".. .. .. .. ..", ".. .. .. p0 ..", ".. .. .. .. ..", ".. .. .. SK .. b0"});
    tap(kKeyTab);
    frames(1);
    tap(kKeySpace);
    ASSERT_LT(framesUntil([] { return objectList.head->p1 > 0; }, 300), 300) << "no death";
    const float atDeath = playClockUnits;
    ASSERT_LT(framesUntil([] { return startWait > 0; }, 300), 300) << "no restart";
    frames(10);
    EXPECT_TRUE(playClockOn);
    EXPECT_GT(playClockUnits, atDeath + 10);
}

// The clear check, the real program, in the background of a course and with F9 in the editor:
// its time becomes the level's par, shown beside a later completion's time and in the table.
TEST_F(CourseTest, TheClearCheckGivesTheParInACourseAndFromF9) {
    setenv("TMPDIR", folder.c_str(), 1);  // the check's folders appear here
    useClearCheckProgram(VORBELLINE_PROGRAM);
    ASSERT_TRUE(startCourse("course"));
    const std::vector<uint8_t> first = fallingLevel(3, 0);
    ASSERT_TRUE(untilInRealTime([&] { return timesOfLevel(first.data()).parCs >= 0; })) << "no par";
    startAndComplete();
    EXPECT_TRUE(completionBest) << "a first completion is a new best";
    // The check's way is no slower than a plain fall (it holds Space, which is faster).
    EXPECT_GT(timesOfLevel(first.data()).parCs, 0);
    EXPECT_LE(timesOfLevel(first.data()).parCs, completionCs);
    tap(kKeyTab);  // out of the course, into the editor with the user's level
    frames(1);

    const std::vector<uint8_t> other = fallingLevel(6, 4);
    levelFromBytes(other.data());
    frames(1);
    tap(kKeyF9);
    EXPECT_STREQ(shownNotice(), "checking the level...");
    ASSERT_TRUE(untilInRealTime([&] { return timesOfLevel(other.data()).parCs >= 0; }))
        << "F9 gave no par: " << (shownNotice() ? shownNotice() : "");
    // F9 again plays the found way: its completion shows its time but is no best of the user's.
    frames(1);
    tap(kKeyF9);
    ASSERT_LT(framesUntil([] { return completionShown != 0; }, 600), 600) << "the found way did not complete";
    EXPECT_FALSE(completionBest);
    EXPECT_EQ(timesOfLevel(other.data()).bestCs, -1);
    EXPECT_TRUE(completionOtherIsPar);
}

TEST_F(CourseTest, NothingOfItUnderClassic) {
    classicMode = true;
    EXPECT_FALSE(startCourse("course"));
    level_fixture::levelFromGrid({".. .. .. .. ..", ".. .. .. .. ..", ".. .. .. p0 ..", ".. .. .. b0 .."});
    tap(kKeyTab);
    frames(1);
    tap(kKeySpace);
    framesUntil([] { return objectList.head->p1 >= 100; }, 300);
    frames(2);
    EXPECT_FALSE(completionShown);
    EXPECT_EQ(objectList.head->code, kEmptyCode) << "the classic ball vanishes";
}

}  // namespace
