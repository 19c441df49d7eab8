// The program's one random number generator: the same sequence in every run.
#pragma once
#include "core/play_state.h"  // randomState

int nextRandom();  // 0..32767
