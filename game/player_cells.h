// The player's collisions with the level grid: bounces and what each touched cell does.
#pragma once

// Probes the cells around the ball and acts on them; called by updatePlayer after the move.
void collidePlayer();
