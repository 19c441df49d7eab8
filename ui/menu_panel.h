// The dark menu panel painted into the playfield picture when Esc opens the menu.
#pragma once

void drawMenuPanel(int vx, int vy);
// True while the menu is open and its panel covers level cell (column, row) of the view at
// (vx, vy): what is drawn over the view there would cover the menu.
bool cellUnderMenuPanel(int column, int row, int vx, int vy);
