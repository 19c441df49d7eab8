// The whole game state as bytes, for the search to go back to any state it has seen.
#pragma once
#include <cstdint>
#include <vector>

// Replaces *bytes with the state (its size follows the live objects).
void takeSnapshot(std::vector<uint8_t>* bytes);
void restoreSnapshot(const std::vector<uint8_t>& bytes);
