// Level files: reading at most 481 bytes of a regular file, and saving through a temporary file.
#include "level/level_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/level_state.h"
#include "level/grid.h"
#include "level/stored_level.h"

namespace {

// read() until n bytes or the end; the count read, or -1 with errno.
ssize_t readFully(int fd, uint8_t* to, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t got = read(fd, to + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += size_t(got);
    }
    return ssize_t(done);
}

int writeFully(int fd, const uint8_t* from, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t put = write(fd, from + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        done += size_t(put);
    }
    return 0;
}

// The mode a new level file gets: the old file's, else what the umask allows.
mode_t modeFor(const char* path) {
    struct stat st;
    if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Flushes the folder, so the new name survives a crash; best effort.
void syncFolder(const char* folder) {
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void levelFileName(const int digits[3], char out[14]) {
    std::memcpy(out, "level_000.lvl", 14);
    for (int i = 0; i < 3; ++i) out[6 + i] = char('0' + digits[i] % 10);
}

int readLevelBytes(const char* path, uint8_t bytes[kLevelFileSize]) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = EINVAL;
    if (!error) {
        const ssize_t got = readFully(fd, bytes, kLevelFileSize);
        if (got < 0) error = errno;
        else if (got < kLevelFileSize) error = EINVAL;  // a short file is no level
    }
    close(fd);
    return error;
}

int replaceFileWith(const char* path, const uint8_t* bytes, int size) {
    // A file its owner made read-only stays as it is, as writing to it in place would.
    struct stat old;
    if (lstat(path, &old) == 0 && S_ISREG(old.st_mode) && access(path, W_OK) != 0 && errno == EACCES) return EACCES;
    // The temporary file lies in the same folder, so the rename never crosses file systems.
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash ? std::string(path, size_t(slash - path + 1)) : std::string("./");
    std::string temp = folder + "." + (slash ? slash + 1 : path) + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    if (fchmod(fd, modeFor(path)) != 0) error = errno;
    if (!error) error = writeFully(fd, bytes, size_t(size));
    if (!error && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    // rename replaces a symbolic link of that name; it never writes to where the link points.
    if (!error && rename(temp.c_str(), path) != 0) error = errno;
    if (error) {
        unlink(temp.c_str());
        return error;
    }
    syncFolder(folder.c_str());
    return 0;
}

void levelToBytes(uint8_t bytes[kLevelFileSize]) {
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) bytes[kLevelColumns * r + c] = uint8_t(levelCell(c, r) & 0xFF);
    bytes[kLevelFileSize - 1] = uint8_t(backgroundIndex & 0xFF);
}

void levelFromBytes(const uint8_t bytes[kLevelFileSize]) {
    // Stored as signed bytes widened to int: codes 128..255 read back as -128..-1, which every
    // reader of the buffer takes by their low eight bits.
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) levelCell(c, r) = int(int8_t(bytes[kLevelColumns * r + c]));
    backgroundIndex = int(int8_t(bytes[kLevelFileSize - 1]));
}

LevelSaveResult writeLevelFile(const int digits[3]) {
    char name[14];
    levelFileName(digits, name);
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    const int error = replaceFileWith(name, bytes, kLevelFileSize);
    if (error) return {SaveOutcome::Failed, error};
    markLevelStored();
    return {SaveOutcome::Saved, 0};
}

LevelSaveResult saveLevelFile(const int digits[3]) {
    char name[14];
    levelFileName(digits, name);
    // The existence test creates the file exclusively; that fails for any existing name, a
    // symbolic link included.
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? LevelSaveResult{SaveOutcome::Exists, 0} : LevelSaveResult{SaveOutcome::Failed, errno};
    struct stat created;
    const bool known = fstat(fd, &created) == 0;
    const LevelSaveResult result = writeLevelFile(digits);
    // A failed write leaves nothing behind: the empty file made just now goes again, unless
    // something else has taken its name meanwhile.
    struct stat now;
    if (result.outcome == SaveOutcome::Failed && known && lstat(name, &now) == 0 && now.st_ino == created.st_ino &&
        now.st_dev == created.st_dev)
        unlink(name);
    close(fd);
    return result;
}
