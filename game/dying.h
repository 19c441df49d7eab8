// The player's end and its bursts: harmful objects, the dying and completion timer, the teleport.
#pragma once

// Kills the player when a harmful object covers the ball's centre; called after collidePlayer.
void touchHarmful();
// Nine fragments of the ball: look -1 shows the player's own sprite, 0..4 a teleport's colour.
void burstPlayer(int look);
// Advances the dying timer; a death restarts the level at 80, a completion at 230.
// NOTE: the restart frees the object list; the player must be looked up again afterwards.
void runDying();
// Advances the teleport timer, one a frame; the second burst shows at the target.
void runTeleport();
