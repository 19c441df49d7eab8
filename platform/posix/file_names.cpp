// POSIX: link() never replaces; where the file system has no hard links, the rename that
// refuses to replace does the same.
#include "platform/file_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

int renameWithoutReplacing(const char* from, const char* to) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int nameWithoutReplacing(const char* temp, const char* path) {
    const int error = link(temp, path) == 0 ? 0 : errno;
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK)
        return renameWithoutReplacing(temp, path);
    return error;
}
