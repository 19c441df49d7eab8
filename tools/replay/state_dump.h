// Writes the program's shared state as JSON, for scenario tests and bug reports.
#pragma once
#include <cstdio>
#include <string>

// frame: frames run so far. Clears the played-sounds record after writing it.
bool writeStateJson(const std::string& path, int frame);

// Prints the shared fields of the dump as a Markdown table (name, type, start value, meaning):
// docs/replay.md holds this table, and a test keeps the two alike.
void writeSharedFieldTable(FILE* out);
