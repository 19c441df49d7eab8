// In a browser page the files live in memory and reach IndexedDB only when written back, and
// nothing else runs between two steps of this program. There are no hard links (link() fails
// with EMLINK) and no rename that refuses to replace, so the name is taken by an exclusive
// create and the file renamed over that empty stand-in.
#include "platform/file_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

int renameWithoutReplacing(const char* from, const char* to) {
    const int fd = open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    close(fd);
    if (rename(from, to) == 0) return 0;
    const int error = errno;
    unlink(to);  // the stand-in is ours: nothing else ran since it was made
    return error;
}

int nameWithoutReplacing(const char* temp, const char* path) { return renameWithoutReplacing(temp, path); }
