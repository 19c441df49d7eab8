// The bobbing banner over the ball while a level waits for its start key.
#pragma once

void drawStartBanner(int vx, int vy);
// Where the banner lands on the screen, kept inside the playfield view on the left, right and top.
void startBannerPosition(int vx, int vy, int* x, int* y);
