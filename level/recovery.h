// The recovery file: unsaved work kept beside the levels, so that no way of ending loses it.
//
// While the level differs from what was last saved or loaded, it is written (safely, as saves
// are) soon after each change settles and at every end of the program; saving, or ending without
// unsaved changes, removes the file, but only when it is still the one this program wrote or
// restored. The next start opens the editor with it.
//
// One program in a folder holds an advisory lock on it and uses kRecoveryFileName; a program
// started while another holds the lock keeps its work apart, as "unsaved_level_PID.lvl", and
// never reads, replaces or removes the first one's file. Such a file left by a program that has
// ended is taken over by the next program that holds the lock and has no file of its own.
#pragma once
#include <cstdint>

constexpr const char* kRecoveryFileName = "unsaved_level.lvl";
// A change is written once the level has stayed the same this long, and at the latest this long
// after the first change not yet written, however the editing goes on.
constexpr uint32_t kRecoverySettleMs = 1000;
constexpr uint32_t kRecoveryLongestWaitMs = 2000;

// What the start found.
struct RecoveryStart {
    bool restored = false;      // the level came back from this program's recovery file
    bool folderShared = false;  // another program holds the folder: this one's work is kept apart
    bool foreignFile = false;   // the recovery name is a link or no regular file: left alone
};

// At start-up, after the first level set-up: takes the folder's lock (or a name of its own) and
// loads this program's recovery file into the LevelBuffer when there is one. A restored level
// counts as unsaved until it is saved.
RecoveryStart openRecoveryFile();
// Once a frame: keeps the bytes for an emergency write ready, writes or removes the file as due.
void keepRecoveryFile();
// At the end of the program: writes the file whenever the level is unsaved (whatever was written
// before, and whether the file is still there), else removes it if it is still ours.
void finishRecoveryFile();
// The last write at the end failed: unsaved work is lost (the program then ends with exit code 1).
bool recoveryLost();
// Async-signal-safe: writes the level as the last frame left it, when it is unsaved, with no
// allocation and no lock (open, write, fsync, rename). For signals and a lost display.
void writeRecoveryInEmergency();
// The name this program's recovery file has (kRecoveryFileName unless the folder is shared).
const char* recoveryFileName();
void resetRecoveryState();  // for several runs in one process; lets the folder's lock go
