// Level files: reading at most 481 bytes of a regular file, and saving through a temporary file.
#include "level/level_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/level_state.h"
#include "level/grid.h"
#include "level/stored_level.h"
#include "platform/file_names.h"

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

FileStamp stampFrom(const struct stat& st) {
    FileStamp s;
    s.device = uint64_t(st.st_dev);
    s.inode = uint64_t(st.st_ino);
    s.size = int64_t(st.st_size);
    s.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

std::string folderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path + 1)) : std::string("./");
}

// Writes the bytes to a new temporary file beside path (".NAME.XXXXXX") with the given mode and
// flushes it to the disk. 0 and the temporary name, or an errno value with nothing left behind.
int writeTempFile(const char* path, const uint8_t* bytes, int size, mode_t mode, std::string* temp,
                  FileStamp* written) {
    const char* slash = std::strrchr(path, '/');
    *temp = folderOf(path) + "." + (slash ? slash + 1 : path) + ".XXXXXX";
    // mkostemp opens with O_EXCL; O_NOFOLLOW besides, so no link of that name is ever written through.
    const int fd = mkostemp(temp->data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    int error = 0;
    if (fchmod(fd, mode) != 0) error = errno;
    if (!error) error = writeFully(fd, bytes, size_t(size));
    if (!error && fsync(fd) != 0) error = errno;
    struct stat st;
    if (!error && written && fstat(fd, &st) == 0) *written = stampFrom(st);
    if (close(fd) != 0 && !error) error = errno;
    if (error) unlink(temp->c_str());
    return error;
}

// Our temporary pattern: "." + a level or recovery file name + "." + six letters or digits.
bool isOurTempName(const char* name) {
    const size_t n = std::strlen(name);
    if (n < 1 + 4 + 1 + 6 || name[0] != '.' || name[n - 7] != '.') return false;
    for (size_t i = n - 6; i < n; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    const std::string inner(name + 1, n - 8);
    if (inner.size() == 13 && inner.compare(0, 6, "level_") == 0 && inner.compare(9, 4, ".lvl") == 0)
        return std::isdigit(static_cast<unsigned char>(inner[6])) &&
               std::isdigit(static_cast<unsigned char>(inner[7])) && std::isdigit(static_cast<unsigned char>(inner[8]));
    if (inner == "unsaved_level.lvl") return true;
    // A second program's "unsaved_level_N.lvl" or "unsaved_level_N_N_N.lvl".
    if (inner.size() < 19 || inner.compare(0, 14, "unsaved_level_") != 0 ||
        inner.compare(inner.size() - 4, 4, ".lvl") != 0 || !std::isdigit(static_cast<unsigned char>(inner[14])))
        return false;
    for (size_t i = 14; i < inner.size() - 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(inner[i])) && inner[i] != '_') return false;
    return true;
}

}  // namespace

bool sameFile(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

bool stampOf(const char* path, FileStamp* stamp) {
    struct stat st;
    if (lstat(path, &st) != 0) return false;
    *stamp = stampFrom(st);
    return true;
}

int createFileWith(const char* path, const uint8_t* bytes, int size) {
    const mode_t mask = umask(0);
    umask(mask);
    std::string temp;
    if (const int error = writeTempFile(path, bytes, size, 0666 & ~mask, &temp, nullptr)) return error;
    const int error = nameWithoutReplacing(temp.c_str(), path);
    unlink(temp.c_str());  // after a link the name stays; after a rename this finds nothing
    if (!error) syncFolder(folderOf(path).c_str());
    return error;
}

int removeStaleTempFiles() {
    DIR* dir = opendir(".");
    if (!dir) return 0;
    const time_t oldest = time(nullptr) - 60;
    int removed = 0;
    while (const dirent* e = readdir(dir)) {
        if (!isOurTempName(e->d_name)) continue;
        struct stat st;
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_mtime >= oldest) continue;
        if (unlinkat(dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

void levelFileName(const int digits[3], char out[14]) {
    std::memcpy(out, "level_000.lvl", 14);
    for (int i = 0; i < 3; ++i) out[6 + i] = char('0' + digits[i] % 10);
}

int readRegularFile(const char* path, uint8_t* to, size_t capacity, size_t* got, bool followLinks) {
    *got = 0;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno;
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = EINVAL;
    if (!error) {
        const ssize_t n = readFully(fd, to, capacity);
        if (n < 0) error = errno;
        else *got = size_t(n);
    }
    close(fd);
    return error;
}

int readLevelBytes(const char* path, uint8_t bytes[kLevelFileSize], bool followLinks) {
    size_t got = 0;
    const int error = readRegularFile(path, bytes, kLevelFileSize, &got, followLinks);
    if (error) return error;
    return got < size_t(kLevelFileSize) ? EINVAL : 0;  // a short file is no level
}

int replaceFileWith(const char* path, const uint8_t* bytes, int size, FileStamp* written, int mode) {
    // A file its owner made read-only stays as it is, as writing to it in place would.
    struct stat old;
    if (lstat(path, &old) == 0 && S_ISREG(old.st_mode) && access(path, W_OK) != 0 && errno == EACCES) return EACCES;
    // The temporary file lies in the same folder, so the rename never crosses file systems.
    std::string temp;
    const mode_t newMode = mode >= 0 ? mode_t(mode) : modeFor(path);
    if (const int error = writeTempFile(path, bytes, size, newMode, &temp, written)) return error;
    // rename replaces a symbolic link of that name; it never writes to where the link points.
    if (rename(temp.c_str(), path) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return error;
    }
    syncFolder(folderOf(path).c_str());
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
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    // The existence test and the write are one step: the complete file takes the name only if
    // nothing has it, so a kill at any moment leaves no file or the whole level.
    struct stat st;
    const int error = lstat(name, &st) == 0 ? EEXIST : createFileWith(name, bytes, kLevelFileSize);
    if (error == EEXIST) return {SaveOutcome::Exists, 0};
    if (error) return {SaveOutcome::Failed, error};
    markLevelStored();
    return {SaveOutcome::Saved, 0};
}
