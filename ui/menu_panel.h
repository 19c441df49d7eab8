// The dark menu panel painted into the playfield picture when Esc opens the menu.
#pragma once

void drawMenuPanel(int vx, int vy);
