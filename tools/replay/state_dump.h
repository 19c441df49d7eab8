// Writes the program's shared state as JSON, for scenario tests and bug reports.
#pragma once
#include <string>

// frame: frames run so far. Clears the played-sounds record after writing it.
bool writeStateJson(const std::string& path, int frame);
