// Each level's best time and par, kept between runs in $XDG_STATE_HOME/vorbelline/times.ini (by
// default ~/.local/state) as plain lines "KEY=BEST PAR": the key names the level's content (so
// an edited level has a record of its own), the times are hundredths of a second, "-" for none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/time_unit.h"
#include "level/level_file.h"

struct LevelTimes {
    int bestCs = -1;  // hundredths of a second; -1 none
    int parCs = -1;   // the clear check's time; -1 unknown
};
using TimesTable = std::map<uint64_t, LevelTimes>;

enum class TimesRead { Missing, Read, Damaged };

constexpr size_t kTimesFileLimit = 1024 * 1024;

// The level's key: a 64-bit FNV-1a hash of its 481 bytes.
uint64_t levelTimesKey(const uint8_t bytes[kLevelFileSize]);
// The times file's path; empty without an absolute XDG_STATE_HOME or HOME.
std::string timesPath();
// Reads the file into *out. A damaged line (not KEY=BEST PAR) is passed over and the others are
// kept: Damaged then. A file that is too long or no regular file is Damaged with nothing read.
TimesRead readTimes(const std::string& path, TimesTable* out);
// Writes the whole table through a temporary file beside it, renamed over it (as the settings
// are written); makes the folder. 0, or an errno value with the old file untouched.
int writeTimes(const std::string& path, const TimesTable& table);

// Time units of play (frames of the clear check's answer too) as hundredths of a second, rounded.
inline int hundredthsOfUnits(float units) { return int(units * kTimeUnitMs / 10 + 0.5f); }
// Hundredths of a second as "12.34".
std::string secondsText(int cs);

// The program's times file: read here (a damaged file says so in the notice line), written after
// every change. With none set (the replay tool without --course, tests) nothing is kept.
void useTimesFile(const std::string& path);
// The times known for the level.
LevelTimes timesOfLevel(const uint8_t bytes[kLevelFileSize]);
// A completed play: true when it is the level's new best, which is then kept.
bool recordLevelTime(const uint8_t bytes[kLevelFileSize], int cs);
// The clear check's time for the level, kept as its par.
void recordLevelPar(const uint8_t bytes[kLevelFileSize], int cs);
