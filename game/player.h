// The player's step in play (steering, bouncing, cell effects); in the editor the editor's step.
#pragma once

void updatePlayer(int viewX, int viewY);
