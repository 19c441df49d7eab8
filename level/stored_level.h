// What the level was when it was last saved or loaded, to tell whether it has unsaved changes.
#pragma once

// The LevelBuffer and background as they are now count as stored (after a save, a load, or
// the empty level at start-up).
void markLevelStored();
// The level differs from what was last stored.
bool levelIsUnsaved();
