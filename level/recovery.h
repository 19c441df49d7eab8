// The recovery file: unsaved work kept beside the levels, so that no way of ending loses it.
//
// While the level differs from what was last saved or loaded, it is written (safely, as saves
// are) to kRecoveryFileName in the level folder every 30 seconds of editing and when the
// program ends; saving, or ending without unsaved changes, removes the file. The next start
// opens the editor with it.
#pragma once

constexpr const char* kRecoveryFileName = "unsaved_level.lvl";
constexpr float kRecoveryIntervalMs = 30000;

// Once a frame: counts editing time (frameFactor, in the editor with the menu closed) and
// writes or removes the file as due.
void keepRecoveryFile();
// At the end of the program: writes the file when the level is unsaved, else removes it.
void finishRecoveryFile();
// At start-up, after the first level set-up: loads the file into the LevelBuffer when there
// is one. True when it did; the level then counts as unsaved until it is saved.
bool restoreRecoveryFile();
