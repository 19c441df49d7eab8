// A found solution as a replay script: the level, the start sequence, then the inputs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The script's text; levelPath is written quoted, so that any file name reads back as it is.
std::string solutionScript(const std::string& levelPath, const std::vector<uint8_t>& inputs);
// A file name as the replay script quotes it: in double quotes, with \" \\ \n \r \t and \xHH
// for the other control bytes.
std::string quotedFileName(const std::string& name);
