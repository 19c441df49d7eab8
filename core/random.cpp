// Linear congruential generator; state * 214013 + 2531011, upper 15 bits returned.
#include "core/random.h"

int nextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & 0x7FFF);
}
