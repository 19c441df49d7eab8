// Finding the sample levels and copying them into a new levels folder, never over a file.
#include "app/sample_levels.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "level/level_file.h"

namespace fs = std::filesystem;

namespace {

// A level file's name, with its three digits: the names the load dialog can reach.
bool isLevelName(const std::string& name) {
    constexpr size_t kFirstDigit = 6;  // "level_" comes before the digits
    int digits[3];
    for (size_t i = 0; i < 3; ++i) {
        const char d = kFirstDigit + i < name.size() ? name[kFirstDigit + i] : 0;
        if (d < '0' || d > '9') return false;
        digits[i] = d - '0';
    }
    char expected[14];
    levelFileName(digits, expected);
    return name == expected;
}

bool holdsSamples(const fs::path& dir) {
    std::error_code ec;
    const int first[3] = {0, 0, 1};
    char name[14];
    levelFileName(first, name);
    return fs::is_regular_file(dir / name, ec);
}

}  // namespace

std::string sampleLevelsFolder(const std::string& executable) {
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "vorbelline" / "levels";
        if (holdsSamples(installed)) return installed.string();
    }
#ifdef VORBELLINE_SOURCE_LEVELS
    if (holdsSamples(VORBELLINE_SOURCE_LEVELS)) return VORBELLINE_SOURCE_LEVELS;
#endif
    return "";
}

int copySampleLevels(const std::string& from, const std::string& to) {
    std::error_code ec;
    const fs::path marker = fs::path(to) / kSamplesMarker;
    if (fs::exists(marker, ec) || from.empty()) return 0;
    int copied = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        const std::string name = e.path().filename().string();
        if (!isLevelName(name) || !e.is_regular_file(ec)) continue;
        // NOTE: skip_existing leaves a file of the user's alone, whatever it holds.
        std::error_code copyError;
        if (fs::copy_file(e.path(), fs::path(to) / name, fs::copy_options::skip_existing, copyError)) ++copied;
        if (copyError) {
            std::fprintf(stderr, "vorbelline: cannot copy the sample %s: %s\n", name.c_str(),
                         copyError.message().c_str());
            return -1;
        }
    }
    if (ec) {
        std::fprintf(stderr, "vorbelline: cannot list the samples in '%s': %s\n", from.c_str(), ec.message().c_str());
        return -1;
    }
    std::ofstream(marker)
        << "The sample levels were copied here once; delete this file to have the missing ones back.\n";
    return copied;
}
