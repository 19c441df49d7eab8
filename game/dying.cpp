// Dying and teleport: the timers arrive with the death and teleport work.
#include "game/dying.h"

void runDying() {}
void runTeleport() {}
