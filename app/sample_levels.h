// The sample levels: where they are found, and copying them into a levels folder on its first use.
#pragma once

#include <string>

// The folder holding the sample levels: the shared data folder of an installed program
// (BIN/../share/vorbelline/levels next to the executable), else the source tree's levels/.
// Empty when neither holds them.
std::string sampleLevelsFolder(const std::string& executable);

// On the first use of the levels folder `to` (no marker file there yet), copies every
// level_NNN.lvl of `from` into it that is not there already, then leaves the marker, so that a
// sample the user deleted does not come back. Never overwrites a file. Returns the number copied,
// or -1 when the folder could not be written (the reason is on stderr).
int copySampleLevels(const std::string& from, const std::string& to);

// The marker's name inside the levels folder.
inline constexpr const char* kSamplesMarker = ".samples-copied";
