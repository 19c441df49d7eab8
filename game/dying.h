// Dying, level completion and teleport timers of the player.
#pragma once

void runDying();
void runTeleport();
