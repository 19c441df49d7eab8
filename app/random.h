// The program's one random number generator: the same sequence in every run.
#pragma once
#include <cstdint>

extern uint32_t randomState;  // 1 at program start, never reseeded

int nextRandom();  // 0..32767
