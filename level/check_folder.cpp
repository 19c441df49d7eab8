// The clear check's private folders: made with mkdtemp, locked with flock, removed without ever
// following a link.
#include "level/check_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kLockName = "lock";
constexpr int kDeepestFolder = 16;         // a deeper tree is left for the user
constexpr time_t kUnlockedFolderAge = 60;  // a folder without a lock file may still be in the making
// Earlier versions kept the check's level and script as plain files of our prefix in the parent;
// one its check may still use is at most a minute old, so an hour leaves every live one alone.
constexpr time_t kLooseFileAge = 3600;

std::vector<std::string> namesIn(int folderFd) {
    std::vector<std::string> names;
    const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return names;
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return names;
    }
    while (const dirent* e = readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(dir);
    return names;
}

// Removes everything in the open folder but the entry named keep. A link is removed as a name;
// a folder is entered only through O_NOFOLLOW, so nothing outside is ever reached.
void removeContents(int folderFd, const char* keep, int depth) {
    for (const std::string& name : namesIn(folderFd)) {
        if (keep && name == keep) continue;
        struct stat st;
        if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            unlinkat(folderFd, name.c_str(), 0);
            continue;
        }
        if (depth >= kDeepestFolder) continue;
        const int sub = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        removeContents(sub, nullptr, depth + 1);
        close(sub);
        unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the folder name in parentFd, open as folderFd, whose lock (if any) this program holds.
bool removeOpenFolder(int parentFd, const char* name, int folderFd) {
    removeContents(folderFd, kLockName, 0);
    unlinkat(folderFd, kLockName, 0);
    return unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

// One try at a new folder; EAGAIN when a cleaner took it between its making and its lock.
int tryMakeFolder(const std::string& parent, CheckFolder* folder) {
    std::string path = parent + "/" + kCheckFolderPrefix + "XXXXXX";
    if (!mkdtemp(path.data())) return errno;
    const int folderFd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) return errno;
    int error = fchmod(folderFd, 0700) == 0 ? 0 : errno;  // mkdtemp's mode less a strange umask
    const int lockFd =
        error ? -1 : openat(folderFd, kLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (!error && lockFd < 0) error = errno;
    if (!error && flock(lockFd, LOCK_EX | LOCK_NB) != 0) error = EAGAIN;
    // The lock counts only if it is still the folder's lock file: a cleaner removes it last.
    struct stat held, named;
    if (!error && (fstat(lockFd, &held) != 0 || fstatat(folderFd, kLockName, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                   !sameInode(held, named)))
        error = EAGAIN;
    if (error) {
        if (lockFd >= 0) close(lockFd);
        if (error != EAGAIN) {
            unlinkat(folderFd, kLockName, 0);
            rmdir(path.c_str());
        }
        close(folderFd);
        return error;
    }
    close(folderFd);
    folder->path = path;
    folder->lockFd = lockFd;
    return 0;
}

}  // namespace

std::string checkFolderParent() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

int makeCheckFolder(const std::string& parent, CheckFolder* folder) {
    int error = EAGAIN;
    for (int attempt = 0; attempt < 4 && error == EAGAIN; ++attempt) error = tryMakeFolder(parent, folder);
    return error;
}

void removeCheckFolder(CheckFolder* folder) {
    if (!folder->path.empty()) {
        const size_t slash = folder->path.rfind('/');
        const std::string parent = slash == 0 ? "/" : folder->path.substr(0, slash);
        const int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string name = folder->path.substr(slash + 1);
        const int folderFd =
            parentFd < 0 ? -1 : openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd >= 0) {
            removeOpenFolder(parentFd, name.c_str(), folderFd);
            close(folderFd);
        }
        if (parentFd >= 0) close(parentFd);
    }
    if (folder->lockFd >= 0) close(folder->lockFd);
    folder->path.clear();
    folder->lockFd = -1;
}

int removeStaleCheckFolders(const std::string& parent) {
    const int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) return 0;
    const size_t prefixLength = std::strlen(kCheckFolderPrefix);
    int removed = 0;
    for (const std::string& name : namesIn(parentFd)) {
        if (name.compare(0, prefixLength, kCheckFolderPrefix) != 0) continue;
        struct stat named, opened;
        if (fstatat(parentFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_uid != geteuid()) continue;
        if (S_ISREG(named.st_mode)) {  // a loose file of an earlier version
            if (named.st_mtime < time(nullptr) - kLooseFileAge && unlinkat(parentFd, name.c_str(), 0) == 0) ++removed;
            continue;
        }
        if (!S_ISDIR(named.st_mode)) continue;
        const int folderFd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0) continue;
        bool stale = false;
        const int lockFd = openat(folderFd, kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool noLockFile = lockFd < 0 && errno == ENOENT;
        struct stat lockStat;
        if (fstat(folderFd, &opened) != 0 || !sameInode(named, opened)) {
            stale = false;  // the name changed under us: leave it
        } else if (lockFd >= 0) {
            stale = fstat(lockFd, &lockStat) == 0 && S_ISREG(lockStat.st_mode) && flock(lockFd, LOCK_EX | LOCK_NB) == 0;
        } else {
            stale = noLockFile && opened.st_mtime < time(nullptr) - kUnlockedFolderAge;
        }
        if (stale && removeOpenFolder(parentFd, name.c_str(), folderFd)) ++removed;
        if (lockFd >= 0) close(lockFd);  // after the removal: a maker that raced us sees its lock file gone
        close(folderFd);
    }
    close(parentFd);
    return removed;
}
