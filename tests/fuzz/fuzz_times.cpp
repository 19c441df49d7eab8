// Fuzz target: any bytes as the best times file. Reading never fails on them, and what it keeps
// comes back the same when written out and read again, with nothing damaged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/best_times.h"

namespace {

char folder[64] = "/tmp/vorbelline-fuzz-times.XXXXXX";

void removeFolder() { std::filesystem::remove_all(folder); }

void makeFolderOnce() {
    static bool made = false;
    if (made) return;
    made = true;
    struct stat st;
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
        std::snprintf(folder, sizeof folder, "/dev/shm/vorbelline-fuzz-times.XXXXXX");
    if (!mkdtemp(folder)) std::abort();
    std::atexit(removeFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    makeFolderOnce();
    const std::string given = std::string(folder) + "/given.ini", again = std::string(folder) + "/again.ini";
    std::FILE* f = std::fopen(given.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    TimesTable read;
    const TimesRead first = readTimes(given, &read);
    if (first == TimesRead::Missing) std::abort();  // the file is there
    if (writeTimes(again, read) != 0) std::abort();
    TimesTable reread;
    if (readTimes(again, &reread) != TimesRead::Read) std::abort();  // what we write is never damaged
    if (reread.size() != read.size()) std::abort();
    for (const auto& [key, t] : read) {
        const auto it = reread.find(key);
        if (it == reread.end() || it->second.bestCs != t.bestCs || it->second.parCs != t.parCs) std::abort();
    }
    return 0;
}
