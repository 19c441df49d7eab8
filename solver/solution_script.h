// A found solution as a replay script: the level, the start sequence, then the inputs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The script's text; levelPath is written as given.
std::string solutionScript(const std::string& levelPath, const std::vector<uint8_t>& inputs);
