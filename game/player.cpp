// The player's step: movement and collisions arrive with the player's own work.
#include "game/player.h"

void updatePlayer(int, int) {}
