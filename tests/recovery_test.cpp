// The recovery file kept current, ours only, never followed through a link; signals that end the
// program after writing it; two programs in one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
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
#include "level/level_undo.h"
#include "level/recovery.h"
#include "platform/input.h"
#include "private_mounts_fixture.h"
#include "program_fixture.h"
#include "ui/level_load.h"
#include "ui/notice.h"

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

namespace {

void writeLevel(const std::string& path, int code, int column = 0, int row = 0, int cellCode = 0) {
    std::vector<uint8_t> level(kLevelFileSize, uint8_t(code));
    if (cellCode) level[kLevelColumns * row + column] = uint8_t(cellCode);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(level.data()), kLevelFileSize);
}

int modeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Unsaved work a load replaced is on the disk after any ending, also a kill right after the load
// before the work was ever written; the next start brings it back.
TEST_F(RecoveryTest, WorkALoadReplacedSurvivesAnyEndingAndComesBack) {
    writeLevel("level_007.lvl", 21);
    struct Case {
        const char* what;
        int framesBeforeLoad;
        bool kill;
    };
    const Case cases[] = {
        {"F12 once the work was written", 200, false},
        {"kill -9 once the work was written", 200, true},
        {"kill -9 before the work was written", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int up[2];
        ASSERT_EQ(pipe(up), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            HeadlessHost host;
            setHost(&host);
            resetProgramState();
            if (!startProgram()) _exit(10);
            currentTile = 13;
            host.keyDown(kKeyF8);  // fill
            runUntilFrame();
            host.keyUp(kKeyF8);
            for (int i = 0; i < c.framesBeforeLoad; ++i) runUntilFrame();
            if (loadLevelFrom("level_007.lvl") != 0) _exit(11);
            runUntilFrame();
            if (c.kill) {
                char ready = 1;
                if (write(up[1], &ready, 1) != 1) _exit(12);
                pause();
            }
            host.keyDown(kKeyF12);
            while (runUntilFrame()) {}
            _exit(finishProgram());
        }
        close(up[1]);
        char ready;
        if (c.kill) {
            ASSERT_EQ(read(up[0], &ready, 1), 1);
            kill(pid, SIGKILL);
        }
        close(up[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(c.kill ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(storedCell(kRecoveryFileName, 5, 5), 13);
        begin();
        EXPECT_EQ(levelCell(5, 5), 13) << "the next start brings the filled level back";
        end();
        unlink(kRecoveryFileName);
        resetProgramState();
        headless = HeadlessHost();
        setHost(&headless);
    }
}

// An edit as one undo step, as a stroke is.
void undoableEdit(int column, int row, int code) {
    openUndoStep();
    levelCell(column, row) = code;
    closeUndoStep();
    ASSERT_TRUE(runUntilFrame());
}

// The replaced work stays while the level has no unsaved changes, undo and redo included, and
// goes once newer work takes its place or once it is saved.
TEST_F(RecoveryTest, WorkALoadReplacedStaysUntilSavedOrReplacedByNewerWork) {
    writeLevel("level_007.lvl", 21);
    begin();
    undoableEdit(2, 2, 7);
    ASSERT_EQ(loadLevelFrom("level_007.lvl"), 0);
    frames(1);
    EXPECT_EQ(storedCell(kRecoveryFileName, 2, 2), 7) << "written with the load";
    ASSERT_TRUE(undoLevelChange());
    frames(1);
    ASSERT_TRUE(redoLevelChange());
    wait(4500);
    EXPECT_EQ(storedCell(kRecoveryFileName, 2, 2), 7) << "after undo and redo";
    undoableEdit(3, 3, 8);
    wait(2500);
    EXPECT_EQ(storedCell(kRecoveryFileName, 3, 3), 8) << "newer work takes its place";
    ASSERT_TRUE(undoLevelChange());
    frames(1);
    EXPECT_FALSE(exists(kRecoveryFileName)) << "that newer work undone: nothing unsaved";

    undoableEdit(4, 4, 9);
    ASSERT_EQ(loadLevelFrom("level_007.lvl"), 0);
    frames(1);
    ASSERT_TRUE(undoLevelChange());  // back to the replaced work, and it is saved
    frames(1);
    saveDigits[0] = 0, saveDigits[1] = 1, saveDigits[2] = 0;
    ASSERT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    frames(1);
    EXPECT_FALSE(exists(kRecoveryFileName));
    end();
    EXPECT_FALSE(exists(kRecoveryFileName));
}

// The recovery file is private whatever the umask and wherever the level came from: here a link
// to a private level; the emergency write's file likewise.
TEST_F(RecoveryTest, RecoveryFilesArePrivate) {
    const mode_t previous = umask(022);
    writeLevel("secret.lvl", 12);
    ASSERT_EQ(chmod("secret.lvl", 0600), 0);
    ASSERT_EQ(symlink("secret.lvl", "level_005.lvl"), 0);
    begin();
    ASSERT_EQ(loadLevelFrom("level_005.lvl"), 0);
    edit(1, 1, 7);
    wait(2500);
    EXPECT_EQ(storedCell(kRecoveryFileName, 0, 0), 12);
    EXPECT_EQ(modeOf(kRecoveryFileName), 0600);
    unlink(kRecoveryFileName);
    frames(1);
    writeRecoveryInEmergency();
    EXPECT_EQ(storedCell(kRecoveryFileName, 1, 1), 7);
    EXPECT_EQ(modeOf(kRecoveryFileName), 0600) << "the emergency write's";
    umask(previous);
}

// While unsaved work cannot be written a notice says why and stays; stderr hears of it once; the
// notice goes once a write succeeds. Run in a child with mounts of its own.
TEST_F(RecoveryTest, ANoticeStaysWhileUnsavedWorkCannotBeWritten) {
    const std::string here = folder;
    struct Case {
        const char* what;
        const char* text;
        bool (*spoil)(const std::string& here);
        bool (*mend)(const std::string& here);  // nullptr: it cannot be mended
    };
    const Case cases[] = {
        {"full disk", "cannot keep unsaved work: disk full",
         [](const std::string& dir) {
             if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0 || chdir(dir.c_str()) != 0) return false;
             std::ofstream filler("filler", std::ios::binary);
             const std::vector<char> block(4096, 1);
             for (int i = 0; i < 32 && filler.write(block.data(), block.size()); ++i) {}
             return true;  // full: no page is left
         },
         [](const std::string&) { return unlink("filler") == 0; }},
        {"read-only folder", "cannot keep unsaved work: folder is read-only",
         [](const std::string& dir) {
             return mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
                    chdir(dir.c_str()) == 0;
         },
         [](const std::string& dir) {
             return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
         }},
        {"folder gone", "cannot keep unsaved work: folder is gone",
         [](const std::string& dir) {
             const std::string inner = dir + "/inner";
             return mkdir(inner.c_str(), 0700) == 0 && chdir(inner.c_str()) == 0 && rmdir(inner.c_str()) == 0;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rc = inPrivateMounts([&] {
            const int log = memfd_create("stderr", 0);
            CHILD_CHECK(log >= 0 && dup2(log, 2) == 2);
            HeadlessHost host;
            setHost(&host);
            resetProgramState();
            AdditionsOn on;
            if (!c.spoil(here)) return 77;
            CHILD_CHECK(startProgram());
            levelCell(1, 1) = 7;
            for (int i = 0; i < 700; ++i) runUntilFrame();  // about 10 s of trying
            CHILD_CHECK(shownNotice() && std::string(shownNotice()) == c.text);
            showNotice("music on");  // another notice speaks; the warning comes back after it
            for (int i = 0; i < 300; ++i) runUntilFrame();
            CHILD_CHECK(shownNotice() && std::string(shownNotice()) == c.text);
            char said[4096] = "";
            CHILD_CHECK(pread(log, said, sizeof said - 1, 0) > 0);
            int lines = 0;
            for (const char* p = said; (p = std::strstr(p, "cannot keep unsaved work")); ++p) ++lines;
            CHILD_CHECK(lines == 1);
            if (c.mend) {
                CHILD_CHECK(c.mend(here));
                for (int i = 0; i < 200; ++i) runUntilFrame();
                CHILD_CHECK(shownNotice() == nullptr);
                CHILD_CHECK(storedCell(kRecoveryFileName, 1, 1) == 7);
            }
            host.keyDown(kKeyF12);
            while (runUntilFrame()) {}
            CHILD_CHECK(finishProgram() == (c.mend ? 0 : 1));
            return 0;
        });
        if (rc == 77) GTEST_SKIP() << "no private mount namespace here";
        EXPECT_EQ(rc, 0);
    }
}

// Runs a program in a PID namespace of its own (as process 1) in this folder: it paints a cell
// and ends with F12. Its exit code; 77 when no PID namespace can be made.
int runAsProcessOne(int column, int row, int code) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWPID) != 0) _exit(77);
        const pid_t inner = fork();
        if (inner == 0) {
            if (getpid() != 1) _exit(78);
            HeadlessHost host;
            setHost(&host);
            resetProgramState();
            if (!startProgram()) _exit(10);
            levelCell(column, row) = code;
            for (int i = 0; i < 200; ++i) runUntilFrame();
            host.keyDown(kKeyF12);
            while (runUntilFrame()) {}
            _exit(finishProgram());
        }
        int status = 0;
        waitpid(inner, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::vector<std::string> keptApartFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind("unsaved_level_", 0) == 0) names.push_back(e.path().filename().string());
    return names;
}

// Two programs that both have process id 1 keep their work apart under different names while
// this one holds the folder; the next start takes one over and offers the other.
TEST_F(RecoveryTest, TwoProgramsWithOneProcessIdKeepApartFilesOfTheirOwn) {
    begin();
    const int first = runAsProcessOne(1, 1, 7);
    if (first == 77) GTEST_SKIP() << "no PID namespace here";
    ASSERT_EQ(first, 0);
    ASSERT_EQ(runAsProcessOne(2, 2, 8), 0);
    const std::vector<std::string> names = keptApartFiles();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(storedCell(names[0], 1, 1) + storedCell(names[1], 1, 1), 7 + 34);
    EXPECT_EQ(storedCell(names[0], 2, 2) + storedCell(names[1], 2, 2), 8 + 34);
    end();

    resetProgramState();
    headless = HeadlessHost();
    setHost(&headless);
    begin();
    EXPECT_EQ(levelCell(2, 2), 8) << "the newest is taken over";
    ASSERT_NE(otherRunWork(), nullptr);
    EXPECT_EQ(storedCell(otherRunWork(), 1, 1), 7) << "the other is offered";
}

// Work another run left apart is offered also while this program has its own recovery file.
// F6 opens it; what this program had takes its place in that file, so F6 again swaps back;
// with nothing of its own the other file goes once this program's file holds the work.
// Under --classic nothing is said and F6 does nothing; the files stay.
TEST_F(RecoveryTest, AnotherRunsWorkIsOfferedAndF6OpensIt) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string theirs = "unsaved_level_" + std::to_string(ended) + "_1_1.lvl";
    writeLevel(kRecoveryFileName, 34, 1, 1, 7);
    writeLevel(theirs, 34, 2, 2, 8);

    begin();  // classic
    EXPECT_EQ(levelCell(1, 1), 7);
    tap(kKeyF6);
    wait(9000);
    EXPECT_EQ(levelCell(2, 2), 34) << "classic: F6 does nothing";
    EXPECT_EQ(shownNotice(), nullptr);
    end();
    EXPECT_EQ(storedCell(theirs, 2, 2), 8);

    AdditionsOn on;
    resetProgramState();
    headless = HeadlessHost();
    setHost(&headless);
    begin();
    EXPECT_STREQ(shownNotice(), "unsaved level restored");
    wait(4500);
    EXPECT_STREQ(shownNotice(), "unsaved work of another run: f6 opens it") << "once the first notice has gone";
    tap(kKeyF6);
    EXPECT_EQ(levelCell(2, 2), 8);
    EXPECT_EQ(levelCell(1, 1), 34);
    EXPECT_STREQ(shownNotice(), "unsaved work swapped - f6 swaps back");
    EXPECT_EQ(storedCell(kRecoveryFileName, 2, 2), 8) << "this program's file holds it at once";
    EXPECT_EQ(storedCell(theirs, 1, 1), 7) << "and the work it had is in the other file";
    tap(kKeyF6);
    EXPECT_EQ(levelCell(1, 1), 7) << "swapped back";
    EXPECT_EQ(storedCell(theirs, 2, 2), 8);

    // Nothing unsaved of its own: opened, and the other file goes.
    saveDigits[0] = 0, saveDigits[1] = 2, saveDigits[2] = 0;
    ASSERT_EQ(saveLevelFile(saveDigits).outcome, SaveOutcome::Saved);
    frames(1);
    ASSERT_FALSE(exists(kRecoveryFileName));
    tap(kKeyF6);
    EXPECT_EQ(levelCell(2, 2), 8);
    EXPECT_STREQ(shownNotice(), "unsaved work of another run opened");
    EXPECT_EQ(storedCell(kRecoveryFileName, 2, 2), 8);
    EXPECT_FALSE(exists(theirs));
    EXPECT_EQ(otherRunWork(), nullptr);
    ASSERT_TRUE(undoLevelChange()) << "an undo step, as a load";
    EXPECT_EQ(levelCell(1, 1), 7);
}

}  // namespace
