// The recovery file kept current, ours only, never followed through a link; signals that end the
// program after writing it; two programs in one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "additions_fixture.h"
#include "app/ending_signals.h"
#include "app/program.h"
#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level/recovery.h"
#include "platform/input.h"
#include "private_mounts_fixture.h"
#include "program_fixture.h"
#include "ui/level_load.h"

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The cell (column, row) as a level file holds it; -1 when the file is missing or short.
int storedCell(const std::string& path, int column, int row) {
    uint8_t bytes[kLevelFileSize];
    if (readLevelBytes(path.c_str(), bytes, false) != 0) return -1;
    return bytes[kLevelColumns * row + column];
}

// The file a second program with this process id keeps its work apart in ("unsaved_level_PID_...");
// a name that is not there when it has none.
std::string secondName(pid_t pid) {
    const std::string prefix = "unsaved_level_" + std::to_string(pid) + "_";
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return e.path().filename().string();
    return prefix + "none.lvl";
}

class RecoveryTest : public ProgramTest {
protected:
    void begin() {
        start();
        frames(1);
    }
    // Sets a cell in the editor's level, as a stroke would, and lets one frame see it.
    void edit(int column, int row, int code) {
        levelCell(column, row) = code;
        frames(1);
    }
    // Frames for this many milliseconds of the headless clock (15 ms a frame).
    void wait(int ms) { frames(ms / 15); }
    void end() {
        headless.keyDown(kKeyF12);
        while (runUntilFrame()) {}
        finishProgram();
    }
};

TEST_F(RecoveryTest, WrittenSoonAfterAChangeSettlesAndAgainAsChangesGoOn) {
    begin();
    edit(2, 2, 7);
    wait(600);
    EXPECT_FALSE(exists(kRecoveryFileName)) << "still settling";
    wait(600);
    EXPECT_EQ(storedCell(kRecoveryFileName, 2, 2), 7) << "written within about 2 s";
    // Editing without a pause: written at least every 2 s all the same.
    for (int i = 0; i < 200; ++i) edit(3, 3, 8 + i % 5);
    const int seen = storedCell(kRecoveryFileName, 3, 3);
    EXPECT_TRUE(seen >= 8 && seen <= 12) << seen << ": written while the changes went on";
}

// The file went away while the program ran (a user, a cleaner): written again, and at the end.
TEST_F(RecoveryTest, DeletedFileIsWrittenAgainWhileRunningAndAtTheEnd) {
    begin();
    edit(4, 4, 9);
    wait(2500);
    ASSERT_TRUE(exists(kRecoveryFileName));
    unlink(kRecoveryFileName);
    wait(4500);
    EXPECT_EQ(storedCell(kRecoveryFileName, 4, 4), 9) << "written again while running";
    unlink(kRecoveryFileName);
    end();
    EXPECT_EQ(storedCell(kRecoveryFileName, 4, 4), 9) << "F12 writes it whatever was written before";
}

// Only a file that is still the one this program wrote is removed when the work is saved, or
// written over while work goes on.
TEST_F(RecoveryTest, SavingRemovesOnlyTheFileItWroteAndLeavesAReplacedOne) {
    begin();
    edit(5, 5, 10);
    wait(2500);
    ASSERT_TRUE(exists(kRecoveryFileName));
    const std::vector<uint8_t> other(kLevelFileSize, 21);
    {
        std::ofstream f("stranger.lvl", std::ios::binary);
        f.write(reinterpret_cast<const char*>(other.data()), kLevelFileSize);
    }
    ASSERT_EQ(rename("stranger.lvl", kRecoveryFileName), 0);  // another program's work now
    edit(5, 6, 11);
    wait(4500);
    EXPECT_EQ(storedCell(secondName(getpid()), 5, 6), 11) << "more work goes under a name of its own";
    EXPECT_EQ(storedCell(kRecoveryFileName, 0, 0), 21) << "not over the other file";
    unlink(secondName(getpid()).c_str());
    saveDigits[0] = 0, saveDigits[1] = 0, saveDigits[2] = 1;
    ASSERT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    wait(3000);
    end();
    EXPECT_EQ(storedCell(kRecoveryFileName, 0, 0), 21) << "the other file stays";

    // Its own file, unchanged, goes.
    resetProgramState();
    unlink(kRecoveryFileName);
    headless = HeadlessHost();
    setHost(&headless);
    begin();
    edit(5, 5, 11);
    wait(2500);
    ASSERT_TRUE(exists(kRecoveryFileName));
    saveDigits[2] = 2;
    saveLevelFile(saveDigits);
    frames(1);
    EXPECT_FALSE(exists(kRecoveryFileName));
}

// A link named like the recovery file (to a private file, say), a folder or a FIFO is never
// read, replaced or removed; the program's own work is kept under a name of its own.
TEST_F(RecoveryTest, ARecoveryNameThatIsNoRegularFileIsLeftAlone) {
    AdditionsOn on;
    const std::vector<uint8_t> secret(kLevelFileSize, 12);
    {
        std::ofstream f("private", std::ios::binary);
        f.write(reinterpret_cast<const char*>(secret.data()), kLevelFileSize);
    }
    struct Case {
        const char* what;
        void (*make)();
    };
    const Case cases[] = {
        {"a link", [] { ASSERT_EQ(symlink("private", kRecoveryFileName), 0); }},
        {"a folder", [] { ASSERT_EQ(mkdir(kRecoveryFileName, 0700), 0); }},
        {"a FIFO", [] { ASSERT_EQ(mkfifo(kRecoveryFileName, 0600), 0); }},
    };
    for (const Case& c : cases) {
        c.make();
        struct stat before;
        ASSERT_EQ(lstat(kRecoveryFileName, &before), 0);
        begin();
        EXPECT_NE(levelCell(0, 0) & 0xFF, 12) << c.what << ": not restored";
        EXPECT_GT(noticeMs, 0) << c.what << ": said so";
        edit(6, 6, 13);
        end();
        struct stat after;
        ASSERT_EQ(lstat(kRecoveryFileName, &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": still the same thing";
        EXPECT_EQ(storedCell(secondName(getpid()), 6, 6), 13) << c.what << ": the work kept apart";
        EXPECT_EQ(storedCell("private", 6, 6), 12) << c.what << ": nothing written through";
        fs::remove(kRecoveryFileName);
        fs::remove(secondName(getpid()));
        resetProgramState();
        headless = HeadlessHost();
        setHost(&headless);
    }
}

// A child process runs a program in the test's folder until told to end; the pipes say when.
struct OtherProgram {
    pid_t pid = -1;
    int toChild = -1, fromChild = -1;

    // The child: starts, paints (column, row) with code, tells the parent, waits for a byte, ends.
    void start(int column, int row, int code) {
        int down[2], up[2];
        ASSERT_EQ(pipe(down), 0);
        ASSERT_EQ(pipe(up), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            HeadlessHost host;
            setHost(&host);
            resetProgramState();
            if (!startProgram()) _exit(10);
            levelCell(column, row) = code;
            for (int i = 0; i < 200; ++i) runUntilFrame();  // 3 s: its recovery file lands
            char c = 1;
            if (write(up[1], &c, 1) != 1) _exit(11);
            if (read(down[0], &c, 1) != 1) _exit(12);
            host.keyDown(kKeyF12);
            while (runUntilFrame()) {}
            _exit(finishProgram());
        }
        close(down[0]);
        close(up[1]);
        toChild = down[1];
        fromChild = up[0];
        char c;
        ASSERT_EQ(read(fromChild, &c, 1), 1) << "the other program did not start";
    }
    int end() {
        char c = 1;
        if (write(toChild, &c, 1) != 1) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        close(toChild);
        close(fromChild);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

// Two programs in one folder, both editing: neither restores, replaces or removes the other's
// unsaved work, whichever started first and whichever ends first.
TEST_F(RecoveryTest, TwoProgramsInOneFolderKeepEachOthersWork) {
    AdditionsOn on;  // for the second program's notice
    for (bool otherFirst : {true, false}) {
        for (bool otherEndsFirst : {true, false}) {
            SCOPED_TRACE(std::string(otherFirst ? "the other started first" : "this one started first") +
                         (otherEndsFirst ? ", the other ends first" : ", this one ends first"));
            OtherProgram other;
            if (otherFirst) other.start(1, 1, 7);
            begin();
            if (!otherFirst) other.start(1, 1, 7);
            const std::string theirs = otherFirst ? kRecoveryFileName : secondName(other.pid);
            ASSERT_EQ(storedCell(theirs, 1, 1), 7);
            EXPECT_EQ(levelCell(1, 1), 34) << "the other's work is not taken";
            if (otherFirst) {
                EXPECT_GT(noticeMs, 0) << "the second program says its work is kept apart";
            }
            edit(2, 2, 8);
            wait(2500);
            const std::string mine = otherFirst ? secondName(getpid()) : kRecoveryFileName;
            EXPECT_EQ(storedCell(mine, 2, 2), 8);
            // A load over the work keeps it in this one's file only.
            std::vector<uint8_t> level(kLevelFileSize, 34);
            std::ofstream("level_009.lvl", std::ios::binary)
                .write(reinterpret_cast<const char*>(level.data()), kLevelFileSize);
            ASSERT_EQ(loadLevelFrom("level_009.lvl"), 0);
            frames(2);
            EXPECT_EQ(storedCell(mine, 2, 2), 8);
            EXPECT_EQ(storedCell(theirs, 1, 1), 7);
            edit(3, 3, 9);
            if (otherEndsFirst) {
                EXPECT_EQ(other.end(), 0);
            }
            end();
            if (!otherEndsFirst) {
                EXPECT_EQ(other.end(), 0);
            }
            EXPECT_EQ(storedCell(mine, 3, 3), 9) << "this one's work at the end";
            EXPECT_EQ(storedCell(theirs, 1, 1), 7) << "the other's work at the end";
            EXPECT_EQ(storedCell(theirs, 3, 3), 34);
            for (const auto& e : fs::directory_iterator(".")) fs::remove(e.path());
            resetProgramState();
            headless = HeadlessHost();
            setHost(&headless);
        }
    }
}

// Each ending signal: the level is in the recovery file before the program goes, from the bytes
// the last frame left ready (the change is too young for the ordinary write), and the program
// ends as the signal means.
TEST_F(RecoveryTest, EndingSignalsWriteTheLevelFirst) {
    const int requests[] = {SIGINT, SIGTERM};
    const int fatal[] = {SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGSEGV, SIGBUS, SIGABRT};
    std::vector<std::pair<int, bool>> cases;
    for (int s : requests) cases.push_back({s, true});
    for (int s : fatal) cases.push_back({s, false});
    for (auto [sig, request] : cases) {
        SCOPED_TRACE(strsignal(sig));
        unlink(kRecoveryFileName);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            HeadlessHost host;
            setHost(&host);
            resetProgramState();
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            keepWorkThroughSignals();
            if (!startProgram()) _exit(10);
            levelCell(7, 7) = 14;
            for (int i = 0; i < 3; ++i) runUntilFrame();
            if (exists(kRecoveryFileName)) _exit(11);  // already written: the test would prove nothing
            raise(sig);
            if (!request) _exit(12);  // a fatal signal does not come back
            // A request: the loop runs the ordinary shutdown next, written once more.
            int frames = 0;
            while (runUntilFrame()) ++frames;
            _exit(frames == 0 ? finishProgram() : 13);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (request) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        } else {
            // Killed by the signal, or (SEGV, BUS under a sanitizer) ended by its report.
            EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == sig
                                            : WEXITSTATUS(status) != 0 && WEXITSTATUS(status) < 10)
                << "status " << status;
        }
        EXPECT_EQ(storedCell(kRecoveryFileName, 7, 7), 14);
        EXPECT_FALSE(exists(std::string(".") + kRecoveryFileName + ".signal"));
    }
}

// Loading over unsaved work says that undo brings it back; over saved work, or in the classic
// picture, nothing is said.
TEST_F(RecoveryTest, LoadingOverUnsavedWorkSaysUndoBringsItBack) {
    std::vector<uint8_t> level(kLevelFileSize, 34);
    std::ofstream("level_003.lvl", std::ios::binary).write(reinterpret_cast<const char*>(level.data()), kLevelFileSize);
    begin();
    {
        AdditionsOn on;
        ASSERT_EQ(loadLevelFrom("level_003.lvl"), 0);
        EXPECT_LE(noticeMs, 0) << "nothing unsaved was replaced";
        edit(8, 8, 15);
        ASSERT_EQ(loadLevelFrom("level_003.lvl"), 0);
        EXPECT_GT(noticeMs, 0);
    }
    noticeMs = 0;
    edit(8, 8, 15);
    ASSERT_EQ(loadLevelFrom("level_003.lvl"), 0);
    EXPECT_LE(noticeMs, 0) << "classic: no notice";
}

}  // namespace

namespace {

// The name kept-apart work had before it held the start time and namespace.
std::string oldName(pid_t pid) { return "unsaved_level_" + std::to_string(pid) + ".lvl"; }

// Work a second program kept apart comes back: the next program holding the folder takes over
// the file of a program that has ended, never one whose program still runs.
TEST_F(RecoveryTest, WorkKeptApartIsTakenOverOnceItsProgramHasEnded) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    std::vector<uint8_t> level(kLevelFileSize, 34);
    level[kLevelColumns * 2 + 2] = 16;
    std::ofstream(oldName(ended), std::ios::binary).write(reinterpret_cast<const char*>(level.data()), kLevelFileSize);
    level[kLevelColumns * 2 + 2] = 17;
    std::ofstream(oldName(getppid()), std::ios::binary)
        .write(reinterpret_cast<const char*>(level.data()), kLevelFileSize);
    begin();
    EXPECT_EQ(levelCell(2, 2), 16) << "the ended program's work is restored";
    EXPECT_FALSE(exists(oldName(ended)));
    EXPECT_EQ(storedCell(kRecoveryFileName, 2, 2), 16) << "under the ordinary name now";
    EXPECT_EQ(storedCell(oldName(getppid()), 2, 2), 17) << "a running program's file stays";
}

}  // namespace

namespace {

// When the folder cannot take the recovery file at the end, the work is lost: the program says
// so with exit code 1 instead of 0.
TEST_F(RecoveryTest, UnsavedWorkThatCannotBeKeptEndsWithExitCode1) {
    const std::string here = folder;
    const int rc = inPrivateMounts([&] {
        HeadlessHost host;
        setHost(&host);
        resetProgramState();
        if (!startProgram()) return 10;
        levelCell(1, 1) = 7;
        runUntilFrame();
        if (mount(here.c_str(), here.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, here.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 ||
            chdir(here.c_str()) != 0)
            return 77;
        host.keyDown(kKeyF12);
        while (runUntilFrame()) {}
        CHILD_CHECK(finishProgram() == 1);
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(rc, 0);
}

}  // namespace
