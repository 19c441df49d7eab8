// Level fixtures written as text grids, turned into the 481-byte level files the program reads.
#pragma once
#include <string>

// Turns the text of a grid into a level file's 481 bytes: 20 rows of 24 codes, row by row, then
// the background. On an error returns false with the line number (from 1) and a message.
bool levelFromGrid(const std::string& text, std::string* bytes, int* errorLine, std::string* error);
