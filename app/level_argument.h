// A level named on the command line (a level file of any name, a link or its code alone), read
// before any window opens and opened in the editor once the program has started.
#pragma once
#include <cstdint>
#include <string>

#include "level/level_file.h"

struct LevelArgument {
    uint8_t bytes[kLevelFileSize] = {};
    std::string notice;  // the file's name, or "level from a link"
};

// Why a level file cannot be read (an errno value from readLevelBytes), for a message.
const char* levelReadError(int error);
// A file when the name is there or looks like a path, a link when it holds "#l=", else a bare
// code. False with why in *error ("cannot read the level 'x': ..."); *out is then untouched.
bool readLevelArgument(const char* arg, LevelArgument* out, std::string* error);
// Opens the level as a load does (the work it replaces stays as recovery) and says where it
// came from. The argument must live for the whole run: the notice shows its text.
void openLevelArgument(const LevelArgument& level);
