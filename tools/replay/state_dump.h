// Writes the program's shared state as JSON, for scenario tests and bug reports.
#pragma once
#include <string>
#include <vector>

struct PlayedSound;

// frame: frames run so far; sounds: the sounds played since the previous dump, cleared after
// writing them.
bool writeStateJson(const std::string& path, int frame, std::vector<PlayedSound>& sounds);
