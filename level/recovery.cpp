// Writing, removing and restoring the recovery file; the folder's lock; the emergency write.
#include "level/recovery.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/level_state.h"
#include "level/level_file.h"
#include "level/level_undo.h"
#include "level/stored_level.h"
#include "platform/file_names.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kCheckFileMs = 2000;  // how often a written file is looked for while running
constexpr int kPrivateMode = 0600;       // unsaved work may come from a private level

struct RecoveryFiles {
    char name[72] = "unsaved_level.lvl";
    char emergencyTemp[88] = ".unsaved_level.lvl.signal";  // matches the temporary files' pattern
    int folderLock = -1;

    // What the file holds as this program wrote or restored it, and which file that was.
    bool fileOurs = false;
    bool lostAtEnd = false;
    FileStamp ourStamp;
    uint8_t lastWritten[kLevelFileSize] = {};
    int writeError = 0;     // the last write's failure, until one succeeds
    int reportedError = 0;  // what stderr was last told, so it hears each cause once

    // Work a load replaced: kept in the file while the level has no unsaved changes of its own.
    bool keepingReplaced = false;
    uint8_t replacedWork[kLevelFileSize] = {};

    // The last frame's level and stored level, to tell a load from the other changes.
    bool frameSeen = false, frameUnsaved = false;
    uint8_t frameLevel[kLevelFileSize] = {};
    LevelBuffer frameStored = {};
    int frameStoredBackground = 0;

    // What the file is to hold as the last frame saw it, and whether it is still to be written.
    uint8_t lastSeen[kLevelFileSize] = {};
    bool seenOnce = false;
    bool pending = false;
    uint32_t lastChangeAt = 0, pendingSince = 0, lastCheckAt = 0;

    char otherRun[256] = "";  // another run's work on offer

    // The bytes an emergency write uses: two copies, the frame fills the one not in use and then
    // switches, so a signal between two frames always finds a whole level.
    uint8_t readyBytes[2][kLevelFileSize] = {};
    volatile sig_atomic_t readyIndex = 0;
    volatile sig_atomic_t readyUnsaved = 0;
};

RecoveryFiles recoveryFiles;

// bytes is what the file is to hold, or nullptr when there is nothing to keep.
void publishReady(const uint8_t* bytes) {
    RecoveryFiles& f = recoveryFiles;
    const int next = 1 - f.readyIndex;
    if (bytes && std::memcmp(f.readyBytes[f.readyIndex], bytes, kLevelFileSize) != 0) {
        std::memcpy(f.readyBytes[next], bytes, kLevelFileSize);
        f.readyIndex = next;
    }
    f.readyUnsaved = bytes ? 1 : 0;
}

bool writeRecovery(const uint8_t bytes[kLevelFileSize]) {
    RecoveryFiles& f = recoveryFiles;
    FileStamp written;
    const int error = replaceFileWith(f.name, bytes, kLevelFileSize, &written, kPrivateMode);
    f.writeError = error;
    if (error != f.reportedError) {
        // Once for each change of cause: the next attempt may succeed (space freed, folder fixed).
        if (error)
            std::fprintf(stderr, "vorbelline: cannot keep unsaved work in %s: %s\n", f.name, std::strerror(error));
        else std::fprintf(stderr, "vorbelline: unsaved work kept in %s again\n", f.name);
        f.reportedError = error;
    }
    if (error) return false;
    std::memcpy(f.lastWritten, bytes, kLevelFileSize);
    f.ourStamp = written;
    f.fileOurs = true;
    f.pending = false;
    return true;
}

// The file under our name is still the one this program wrote or restored.
bool fileStillOurs() {
    RecoveryFiles& f = recoveryFiles;
    FileStamp now;
    if (!f.fileOurs || !stampOf(f.name, &now) || !sameFile(now, f.ourStamp)) return false;
    uint8_t bytes[kLevelFileSize];
    return readLevelBytes(f.name, bytes, false) == 0 && std::memcmp(bytes, f.lastWritten, kLevelFileSize) == 0;
}

// A second program's name: unique among the programs running now.
void useOwnName();

// The name holds something other than what this program wrote or restored there: that is
// someone's, so this program's work moves to a name of its own.
void divertIfTaken() {
    FileStamp now;
    if (recoveryFiles.fileOurs && stampOf(recoveryFiles.name, &now) && !fileStillOurs()) {
        recoveryFiles.fileOurs = false;
        useOwnName();
    }
}

void removeRecovery() {
    if (fileStillOurs()) unlink(recoveryFiles.name);
    recoveryFiles.fileOurs = false;  // gone, or someone else's now: left alone either way
}

// Field 22 of /proc/PID/stat (the process's start, in clock ticks since boot); 0 when unknown.
unsigned long long processStart(const char* pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    FILE* file = std::fopen(path, "re");
    if (!file) return 0;
    char text[1024];
    const size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = '\0';
    const char* afterName = std::strrchr(text, ')');  // the name in parentheses may hold anything
    unsigned long long start = 0;
    if (!afterName ||
        std::sscanf(afterName + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &start) != 1)
        return 0;
    return start;
}

// The PID namespace's inode: two programs with one process id are in different namespaces.
unsigned long long pidNamespace() {
    struct stat st;
    return stat("/proc/self/ns/pid", &st) == 0 ? (unsigned long long)st.st_ino : 0;
}

void useOwnName() {
    RecoveryFiles& f = recoveryFiles;
    std::snprintf(f.name, sizeof f.name, "unsaved_level_%d_%llu_%llu.lvl", int(getpid()), processStart("self"),
                  pidNamespace());
    std::snprintf(f.emergencyTemp, sizeof f.emergencyTemp, ".%.*s.signal", int(sizeof f.name), f.name);
}

// A kept-apart file's name whose program has ended: "unsaved_level_PID.lvl" (an ended program:
// no process has the id any more) or "unsaved_level_PID_START_NS.lvl" (no process of this
// namespace has that id and start; one of another namespace cannot be asked and counts as ended,
// which at worst shows its work twice: a running program writes its file again once it is gone).
bool leftByEndedProgram(const char* name) {
    if (std::strcmp(name, recoveryFiles.name) == 0) return false;
    int pid = 0, end = 0;
    unsigned long long start = 0, ns = 0;
    const bool current =
        std::sscanf(name, "unsaved_level_%d_%llu_%llu.lvl%n", &pid, &start, &ns, &end) == 3 && name[end] == '\0';
    if (!current && (end = 0, std::sscanf(name, "unsaved_level_%d.lvl%n", &pid, &end) != 1 || name[end] != '\0'))
        return false;
    if (pid <= 0) return false;
    if (current && start != 0) {
        char id[16];
        std::snprintf(id, sizeof id, "%d", pid);
        return ns != pidNamespace() || processStart(id) != start;
    }
    // An older name, or no start time known (no /proc): no process has the id any more.
    return pid != int(getpid()) && kill(pid, 0) != 0 && errno == ESRCH;  // alive, or not ours to ask
}

// The newest regular file left apart by an ended program, into out (empty when there is none).
void findLeftover(char out[256]) {
    out[0] = '\0';
    DIR* dir = opendir(".");
    if (!dir) return;
    int64_t bestTime = 0;
    while (const dirent* e = readdir(dir)) {
        if (!leftByEndedProgram(e->d_name)) continue;
        struct stat st;
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const int64_t t = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        if (!out[0] || t > bestTime) {
            std::snprintf(out, 256, "%s", e->d_name);
            bestTime = t;
        }
    }
    closedir(dir);
}

// The folder's lock holder with no file of its own takes the newest leftover over under the
// ordinary name, so that work kept apart comes back at a later start.
bool adoptLeftover() {
    char best[256];
    findLeftover(best);
    return best[0] && renameWithoutReplacing(best, kRecoveryFileName) == 0;
}

// A load that replaced unsaved work: the last frame's level had unsaved changes, and now both
// the level and what counts as stored are different (a save changes only the stored level, an
// undo only the level). That work stays in the file, which the load's notice promises; undo
// brings it back. True on the frame of such a load.
bool noteLoad(const uint8_t level[kLevelFileSize]) {
    RecoveryFiles& f = recoveryFiles;
    const bool storedChanged = f.frameStoredBackground != storedBackground ||
                               std::memcmp(&f.frameStored, &storedBuffer, sizeof storedBuffer) != 0;
    const bool loaded =
        f.frameSeen && f.frameUnsaved && storedChanged && std::memcmp(level, f.frameLevel, kLevelFileSize) != 0;
    if (loaded) {
        std::memcpy(f.replacedWork, f.frameLevel, kLevelFileSize);
        f.keepingReplaced = true;
    }
    std::memcpy(f.frameLevel, level, kLevelFileSize);
    f.frameStored = storedBuffer;
    f.frameStoredBackground = storedBackground;
    f.frameUnsaved = levelIsUnsaved();
    f.frameSeen = true;
    return loaded;
}

// What the file is to hold now: the level while it has unsaved changes, else the work a load
// replaced (until the level equals it while stored: it was saved); nullptr for nothing.
const uint8_t* workToKeep(const uint8_t level[kLevelFileSize], bool unsaved) {
    RecoveryFiles& f = recoveryFiles;
    if (unsaved) return level;
    if (f.keepingReplaced && std::memcmp(level, f.replacedWork, kLevelFileSize) == 0) f.keepingReplaced = false;
    return f.keepingReplaced ? f.replacedWork : nullptr;
}

// Writes the level's unsaved changes; once they are in the file they take the replaced work's place.
bool writeKept(const uint8_t* keep, const uint8_t level[kLevelFileSize]) {
    if (!writeRecovery(keep)) return false;
    if (keep == level) recoveryFiles.keepingReplaced = false;
    return true;
}

}  // namespace

const char* recoveryFileName() { return recoveryFiles.name; }
int recoveryWriteError() { return recoveryFiles.writeError; }
const char* otherRunWork() { return recoveryFiles.otherRun[0] ? recoveryFiles.otherRun : nullptr; }

RecoveryStart openRecoveryFile() {
    RecoveryFiles& f = recoveryFiles;
    RecoveryStart result;
    f.folderLock = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // NOTE: flock, not fcntl: its lock belongs to this open of the folder, so it also holds
    // against another run in the same process, and the system drops it when the program dies.
    // A folder that cannot be opened for reading cannot be locked either: then the program goes
    // on as the folder's only one.
    if (f.folderLock >= 0 && flock(f.folderLock, LOCK_EX | LOCK_NB) != 0) {
        close(f.folderLock);
        f.folderLock = -1;
        result.folderShared = true;
        useOwnName();
        return result;  // the other program's file is its own business
    }
    struct stat st;
    if (lstat(f.name, &st) != 0) adoptLeftover();
    findLeftover(f.otherRun);
    if (lstat(f.name, &st) == 0 && !S_ISREG(st.st_mode)) {
        // A link (it could point at any private file) or a folder, a FIFO: never read, never
        // replaced; this program's work goes under a name of its own.
        result.foreignFile = true;
        useOwnName();
        return result;
    }
    uint8_t bytes[kLevelFileSize];
    if (readLevelBytes(f.name, bytes, false) != 0) return result;
    FileStamp stamp;
    if (!stampOf(f.name, &stamp)) return result;
    levelFromBytes(bytes);
    std::memcpy(f.lastWritten, bytes, kLevelFileSize);
    f.ourStamp = stamp;
    f.fileOurs = true;
    result.restored = true;
    return result;
}

void keepRecoveryFile() {
    RecoveryFiles& f = recoveryFiles;
    uint8_t level[kLevelFileSize];
    levelToBytes(level);
    const bool loaded = noteLoad(level);
    const uint8_t* keep = workToKeep(level, levelIsUnsaved());
    publishReady(keep);
    const uint32_t now = tickCount();
    if (!keep) {
        if (f.fileOurs) removeRecovery();
        f.pending = f.seenOnce = false;
        f.writeError = f.reportedError = 0;  // nothing left that could be lost
        return;
    }
    if (!f.seenOnce || std::memcmp(keep, f.lastSeen, kLevelFileSize) != 0) {
        std::memcpy(f.lastSeen, keep, kLevelFileSize);
        f.seenOnce = true;
        f.lastChangeAt = now;
        if (!f.pending) f.pendingSince = now;
        f.pending = !f.fileOurs || std::memcmp(keep, f.lastWritten, kLevelFileSize) != 0;
    }
    if (loaded) {
        // Written at once, not once it settles: a kill right after the load must find it.
        f.pending = !f.fileOurs || std::memcmp(keep, f.lastWritten, kLevelFileSize) != 0;
        f.lastChangeAt = f.pendingSince = now - kRecoveryLongestWaitMs;
    }
    // A file that went away is written again; one that something else put in its place is left
    // alone, and the work goes under a name of this program's own.
    if (!f.pending && now - f.lastCheckAt >= kCheckFileMs) {
        f.lastCheckAt = now;
        if (!fileStillOurs()) {
            f.pending = true;
            f.pendingSince = f.lastChangeAt = now - kRecoverySettleMs;
        }
    }
    if (!f.pending) return;
    if (now - f.lastChangeAt < kRecoverySettleMs && now - f.pendingSince < kRecoveryLongestWaitMs) return;
    divertIfTaken();
    writeKept(keep, level);
    if (f.pending) f.pendingSince = f.lastChangeAt = now;  // failed: try again after a while
}

void finishRecoveryFile() {
    RecoveryFiles& f = recoveryFiles;
    uint8_t level[kLevelFileSize];
    levelToBytes(level);
    noteLoad(level);
    if (const uint8_t* keep = workToKeep(level, levelIsUnsaved())) {
        divertIfTaken();
        f.lostAtEnd = !writeKept(keep, level);
        if (f.lostAtEnd) std::fprintf(stderr, "vorbelline: unsaved work lost\n");
    } else if (f.fileOurs) {  // only a file this run wrote or restored, and only if unchanged
        removeRecovery();
    }
    publishReady(nullptr);  // written or nothing to keep: a late signal has nothing to do
}

bool recoveryLost() { return recoveryFiles.lostAtEnd; }

OtherRunOpen openOtherRunWork() {
    RecoveryFiles& f = recoveryFiles;
    if (!f.otherRun[0]) return OtherRunOpen::Failed;
    uint8_t theirs[kLevelFileSize];
    if (readLevelBytes(f.otherRun, theirs, false) != 0) {
        findLeftover(f.otherRun);  // gone or spoilt: the next one, if any
        return OtherRunOpen::Failed;
    }
    uint8_t level[kLevelFileSize];
    levelToBytes(level);
    noteLoad(level);
    // What this program would lose takes the other work's place in its file, first.
    const uint8_t* keep = workToKeep(level, levelIsUnsaved());
    if (keep && replaceFileWith(f.otherRun, keep, kLevelFileSize, nullptr, kPrivateMode) != 0)
        return OtherRunOpen::Failed;
    f.keepingReplaced = false;
    closeUndoStep();
    openUndoStep();
    levelFromBytes(theirs);
    closeUndoStep();
    levelToBytes(level);
    noteLoad(level);
    publishReady(level);
    // This program's file holds the work at once; only then may the other file go.
    divertIfTaken();
    const bool written = writeKept(level, level);
    f.seenOnce = false;
    if (!keep && written) unlink(f.otherRun);
    if (!keep) findLeftover(f.otherRun);
    return keep ? OtherRunOpen::Swapped : OtherRunOpen::Opened;
}

void writeRecoveryInEmergency() {
    RecoveryFiles& f = recoveryFiles;
    if (!f.readyUnsaved) return;
    const uint8_t* bytes = f.readyBytes[f.readyIndex];
    const int savedErrno = errno;
    // A new private file: one left by a program killed in the middle of this goes first.
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(f.emergencyTemp, kCreate, kPrivateMode);
    if (fd < 0 && errno == EEXIST && unlink(f.emergencyTemp) == 0) fd = open(f.emergencyTemp, kCreate, kPrivateMode);
    if (fd >= 0) {
        size_t done = 0;
        bool ok = fchmod(fd, kPrivateMode) == 0;
        while (ok && done < size_t(kLevelFileSize)) {
            const ssize_t put = write(fd, bytes + done, size_t(kLevelFileSize) - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += size_t(put);
        }
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
        if (ok && rename(f.emergencyTemp, f.name) == 0) {
            f.readyUnsaved = 0;
            const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the new name survives a crash
            if (folder >= 0) {
                fsync(folder);
                close(folder);
            }
        } else {
            unlink(f.emergencyTemp);
        }
    }
    errno = savedErrno;
}

void resetRecoveryState() {
    if (recoveryFiles.folderLock >= 0) close(recoveryFiles.folderLock);
    recoveryFiles = RecoveryFiles();
}
