// The bobbing banner over the ball while a level waits for its start key.
#pragma once

void drawStartBanner(int viewX, int viewY);
