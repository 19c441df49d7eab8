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

#include "level/level_file.h"
#include "level/stored_level.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kCheckFileMs = 2000;  // how often a written file is looked for while running

char recoveryName[40] = "unsaved_level.lvl";
char emergencyTemp[48] = ".unsaved_level.lvl.signal";  // matches the temporary files' pattern
int folderLock = -1;

// What the file holds as this program wrote or restored it, and which file that was.
bool fileOurs = false;
bool lostAtEnd = false;
FileStamp ourStamp;
uint8_t lastWritten[kLevelFileSize];

// The level as the last frame saw it, and whether a change is still to be written.
uint8_t lastSeen[kLevelFileSize];
bool seenOnce = false;
bool pending = false;
uint32_t lastChangeAt = 0, pendingSince = 0, lastCheckAt = 0;

// The bytes an emergency write uses: two copies, the frame fills the one not in use and then
// switches, so a signal between two frames always finds a whole level.
uint8_t readyBytes[2][kLevelFileSize];
volatile sig_atomic_t readyIndex = 0;
volatile sig_atomic_t readyUnsaved = 0;

void publishReady(const uint8_t bytes[kLevelFileSize], bool unsaved) {
    const int next = 1 - readyIndex;
    if (std::memcmp(readyBytes[readyIndex], bytes, kLevelFileSize) != 0) {
        std::memcpy(readyBytes[next], bytes, kLevelFileSize);
        readyIndex = next;
    }
    readyUnsaved = unsaved ? 1 : 0;
}

bool writeRecovery(const uint8_t bytes[kLevelFileSize]) {
    FileStamp written;
    const int error = replaceFileWith(recoveryName, bytes, kLevelFileSize, &written);
    if (error) {
        // The level stays in memory; the next attempt may succeed (space freed, folder fixed).
        std::fprintf(stderr, "vorbelline: could not write %s: %s\n", recoveryName, std::strerror(error));
        return false;
    }
    std::memcpy(lastWritten, bytes, kLevelFileSize);
    ourStamp = written;
    fileOurs = true;
    pending = false;
    return true;
}

// The file under our name is still the one this program wrote or restored.
bool fileStillOurs() {
    FileStamp now;
    if (!fileOurs || !stampOf(recoveryName, &now) || !sameFile(now, ourStamp)) return false;
    uint8_t bytes[kLevelFileSize];
    return readLevelBytes(recoveryName, bytes, false) == 0 && std::memcmp(bytes, lastWritten, kLevelFileSize) == 0;
}

// A second program's name: unique among the programs running now.
void useOwnName();

// The name holds something other than what this program wrote or restored there: that is
// someone's, so this program's work moves to a name of its own.
void divertIfTaken() {
    FileStamp now;
    if (fileOurs && stampOf(recoveryName, &now) && !fileStillOurs()) {
        fileOurs = false;
        useOwnName();
    }
}

void removeRecovery() {
    if (fileStillOurs()) unlink(recoveryName);
    fileOurs = false;  // gone, or someone else's now: left alone either way
}

// A second program's name: unique among the programs running now.
void useOwnName() {
    std::snprintf(recoveryName, sizeof recoveryName, "unsaved_level_%d.lvl", int(getpid()));
    std::snprintf(emergencyTemp, sizeof emergencyTemp, ".%s.signal", recoveryName);
}

// A second program's file whose program has ended (no process has its number any more): the
// folder's lock holder takes it over under the ordinary name, so that work kept apart comes
// back at a later start. The newest first when there are several; false when there is none.
bool adoptLeftover() {
    DIR* dir = opendir(".");
    if (!dir) return false;
    char best[256] = "";
    int64_t bestTime = 0;
    while (const dirent* e = readdir(dir)) {
        int pid = 0, end = 0;
        if (std::sscanf(e->d_name, "unsaved_level_%d.lvl%n", &pid, &end) != 1 || e->d_name[end] != '\0' || pid <= 0)
            continue;
        if (pid == int(getpid()) || kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask
        struct stat st;
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const int64_t t = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        if (!best[0] || t > bestTime) {
            std::snprintf(best, sizeof best, "%s", e->d_name);
            bestTime = t;
        }
    }
    closedir(dir);
    return best[0] && renameat2(AT_FDCWD, best, AT_FDCWD, kRecoveryFileName, RENAME_NOREPLACE) == 0;
}

}  // namespace

const char* recoveryFileName() { return recoveryName; }

RecoveryStart openRecoveryFile() {
    RecoveryStart result;
    folderLock = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // NOTE: flock, not fcntl: its lock belongs to this open of the folder, so it also holds
    // against another run in the same process, and the system drops it when the program dies.
    // A folder that cannot be opened for reading cannot be locked either: then the program goes
    // on as the folder's only one.
    if (folderLock >= 0 && flock(folderLock, LOCK_EX | LOCK_NB) != 0) {
        close(folderLock);
        folderLock = -1;
        result.folderShared = true;
        useOwnName();
        return result;  // the other program's file is its own business
    }
    struct stat st;
    if (lstat(recoveryName, &st) != 0) adoptLeftover();
    if (lstat(recoveryName, &st) == 0 && !S_ISREG(st.st_mode)) {
        // A link (it could point at any private file) or a folder, a FIFO: never read, never
        // replaced; this program's work goes under a name of its own.
        result.foreignFile = true;
        useOwnName();
        return result;
    }
    uint8_t bytes[kLevelFileSize];
    if (readLevelBytes(recoveryName, bytes, false) != 0) return result;
    FileStamp stamp;
    if (!stampOf(recoveryName, &stamp)) return result;
    levelFromBytes(bytes);
    std::memcpy(lastWritten, bytes, kLevelFileSize);
    ourStamp = stamp;
    fileOurs = true;
    result.restored = true;
    return result;
}

void keepRecoveryFile() {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    const bool unsaved = levelIsUnsaved();
    publishReady(bytes, unsaved);
    const uint32_t now = tickCount();
    if (!seenOnce || std::memcmp(bytes, lastSeen, kLevelFileSize) != 0) {
        std::memcpy(lastSeen, bytes, kLevelFileSize);
        seenOnce = true;
        lastChangeAt = now;
        if (!pending) pendingSince = now;
        pending = !fileOurs || std::memcmp(bytes, lastWritten, kLevelFileSize) != 0;
    }
    if (!unsaved) {
        if (fileOurs) removeRecovery();
        pending = false;
        return;
    }
    // A file that went away is written again; one that something else put in its place is left
    // alone, and the work goes under a name of this program's own.
    if (!pending && now - lastCheckAt >= kCheckFileMs) {
        lastCheckAt = now;
        if (!fileStillOurs()) {
            pending = true;
            pendingSince = lastChangeAt = now - kRecoverySettleMs;
        }
    }
    if (!pending) return;
    if (now - lastChangeAt < kRecoverySettleMs && now - pendingSince < kRecoveryLongestWaitMs) return;
    divertIfTaken();
    writeRecovery(bytes);
    if (pending) pendingSince = lastChangeAt = now;  // failed: try again after a while
}

void finishRecoveryFile() {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    if (levelIsUnsaved()) {
        divertIfTaken();
        lostAtEnd = !writeRecovery(bytes);
    } else if (fileOurs)  // only a file this run wrote or restored, and only if unchanged
        removeRecovery();
    publishReady(bytes, false);  // written or nothing to keep: a late signal has nothing to do
}

bool recoveryLost() { return lostAtEnd; }

void writeRecoveryInEmergency() {
    if (!readyUnsaved) return;
    const uint8_t* bytes = readyBytes[readyIndex];
    const int savedErrno = errno;
    const int fd = open(emergencyTemp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        size_t done = 0;
        bool ok = true;
        while (done < size_t(kLevelFileSize)) {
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
        if (ok && rename(emergencyTemp, recoveryName) == 0) readyUnsaved = 0;
        else unlink(emergencyTemp);
    }
    errno = savedErrno;
}

void resetRecoveryState() {
    if (folderLock >= 0) close(folderLock);
    folderLock = -1;
    std::snprintf(recoveryName, sizeof recoveryName, "%s", kRecoveryFileName);
    std::snprintf(emergencyTemp, sizeof emergencyTemp, ".%s.signal", kRecoveryFileName);
    fileOurs = lostAtEnd = false;
    ourStamp = FileStamp();
    seenOnce = pending = false;
    lastChangeAt = pendingSince = lastCheckAt = 0;
    readyUnsaved = 0;
}
