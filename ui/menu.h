// The in-game menu, drawn and run once a frame while it is open.
#pragma once

void runMenu(int vx, int vy);
