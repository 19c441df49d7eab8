// Page Up and Page Down in the dialogs: the level files of the folder, found by one listing.
#include "ui/level_browse.h"

#include <dirent.h>

#include <cstring>

#include "level/level_file.h"

namespace {

constexpr int kNumbers = 1000;

// The number a name "level_NNN.lvl" holds, or -1 for any other name.
int numberOfName(const char* name) {
    if (std::strlen(name) != 13 || std::strncmp(name, "level_", 6) != 0 || std::strcmp(name + 9, ".lvl") != 0)
        return -1;
    int number = 0;
    for (int i = 6; i < 9; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = 10 * number + (name[i] - '0');
    }
    return number;
}

bool holdsLevel(int number) {
    const int digits[3] = {number / 100, number / 10 % 10, number % 10};
    char name[14];
    levelFileName(digits, name);
    uint8_t bytes[kLevelFileSize];
    return readLevelBytes(name, bytes) == 0;  // the test the picture and the save make
}

}  // namespace

int steppedLevelNumber(int from, int direction) {
    // One listing finds the names; only those are opened, nearest first, until one is a level.
    bool named[kNumbers] = {};
    if (DIR* folder = opendir(".")) {
        while (const dirent* entry = readdir(folder))
            if (const int n = numberOfName(entry->d_name); n >= 0) named[n] = true;
        closedir(folder);
    }
    const int step = direction < 0 ? kNumbers - 1 : 1;
    for (int n = (from + step) % kNumbers; n != from; n = (n + step) % kNumbers)
        if (named[n] && holdsLevel(n)) return n;
    return from;
}
