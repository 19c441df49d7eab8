// The level of the command line: read and checked first, opened as a load once the program runs.
#include "app/level_argument.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/classic.h"
#include "level/level_link.h"
#include "ui/level_load.h"
#include "ui/notice.h"

const char* levelReadError(int error) {
    return error == EINVAL ? "not a level file (shorter than 481 bytes, or not a regular file)" : std::strerror(error);
}

bool readLevelArgument(const char* arg, LevelArgument* out, std::string* error) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(arg, ec);
    const bool link = std::strstr(arg, "#l=") != nullptr;
    // A code holds neither '/' nor '.': a name with one is a file, whether it is there or not.
    if (exists || (!link && (std::strchr(arg, '/') || std::strchr(arg, '.')))) {
        uint8_t bytes[kLevelFileSize];
        const int readError = readLevelBytes(arg, bytes);
        if (readError != 0) {
            *error = std::string("cannot read the level '") + arg + "': " + levelReadError(readError);
            return false;
        }
        std::memcpy(out->bytes, bytes, kLevelFileSize);
        // The notice font has no capitals of its own for most letters.
        out->notice = std::filesystem::path(arg).filename().string();
        for (char& c : out->notice) c = char(std::tolower(static_cast<unsigned char>(c)));
        return true;
    }
    DecodedLink decoded;
    const LinkError linkError = decodeLevelLink(arg, std::strlen(arg), &decoded);
    if (linkError != LinkError::None) {
        *error = std::string("cannot open the level '") + arg + "': " + linkErrorText(linkError);
        return false;
    }
    std::memcpy(out->bytes, decoded.bytes, kLevelFileSize);
    out->notice = "level from a link";
    return true;
}

void openLevelArgument(const LevelArgument& level) {
    openLevelBytes(level.bytes);
    if (!classicMode) showNotice(level.notice.c_str());
}
