// Object behaviours: arrive with the behaviours work.
#include "game/behaviours.h"

void updateObjects() {}
