// Moving things drawn from the tile sheet over the composed view, clipped to the playfield window.
#pragma once

struct GameObject;

void drawSprites(int offsetX, int offsetY, GameObject* first);
