// The recovery file: unsaved work kept beside the levels, so that no way of ending loses it.
//
// While the level differs from what was last saved or loaded, it is written (safely, as saves
// are: a private 0600 file, flushed, renamed into place) soon after each change settles and at
// every end of the program; saving, or ending without unsaved changes, removes the file, but
// only when it is still the one this program wrote or restored. The next start opens the editor
// with it. Work that a load replaced stays in the file (undo brings it back) until it is saved,
// or newer unsaved work takes its place.
//
// One program in a folder holds an advisory lock on it and uses kRecoveryFileName; a program
// started while another holds the lock keeps its work apart, as "unsaved_level_PID_START_NS.lvl"
// (process id, start time and PID namespace: no two programs share it, even with one process
// id), and never reads, replaces or removes the first one's file. Such a file (or an older
// "unsaved_level_PID.lvl") left by a program that has ended is taken over by the next program
// that holds the lock and has no file of its own; the others are offered (openOtherRunWork).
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
// Why unsaved work cannot be written now (an errno value); 0 once a write succeeds, or when
// there is nothing to keep.
int recoveryWriteError();

// Work that another run left apart and that has not been taken over: the newest file's name,
// or nullptr. Looked for at start by the folder's lock holder.
const char* otherRunWork();
enum class OtherRunOpen { Failed, Opened, Swapped };
// Opens otherRunWork() as the level, one undo step, unsaved (the caller redraws). What this
// program had to keep goes into that file in its place (Swapped: opening again swaps back);
// with nothing to keep, the file goes once this program's recovery file holds the work.
OtherRunOpen openOtherRunWork();
void resetRecoveryState();  // for several runs in one process; lets the folder's lock go
