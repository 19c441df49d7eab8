// Level files: "level_000.lvl" .. "level_999.lvl" in the current directory, 481 bytes each.
#pragma once
#include <cstdint>

constexpr int kLevelFileSize = 481;  // 480 cells row by row, then the background byte

// Loading, which redraws the playfield, is ui/level_load.h; the dialogs show the results.

enum class SaveOutcome { Saved, Exists, Failed };
struct LevelSaveResult {
    SaveOutcome outcome;
    int error;  // why it failed (an errno value); 0 unless Failed
};

// Saves the LevelBuffer as "level_NNN.lvl" for the digits unless a file of that name exists
// (Exists: nothing is written). A saved level counts as stored.
LevelSaveResult saveLevelFile(const int digits[3]);
// Saves under the digits, replacing what has that name.
LevelSaveResult writeLevelFile(const int digits[3]);

// "level_NNN.lvl" for the three digits; out holds at least 14 characters.
void levelFileName(const int digits[3], char out[14]);
// Reads the first 481 bytes of a regular file. 0, or an errno value (EINVAL: too short or not a
// regular file). Never blocks on a FIFO and never reads past the bytes it needs.
int readLevelBytes(const char* path, uint8_t bytes[kLevelFileSize]);
// Replaces path with a file of these bytes: written to a temporary file in the same folder,
// flushed to the disk, then renamed over path (a symbolic link there is replaced, not written
// through). 0 or an errno value; on failure path is as it was and the temporary file is gone.
int replaceFileWith(const char* path, const uint8_t* bytes, int size);

// The LevelBuffer and backgroundIndex to and from the file layout (cells signed, as stored).
void levelToBytes(uint8_t bytes[kLevelFileSize]);
void levelFromBytes(const uint8_t bytes[kLevelFileSize]);
