// What the window says about unsaved work on the disk, and F6, which opens another run's work.
// Nothing of it under --classic (the files are kept all the same).
#pragma once
#include <cstdint>

// Once a frame, after the recovery file is kept: a notice that stays while unsaved work cannot
// be written and goes once a write succeeds; once, when no other notice shows, the offer of
// work another run left.
void showUnsavedWorkNotices();
// Once a frame in the editor with the frame's key state: F6 opens another run's work.
void otherRunWorkKeys(const uint8_t keys[256]);
