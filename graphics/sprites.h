// Moving things drawn from the tile sheet over the composed view, clipped to the playfield window.
#pragma once

struct GameObject;

// The frame driver draws none while the menu is open.
void drawSprites(int offsetX, int offsetY, GameObject* first);
