// The editor's clear check on the headless host, with the real program as its search: an edit
// while the check runs ends it at once.
#include "app/clear_check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "additions_fixture.h"
#include "core/shared_state.h"
#include "level/check_folder.h"
#include "level_grid_fixture.h"
#include "platform/input.h"
#include "program_fixture.h"
#include "ui/notice.h"

namespace {

class ClearCheckTest : public ProgramTest {
protected:
    std::string oldTmp;
    bool hadTmp = false;
    void SetUp() override {
        ProgramTest::SetUp();
        if (const char* t = std::getenv("TMPDIR")) hadTmp = true, oldTmp = t;
        setenv("TMPDIR", folder.c_str(), 1);  // the check's folders appear here
        useClearCheckProgram(VORBELLINE_PROGRAM);
    }
    void TearDown() override {
        stopClearCheck();
        useClearCheckProgram(nullptr);
        if (hadTmp) setenv("TMPDIR", oldTmp.c_str(), 1);
        else unsetenv("TMPDIR");
        ProgramTest::TearDown();
    }
    int checkFolders() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            n += e.path().filename().string().rfind(kCheckFolderPrefix, 0) == 0;
        return n;
    }
    std::string notice() { return shownNotice() ? shownNotice() : ""; }
    static bool childrenLeft() { return !(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD); }
};

TEST_F(ClearCheckTest, AnEditWhileItRunsCancelsIt) {
    AdditionsOn on;
    start();
    // The fruit lies beyond a teleport entrance the ball cannot cross: no proof, so the search
    // goes on for its whole minute.
    level_fixture::levelFromGrid({
        "## ## ## ## ## ## ## ##",
        "## p0 x0 .. t0 .. b0 ##",
        "## ## ## ## ## ## ## ##",
    });
    frames(2);
    tap(kKeyF9);
    EXPECT_EQ(notice(), "checking the level...");
    EXPECT_TRUE(childrenLeft());
    EXPECT_GE(checkFolders(), 1);
    // Until the search reports its first second (a bound, not a measure: it comes after one).
    for (int i = 0; i < 2000 && notice().rfind("checking the level... ", 0) != 0; ++i) {
        usleep(10'000);
        frames(1);
    }
    ASSERT_EQ(notice().rfind("checking the level... ", 0), 0u) << notice();

    levelCell(0, 5) = level_fixture::tileCodeOfName("##");
    frames(1);
    EXPECT_EQ(notice(), "check cancelled: the level changed");
    EXPECT_FALSE(childrenLeft());  // killed and reaped
    EXPECT_EQ(checkFolders(), 0);  // the editor's folder and the search's own
    frames(30);
    EXPECT_EQ(notice(), "check cancelled: the level changed");  // no old answer comes
    tap(kKeyF9);
    EXPECT_EQ(notice(), "checking the level...");  // a new check, not "still running"
}

// A proof: the block that can never be reached is outlined in violet until the next edit, and
// the cells the ball may reach are dotted for a few seconds.
TEST_F(ClearCheckTest, AProofOutlinesTheBlockAndDotsWhereTheBallMayGo) {
    AdditionsOn on;
    headless.keepFrames = true;
    start();
    level_fixture::levelFromGrid({
        ".. .. .. .. .. ## ## ##",
        ".. .. p0 .. .. ## b0 ##",
        ".. .. .. .. .. ## ## ##",
    });
    frames(2);
    const uint32_t outlineBefore = headless.lastFrame.pixelAt(6 * 33, 45),
                   dotBefore = headless.lastFrame.pixelAt(81, 74);
    tap(kKeyF9);
    for (int i = 0; i < 2000 && notice().rfind("cannot be completed", 0) != 0; ++i) {
        usleep(5'000);
        frames(1);
    }
    ASSERT_EQ(notice(), "cannot be completed: 1 block can never be reached");
    frames(1);
    // The map comes when the check's process has ended, which may be a few frames after its answer.
    constexpr uint32_t kDot16 = (255 >> 3) << 11 | (224 >> 2) << 5 | 96 >> 3;
    for (int i = 0; i < 400 && headless.lastFrame.pixelAt(81, 74) != kDot16; ++i) {
        usleep(5'000);
        frames(1);
    }
    constexpr uint32_t kViolet16 = (176 >> 3) << 11 | (96 >> 2) << 5 | 255 >> 3;
    EXPECT_EQ(headless.lastFrame.pixelAt(6 * 33, 45), kViolet16);    // the fruit's left edge
    EXPECT_EQ(headless.lastFrame.pixelAt(81, 74), kDot16);           // the middle of cell (2, 2)
    EXPECT_NE(headless.lastFrame.pixelAt(5 * 33 + 16, 45), kDot16);  // the wall beside the fruit

    frames(400);  // the dots go after a few seconds, the outline stays
    EXPECT_EQ(headless.lastFrame.pixelAt(81, 74), dotBefore);
    EXPECT_EQ(headless.lastFrame.pixelAt(6 * 33, 45), kViolet16);
    levelCell(10, 10) = level_fixture::tileCodeOfName("##");
    frames(2);
    EXPECT_EQ(headless.lastFrame.pixelAt(6 * 33, 45), outlineBefore);
}

TEST_F(ClearCheckTest, TheStartRemovesTheFolderAKilledCheckLeft) {
    CheckFolder left;
    ASSERT_EQ(makeCheckFolder(folder, &left), 0);
    close(left.lockFd);  // as a kill lets the lock go
    start();
    EXPECT_FALSE(std::filesystem::exists(left.path));
}

}  // namespace
