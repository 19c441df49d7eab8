// A copy of the level as last stored, compared with the LevelBuffer on demand.
#include "level/stored_level.h"

#include <cstring>

#include "core/level_state.h"
#include "level/grid.h"

void markLevelStored() {
    storedBuffer = levelBuffer;
    storedBackground = backgroundIndex;
}

bool levelIsUnsaved() {
    return storedBackground != backgroundIndex || std::memcmp(&storedBuffer, &levelBuffer, sizeof levelBuffer) != 0;
}
