// Reading and writing the best times file, and keeping it in step with the plays.
#include "app/best_times.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/settings.h"
#include "core/classic.h"
#include "ui/notice.h"

// Keeps one in-memory table of level times, keyed by a hash of each level's bytes, in step with a
// small text file. useTimesFile picks the file and fills the table; lookups and records then work
// on the table alone, and a record that changes it writes the whole table out again through
// saveTimes. With an empty path or in classic mode the table still serves the run, but nothing is
// read or written.
static std::string timesFile;           // empty: no times are kept between runs
static TimesTable knownTimes;           // the file's records and this run's
static bool writeFailureShown = false;  // a failed write was reported, and none has succeeded since

// The XOR comes before the multiply and the product wraps modulo 2^64; changing either would give
// other keys, and records already in the file would no longer match their levels.
uint64_t levelTimesKey(const uint8_t bytes[kLevelFileSize]) {
    uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < kLevelFileSize; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string timesPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/vorbelline/times.ini";  // relative ones are invalid
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/.local/state/vorbelline/times.ini";
}

// A time in hundredths, or "-" for none.
static bool readTime(const std::string& text, int* out) {
    if (text == "-") return *out = -1, true;
    // Nine digits at most keep v within an int: 999999999 fits, while ten digits could overflow.
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

// One line "KEY=BEST PAR" with KEY 16 hex digits.
static bool readEntry(const std::string& line, uint64_t* key, LevelTimes* times) {
    const size_t eq = line.find('=');
    // With the first '=' at index 16, the loop below can read line[0] to line[15] without a bounds
    // check.
    if (eq != 16) return false;
    uint64_t k = 0;
    for (size_t i = 0; i < 16; ++i) {
        const char c = line[i];
        // Only lower-case hex is accepted, which is what writeTimes prints.
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        k = k << 4 | uint64_t(d);
    }
    const std::string rest = line.substr(eq + 1);
    // Splits at the first space, so "12 34 5" leaves "34 5" for the par, where readTime refuses
    // the space and the whole line fails.
    const size_t space = rest.find(' ');
    if (space == std::string::npos) return false;
    LevelTimes t;
    if (!readTime(rest.substr(0, space), &t.bestCs) || !readTime(rest.substr(space + 1), &t.parCs)) return false;
    *key = k;
    *times = t;
    return true;
}

TimesRead readTimes(const std::string& path, TimesTable* out) {
    out->clear();
    std::string text;
    const int error = readSmallFile(path, kTimesFileLimit, &text);
    if (error == ENOENT || error == ENOTDIR) return TimesRead::Missing;
    if (error) return TimesRead::Damaged;
    std::istringstream in(text);
    std::string line;
    bool damaged = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        uint64_t key;
        LevelTimes t;
        // A key that appears twice keeps its last readable line.
        if (readEntry(line, &key, &t)) (*out)[key] = t;
        else damaged = true;  // the other lines still count
    }
    return damaged ? TimesRead::Damaged : TimesRead::Read;
}

static std::string timeField(int cs) { return cs < 0 ? "-" : std::to_string(cs); }

int writeTimes(const std::string& path, const TimesTable& table) {
    if (path.empty()) return ENOENT;
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string bytes = "# Vorbelline best times, written by the program: level=best par, in hundredths of a second\n";
    for (const auto& [key, t] : table) {
        // Sixteen hex digits and the terminating null.
        char k[17];
        std::snprintf(k, sizeof k, "%016llx", static_cast<unsigned long long>(key));
        bytes.append(k).append("=").append(timeField(t.bestCs)).append(" ").append(timeField(t.parCs)).append("\n");
    }
    return replaceFileWith(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
}

// The remainder is padded to two digits: 1234 gives "12.34" and 5 gives "0.05".
std::string secondsText(int cs) {
    char text[24];
    std::snprintf(text, sizeof text, "%d.%02d", cs / 100, cs % 100);
    return text;
}

void useTimesFile(const std::string& path) {
    timesFile = path;
    writeFailureShown = false;
    // Cleared before the early return, so records from a previous file never carry over to the new
    // setting.
    knownTimes.clear();
    if (path.empty() || classicMode) return;
    removeStaleSettingsTemps(path);  // the same temporary names as the settings' writes
    if (readTimes(path, &knownTimes) == TimesRead::Damaged) {
        std::fprintf(stderr, "vorbelline: the times file %s is damaged; what could not be read is left out\n",
                     path.c_str());
        showNotice("times file damaged, its bad lines left out");
    }
}

static void saveTimes() {
    if (timesFile.empty() || classicMode) return;
    const int error = writeTimes(timesFile, knownTimes);
    if (!error) {
        writeFailureShown = false;
        return;
    }
    // Each later change still tries the write, but a run of failures is reported once, until a
    // success resets the flag.
    if (writeFailureShown) return;
    writeFailureShown = true;
    std::fprintf(stderr, "vorbelline: cannot write the times file %s: %s\n", timesFile.c_str(), std::strerror(error));
    showNotice("best times not saved");
}

LevelTimes timesOfLevel(const uint8_t bytes[kLevelFileSize]) {
    // find, unlike [], adds no empty entry for a level that is only looked up.
    const auto it = knownTimes.find(levelTimesKey(bytes));
    return it == knownTimes.end() ? LevelTimes{} : it->second;
}

bool recordLevelTime(const uint8_t bytes[kLevelFileSize], int cs) {
    // A new level gets an entry with -1 for both times, so its first time counts as best. An equal
    // time does not: with a best of 1234, 1234 returns false and 1233 is kept.
    LevelTimes& t = knownTimes[levelTimesKey(bytes)];
    if (t.bestCs >= 0 && t.bestCs <= cs) return false;
    t.bestCs = cs;
    saveTimes();
    return true;
}

void recordLevelPar(const uint8_t bytes[kLevelFileSize], int cs) {
    LevelTimes& t = knownTimes[levelTimesKey(bytes)];
    // A different par replaces the old one even when slower; only an equal one skips the write.
    if (t.parCs == cs) return;
    t.parCs = cs;
    saveTimes();
}
