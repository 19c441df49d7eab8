// Writes the program's shared state as JSON, for scenario tests and bug reports.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct PlayedSound;

// frame: frames run so far; sounds: the sounds played since the previous dump, cleared after
// writing them.
bool writeStateJson(const std::string& path, int frame, std::vector<PlayedSound>& sounds);

// Prints the shared fields of the dump as a Markdown table (name, type, start value, meaning):
// docs/replay.md holds this table, and a test keeps the two alike.
void writeSharedFieldTable(FILE* out);
