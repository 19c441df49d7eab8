// Loading a level file into the editor: the level replaced, the picture redrawn, the menus closed.
#pragma once
#include <cstdint>

#include "level/level_file.h"

// Loads the file named by loadDigits; on success the save dialog offers the same number. On
// failure loadFailed is set and nothing else changes.
void loadLevelFile();
// Loads the level file at path (any name) the same way; 0, or the errno value of the failure
// (EINVAL for what is no level file: short, or not a regular file).
int loadLevelFrom(const char* path);
// Opens the bytes of a level file (a link's, say) the same way.
void openLevelBytes(const uint8_t bytes[kLevelFileSize]);
