// Level files: "level_000.lvl" .. "level_999.lvl" in the current directory, 481 bytes each.
#pragma once
#include <cstddef>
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
// regular file; ELOOP: a symbolic link when links are not followed). Never blocks on a FIFO and
// never reads past the bytes it needs.
int readLevelBytes(const char* path, uint8_t bytes[kLevelFileSize], bool followLinks = true);
// Reads at most capacity bytes of a regular file into to, *got the count. 0, or an errno value
// (EINVAL: not a regular file; ELOOP: a symbolic link when links are not followed). Never blocks
// on a FIFO.
int readRegularFile(const char* path, uint8_t* to, size_t capacity, size_t* got, bool followLinks);

// Which file a name stood for when it was written or read: tells whether it is still that file.
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = -1, modifiedNs = 0;
};
bool sameFile(const FileStamp& a, const FileStamp& b);
// The stamp of what path names now (not following a link); false when there is nothing.
bool stampOf(const char* path, FileStamp* stamp);

// Replaces path with a file of these bytes: written to a temporary file in the same folder,
// flushed to the disk, then renamed over path (a symbolic link there is replaced, not written
// through). 0 or an errno value; on failure path is as it was and the temporary file is gone.
// The new file's stamp goes to *written when given. The new file gets mode when it is given (0600
// for a private file), else the old file's mode, or what the umask allows.
int replaceFileWith(const char* path, const uint8_t* bytes, int size, FileStamp* written = nullptr, int mode = -1);
// Puts a new file of these bytes at path only if nothing has that name: the complete, flushed
// temporary file is linked there, so the name appears whole or not at all. EEXIST when the name
// is taken (a link or anything else), 0 or another errno value.
int createFileWith(const char* path, const uint8_t* bytes, int size);
// Temporary files of our own saves (".level_NNN.lvl.XXXXXX", ".unsaved_level....lvl.XXXXXX")
// that a killed program left in the current folder: removes the regular ones older than a minute.
// The number removed.
int removeStaleTempFiles();

// The LevelBuffer and backgroundIndex to and from the file layout (cells signed, as stored).
void levelToBytes(uint8_t bytes[kLevelFileSize]);
void levelFromBytes(const uint8_t bytes[kLevelFileSize]);
