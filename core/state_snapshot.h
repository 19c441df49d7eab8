// Snapshots of the game state: one call copies all of it into a buffer, another puts it back
// exactly. A plain copy of fixed records, no allocation: a worker can restore thousands of
// times a second.
//
// A snapshot holds every owner of STATE_OWNERS (core/shared_state.h), with only the object
// slots in use. The undo history (UNSAVED_OWNERS) and the platform's objects are not in it.
// Objects are linked by address, so a snapshot is good only in the process that made it and in
// the processes forked from it; restoreState refuses any other. The host's clock is not in it
// either: the next frame measures its length from lastTick, so whoever restores a state and
// runs frames puts the clock back too (the replay tool's restore does).
#pragma once
#include <cstddef>

#include "core/shared_state.h"

// The largest snapshot: every object slot in use.
size_t maxSavedStateSize();
// The bytes saveState needs now.
size_t savedStateSize();
// Copies the game state into buffer. Returns the bytes written, or 0 (writing nothing) when
// capacity is less than savedStateSize().
size_t saveState(void* buffer, size_t capacity);
// Puts back the game state saved in buffer; size is what saveState returned. False, changing
// nothing, when the bytes are not a snapshot of this process's state.
bool restoreState(const void* buffer, size_t size);
